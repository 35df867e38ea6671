/*
 * Shows the settings of one book and writes them back. ObjectToControls fills the controls from
 * FBook and ControlsToObject does the reverse, both doing nothing while FBook is null. The choice
 * between the two radio buttons rules the carried-in rows: it enables them in UpdateControls and
 * decides on writing whether their values or zeros are stored. The constructor collects those rows
 * in FInitialRows, so that they are switched together.
 */
#include "gui/ledger/BookFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/ledger/StoredBookYears.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/ItemLists.h"
#include "ledger/YearRanges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Entry numbers are 32-bit signed in the entries.
constexpr int LastItemPos = std::numeric_limits<std::int32_t>::max();

}  // namespace

TBookFrame::TBookFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("BookFrame"));
  // The up-down and its edit are one spin box here.
  UDYear = MakeComponent<TYearBox>(this, "UDYear");
  CBFirstMonth = MakeComponent<QComboBox>(this, "CBFirstMonth");
  // The texts must come in calendar order, since the list index plus 1 is the month number: index
  // 3 is stored as 4, April. Empty parts are dropped, so a trailing semicolon adds no blank month.
  CBFirstMonth->addItems(VRT_LngStrW("NUMBERS", "Months").split(QLatin1Char(';'), Qt::SkipEmptyParts));
  CBVatTaxable = MakeComponent<QCheckBox>(this, "CBVatTaxable");
  RBNoExternalPredecessor = MakeComponent<QRadioButton>(this, "RBNoExternalPredecessor");
  RBHasExternalPredecessor = MakeComponent<QRadioButton>(this, "RBHasExternalPredecessor");
  LYear = MakeComponent<QLabel>(this, "LYear");
  LFirstMonth = MakeComponent<QLabel>(this, "LFirstMonth");

  auto* layout = new QVBoxLayout(this);
  auto* period = new QFormLayout();
  // A year and a month name need no more than their own width.
  period->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  period->addRow(LYear, UDYear);
  period->addRow(LFirstMonth, CBFirstMonth);
  layout->addLayout(period);
  layout->addWidget(RBNoExternalPredecessor);
  layout->addWidget(RBHasExternalPredecessor);
  auto* initial = new QFormLayout();
  initial->setContentsMargins(20, 0, 0, 0);
  // Builds one carried-in row and records its label and edit. A row made without this helper would
  // be missed by UpdateControls and stay enabled for a book with nothing carried in.
  const auto row = [this, initial](const char* label, TNumberEdit* field) {
    auto* caption = MakeComponent<QLabel>(this, label);
    caption->setBuddy(field);
    initial->addRow(caption, field);
    FInitialRows.emplace_back(caption, field);
  };
  // Sets the member before handing it to the row helper, so the edit is reachable both by its own
  // name and through FInitialRows.
  const auto money = [this, &row](const char* label, const char* edit, TMoneyEdit*& field) {
    field = MakeComponent<TMoneyEdit>(this, edit);
    row(label, field);
  };
  money("LInitialSales", "EInitialSales", EInitialSales);
  money("LInitialOtherRevenues", "EInitialOtherRevenues", EInitialOtherRevenues);
  money("LInitialGoodsAcquisition", "EInitialGoodsAcquisition", EInitialGoodsAcquisition);
  money("LInitialAcquisitionSideCosts", "EInitialAcquisitionSideCosts", EInitialAcquisitionSideCosts);
  money("LInitialWages", "EInitialWages", EInitialWages);
  money("LInitialOtherExpenses", "EInitialOtherExpenses", EInitialOtherExpenses);
  money("LInitialResearchAndDevelopment", "EInitialResearchAndDevelopment", EInitialResearchAndDevelopment);
  // Made after the money rows, because its label is then fetched as the last pair of FInitialRows.
  // A row added below it would have to come after that fetch.
  EInitialItemPos = MakeComponent<TNumberEdit>(this, "EInitialItemPos");
  // Entries are numbered from 1; a continued record starts at its own number.
  EInitialItemPos->SetRange(Currency(1.0), Currency(static_cast<double>(LastItemPos)));
  row("LInitialItemPos", EInitialItemPos);
  EInitialItemPos->setAlignment(Qt::AlignCenter);
  LInitialItemPos = FInitialRows.back().first;
  layout->addLayout(initial);
  layout->addWidget(CBVatTaxable);
  layout->addStretch(1);
  LYear->setBuddy(UDYear);
  LFirstMonth->setBuddy(CBFirstMonth);
  // The toggled signal also comes when code sets a button, so loading a book switches the rows
  // too. One change of choice toggles both buttons and runs the handler twice, which does no harm:
  // it sets nothing but enabled states.
  connect(RBNoExternalPredecessor, &QRadioButton::toggled, this, &TBookFrame::RBNoExternalPredecessorClick);
  connect(RBHasExternalPredecessor, &QRadioButton::toggled, this, &TBookFrame::RBNoExternalPredecessorClick);
}

// Two separate rules apply. The period and the predecessor choice are open while the book has no
// Id, that is until it is stored; the carried-in rows follow the choice alone, so the amounts of a
// stored book that continues a record can still be corrected.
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
  // A book is kept for any year of the ledger's or one a stored book has
  // (whether the program has that year's tax law or not); a book of
  // another year, stored earlier or cloned from one, keeps its own.
  const auto year = static_cast<std::int32_t>(FBook->Year);
  // The range is widened to take in the book's own year before the box gets it. A year outside the
  // range could not be held by the box, and ControlsToObject would then write another year into
  // the book.
  const Zkdataspace::TYearRange years = BookYears().Including(year);
  UDYear->SetYears(years.First, years.Last, year);
  // Months count from 1 in the book and from 0 in the list, so January, 1, selects index 0.
  CBFirstMonth->setCurrentIndex(static_cast<std::int32_t>(FBook->FirstMonth) - 1);
  RBNoExternalPredecessor->setChecked(!FBook->ContinuesRecord);
  RBHasExternalPredecessor->setChecked(static_cast<bool>(FBook->ContinuesRecord));
  EInitialSales->SetValue(FBook->CarriedSales);
  EInitialOtherRevenues->SetValue(FBook->CarriedOtherRevenues);
  EInitialGoodsAcquisition->SetValue(FBook->CarriedGoodsPurchase);
  EInitialAcquisitionSideCosts->SetValue(FBook->CarriedSideCosts);
  EInitialWages->SetValue(FBook->CarriedWages);
  EInitialOtherExpenses->SetValue(FBook->CarriedOtherExpenses);
  EInitialResearchAndDevelopment->SetValue(FBook->CarriedResearchCosts);
  // The book's first entry number as its entries get it: the stored number
  // of a continued record, else 1 (a book kept from the start of the year
  // stores 0, which no entry carries).
  const std::uint32_t firstItemPos = static_cast<std::uint32_t>(FBook->StartingItemPos);
  // A continued record that stored 58 shows 58, and one that stored 0 shows 1. A book that
  // continues nothing shows 1 whatever is stored, which also keeps the value within the edit's
  // range.
  EInitialItemPos->SetIntValue(FBook->ContinuesRecord && firstItemPos > 0 ? firstItemPos : 1u);
  CBVatTaxable->setChecked(static_cast<bool>(FBook->VatTaxable));
  // Needed although the radio buttons call it as well: when the next book has the same choice
  // nothing toggles, yet its Id may differ and with it what is enabled.
  UpdateControls();
}

// Copies the controls without judging them; refusing an invalid field is left to the owner. The
// predecessor choice is read first, since it decides how the amounts and the entry number are
// written.
void TBookFrame::ControlsToObject()
{
  if (FBook == nullptr) return;
  FBook->Year = UDYear->value();
  FBook->FirstMonth = CBFirstMonth->currentIndex() + 1;
  const bool carried = RBHasExternalPredecessor->isChecked();
  FBook->ContinuesRecord = carried;
  // Without a carried-in record every carried value is 0; a field that holds
  // no number keeps the book's value.
  const auto money = [carried](const TMoneyEdit* edit, Currency current) {
    // With a predecessor, a valid 1200.50 is stored and an unreadable text leaves the book's
    // amount alone. Without one the result is 0 even if the disabled edit still shows 1200.50.
    return !carried ? Currency() : edit->IsValid() ? edit->Value() : current;
  };
  FBook->CarriedSales = money(EInitialSales, static_cast<Currency>(FBook->CarriedSales));
  FBook->CarriedOtherRevenues = money(EInitialOtherRevenues, static_cast<Currency>(FBook->CarriedOtherRevenues));
  FBook->CarriedGoodsPurchase = money(EInitialGoodsAcquisition, static_cast<Currency>(FBook->CarriedGoodsPurchase));
  FBook->CarriedSideCosts = money(EInitialAcquisitionSideCosts, static_cast<Currency>(FBook->CarriedSideCosts));
  FBook->CarriedWages = money(EInitialWages, static_cast<Currency>(FBook->CarriedWages));
  FBook->CarriedOtherExpenses = money(EInitialOtherExpenses, static_cast<Currency>(FBook->CarriedOtherExpenses));
  FBook->CarriedResearchCosts = money(EInitialResearchAndDevelopment, static_cast<Currency>(FBook->CarriedResearchCosts));
  // The 1 shown for a book without a predecessor is for display; 0 is what is stored. An invalid
  // number in a continued record falls through both branches and the stored number stays.
  if (!carried)
    FBook->StartingItemPos = 0u;
  else if (EInitialItemPos->IsValid())
    FBook->StartingItemPos = static_cast<std::uint32_t>(EInitialItemPos->IntValue());
  FBook->VatTaxable = CBVatTaxable->isChecked();
  if (FBook->Months == nullptr) return;
  // Read back after FirstMonth was written above, so the new choice counts: with April it is 4,
  // and months 1 to 3 are marked.
  const std::int32_t first = FBook->FirstMonth;
  for (Zkdataspace::TBookMonth* month : ActiveItems<Zkdataspace::TBookMonth>(*FBook->Months))
    if (static_cast<std::int32_t>(month->MonthNo) < first) month->Status = Zkdataspace::MonthStatus::NotApplicable;
}

void TBookFrame::RBNoExternalPredecessorClick()
{
  UpdateControls();
}
