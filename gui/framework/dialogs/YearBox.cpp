#include "gui/framework/dialogs/YearBox.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace DialogControls {

namespace {

constexpr const char* IsYearBox = "zkYearBox";
// The field whose label also names the box.
constexpr const char* NamedWith = "zkYearBoxNamedWith";

bool HoldsYear(const QSpinBox& box)
{
  QString text = box.text();
  int position = 0;
  return static_cast<const QAbstractSpinBox&>(box).validate(text, position) == QValidator::Acceptable;
}

bool IsEnterKey(const QEvent& event)
{
  if (event.type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Takes the box's focus-out, hiding and Enter while its text is no year, the
// moments the box would replace the text by its last year; the edit inside
// still learns that the focus left, and Enter goes on to the window, whose
// default button then refuses the text.
class TTypedYearKeeper : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    const bool enter = IsEnterKey(*event);
    if (!enter && event->type() != QEvent::FocusOut && event->type() != QEvent::Hide) return false;
    auto* box = qobject_cast<QSpinBox*>(watched);
    if (box == nullptr || HoldsYear(*box)) return false;
    // Ignored, the key travels on to the box's parents and the window.
    if (enter) {
      event->ignore();
      return true;
    }
    // Hidden with its page, the box would put its last year back as well;
    // nothing else of its hiding matters while its text is no year.
    if (event->type() == QEvent::Hide) return true;
    if (auto* edit = box->findChild<QLineEdit*>()) {
      QFocusEvent out(QEvent::FocusOut, static_cast<QFocusEvent*>(event)->reason());
      QCoreApplication::sendEvent(edit, &out);
    }
    box->update();
    return true;
  }
};

}  // namespace

void MakeYearBox(QSpinBox* box, const QWidget* namedWith)
{
  box->setGroupSeparatorShown(false);
  box->setAlignment(Qt::AlignCenter);
  box->setKeyboardTracking(true);
  if (auto* edit = box->findChild<QLineEdit*>()) edit->setReadOnly(false);
  box->setProperty(NamedWith, QVariant::fromValue(const_cast<QObject*>(static_cast<const QObject*>(namedWith))));
  if (box->property(IsYearBox).toBool()) return;
  box->setProperty(IsYearBox, true);
  box->installEventFilter(new TTypedYearKeeper(box));
}

bool CheckYearBoxes(QWidget* owner)
{
  if (owner == nullptr) return true;
  for (QSpinBox* box : owner->findChildren<QSpinBox*>()) {
    if (!box->property(IsYearBox).toBool() || !box->isEnabled() || HoldsYear(*box)) continue;
    ShowFieldPage(owner, box);
    QList<const QWidget*> namedWith;
    if (const auto* field = qobject_cast<const QWidget*>(box->property(NamedWith).value<QObject*>())) namedWith = {field};
    ErrorMsg(LngTextWithArgs("YEARBOX", "InvalidYear",
                             {FieldLabelText(*box, namedWith), QString::number(box->minimum()),
                              QString::number(box->maximum()), box->text().trimmed()}));
    box->setFocus();
    box->selectAll();
    return false;
  }
  return true;
}

} // namespace DialogControls
