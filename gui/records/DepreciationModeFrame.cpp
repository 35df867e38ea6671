/*
 * Maps the one-based depreciation codes to the zero-based rows of a drop-down list; the shared
 * base builds and wires the list, and both derived frames only name it and expose the same
 * pointer.
 */
#include "gui/records/DepreciationModeFrame.h"

#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace {

// Items of every frame; their texts come from the window's language section.
constexpr int DepreciationCodeCount = 3;

}  // namespace

TDepreciationCodeFrame::TDepreciationCodeFrame(QWidget* parent, const char* frameName, const char* comboName)
  : QFrame(parent)
{
  setObjectName(QLatin1String(frameName));
  FCombo = MakeComponent<QComboBox>(this, comboName);
  for (int code = 1; code <= DepreciationCodeCount; ++code) FCombo->addItem(QString::number(code));
  // Qt selects the first item added to an empty list, so without this a new frame would report
  // code 1.
  FCombo->setCurrentIndex(-1);
  FCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FCombo);
  setFocusProxy(FCombo);
  // Qt emits activated only for the user's choice, even of the item already chosen, and not for
  // setCurrentIndex, which keeps SetValue silent.
  connect(FCombo, &QComboBox::activated, this, [this](int) {
    if (OnChange) OnChange(this);
  });
}

std::uint32_t TDepreciationCodeFrame::GetValue() const
{
  return FCombo->currentIndex() < 0 ? 0u : static_cast<std::uint32_t>(FCombo->currentIndex() + 1);
}

void TDepreciationCodeFrame::SetValue(std::uint32_t code)
{
  if (code > static_cast<std::uint32_t>(FCombo->count())) return;
  // Code 2 selects row 1; code 0 becomes -1, Qt's index for no selection.
  FCombo->setCurrentIndex(static_cast<int>(code) - 1);
}

TDepreciationModeFrame::TDepreciationModeFrame(QWidget* parent)
  : TDepreciationCodeFrame(parent, "DepreciationModeFrame", "CBDepreciationMode")
{
  CBDepreciationMode = Combo();
}

TDepreciationFrequencyFrame::TDepreciationFrequencyFrame(QWidget* parent)
  : TDepreciationCodeFrame(parent, "DepreciationFrequencyFrame", "CBDepreciationFrequency")
{
  CBDepreciationFrequency = Combo();
}
