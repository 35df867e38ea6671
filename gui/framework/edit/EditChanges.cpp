#include "gui/framework/edit/EditChanges.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/grid/SmartListView.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

constexpr const char* NotData = "zkNotData";

// Controls of the window itself, and no control marked as no data, no cell
// editor of an item view (its view holds the value) and no control of a
// dialog the window owns.
bool IsDataControl(const QWidget* control, const QWidget* window)
{
  if (control->window() != window) return false;
  for (const QWidget* w = control; w != nullptr && w != window; w = w->parentWidget()) {
    if (w->property(NotData).toBool()) return false;
    if (w != control && qobject_cast<const QAbstractItemView*>(w) != nullptr) return false;
  }
  return true;
}

void AppendCells(const QAbstractItemModel& model, QStringList& values)
{
  const int rows = model.rowCount();
  const int columns = model.columnCount();
  values << QStringLiteral("%1x%2").arg(rows).arg(columns);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QModelIndex cell = model.index(row, column);
      values << model.data(cell, Qt::DisplayRole).toString() << model.data(cell, Qt::CheckStateRole).toString();
    }
  }
}

// The ticks of a grid's rows, which its cells do not show as text.
void AppendTicks(const TSmartListView& grid, QStringList& values)
{
  QString ticks;
  const TSmartListItems& rows = *grid.Items();
  for (int row = 0; row < rows.Count(); ++row) ticks += rows.Items(row)->Checked() ? u'x' : u'-';
  values << ticks;
}

}  // namespace

QStringList TEditStart::ShownValues(const QWidget* window)
{
  QStringList values;
  if (window == nullptr) return values;
  // In the order of the controls themselves, not of the widget tree: a tab
  // page brought up (raise) moves to the end of its siblings, and a page
  // looked at is no change.
  QList<QWidget*> controls = window->findChildren<QWidget*>();
  std::sort(controls.begin(), controls.end(), std::less<const QWidget*>());
  for (const QWidget* control : controls) {
    if (!IsDataControl(control, window)) continue;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
      values << edit->text();
    else if (const auto* combo = qobject_cast<const QComboBox*>(control))
      values << QString::number(combo->currentIndex()) << combo->currentText();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(control); button && button->isCheckable())
      values << QString::number(button->isChecked());
    else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
      values << memo->toPlainText();
    else if (const auto* text = qobject_cast<const QTextEdit*>(control))
      values << text->toPlainText();
    else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
      values << spin->text();
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(control); view && view->model() != nullptr) {
      AppendCells(*view->model(), values);
      if (const auto* grid = qobject_cast<const TSmartListView*>(view)) AppendTicks(*grid, values);
    }
  }
  return values;
}

void TEditStart::TakeShown(const QWidget* window)
{
  FShown = ShownValues(window);
  FShownTaken = true;
}

bool TEditStart::ShownChanged(const QWidget* window) const
{
  return !FShownTaken || ShownValues(window) != FShown;
}

void TEditStart::TakeContent(const TBasicDataObject* object)
{
  FContent.Take(object);
}

bool TEditStart::ContentChanged(const TBasicDataObject* object) const
{
  return FContent.Differs(object);
}

void MarkNotData(QWidget* control)
{
  if (control != nullptr) control->setProperty(NotData, true);
}

bool MayDropChanges(bool changed, const QString& question)
{
  if (!changed) return true;
  return CautiousConfirmMsg(question.isEmpty() ? VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt") : question);
}
