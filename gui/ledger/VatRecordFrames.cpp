/*
 * Builds drop-down choosers and translates between list positions and stored codes. The base class
 * makes the list and knows positions only, with -1 for no choice; each derived class converts them
 * to its own codes, one as single bits and one as numbers counted from 1.
 */
#include "gui/ledger/VatRecordFrames.h"

#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <bit>

namespace {

// Both the length of the list and the limit on the bits SetQualification takes, so the two stay in
// step.
constexpr int QualificationCount = 12;
constexpr int SalesTypeCount = 3;

}  // namespace

TCodeChoiceFrame::TCodeChoiceFrame(QWidget* parent, const char* name, const char* listName, int itemCount,
                                   int dropDownLines)
  : QFrame(parent)
{
  setObjectName(QLatin1String(name));
  FList = MakeComponent<QComboBox>(this, listName);
  FList->setEditable(false);
  FList->setMaxVisibleItems(dropDownLines);
  // The texts come from the language section; the placeholders are the codes.
  for (int i = 0; i < itemCount; ++i) FList->addItem(QString::number(i + 1));
  FList->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FList);
  layout->addStretch(1);
  setFocusProxy(FList);
  // Qt emits `activated` only when the user picks an item, so SetPosition does not reach OnChange.
  connect(FList, &QComboBox::activated, this, &TCodeChoiceFrame::ListSelect);
}

void TCodeChoiceFrame::SetEnabled(bool value)
{
  // The list needs its own call: Qt keeps a child that was disabled by itself disabled when its
  // parent is enabled.
  FList->setEnabled(value);
  setEnabled(value);
}

int TCodeChoiceFrame::Position() const { return FList->currentIndex(); }

void TCodeChoiceFrame::SetPosition(int position) { FList->setCurrentIndex(position); }

void TCodeChoiceFrame::ListSelect()
{
  if (OnChange) OnChange(this);
}

TVatQualificationFrame::TVatQualificationFrame(QWidget* parent)
  : TCodeChoiceFrame(parent, "VatQualificationFrame", "CBVatQualification", QualificationCount, 16)
{
  // A second name for the base's list, not another widget.
  CBVatQualification = List();
}

std::uint32_t TVatQualificationFrame::GetQualification() const
{
  const int position = Position();
  // Position 3 gives 1 << 3 = 8. No choice has to be caught first, as -1 is no valid shift count.
  return position < 0 ? 0 : 1u << static_cast<unsigned>(position);
}

void TVatQualificationFrame::SetQualification(std::uint32_t code)
{
  if (code == 0) {
    SetPosition(-1);
  } else if (std::has_single_bit(code) && std::countr_zero(code) < QualificationCount) {
    // Code 8 has its single bit at 3 and selects position 3. Code 6, with two bits, and 4096,
    // whose bit 12 is past the last position, change nothing.
    SetPosition(std::countr_zero(code));
  }
}

TVatSalesTypeFrame::TVatSalesTypeFrame(QWidget* parent)
  : TCodeChoiceFrame(parent, "VatSalesTypeFrame", "CBVatSalesType", SalesTypeCount, 12)
{
  CBVatSalesType = List();
}

std::uint32_t TVatSalesTypeFrame::GetSalesType() const
{
  const int position = Position();
  return position < 0 ? 0 : static_cast<std::uint32_t>(position) + 1;
}

void TVatSalesTypeFrame::SetSalesType(std::uint32_t code)
{
  // Code 3 selects position 2 and code 0 becomes -1, which clears the choice; 4 and above are
  // ignored.
  if (code <= SalesTypeCount) SetPosition(static_cast<int>(code) - 1);
}
