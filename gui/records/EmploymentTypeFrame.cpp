#include "gui/records/EmploymentTypeFrame.h"

#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>

TEmploymentTypeFrame::TEmploymentTypeFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("EmploymentTypeFrame"));
  setFocusPolicy(Qt::TabFocus);
  CBEmploymentType = MakeComponent<QComboBox>(this, "CBEmploymentType");
  // Two items; their texts come with the owner's language section.
  CBEmploymentType->addItems({QStringLiteral("1"), QStringLiteral("2")});
  CBEmploymentType->setCurrentIndex(-1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBEmploymentType, 1);
  setFocusProxy(CBEmploymentType);
  connect(CBEmploymentType, &QComboBox::activated, this, &TEmploymentTypeFrame::CBEmploymentTypeSelect);
}

std::uint32_t TEmploymentTypeFrame::GetType() const
{
  switch (CBEmploymentType->currentIndex()) {
  case 0:
    return 1;
  case 1:
    return 2;
  default:
    return 0;
  }
}

void TEmploymentTypeFrame::SetType(std::uint32_t type)
{
  if (type == 0)
    CBEmploymentType->setCurrentIndex(-1);
  else if (type == 1 || type == 2)
    CBEmploymentType->setCurrentIndex(static_cast<int>(type) - 1);
}

void TEmploymentTypeFrame::CBEmploymentTypeSelect()
{
  if (OnTypeChanged) OnTypeChanged(this);
}

void TEmploymentTypeFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  if (CBEmploymentType->isEnabled() && CBEmploymentType->isVisible()) CBEmploymentType->setFocus();
}

void TEmploymentTypeFrame::changeEvent(QEvent* event)
{
  QFrame::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) CBEmploymentType->setEnabled(isEnabled());
}
