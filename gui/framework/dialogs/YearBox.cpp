#include "gui/framework/dialogs/YearBox.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace DialogControls {

namespace {

constexpr const char* KeepsTypedYear = "keepsTypedYear";

bool HoldsYear(const QSpinBox& box)
{
  QString text = box.text();
  int position = 0;
  return static_cast<const QAbstractSpinBox&>(box).validate(text, position) == QValidator::Acceptable;
}

// Takes the box's focus-out and hiding while its text is no year, the moments
// the box would replace the text by its last year; the edit inside still
// learns that the focus left.
class TTypedYearKeeper : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::FocusOut && event->type() != QEvent::Hide) return false;
    auto* box = qobject_cast<QSpinBox*>(watched);
    if (box == nullptr || HoldsYear(*box)) return false;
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

void MakeYearBox(QSpinBox* box)
{
  box->setGroupSeparatorShown(false);
  box->setAlignment(Qt::AlignCenter);
  box->setKeyboardTracking(true);
  if (auto* edit = box->findChild<QLineEdit*>()) edit->setReadOnly(false);
}

void KeepTypedYear(QSpinBox* box)
{
  if (box->property(KeepsTypedYear).toBool()) return;
  box->setProperty(KeepsTypedYear, true);
  box->installEventFilter(new TTypedYearKeeper(box));
}

bool CheckYearBoxes(QWidget* owner)
{
  if (owner == nullptr) return true;
  for (QSpinBox* box : owner->findChildren<QSpinBox*>()) {
    if (!box->property(KeepsTypedYear).toBool() || !box->isEnabled() || HoldsYear(*box)) continue;
    ShowFieldPage(owner, box);
    ErrorMsg(LngTextWithArgs("YEARBOX", "InvalidYear",
                             {FieldLabelText(*box), QString::number(box->minimum()),
                              QString::number(box->maximum()), box->text().trimmed()}));
    box->setFocus();
    box->selectAll();
    return false;
  }
  return true;
}

} // namespace DialogControls
