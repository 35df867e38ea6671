#include "ledger/AnnualBookReportQuery.h"

#include "datacore/SelectRequest.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "foundation/TextLookup.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"
#include "ledger/PeriodStockTaking.h"
#include "ledger/StockTaking.h"
#include "ledger/TaxScale.h"
#include "ledger/ZkObjectTypes.h"
#include "ledger/ZkPredefinedQueries.h"
#include "storage/DBStorageCore.h"
#include "storage/StorageErrors.h"

#include <array>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Zkdataspace {

namespace {

constexpr std::int32_t UnsignedColumn = 3;
constexpr std::int32_t MoneyColumn = 5;
constexpr std::uint32_t ProgressiveScale = 1;
// The column of the deducted loss: the id of the rules' loss amount.
constexpr std::uint32_t DeductedLossColumn = 785;

// The amounts of one row, in the order of the columns after the month.
enum TAmount : std::size_t {
  Sales,
  OtherRevenues,
  TotalRevenues,
  TotalCosts,
  Income,
  StockTakingAdjustment,
  SocialContributionsToDate,
  TaxationBasis,
  Tax,
  HealthContributionToDate,
  TaxDue,
  Installment,
  AmountCount
};
constexpr std::size_t LedgerSums = 5;  // Sales .. Income

using TAccumulator = std::array<Currency, AmountCount>;
using TLedgerSums = std::array<Currency, LedgerSums>;

// The month's own ledger sums for the taxpayer.
TLedgerSums MonthSums(const TBookMonth& month, const TPartner* partner) {
  if (partner != nullptr) {
    return {month.GetPartnerSales(*partner), month.GetPartnerOtherRevenues(*partner),
            month.GetPartnerTotalRevenues(*partner), month.GetPartnerTotalCosts(*partner),
            month.GetPartnerIncome(*partner)};
  }
  return {month.GetSales(), month.GetOtherRevenues(), month.GetTotalRevenues(), month.GetTotalCosts(),
          month.GetIncome()};
}

void AddSums(TAccumulator& accumulator, const TLedgerSums& sums) {
  for (std::size_t i = 0; i < LedgerSums; ++i) {
    accumulator[i] += sums[i];
  }
}

// Whether the month has something to report: any month that is not empty;
// closed months only: a closed month, or a month before the start of a book
// that continues an earlier record.
bool IsReportable(const TBook& book, const TBookMonth& month, bool closedOnly) {
  const std::uint32_t status = month.Status;
  if (!closedOnly) {
    return status != MonthStatus::Empty;
  }
  return status == MonthStatus::Closed ||
         (status == MonthStatus::NotApplicable && month.MonthNo < book.FirstMonth && book.ContinuesRecord);
}

// The number of the last month of the book the report shows; 0 when none.
std::int32_t LastReportableMonth(const TBook& book, bool closedOnly) {
  for (int i = book.Months->GetCount() - 1; i >= 0; --i) {
    const TBookMonth* month = book.Months->GetItem(i);
    if (month != nullptr && IsReportable(book, *month, closedOnly)) {
      return month->MonthNo;
    }
  }
  return 0;
}

// Whether the book's figures are its year's, as a return needs: the report
// reaches its December, or the book closes the business before it, by a
// closing stock-taking (of the months the report counts) dated before
// 31 December. Read once the months count what the report counts.
bool BookHoldsTheYear(const TBook& book, std::int32_t lastMonth) {
  if (lastMonth == 12) {
    return true;
  }
  TStockTakingTable table;
  table.BuildFromBook(book);
  return table.GetYearEnd().Type == StockTakingType::End;
}

QByteArray MoneyCell(Currency amount) { return FloatToDbStr(amount.ToDouble(), -1); }

Currency WholeUnitsTowardZero(Currency amount) { return Currency::FromRaw(amount.Raw() / Currency::Scale * Currency::Scale); }

Currency NotNegative(Currency amount) { return amount < Currency() ? Currency() : amount; }

constexpr char ReportSection[] = "ANNUALBOOKREPORTMESSAGES";

QString ReportText(const char* key, const QStringList& args = {}) { return LngTextWithArgs(ReportSection, key, args); }

// Adds the stock-takings of another book.
void MergeMentions(std::vector<TStockTakingMention>& into, const std::vector<TStockTakingMention>& from) {
  for (const TStockTakingMention& mention : from) {
    AddMention(into, mention);
  }
}

// The stock-takings by day and kind: "31.01.2018 w ciągu roku, …".
QString MentionsText(const std::vector<TStockTakingMention>& mentions) {
  QStringList texts;
  for (const TStockTakingMention& mention : mentions) {
    const char* kind = mention.Type == StockTakingType::Beginning ? "StockTakingKindBeginning"
                       : mention.Type == StockTakingType::End     ? "StockTakingKindEnd"
                                                                  : "StockTakingKindMidYear";
    texts << ReportText("StockTakingMention", {DateToScreenStr(mention.Date), ReportText(kind)});
  }
  return texts.join(QStringLiteral(", "));
}

// The month cell of the stock-taking row: the stock-takings the difference
// takes, or why the period counts none.
QString StockTakingRowText(const TPeriodStockTaking& period) {
  const QString end = DateToScreenStr(period.End);
  if (period.NoneAtEnd) {
    return period.NotAtEnd.empty() ? ReportText("StockTakingRowNoneAtEnd", {end})
                                   : ReportText("StockTakingRowNotAtEnd", {end, MentionsText(period.NotAtEnd)});
  }
  if (period.Opening.empty() && period.AtEnd.empty()) {
    return ReportText("StockTakingRow");
  }
  const QString opening = period.Opening.empty() ? ReportText("StockTakingNoOpening") : MentionsText(period.Opening);
  if (period.AtEnd.empty()) {
    return ReportText("StockTakingRowNoStockAtYearEnd", {opening});
  }
  return ReportText(period.NoClosingStockTaking ? "StockTakingRowNoClosing" : "StockTakingRowTaken",
                    {opening, MentionsText(period.AtEnd)});
}

class TAnnualBookReport {
public:
  TAnnualBookReport(Dbstorage::TDBStorageCore& storage, TSelectRequest& record,
                    const TMonthSettlementSource* settlement)
      : FStorage(storage), FRecord(record), FSettlement(settlement) {}

  void Execute();

private:
  void AddColumn(std::uint32_t id, const char* titleKey) {
    FStorage.AddResultColumn(FRecord, id, id == 281 || id == 322 ? UnsignedColumn : MoneyColumn,
                             titleKey != nullptr ? TextLookup().GetText("DBALIASES", titleKey) : QString());
  }
  void AddColumns();
  std::unique_ptr<TBook> LoadBook(std::int32_t id) const;
  void AddBook(TBook& book);
  void AddCumulativeMonth(const TBook& book, std::size_t position, const TBookMonth& month, const TPartner* taxpayer);
  void AddAnnualTotals(const TBookMonthsList& months, const TPartner* taxpayer);
  // The stock-taking difference of the book for a period ending with each
  // month, and the stock-takings it takes.
  void AddPeriodStockTakings(const TBook& book, const TPartner* taxpayer);
  // The cumulative view: the book's share of the year's return.
  void AddYearReturn(const TBook& book, const TPartner* taxpayer);
  // The basis, tax and tax due of a row from the amounts of several books:
  // of a month's advance by the scale of the month, or of the year's return
  // (month 0) by the return's.
  void SettleMerged(TAccumulator& row, unsigned month) const;
  // The settlement of a row from the amounts of several books.
  void SettleMergedRow(std::size_t position);
  // The cumulative view's rows of the year after the last month's: the
  // year's return and its balance, or one row saying why the report cannot
  // give the return.
  void EmitYearReturn();
  // Why the year's return has no figures; empty when it has them.
  QString YearReturnObstacle() const;
  // The cumulative view with the stock-takings reaches the year's end.
  bool ShowsYearReturn() const;
  void EmitRows();
  // One row: the month cell, then the amounts in the order of the columns
  // after it, the deducted loss's left out (`loss` goes after the social
  // contributions where the view shows that column); empty cells for none.
  void EmitRow(const QByteArray& month, std::vector<std::optional<Currency>> amounts,
               std::optional<Currency> loss = std::nullopt);
  // The cumulative view's settlement amounts of a row, from the social
  // contributions on.
  static std::vector<std::optional<Currency>> RowAmounts(const TAccumulator& row, bool settlement);
  // Contributions the year's return takes that were paid after the last
  // month shown (a business ended in June pays June's in July): a row of
  // their own, so that the return's figures have a source above them.
  void EmitLaterContributions(const TAccumulator& year);
  bool SeveralBooks() const { return FBookIds.size() > 1; }

  Dbstorage::TDBStorageCore& FStorage;
  TSelectRequest& FRecord;
  const TMonthSettlementSource* FSettlement;

  std::vector<std::int32_t> FBookIds;
  bool FCumulative = false;
  bool FClosedOnly = false;
  bool FStockTaking = false;
  std::unique_ptr<TPartner> FPartner;  // the partner asked for; null: the whole business
  // The months, then the plain view's totals row, or in the cumulative view
  // with the stock-taking flag the year's return: its stock-taking
  // difference and, for one book, its basis, tax and tax due.
  std::array<TAccumulator, 13> FAccumulators{};
  // The last month any listed book reports: the end of the report's period.
  std::int32_t FLastMonth = 1;
  // Plain mode with the stock-taking flag: per month m (position m - 1), the
  // difference of the listed books for the period ending with m (December:
  // the year's), and the stock-takings it takes, of every book.
  std::array<Currency, 12> FPeriodDifferences{};
  std::array<TPeriodStockTaking, 12> FPeriods{};
  bool FPeriodsTaken = false;  // some book's stock-takings are in FPeriods
  bool FAnyReportable = false;  // some listed book has a month to report
  // Per month m (position m - 1): some listed book has the month open or
  // closed.
  std::array<bool, 12> FMonthsWithWork{};
  // Some listed book of a partnership reports the whole business: its tax is
  // its partners', each by his own return.
  bool FWholePartnership = false;
  // Every listed book holds its whole year: it reaches December, or its
  // closing stock-taking shows the end of the business (BookHoldsTheYear);
  // and the first month of the year the books' figures cover.
  bool FWholeYear = true;
  std::int32_t FCoveredFrom = 12;
  // The losses of earlier years the listed books' taxpayers deduct, added
  // together: every settlement of the cumulative view takes them off the
  // income; a column of their own shows them where any is deducted.
  Currency FLossTotal;
  bool FDeductsLoss = false;
  // Taxpayer's rules for merged books, as the last book leaves them.
  std::uint32_t FTaxationForm = ProgressiveScale;
  bool FTaxFreeAmount = true;
  std::int32_t FTaxYear = 0;
};

void TAnnualBookReport::AddColumns() {
  AddColumn(281, nullptr);
  AddColumn(322, "BOOK_MONTH");
  AddColumn(286, "BOOKMONTH_SALES");
  AddColumn(287, "BOOKMONTH_OTHER_REVENUES");
  AddColumn(288, "BOOKMONTH_TOTAL_REVENUES");
  AddColumn(289, "BOOKMONTH_TOTAL_COSTS");
  AddColumn(290, "BOOKMONTH_INCOME");
  if (FCumulative) {
    AddColumn(291, "BOOKMONTH_RETIREMENT");
    if (FDeductsLoss) {
      AddColumn(DeductedLossColumn, "BOOKMONTH_DEDUCTED_LOSS");
    }
    AddColumn(292, "BOOKMONTH_TAXATION_BASIS");
    AddColumn(293, "BOOKMONTH_TAX");
    AddColumn(294, "BOOKMONTH_HEALTH");
    AddColumn(295, "BOOKMONTH_TAX_DUE");
    AddColumn(296, "BOOKMONTH_INSTALLMENT");
  }
}

std::unique_ptr<TBook> TAnnualBookReport::LoadBook(std::int32_t id) const {
  // An id that names no stored book leaves the new book's empty months.
  auto book = std::make_unique<TBook>();
  book->Id = static_cast<std::uint32_t>(id);
  FStorage.RetrieveObject(book.get());
  return book;
}

void TAnnualBookReport::AddCumulativeMonth(const TBook& book, std::size_t position, const TBookMonth& month,
                                           const TPartner* taxpayer) {
  TAccumulator& accumulator = FAccumulators[position];
  // The sums up to the month before: the previous row of a single book, or
  // this book's earlier months.
  if (!SeveralBooks() && position > 0) {
    const TAccumulator& previous = FAccumulators[position - 1];
    AddSums(accumulator, {previous[Sales], previous[OtherRevenues], previous[TotalRevenues], previous[TotalCosts],
                          previous[Income]});
  } else {
    for (int i = 0; i < book.Months->GetCount(); ++i) {
      const TBookMonth* earlier = book.Months->GetItem(i);
      if (earlier != nullptr && earlier->MonthNo < month.MonthNo) {
        AddSums(accumulator, MonthSums(*earlier, taxpayer));
      }
    }
  }
  AddSums(accumulator, MonthSums(month, taxpayer));
  if (FStockTaking) {
    accumulator[StockTakingAdjustment] += FSettlement->GetStockTakingAdjustment(month, taxpayer);
  }
  accumulator[SocialContributionsToDate] += FSettlement->GetSocialContributionsToDate(month, taxpayer);
  accumulator[TaxationBasis] += FSettlement->GetTaxationBasis(month, taxpayer);
  accumulator[Tax] += FSettlement->GetTax(month, taxpayer);
  accumulator[HealthContributionToDate] += FSettlement->GetHealthContributionToDate(month, taxpayer);
  accumulator[TaxDue] += FSettlement->GetTaxDue(month, taxpayer);
  // Advances carried in from before a book's start add up across books;
  // later ones are recomputed from the merged amounts.
  if (month.MonthNo < book.FirstMonth || !SeveralBooks()) {
    accumulator[Installment] += WholeUnitsTowardZero(FSettlement->GetInstallment(month, taxpayer));
  }
}

void TAnnualBookReport::AddAnnualTotals(const TBookMonthsList& months, const TPartner* taxpayer) {
  // The stock-taking difference joins the totals once the report's period
  // is known (EmitRows).
  TAccumulator& totals = FAccumulators[12];
  if (taxpayer != nullptr) {
    totals[Sales] += months.GetAnnualPartnerSales(*taxpayer);
    totals[OtherRevenues] += months.GetAnnualPartnerOtherRevenues(*taxpayer);
    totals[TotalRevenues] += months.GetAnnualPartnerTotalRevenues(*taxpayer);
    totals[TotalCosts] += months.GetAnnualPartnerTotalCosts(*taxpayer);
    totals[Income] += months.GetAnnualPartnerIncome(*taxpayer);
  } else {
    totals[Sales] += months.GetAnnualSales();
    totals[OtherRevenues] += months.GetAnnualOtherRevenues();
    totals[TotalRevenues] += months.GetAnnualTotalRevenues();
    totals[TotalCosts] += months.GetAnnualTotalCosts();
    totals[Income] += months.GetAnnualIncome();
  }
}

void TAnnualBookReport::AddPeriodStockTakings(const TBook& book, const TPartner* taxpayer) {
  // The whole year takes the year's difference; a period ending before, the
  // difference its last month counts in the tax view, so that a period has
  // one income in both views.
  TStockTakingTable table;
  table.BuildFromBook(book);
  for (std::int32_t m = 1; m <= 12; ++m) {
    const auto position = static_cast<std::size_t>(m - 1);
    if (m == 12) {
      FPeriodDifferences[position] += FSettlement->GetAnnualStockTakingDifference(*book.Months, taxpayer);
    } else if (const TBookMonth* month = book.Months->FindMonth(m)) {
      FPeriodDifferences[position] += FSettlement->GetStockTakingAdjustment(*month, taxpayer);
    }
    const TPeriodStockTaking taken = m == 12 ? YearStockTaking(table, book.Year) : PeriodStockTaking(table, book.Year, m);
    TPeriodStockTaking& period = FPeriods[position];
    if (!FPeriodsTaken) {
      period = taken;
      continue;
    }
    // Several books: a stock-taking at the end of one stands at the
    // period's end.
    period.NoneAtEnd = period.NoneAtEnd && taken.NoneAtEnd;
    period.NoClosingStockTaking = period.NoClosingStockTaking || taken.NoClosingStockTaking;
    MergeMentions(period.Opening, taken.Opening);
    MergeMentions(period.AtEnd, taken.AtEnd);
    MergeMentions(period.NotAtEnd, taken.NotAtEnd);
    if (!period.NoneAtEnd) {
      period.NotAtEnd.clear();
    }
  }
  FPeriodsTaken = true;
}

void TAnnualBookReport::AddYearReturn(const TBook& book, const TPartner* taxpayer) {
  TAccumulator& year = FAccumulators[12];
  year[StockTakingAdjustment] += FSettlement->GetAnnualStockTakingDifference(*book.Months, taxpayer);
  // Several books are settled from their merged amounts (EmitYearReturn).
  if (!SeveralBooks()) {
    year[TaxationBasis] = FSettlement->GetAnnualTaxationBasis(*book.Months, taxpayer);
    year[Tax] = FSettlement->GetAnnualTax(*book.Months, taxpayer);
    year[TaxDue] = FSettlement->GetAnnualTaxDue(*book.Months, taxpayer);
  }
}

void TAnnualBookReport::AddBook(TBook& book) {
  if (book.Months == nullptr) {
    return;
  }
  const std::int32_t lastMonth = LastReportableMonth(book, FClosedOnly);
  FLastMonth = std::max(FLastMonth, lastMonth);
  FAnyReportable = FAnyReportable || lastMonth != 0;
  if (book.Months->GetCount() != 12) {
    return;
  }
  // The settlement columns follow the income-tax law of the book's year; a
  // year whose law the program lacks gets none rather than another year's.
  if (FCumulative && FStorage.ObjectExists(ZkType::Book, book.Id) && !IncomeTaxLawPeriod().HoldsYear(book.Year)) {
    throw Dbstorage::EStorageError(QueryError::InvalidQueryParams);
  }
  FTaxYear = book.Year;
  const TPartner* taxpayer = nullptr;
  if (FPartner != nullptr && book.Company != nullptr && book.Company->Partners != nullptr) {
    taxpayer = book.Company->Partners->FindSamePerson(*FPartner);
  }
  FWholePartnership =
      FWholePartnership || (taxpayer == nullptr && book.Company != nullptr && book.Company->Partnership);
  book.Months->SetClosedMonthsOnly(FClosedOnly);
  // A book with nothing to report (an id naming no stored book) covers no
  // months. Values carried in from an earlier record cover the months
  // before the book's first.
  if (lastMonth != 0) {
    FWholeYear = FWholeYear && BookHoldsTheYear(book, lastMonth);
    FCoveredFrom =
        std::min(FCoveredFrom, book.ContinuesRecord ? 1 : std::clamp<std::int32_t>(book.FirstMonth, 1, 12));
  }
  if (FCumulative) {
    FSettlement->SyncAllPartnerValues(*book.Months, FStockTaking);
    const TContributions* rules = taxpayer != nullptr   ? taxpayer->Contributions
                                  : book.Company != nullptr ? book.Company->Contributions
                                                            : nullptr;
    if (rules != nullptr) {
      if (rules->DeductLoss) {
        FLossTotal += static_cast<Currency>(rules->LossAmount);
        FDeductsLoss = FDeductsLoss || static_cast<Currency>(rules->LossAmount) != Currency();
      }
      FTaxationForm = rules->TaxationForm;
      FTaxFreeAmount = rules->ApplyTaxFreeAmount;
    }
  }
  for (std::size_t i = 0; i < 12; ++i) {
    const TBookMonth* month = book.Months->GetItem(static_cast<int>(i));
    if (month == nullptr) {
      continue;
    }
    if (month->MonthNo >= 1 && month->MonthNo <= 12 &&
        (month->Status == MonthStatus::Open || month->Status == MonthStatus::Closed)) {
      FMonthsWithWork[static_cast<std::size_t>(month->MonthNo - 1)] = true;
    }
    if (FCumulative) {
      AddCumulativeMonth(book, i, *month, taxpayer);
    } else {
      AddSums(FAccumulators[i], MonthSums(*month, taxpayer));
    }
  }
  if (FCumulative && FStockTaking) {
    AddYearReturn(book, taxpayer);
  }
  if (!FCumulative) {
    AddAnnualTotals(*book.Months, taxpayer);
    if (FStockTaking) {
      AddPeriodStockTakings(book, taxpayer);
    }
  }
}

void TAnnualBookReport::SettleMerged(TAccumulator& row, unsigned month) const {
  const Currency income =
      row[Income] - row[StockTakingAdjustment] - row[SocialContributionsToDate] - FLossTotal;
  // A taxation basis is in whole złoty, a month's as the return's, and the
  // tax due too: each rounded once by the money type, a half up.
  const bool yearReturn = month == 0;
  const Currency basis = NotNegative(income.Rounded(0));
  const auto year = static_cast<unsigned>(FTaxYear);
  const Currency tax = FTaxationForm != ProgressiveScale ? FlatRateTax(basis)
                       : yearReturn ? YearReturnScaleTax(basis, year, FTaxFreeAmount)
                                    : ProgressiveScaleTax(basis, year, month, FTaxFreeAmount);
  row[TaxationBasis] = basis;
  row[Tax] = tax;
  row[TaxDue] = NotNegative((tax - row[HealthContributionToDate]).Rounded(0));
}

void TAnnualBookReport::SettleMergedRow(std::size_t position) {
  TAccumulator& row = FAccumulators[position];
  // The advances carried in from before a book's start, then the tax due.
  const Currency carried = row[Installment];
  SettleMerged(row, static_cast<unsigned>(position + 1));
  Currency installment = carried + row[TaxDue];
  for (std::size_t earlier = 0; earlier < position; ++earlier) {
    installment -= FAccumulators[earlier][Installment];
  }
  row[Installment] = NotNegative(installment);
}

QString TAnnualBookReport::YearReturnObstacle() const {
  // Closed months only: a month after the last closed one holds entries.
  // The row names the months from the first of them to the last (empty
  // ones between close with them), so that it fits the month column.
  int first = 0;
  int last = 0;
  for (std::int32_t m = FLastMonth + 1; m <= 12; ++m) {
    if (FMonthsWithWork[static_cast<std::size_t>(m - 1)]) {
      first = first == 0 ? m : first;
      last = m;
    }
  }
  if (first != 0) {
    std::vector<int> notClosed;
    for (int m = first; m <= last; ++m) {
      notClosed.push_back(m);
    }
    return ReportText("YearReturnNotClosedRow", {MonthRangesText(notClosed)});
  }
  if (!FWholeYear) {
    std::vector<int> covered;
    for (int m = FCoveredFrom; m <= FLastMonth; ++m) {
      covered.push_back(m);
    }
    return ReportText("YearReturnPartOfYearRow", {MonthRangesText(covered)});
  }
  if (!IncomeTaxLawPeriod().HoldsYear(FTaxYear)) {
    return ReportText("YearReturnNoLawRow", {QString::number(FTaxYear)});
  }
  if (FWholePartnership) {
    return ReportText("YearReturnEachPartnerRow");
  }
  return {};
}

void TAnnualBookReport::EmitYearReturn() {
  if (const QString obstacle = YearReturnObstacle(); !obstacle.isEmpty()) {
    EmitRow(obstacle.toUtf8(), std::vector<std::optional<Currency>>(11));
    return;
  }
  // December's sums to date are the year's (a book ending earlier has
  // nothing after its last month); the year's return takes the year's
  // stock-taking difference in place of the last advance's.
  TAccumulator year = FAccumulators[11];
  year[StockTakingAdjustment] = FAccumulators[12][StockTakingAdjustment];
  if (SeveralBooks()) {
    SettleMerged(year, 0);
  } else {
    year[TaxationBasis] = FAccumulators[12][TaxationBasis];
    year[Tax] = FAccumulators[12][Tax];
    year[TaxDue] = FAccumulators[12][TaxDue];
  }
  // The advances the rows above show.
  Currency advances;
  for (std::size_t i = 0; i < static_cast<std::size_t>(FLastMonth); ++i) {
    advances += FAccumulators[i][Installment];
  }
  EmitLaterContributions(year);
  year[Installment] = advances;
  EmitRow(ReportText("YearReturnRow").toUtf8(), RowAmounts(year, true), FLossTotal);
  const Currency balance = year[TaxDue] - advances;
  // The balance has its one figure in the advance's column.
  std::vector<std::optional<Currency>> amounts(11);
  amounts.back() = balance < Currency() ? -balance : balance;
  EmitRow(ReportText(balance < Currency() ? "YearOverpaidRow" : "YearBalanceRow").toUtf8(), amounts);
}

void TAnnualBookReport::EmitLaterContributions(const TAccumulator& year) {
  const TAccumulator& shown = FAccumulators[static_cast<std::size_t>(FLastMonth - 1)];
  const Currency social = year[SocialContributionsToDate] - shown[SocialContributionsToDate];
  const Currency health = year[HealthContributionToDate] - shown[HealthContributionToDate];
  if (social == Currency() && health == Currency()) {
    return;
  }
  // The months after the last one shown in which they were paid.
  std::vector<int> paid;
  for (std::int32_t m = FLastMonth + 1; m <= 12; ++m) {
    const TAccumulator& month = FAccumulators[static_cast<std::size_t>(m - 1)];
    const TAccumulator& before = FAccumulators[static_cast<std::size_t>(m - 2)];
    if (month[SocialContributionsToDate] != before[SocialContributionsToDate] ||
        month[HealthContributionToDate] != before[HealthContributionToDate]) {
      paid.push_back(m);
    }
  }
  std::vector<std::optional<Currency>> amounts(11);
  amounts[5] = social;
  amounts[8] = health;
  EmitRow(ReportText("LaterContributionsRow", {MonthRangesText(paid)}).toUtf8(), amounts);
}

void TAnnualBookReport::EmitRow(const QByteArray& month, std::vector<std::optional<Currency>> amounts,
                                std::optional<Currency> loss) {
  constexpr std::size_t AfterSocial = 6;
  if (FDeductsLoss && amounts.size() > AfterSocial) {
    amounts.insert(amounts.begin() + AfterSocial, loss);
  }
  FRecord.Values << "0" << month;
  for (const std::optional<Currency>& amount : amounts) {
    FRecord.Values << (amount ? MoneyCell(*amount) : QByteArray());
  }
}

std::vector<std::optional<Currency>> TAnnualBookReport::RowAmounts(const TAccumulator& row, bool settlement) {
  std::vector<std::optional<Currency>> amounts = {row[Sales], row[OtherRevenues], row[TotalRevenues],
                                                  row[TotalCosts] + row[StockTakingAdjustment],
                                                  row[Income] - row[StockTakingAdjustment]};
  if (settlement) {
    for (const TAmount amount : {SocialContributionsToDate, TaxationBasis, Tax, HealthContributionToDate, TaxDue,
                                 Installment}) {
      amounts.emplace_back(row[amount]);
    }
  }
  return amounts;
}

bool TAnnualBookReport::ShowsYearReturn() const {
  // Where the books do not hold the whole year, or months after the last
  // closed one hold entries, the row of the return says why it has no
  // figures.
  return FCumulative && FStockTaking && FAnyReportable;
}

void TAnnualBookReport::EmitRows() {
  if (FClosedOnly && !FAnyReportable) {
    return;
  }
  QByteArrayList& cells = FRecord.Values;
  for (std::size_t i = 0; i < 12; ++i) {
    if (FCumulative && static_cast<std::int32_t>(i + 1) > FLastMonth) {
      break;
    }
    if (FCumulative && SeveralBooks()) {
      SettleMergedRow(i);
    }
    EmitRow(QByteArray::number(static_cast<unsigned>(i + 1)), RowAmounts(FAccumulators[i], FCumulative), FLossTotal);
  }
  if (ShowsYearReturn()) {
    EmitYearReturn();
  }
  if (!FCumulative) {
    TAccumulator& totals = FAccumulators[12];
    if (FStockTaking) {
      // The difference of the report's period, which the totals add to the
      // months' costs and take off their income, shown so that each column
      // adds up to the total.
      const Currency difference = FPeriodDifferences[static_cast<std::size_t>(FLastMonth - 1)];
      totals[TotalCosts] += difference;
      totals[Income] -= difference;
      cells << "0" << StockTakingRowText(FPeriods[static_cast<std::size_t>(FLastMonth - 1)]).toUtf8() << MoneyCell({})
            << MoneyCell({}) << MoneyCell({}) << MoneyCell(difference) << MoneyCell(-difference);
    }
    cells << "0" << "**" << MoneyCell(totals[Sales]) << MoneyCell(totals[OtherRevenues])
          << MoneyCell(totals[TotalRevenues]) << MoneyCell(totals[TotalCosts]) << MoneyCell(totals[Income]);
  }
}

void TAnnualBookReport::Execute() {
  const QStringList& params = FRecord.Params;
  if (params.isEmpty() || SplitIntegers(QChar(';'), params.at(0), FBookIds) == 0) {
    throw Dbstorage::EStorageError(QueryError::InvalidQueryParams);
  }
  FCumulative = params.size() > 2 && SafeStrToInt(params.at(2)) != 0;
  FClosedOnly = params.size() > 3 && SafeStrToInt(params.at(3)) != 0;
  FStockTaking = params.size() > 4 && SafeStrToInt(params.at(4)) != 0;
  if (FSettlement == nullptr && (FCumulative || FStockTaking)) {
    throw Dbstorage::EStorageError(Dbstorage::ErrorDbQueryFailed);
  }
  if (params.size() > 1) {
    const std::int32_t partnerId = SafeStrToInt(params.at(1));
    if (partnerId != 0) {
      FPartner = std::make_unique<TPartner>();
      FPartner->Id = static_cast<std::uint32_t>(partnerId);
      FStorage.RetrieveObject(FPartner.get());
    }
  }
  for (const std::int32_t id : FBookIds) {
    const std::unique_ptr<TBook> book = LoadBook(id);
    AddBook(*book);
  }
  // Once the books are read: whether any deducts a loss.
  AddColumns();
  EmitRows();
}

}  // namespace

void ExecuteAnnualBookReportQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record,
                                  const TMonthSettlementSource* settlement) {
  TAnnualBookReport(storage, record, settlement).Execute();
}

void TBookMonthSettlement::SyncAllPartnerValues(TBookMonthsList& months, bool includeStockTaking) const {
  months.SyncAllPartnerValues(includeStockTaking);
}

Currency TBookMonthSettlement::GetStockTakingAdjustment(const TBookMonth& month, const TPartner* partner) const {
  return partner != nullptr ? month.GetPartnerStockTakingAdjustment(*partner) : month.GetStockTakingAdjustment();
}

Currency TBookMonthSettlement::GetSocialContributionsToDate(const TBookMonth& month, const TPartner* partner) const {
  return partner != nullptr ? month.GetPartnerSocialContributionsToDate(*partner)
                            : month.GetSocialContributionsToDate();
}

Currency TBookMonthSettlement::GetTaxationBasis(const TBookMonth& month, const TPartner* partner) const {
  return partner != nullptr ? month.GetPartnerTaxationBasis(*partner) : month.GetTaxationBasis();
}

Currency TBookMonthSettlement::GetTax(const TBookMonth& month, const TPartner* partner) const {
  return partner != nullptr ? month.GetPartnerTax(*partner) : month.GetOwnerTax();
}

Currency TBookMonthSettlement::GetHealthContributionToDate(const TBookMonth& month, const TPartner* partner) const {
  return partner != nullptr ? month.GetPartnerHealthContributionToDate(*partner)
                            : month.GetHealthContributionToDate();
}

Currency TBookMonthSettlement::GetTaxDue(const TBookMonth& month, const TPartner* partner) const {
  return partner != nullptr ? month.GetPartnerTaxDue(*partner) : month.GetOwnerTaxDue();
}

Currency TBookMonthSettlement::GetInstallment(const TBookMonth& month, const TPartner* partner) const {
  return partner != nullptr ? month.GetPartnerInstallment(*partner) : month.GetInstallment();
}

Currency TBookMonthSettlement::GetAnnualStockTakingDifference(const TBookMonthsList& months,
                                                              const TPartner* partner) const {
  return partner != nullptr ? months.GetAnnualPartnerStockTakingDifference(*partner)
                            : months.GetAnnualStockTakingDifference();
}

Currency TBookMonthSettlement::GetAnnualTaxationBasis(const TBookMonthsList& months, const TPartner* partner) const {
  return partner != nullptr ? months.GetAnnualPartnerTaxationBasis(*partner) : months.GetAnnualTaxationBasis();
}

Currency TBookMonthSettlement::GetAnnualTax(const TBookMonthsList& months, const TPartner* partner) const {
  return partner != nullptr ? months.GetAnnualPartnerTax(*partner) : months.GetAnnualTax();
}

Currency TBookMonthSettlement::GetAnnualTaxDue(const TBookMonthsList& months, const TPartner* partner) const {
  return partner != nullptr ? months.GetAnnualPartnerTaxDue(*partner) : months.GetAnnualTaxDue();
}

}  // namespace Zkdataspace
