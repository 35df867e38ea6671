/*
 * Computes the ledger columns of a month and of a book's list of months: for the month alone, to
 * date, for the year, and per partner. A month first settles where its figures come from (its
 * entries, the amounts carried into the book, or nowhere), and the column getters build on that
 * choice. To-date and annual sums either walk the months or, between BeginToDateTotals and
 * EndToDateTotals, read one totals object that the list caches. Whatever changes entries, statuses
 * or the closed-only setting must drop that cache, as the methods here do. Months reach their list
 * and book through Parent, so a detached month still answers, from its own entries.
 */
#include "ledger/BookMonth.h"

#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/ToDateTotals.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

namespace {

// The first year kept by the ledger's layout with the research column.
constexpr std::int32_t SecondRulesYear = 2016;

}  // namespace

TBookMonth::TBookMonth(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BookMonth, parent, linkColumn, false, bare),
      BookId(this, 0, 282),
      MonthNo(this, 1, 283),
      Status(this, MonthStatus::Empty, 284),
      Property285(this, 0, 285) {
  // A bare month keeps Items null: GetColumnSource then reports nothing to sum, and resetting,
  // counting and renumbering pass over it.
  if (!bare) {
    Items = new TBookItemsList(this, 232);
  }
}

Currency TBookMonth::GetSales() const { return GetColumnValue(ColumnKind::Sales); }
Currency TBookMonth::GetOtherRevenues() const { return GetColumnValue(ColumnKind::OtherRevenues); }
Currency TBookMonth::GetTotalRevenues() const { return GetColumnValue(ColumnKind::TotalRevenues); }
Currency TBookMonth::GetGoodsPurchase() const { return GetColumnValue(ColumnKind::GoodsPurchase); }
Currency TBookMonth::GetPurchaseSideCosts() const { return GetColumnValue(ColumnKind::PurchaseSideCosts); }
Currency TBookMonth::GetWages() const { return GetColumnValue(ColumnKind::Wages); }
Currency TBookMonth::GetOtherExpenses() const { return GetColumnValue(ColumnKind::OtherExpenses); }
Currency TBookMonth::GetTotalExpenses() const { return GetColumnValue(ColumnKind::TotalExpenses); }
// Total expenses cover wages and other expenses only, so goods and side costs are added here.
// Wages 100, other expenses 50, goods 200 and side costs 10 give 150 + 200 + 10 = 360. Research
// costs are not part of the sum.
Currency TBookMonth::GetTotalCosts() const { return GetTotalExpenses() + GetGoodsPurchase() + GetPurchaseSideCosts(); }
// There is no floor at zero: revenues of 300 against costs of 360 give -60.
Currency TBookMonth::GetIncome() const { return GetTotalRevenues() - GetTotalCosts(); }
Currency TBookMonth::GetResearchCosts() const { return GetColumnValue(ColumnKind::ResearchCosts); }

Currency TBookMonth::GetSalesToDate() const { return GetColumnValueToDate(ColumnKind::Sales); }
Currency TBookMonth::GetOtherRevenuesToDate() const { return GetColumnValueToDate(ColumnKind::OtherRevenues); }
// Added from the two to-date parts instead of being read as a column of its own, so it always
// agrees with the parts shown beside it.
Currency TBookMonth::GetTotalRevenuesToDate() const { return GetSalesToDate() + GetOtherRevenuesToDate(); }
Currency TBookMonth::GetGoodsPurchaseToDate() const { return GetColumnValueToDate(ColumnKind::GoodsPurchase); }
Currency TBookMonth::GetPurchaseSideCostsToDate() const {
  return GetColumnValueToDate(ColumnKind::PurchaseSideCosts);
}
Currency TBookMonth::GetWagesToDate() const { return GetColumnValueToDate(ColumnKind::Wages); }
Currency TBookMonth::GetOtherExpensesToDate() const { return GetColumnValueToDate(ColumnKind::OtherExpenses); }
Currency TBookMonth::GetTotalExpensesToDate() const { return GetWagesToDate() + GetOtherExpensesToDate(); }
Currency TBookMonth::GetTotalCostsToDate() const {
  return GetTotalExpensesToDate() + GetGoodsPurchaseToDate() + GetPurchaseSideCostsToDate();
}
Currency TBookMonth::GetIncomeToDate() const { return GetTotalRevenuesToDate() - GetTotalCostsToDate(); }
Currency TBookMonth::GetResearchCostsToDate() const { return GetColumnValueToDate(ColumnKind::ResearchCosts); }

// The not-applicable status is tested before the closed-only setting. The opening month is not
// closed either, so the other order would silence it and lose the carried-in amounts whenever only
// closed months count.
TBookMonth::TColumnSource TBookMonth::GetColumnSource() const {
  if (Status == MonthStatus::NotApplicable) {
    return IsOpeningMonth() ? TColumnSource::CarriedIn : TColumnSource::Nothing;
  }
  // Null Items is ruled out here, which is why callers may use Items without a check once the
  // answer is Entries.
  return IsSilenced() || Items == nullptr ? TColumnSource::Nothing : TColumnSource::Entries;
}

Currency TBookMonth::GetColumnValue(unsigned kind) const {
  // Kinds count from 1 while the value arrays count from 0; a kind of 0 or one above Count yields
  // an empty amount instead of reaching the sums.
  if (kind < 1 || kind > ColumnKind::Count) {
    return Currency();
  }
  switch (GetColumnSource()) {
    case TColumnSource::CarriedIn:
      return CarriedIn(kind);
    case TColumnSource::Entries:
      return Items->SumColumn(kind);
    default:
      return Currency();
  }
}

// Entries are summed for all columns in one call. In the other cases the empty set passed on is
// never read, because GetColumnValuesWith uses its argument only when entries are the source.
TColumnValues TBookMonth::GetColumnValues() const {
  return GetColumnSource() == TColumnSource::Entries ? Items->SumColumns() : GetColumnValuesWith(TColumnValues{});
}

// Lets a caller that already has this month's entry sums skip summing them again. The sums are
// still subject to the month's source: a silenced month drops them, and an opening month replaces
// them with the carried-in amounts.
TColumnValues TBookMonth::GetColumnValuesWith(const TColumnValues& entrySums) const {
  TColumnValues values{};
  switch (GetColumnSource()) {
    case TColumnSource::CarriedIn:
      for (unsigned kind = 1; kind <= ColumnKind::Count; ++kind) {
        values[kind - 1] = CarriedIn(kind);
      }
      break;
    case TColumnSource::Entries:
      values = entrySums;
      break;
    default:
      break;
  }
  return values;
}

// Sums this month and the ones numbered before it; without a list only the month's own value is
// left to return. In a continued book whose first month is 4, month 3, if not applicable, supplies
// the carried-in amounts, so the figure for month 5 is those amounts plus months 4 and 5.
Currency TBookMonth::GetColumnValueToDate(unsigned kind) const {
  const TBookMonthsList* months = GetMonthsList();
  if (months == nullptr) {
    return GetColumnValue(kind);
  }
  // Outside a totals scope each call walks the months again and sums their entries, so code asking
  // for many columns should open a scope first.
  if (const TToDateTotals* totals = months->GetToDateTotals()) {
    return totals->MonthsUpTo(MonthNo, kind);
  }
  Currency total;
  for (int i = 0; i < months->GetCount(); ++i) {
    const TBookMonth* month = months->GetItem(i);
    // Months are chosen by number and not by place, so the walk cannot stop early and does not
    // depend on the list's order.
    if (month != nullptr && !month->Deleted && month->MonthNo <= MonthNo) {
      total += month->GetColumnValue(kind);
    }
  }
  return total;
}

// With entries as the source, the partner's part is worked out by the item list. Carried-in
// amounts have no entries behind them, so they are put through PartnerColumnValues as a set, and
// the one column asked for is picked from the result.
Currency TBookMonth::GetPartnerColumnValue(unsigned kind, const TPartner& partner) const {
  if (kind < 1 || kind > ColumnKind::Count) {
    return Currency();
  }
  switch (GetColumnSource()) {
    case TColumnSource::CarriedIn: {
      TColumnValues carried{};
      for (unsigned k = 1; k <= ColumnKind::Count; ++k) {
        carried[k - 1] = CarriedIn(k);
      }
      // The kind was checked at the top, so kind - 1 is a valid index here.
      return PartnerColumnValues(carried, TColumnValues{}, partner)[kind - 1];
    }
    case TColumnSource::Entries:
      return Items->SumPartnerColumn(kind, partner);
    default:
      return Currency();
  }
}

Currency TBookMonth::GetPartnerSales(const TPartner& partner) const {
  return GetPartnerColumnValue(ColumnKind::Sales, partner);
}
Currency TBookMonth::GetPartnerOtherRevenues(const TPartner& partner) const {
  return GetPartnerColumnValue(ColumnKind::OtherRevenues, partner);
}
// Partner totals are built from the partner's own column amounts, not by taking a share of the
// month's total, so they match the amounts they are made of.
Currency TBookMonth::GetPartnerTotalRevenues(const TPartner& partner) const {
  return GetPartnerSales(partner) + GetPartnerOtherRevenues(partner);
}
Currency TBookMonth::GetPartnerGoodsPurchase(const TPartner& partner) const {
  return GetPartnerColumnValue(ColumnKind::GoodsPurchase, partner);
}
Currency TBookMonth::GetPartnerPurchaseSideCosts(const TPartner& partner) const {
  return GetPartnerColumnValue(ColumnKind::PurchaseSideCosts, partner);
}
Currency TBookMonth::GetPartnerWages(const TPartner& partner) const {
  return GetPartnerColumnValue(ColumnKind::Wages, partner);
}
Currency TBookMonth::GetPartnerOtherExpenses(const TPartner& partner) const {
  return GetPartnerColumnValue(ColumnKind::OtherExpenses, partner);
}
Currency TBookMonth::GetPartnerTotalExpenses(const TPartner& partner) const {
  return GetPartnerWages(partner) + GetPartnerOtherExpenses(partner);
}
Currency TBookMonth::GetPartnerTotalCosts(const TPartner& partner) const {
  return GetPartnerTotalExpenses(partner) + GetPartnerGoodsPurchase(partner) + GetPartnerPurchaseSideCosts(partner);
}
Currency TBookMonth::GetPartnerIncome(const TPartner& partner) const {
  return GetPartnerTotalRevenues(partner) - GetPartnerTotalCosts(partner);
}

// Null when the month has no parent or its parent is not a months list; each caller here handles
// that case.
TBookMonthsList* TBookMonth::GetMonthsList() const { return dynamic_cast<TBookMonthsList*>(Parent); }

TBook* TBookMonth::GetBook() const {
  const TBookMonthsList* months = GetMonthsList();
  return months != nullptr ? months->GetBook() : nullptr;
}

// The opening month is the one just before the book's first month, and exists only in a book that
// continues an earlier record: with a first month of 4 it is month 3.
bool TBookMonth::IsOpeningMonth() const {
  const TBook* book = GetBook();
  if (book == nullptr || !book->ContinuesRecord) {
    return false;
  }
  // Widened: stored numbers may be anything, and n - 1 must not overflow.
  const std::int64_t number = static_cast<std::int32_t>(MonthNo);
  const std::int64_t firstMonth = static_cast<std::int32_t>(book->FirstMonth);
  return number == firstMonth - 1;
}

// A deleted neighbour counts as absent, since FindMonth skips it. The range test runs before the
// subtraction, so an extreme stored number cannot overflow.
TBookMonth* TBookMonth::GetPreviousMonth() const {
  const TBookMonthsList* months = GetMonthsList();
  // Months run from 1 to 12: none comes before the first or after the last.
  return MonthNo <= 1 || months == nullptr ? nullptr : months->FindMonth(MonthNo - 1);
}

TBookMonth* TBookMonth::GetNextMonth() const {
  const TBookMonthsList* months = GetMonthsList();
  return MonthNo >= 12 || months == nullptr ? nullptr : months->FindMonth(MonthNo + 1);
}

// 2015 gives version 1 and 2016 gives version 2. A month without a book gets version 2.
int TBookMonth::GetRulesVersion() const {
  const TBook* book = GetBook();
  return book != nullptr && book->Year < SecondRulesYear ? 1 : 2;
}

// The item list itself stays and only its contents go. Renumbering covers all the book's months,
// not just this one, and also drops the cached totals, so it has to come after the status change.
void TBookMonth::Reset() {
  if (Items != nullptr) {
    Items->DeleteAllItems();
  }
  // A not-applicable month becomes empty as well, and from then on no longer supplies carried-in
  // amounts.
  Status = MonthStatus::Empty;
  if (TBookMonthsList* months = GetMonthsList()) {
    months->RenumberAllPositions();
  }
}

// Totals already built reflect the old setting, so the list must drop them even when a single
// month is switched.
void TBookMonth::SetClosedMonthsOnly(bool closedOnly) {
  FClosedMonthsOnly = closedOnly;
  if (const TBookMonthsList* months = GetMonthsList()) {
    months->InvalidateToDateTotals();
  }
}

// With the setting on, any status other than Closed silences the month, not just Empty.
bool TBookMonth::IsSilenced() const { return FClosedMonthsOnly && Status != MonthStatus::Closed; }

// Meant for the opening month, though that is not checked here: the caller must have got CarriedIn
// from GetColumnSource. Without a book the amount is empty.
Currency TBookMonth::CarriedIn(unsigned kind) const {
  const TBook* book = GetBook();
  if (book == nullptr) {
    return Currency();
  }
  switch (kind) {
    case ColumnKind::Sales:
      return book->CarriedSales;
    case ColumnKind::OtherRevenues:
      return book->CarriedOtherRevenues;
    case ColumnKind::GoodsPurchase:
      return book->CarriedGoodsPurchase;
    case ColumnKind::PurchaseSideCosts:
      return book->CarriedSideCosts;
    case ColumnKind::Wages:
      return book->CarriedWages;
    case ColumnKind::OtherExpenses:
      return book->CarriedOtherExpenses;
    // The two totals are derived from their parts: carried sales of 1000 and other revenues of 200
    // give 1200. Goods and side costs stay out of total expenses, as GetTotalCosts adds them
    // separately.
    case ColumnKind::TotalRevenues:
      return book->CarriedSales + book->CarriedOtherRevenues;
    case ColumnKind::TotalExpenses:
      return book->CarriedWages + book->CarriedOtherExpenses;
    case ColumnKind::ResearchCosts:
      return book->CarriedResearchCosts;
    default:
      return Currency();
  }
}

// --- TBookMonthsList

TBookMonthsList::TBookMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TBookMonth, 20, 22>(parent, linkColumn, 0) {
  // A list therefore has its twelve months from the start, before anything is loaded or added.
  ResetMonths();
}

TBookMonthsList::~TBookMonthsList() = default;

// Unlike the to-date sum there is no limit by month number: every month not deleted counts, the
// opening month with its carried-in amounts included.
Currency TBookMonthsList::SumColumn(unsigned kind) const {
  if (const TToDateTotals* totals = GetToDateTotals()) {
    return totals->AllMonths(kind);
  }
  Currency sum;
  for (int i = 0; i < GetCount(); ++i) {
    const TBookMonth* month = GetItem(i);
    if (month != nullptr && !month->Deleted) {
      sum += month->GetColumnValue(kind);
    }
  }
  return sum;
}

// Always walks the months: the cached totals are not consulted for partner amounts, so an open
// scope makes no difference here.
Currency TBookMonthsList::SumPartnerColumn(unsigned kind, const TPartner& partner) const {
  Currency sum;
  for (int i = 0; i < GetCount(); ++i) {
    const TBookMonth* month = GetItem(i);
    if (month != nullptr && !month->Deleted) {
      sum += month->GetPartnerColumnValue(kind, partner);
    }
  }
  return sum;
}

Currency TBookMonthsList::GetAnnualSales() const { return SumColumn(ColumnKind::Sales); }
Currency TBookMonthsList::GetAnnualOtherRevenues() const { return SumColumn(ColumnKind::OtherRevenues); }
Currency TBookMonthsList::GetAnnualTotalRevenues() const { return GetAnnualSales() + GetAnnualOtherRevenues(); }
Currency TBookMonthsList::GetAnnualGoodsPurchase() const { return SumColumn(ColumnKind::GoodsPurchase); }
Currency TBookMonthsList::GetAnnualPurchaseSideCosts() const { return SumColumn(ColumnKind::PurchaseSideCosts); }
Currency TBookMonthsList::GetAnnualWages() const { return SumColumn(ColumnKind::Wages); }
Currency TBookMonthsList::GetAnnualOtherExpenses() const { return SumColumn(ColumnKind::OtherExpenses); }
Currency TBookMonthsList::GetAnnualTotalExpenses() const { return GetAnnualWages() + GetAnnualOtherExpenses(); }
Currency TBookMonthsList::GetAnnualTotalCosts() const {
  return GetAnnualTotalExpenses() + GetAnnualPurchaseSideCosts() + GetAnnualGoodsPurchase();
}
Currency TBookMonthsList::GetAnnualIncome() const { return GetAnnualTotalRevenues() - GetAnnualTotalCosts(); }

TBook* TBookMonthsList::GetBook() const { return dynamic_cast<TBook*>(Parent); }

// Status plays no part: entries of a silenced or not-applicable month are counted although they
// add nothing to the column sums.
int TBookMonthsList::CountEntries() const {
  int count = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const TBookMonth* month = GetItem(i);
    if (month != nullptr && !month->Deleted && month->Items != nullptr) {
      count += month->Items->GetActiveCount();
    }
  }
  return count;
}

// Months are renumbered in list order, and the totals are dropped once at the end, after the last
// month has changed.
void TBookMonthsList::RenumberAllPositions() {
  for (int i = 0; i < GetCount(); ++i) {
    TBookMonth* month = GetItem(i);
    if (month != nullptr && !month->Deleted && month->Items != nullptr) {
      month->Items->RenumberPositions();
    }
  }
  InvalidateToDateTotals();
}

// Deleted months keep the setting they had.
void TBookMonthsList::SetClosedMonthsOnly(bool closedOnly) {
  for (int i = 0; i < GetCount(); ++i) {
    TBookMonth* month = GetItem(i);
    if (month != nullptr && !month->Deleted) {
      month->SetClosedMonthsOnly(closedOnly);
    }
  }
  InvalidateToDateTotals();
}

// Should two months carry the same number, the first in the list is returned. Null means there is
// no such month or it is deleted.
TBookMonth* TBookMonthsList::FindMonth(std::int32_t number) const {
  for (int i = 0; i < GetCount(); ++i) {
    TBookMonth* month = GetItem(i);
    if (month != nullptr && !month->Deleted && month->MonthNo == number) {
      return month;
    }
  }
  return nullptr;
}

Currency TBookMonthsList::GetAnnualPartnerSales(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::Sales, partner);
}
Currency TBookMonthsList::GetAnnualPartnerOtherRevenues(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::OtherRevenues, partner);
}
Currency TBookMonthsList::GetAnnualPartnerTotalRevenues(const TPartner& partner) const {
  return GetAnnualPartnerSales(partner) + GetAnnualPartnerOtherRevenues(partner);
}
Currency TBookMonthsList::GetAnnualPartnerGoodsPurchase(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::GoodsPurchase, partner);
}
Currency TBookMonthsList::GetAnnualPartnerPurchaseSideCosts(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::PurchaseSideCosts, partner);
}
Currency TBookMonthsList::GetAnnualPartnerWages(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::Wages, partner);
}
Currency TBookMonthsList::GetAnnualPartnerOtherExpenses(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::OtherExpenses, partner);
}
Currency TBookMonthsList::GetAnnualPartnerTotalExpenses(const TPartner& partner) const {
  return GetAnnualPartnerWages(partner) + GetAnnualPartnerOtherExpenses(partner);
}
// Made of the same four columns as a month's total costs, each already reduced to the partner's
// part; research costs are again left out.
Currency TBookMonthsList::GetAnnualPartnerTotalCosts(const TPartner& partner) const {
  return GetAnnualPartnerTotalExpenses(partner) + GetAnnualPartnerPurchaseSideCosts(partner) +
         GetAnnualPartnerGoodsPurchase(partner);
}
Currency TBookMonthsList::GetAnnualPartnerIncome(const TPartner& partner) const {
  return GetAnnualPartnerTotalRevenues(partner) - GetAnnualPartnerTotalCosts(partner);
}

void TBookMonthsList::ResetMonths() {
  DeleteAllItems();
  // Made here rather than through the factory registry: a book has its months
  // whichever factory is the default at the moment.
  for (std::int32_t number = 1; number <= 12; ++number) {
    auto* month = new TBookMonth();
    // The constructor numbers every month 1, so without this FindMonth would find none of the
    // months 2 to 12.
    month->MonthNo = number;
    month->Inserted = true;
    AddItem(month);
  }
  InvalidateToDateTotals();
}

// Null tells the caller to walk the months itself. Within a scope the totals are built on first
// use and kept, so even this const call writes to the list. The pointer is good only until the
// totals are next dropped and should not be stored.
const TToDateTotals* TBookMonthsList::GetToDateTotals() const {
  if (FToDateScopes == 0) {
    return nullptr;
  }
  if (!FToDateTotals) {
    FToDateTotals = std::make_unique<TToDateTotals>(*this, FEntrySums);
  }
  return FToDateTotals.get();
}

// Only the computed totals go. The scope count and the source of entry sums remain, so the next
// read within the scope builds them afresh from the current months.
void TBookMonthsList::InvalidateToDateTotals() const { FToDateTotals.reset(); }

// Scopes nest, and each call needs its own EndToDateTotals. A source given here replaces the
// current one and forces a rebuild; an empty one leaves both the source and any totals already
// built in use. A source set by an inner scope stays in force until the outermost scope ends.
void TBookMonthsList::BeginToDateTotals(TToDateTotals::TEntrySums entrySums) {
  ++FToDateScopes;
  if (entrySums) {
    FEntrySums = std::move(entrySums);
    FToDateTotals.reset();
  }
}

void TBookMonthsList::EndToDateTotals() {
  // After two begins, the first end lowers the count to 1 and keeps the totals; the second reaches
  // 0 and drops them. An end without a begin is ignored, because the first test stops the count
  // from going below zero.
  if (FToDateScopes > 0 && --FToDateScopes == 0) {
    FToDateTotals.reset();
    // The source is let go with the last scope, so nothing it captured is held longer and the next
    // scope starts without it.
    FEntrySums = nullptr;
  }
}

}  // namespace Zkdataspace
