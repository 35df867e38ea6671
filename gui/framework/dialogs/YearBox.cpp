#include "gui/framework/dialogs/YearBox.h"

#include <QLineEdit>
#include <QSpinBox>

namespace DialogControls {

void MakeYearBox(QSpinBox* box)
{
  box->setGroupSeparatorShown(false);
  box->setAlignment(Qt::AlignCenter);
  box->setKeyboardTracking(true);
  if (auto* edit = box->findChild<QLineEdit*>()) edit->setReadOnly(false);
}

} // namespace DialogControls
