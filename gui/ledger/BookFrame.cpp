#include "gui/ledger/BookFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/NumberParsing.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/ItemLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int FirstYear = 2000;
constexpr int LastYear = 2100;
constexpr int MoneyDecimals = 2;

}  // namespace

TBookFrame::TBookFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("BookFrame"));
  // The up-down and its read-only edit are one spin box here.
  UDYear = MakeComponent<QSpinBox>(this, "UDYear");
  UDYear->setRange(FirstYear, LastYear);
  UDYear->setAlignment(Qt::AlignCenter);
  if (auto* yearEdit = UDYear->findChild<QLineEdit*>()) yearEdit->setReadOnly(true);
  CBFirstMonth = MakeComponent<QComboBox>(this, "CBFirstMonth");
  CBFirstMonth->addItems(VRT_LngStrW("NUMBERS", "Months").split(QLatin1Char(';'), Qt::SkipEmptyParts));
  CBVatTaxable = MakeComponent<QCheckBox>(this, "CBVatTaxable");
  RBNoExternalPredecessor = MakeComponent<QRadioButton>(this, "RBNoExternalPredecessor");
  RBHasExternalPredecessor = MakeComponent<QRadioButton>(this, "RBHasExternalPredecessor");
  LYear = MakeComponent<QLabel>(this, "LYear");
  LFirstMonth = MakeComponent<QLabel>(this, "LFirstMonth");

  auto* layout = new QVBoxLayout(this);
  auto* period = new QFormLayout();
  period->addRow(LYear, UDYear);
  period->addRow(LFirstMonth, CBFirstMonth);
  layout->addLayout(period);
  layout->addWidget(RBNoExternalPredecessor);
  layout->addWidget(RBHasExternalPredecessor);
  auto* initial = new QFormLayout();
  initial->setContentsMargins(20, 0, 0, 0);
  const auto row = [this, initial](const char* label, const char* edit, QLineEdit*& field) {
    auto* caption = MakeComponent<QLabel>(this, label);
    field = MakeComponent<QLineEdit>(this, edit);
    field->setAlignment(Qt::AlignRight);
    caption->setBuddy(field);
    initial->addRow(caption, field);
    FInitialRows.emplace_back(caption, field);
  };
  row("LInitialSales", "EInitialSales", EInitialSales);
  row("LInitialOtherRevenues", "EInitialOtherRevenues", EInitialOtherRevenues);
  row("LInitialGoodsAcquisition", "EInitialGoodsAcquisition", EInitialGoodsAcquisition);
  row("LInitialAcquisitionSideCosts", "EInitialAcquisitionSideCosts", EInitialAcquisitionSideCosts);
  row("LInitialWages", "EInitialWages", EInitialWages);
  row("LInitialOtherExpenses", "EInitialOtherExpenses", EInitialOtherExpenses);
  row("LInitialResearchAndDevelopment", "EInitialResearchAndDevelopment", EInitialResearchAndDevelopment);
  row("LInitialItemPos", "EInitialItemPos", EInitialItemPos);
  EInitialItemPos->setAlignment(Qt::AlignCenter);
  LInitialItemPos = FInitialRows.back().first;
  layout->addLayout(initial);
  layout->addWidget(CBVatTaxable);
  layout->addStretch(1);
  LYear->setBuddy(UDYear);
  LFirstMonth->setBuddy(CBFirstMonth);
  connect(RBNoExternalPredecessor, &QRadioButton::toggled, this, &TBookFrame::RBNoExternalPredecessorClick);
  connect(RBHasExternalPredecessor, &QRadioButton::toggled, this, &TBookFrame::RBNoExternalPredecessorClick);
}

void TBookFrame::UpdateControls()
{
  const bool isNew = FBook == nullptr || FBook->Id == 0;
  for (QWidget* fixed : std::initializer_list<QWidget*>{UDYear, LYear, LFirstMonth, CBFirstMonth,
                                                         RBNoExternalPredecessor, RBHasExternalPredecessor})
    fixed->setEnabled(isNew);
  CBVatTaxable->setEnabled(true);
  const bool carried = RBHasExternalPredecessor->isChecked();
  for (const auto& [label, edit] : FInitialRows) {
    label->setEnabled(carried);
    edit->setEnabled(carried);
  }
}

void TBookFrame::ObjectToControls()
{
  if (FBook == nullptr) return;
  UDYear->setValue(static_cast<std::int32_t>(FBook->Year));
  CBFirstMonth->setCurrentIndex(static_cast<std::int32_t>(FBook->FirstMonth) - 1);
  RBNoExternalPredecessor->setChecked(!FBook->ContinuesRecord);
  RBHasExternalPredecessor->setChecked(static_cast<bool>(FBook->ContinuesRecord));
  const auto money = [](QLineEdit* edit, Currency value) {
    edit->setText(QString::fromUtf8(CurrToDisplayStr(value, MoneyDecimals, true, false)));
  };
  money(EInitialSales, FBook->CarriedSales);
  money(EInitialOtherRevenues, FBook->CarriedOtherRevenues);
  money(EInitialGoodsAcquisition, FBook->CarriedGoodsPurchase);
  money(EInitialAcquisitionSideCosts, FBook->CarriedSideCosts);
  money(EInitialWages, FBook->CarriedWages);
  money(EInitialOtherExpenses, FBook->CarriedOtherExpenses);
  money(EInitialResearchAndDevelopment, FBook->CarriedResearchCosts);
  EInitialItemPos->setText(QString::number(static_cast<std::uint32_t>(FBook->StartingItemPos)));
  CBVatTaxable->setChecked(static_cast<bool>(FBook->VatTaxable));
  UpdateControls();
}

void TBookFrame::ControlsToObject()
{
  if (FBook == nullptr) return;
  FBook->Year = UDYear->value();
  FBook->FirstMonth = CBFirstMonth->currentIndex() + 1;
  const bool carried = RBHasExternalPredecessor->isChecked();
  FBook->ContinuesRecord = carried;
  const auto money = [carried](QLineEdit* edit) { return carried ? SafeStrToCurr(edit->text().trimmed()) : Currency(); };
  FBook->CarriedSales = money(EInitialSales);
  FBook->CarriedOtherRevenues = money(EInitialOtherRevenues);
  FBook->CarriedGoodsPurchase = money(EInitialGoodsAcquisition);
  FBook->CarriedSideCosts = money(EInitialAcquisitionSideCosts);
  FBook->CarriedWages = money(EInitialWages);
  FBook->CarriedOtherExpenses = money(EInitialOtherExpenses);
  FBook->CarriedResearchCosts = money(EInitialResearchAndDevelopment);
  FBook->StartingItemPos = carried ? static_cast<std::uint32_t>(SafeStrToInt(EInitialItemPos->text().trimmed())) : 0u;
  FBook->VatTaxable = CBVatTaxable->isChecked();
  if (FBook->Months == nullptr) return;
  const std::int32_t first = FBook->FirstMonth;
  for (Zkdataspace::TBookMonth* month : ActiveItems<Zkdataspace::TBookMonth>(*FBook->Months))
    if (static_cast<std::int32_t>(month->MonthNo) < first) month->Status = Zkdataspace::MonthStatus::NotApplicable;
}

void TBookFrame::RBNoExternalPredecessorClick()
{
  UpdateControls();
}
