#include "gui/framework/lists/ListWndParts.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/ObjectListBaseWndEx.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ModalRun.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

#include <vector>

QAction* AddMirroredMenuItem(QMenu& menu, const char* name, QAction* action)
{
  QAction* made = menu.addAction(action->text());
  made->setObjectName(QLatin1String(name));
  made->setEnabled(action->isEnabled());
  QObject::connect(made, &QAction::triggered, action, &QAction::trigger);
  QObject::connect(action, &QAction::changed, made, [made, action] {
    made->setText(action->text());
    made->setEnabled(action->isEnabled());
  });
  return made;
}

void SetUpObjectList(TObjectListBaseWndEx& window, std::int32_t idColumn)
{
  TSelectResultFrame& frame = *window.SelectResultFrame;
  frame.FIdColumn = idColumn;
  frame.FHiddenColumns.Include(static_cast<unsigned>(idColumn));
  frame.FNoHeaderFilterColumns.Include(static_cast<unsigned>(idColumn));
  QPalette palette = frame.List->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 0x80));
  frame.List->setPalette(palette);
  frame.FLocalSort = true;
  frame.SetColumnClick(true);
  frame.FAutoAlign = true;
}

namespace {

// The row of the window's Close or Cancel, the last of its layout.
QBoxLayout* BottomRow(TObjectListBaseWndEx& window)
{
  QLayout* layout = window.layout();
  return qobject_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout());
}

}  // namespace

QPushButton* SetUpPickWindow(TObjectListBaseWndEx& window)
{
  window.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window.ToolBar->hide();
  window.BClose->hide();
  window.BCancel->show();
  auto* pick = MakeComponent<QPushButton>(&window, "BPick");
  pick->setText(window.APick->text());
  pick->setDefault(true);
  QAction* action = window.APick;
  QObject::connect(pick, &QPushButton::clicked, action, &QAction::trigger);
  QObject::connect(action, &QAction::changed, pick, [pick, action] {
    pick->setText(action->text());
    pick->setEnabled(action->isEnabled());
  });
  if (QBoxLayout* row = BottomRow(window)) row->insertWidget(row->count() - 1, pick);
  return pick;
}

std::uint32_t RunPickWindow(TObjectListBaseWndEx& window)
{
  if (RunModal(window) != mrOk || window.SelectResultFrame->GetSelectedCount() == 0) return 0;
  const std::int32_t id = window.SelectResultFrame->GetSelectedId(0);
  return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

namespace {

// Sends what is typed in the rows to the first shown box.
class TTypeIntoBox : public QObject {
public:
  TTypeIntoBox(QObject* parent, std::vector<QLineEdit*> boxes) : QObject(parent), FBoxes(std::move(boxes)) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier) return false;
    const bool backspace = key->key() == Qt::Key_Backspace;
    const QString text = key->text();
    if (!backspace && (text.isEmpty() || !text.at(0).isPrint())) return false;
    for (QLineEdit* box : FBoxes) {
      if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
      box->setFocus(Qt::OtherFocusReason);
      box->deselect();
      box->end(false);
      if (backspace)
        box->backspace();
      else
        box->insert(text);
      return true;
    }
    return false;
  }

private:
  std::vector<QLineEdit*> FBoxes;
};

}  // namespace

void TypeIntoFilterBoxes(TObjectListBaseWndEx& window, std::initializer_list<QLineEdit*> boxes)
{
  QTableView* rows = window.SelectResultFrame->List;
  rows->installEventFilter(new TTypeIntoBox(rows, std::vector<QLineEdit*>(boxes)));
}

TListSearchFrame* AddSearchPanel(TObjectListBaseWndEx& window, QVBoxLayout& content)
{
  auto* search = new TListSearchFrame(&window);
  search->setObjectName(QStringLiteral("SearchPanel"));
  search->hide();
  content.insertWidget(1, search);
  window.SelectResultFrame->SetSearchFrame(search, true);
  window.FSearchPanel = search;
  return search;
}

void AddBottomButtons(TObjectListBaseWndEx& window, std::initializer_list<QPushButton*> buttons)
{
  QBoxLayout* row = BottomRow(window);
  if (row == nullptr) return;
  int at = 0;
  for (QPushButton* button : buttons) row->insertWidget(at++, button);
}

void ShowCountsCaption(TObjectListBaseWndEx& window, const char* section)
{
  const QString total = QString::number(window.FQuery->Result->GetRecordCount());
  const QString shown = QString::number(window.SelectResultFrame->GetRecordCount());
  window.SetWindowCaption(VRT_LngStrW(section, "Caption", VRT_StrArgsW(total, shown), 2));
}

QString NamedDeleteQuestion(const QByteArray& section, const QByteArray& key, const QStringList& names)
{
  const QString what = names.size() == 1 && !names.front().isEmpty()
                           ? VRT_LngStrW("GENERAL", "DeletedRecordName", names.front())
                           : VRT_LngStrW("GENERAL", "DeletedRecordCount", QString::number(names.size()));
  return VRT_LngStrW(section, key, what);
}
