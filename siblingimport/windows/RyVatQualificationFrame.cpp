/*
 * Maps the rows of a drop-down to one-bit codes and back: row i is 1 << i, so both conversions
 * rely on the order in which LoadItemTexts adds the rows.
 */
#include "siblingimport/windows/RyVatQualificationFrame.h"

#include "foundation/BaseForm.h"
#include "ledger/CodeAliases.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

constexpr int QualificationCount = 12;

}  // namespace

TRyVatQualificationFrame::TRyVatQualificationFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("VatQualificationFrame"));
  CBVatQualification = MakeComponent<QComboBox>(this, "CBVatQualification");
  CBVatQualification->setEditable(false);
  CBVatQualification->setMaxVisibleItems(16);
  LoadItemTexts();
  CBVatQualification->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBVatQualification);
  setFocusProxy(CBVatQualification);
}

std::uint32_t TRyVatQualificationFrame::GetQualification() const
{
  const int index = CBVatQualification->currentIndex();
  // Without this check the -1 of an empty choice would reach the shift, which is undefined for a
  // negative count.
  if (index < 0 || index >= QualificationCount) return 0;
  return 1u << index;
}

void TRyVatQualificationFrame::SetQualification(std::uint32_t code)
{
  if (code == 0) {
    CBVatQualification->setCurrentIndex(-1);
    return;
  }
  // Only an exact single bit matches: 4 picks row 2, while 3 or 4096 matches no row.
  for (int i = 0; i < QualificationCount; ++i) {
    if (code == (1u << i)) {
      CBVatQualification->setCurrentIndex(i);
      return;
    }
  }
}

void TRyVatQualificationFrame::SetEnabled(bool value)
{
  CBVatQualification->setEnabled(value);
  setEnabled(value);
}

void TRyVatQualificationFrame::LoadItemTexts()
{
  // Read before clear(), which resets the index; on the constructor's call it is -1, so the
  // constructor picks row 0 itself afterwards.
  const int chosen = CBVatQualification->currentIndex();
  CBVatQualification->clear();
  for (int i = 0; i < QualificationCount; ++i) CBVatQualification->addItem(Zkdataspace::VatQualificationAlias(1u << i));
  CBVatQualification->setCurrentIndex(chosen);
}
