/*
 * Turns the amount booked on a ledger entry into column values, running totals, month sums and
 * partners' parts. An entry's account picks one column through AmountIn, and GetColumnValue maps a
 * column kind to the matching getter, which the list's sums and the running totals both go
 * through. Deleted, stock-taking and VAT-only entries are filtered out before adding. Entries are
 * filled from templates or receipts and then numbered by RenumberPositions, which must have run
 * before running totals are read, because those compare positions. Update removes stored deleted
 * entries in one request and keeps the answer for TakeLeavingDecisions.
 */
#include "ledger/BookItem.h"

#include "datacore/DataObjectRequests.h"
#include "foundation/Clock.h"
#include "foundation/TextLookup.h"
#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookMonth.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/DepreciationEntries.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Partner.h"
#include "ledger/ToDateTotals.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"

#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace Zkdataspace {

namespace {

// The descriptions of booked cost updates, one per kind, in the language texts.
constexpr const char* BookItemTextsSection = "BOOKITEMTEXTS";

QString CostUpdateDescription(const char* key) { return TextLookup().GetText(BookItemTextsSection, key); }

}  // namespace

// The totals are shared out first and one column of each group takes the remainder, so rounding
// cannot pull the columns apart. With a half share of sales 0.01 and other revenues 0.01, the
// revenue part is 0.01; whichever way the half of the sales rounds, other revenues take the rest
// and the two still add up to 0.01. Sharing both columns separately could give 0.00 or 0.02.
TColumnValues PartnerColumnValues(const TColumnValues& shared, const TColumnValues& own, const TPartner& partner) {
  // Adds the kinds up before PartnerPart is called, so a group of columns is rounded once as a
  // whole. The partner's own amounts are added afterwards in full, since they are not divided
  // among partners.
  const auto part = [&](std::initializer_list<unsigned> kinds) {
    Currency whole;
    Currency alone;
    for (const unsigned kind : kinds) {
      whole += shared[kind - 1];
      alone += own[kind - 1];
    }
    return alone + PartnerPart(whole, partner);
  };
  TColumnValues values{};
  // Kinds start at 1 and the array at 0, hence the shift. It returns a reference, so the same
  // helper both writes a column and reads back one already settled; the order of the assignments
  // below therefore matters.
  const auto value = [&values](unsigned kind) -> Currency& { return values[kind - 1]; };
  using namespace ColumnKind;
  value(Sales) = part({Sales});
  value(TotalRevenues) = part({Sales, OtherRevenues});
  // Needs both values above to be set already: the difference is what makes columns 7 and 8 add up
  // to column 9 exactly.
  value(OtherRevenues) = value(TotalRevenues) - value(Sales);
  value(GoodsPurchase) = part({GoodsPurchase});
  value(PurchaseSideCosts) = part({PurchaseSideCosts});
  value(Wages) = part({Wages});
  // The four cost columns are shared as one sum. Goods, side costs and wages keep their own
  // rounded parts, and other expenses absorb whatever rounding difference the three leave.
  const Currency costs = part({GoodsPurchase, PurchaseSideCosts, Wages, OtherExpenses});
  value(OtherExpenses) = costs - value(GoodsPurchase) - value(PurchaseSideCosts) - value(Wages);
  // Built from the two settled columns instead of being shared again, so column 14 equals 12 plus
  // 13 to the last unit, and goods, side costs and total expenses together equal the costs above.
  value(TotalExpenses) = value(Wages) + value(OtherExpenses);
  // Research costs stand outside the cost sum above, so they are shared alone and leave no
  // remainder to another column.
  value(ResearchCosts) = part({ResearchCosts});
  return values;
}

TBookItem::TBookItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BookItem, parent, linkColumn, false, bare),
      BookMonthId(this, 0, 232),
      ItemPos(this, 0, 233),
      EventDate(this, Date(), 234),
      EventDescription(this, QString(), 235),
      DocumentSeqNo(this, QString(), 236),
      Amount(this, Currency(), 237),
      Account(this, BookAccount::Sales, 238),
      ResearchDescription(this, QString(), 239, "ZK400KRV17"),
      Remarks(this, QString(), 240),
      FreeColumn(this, Currency(), 241),
      CustomerId(this, 0, 242),
      UndefinedCustomer(this, false, 243),
      VatRecordId(this, 0, 244),
      SelectedPartnerOnly(this, false, 245),
      PartnerId(this, 0, 246),
      Investment(this, false, 247),
      StockTaking(this, false, 248, "ZK510KRV18"),
      StockTakingType(this, 0, 249, "ZK510KRV18"),
      PayrollTitle(this, QString(), 1008, "ZK640KRV19"),
      PayrollBooked(this, QString(), 1035, "ZK670KRV19") {
  // The sub-objects are linked at the same column numbers as CustomerId and VatRecordId. A bare
  // entry has neither, which is why the assigning methods below test both pointers before using
  // them.
  if (!bare) {
    Customer = new TCustomer(this, 242);
    VatRecord = new TVatRecord(this, 244);
  }
}

// Since an entry has a single account, at most one of the basic columns gets the amount. An
// account that matches none of the getters' constants leaves all of them at 0.
Currency TBookItem::AmountIn(std::uint32_t account) const {
  return Account == account ? static_cast<Currency>(Amount) : Currency();
}

Currency TBookItem::GetSales() const { return AmountIn(BookAccount::Sales); }
Currency TBookItem::GetOtherRevenues() const { return AmountIn(BookAccount::OtherRevenues); }
// Goes through the virtual getters, so a derived class that overrides one of the parts changes the
// total with it.
Currency TBookItem::GetTotalRevenues() const { return GetSales() + GetOtherRevenues(); }
Currency TBookItem::GetGoodsPurchase() const { return AmountIn(BookAccount::GoodsAcquisition); }
Currency TBookItem::GetPurchaseSideCosts() const { return AmountIn(BookAccount::AcquisitionSideCosts); }
Currency TBookItem::GetWages() const { return AmountIn(BookAccount::Wages); }
Currency TBookItem::GetOtherExpenses() const { return AmountIn(BookAccount::OtherExpenses); }
Currency TBookItem::GetTotalExpenses() const { return GetWages() + GetOtherExpenses(); }
Currency TBookItem::GetResearchCosts() const { return AmountIn(BookAccount::ResearchAndDevelopment); }

// The running totals of the derived kinds need no addition here: GetColumnValue already yields the
// total of an entry or month, so summing that kind gives the same result as adding its two parts.
Currency TBookItem::GetSalesToDate() const { return GetColumnTotalToDate(ColumnKind::Sales); }
Currency TBookItem::GetOtherRevenuesToDate() const { return GetColumnTotalToDate(ColumnKind::OtherRevenues); }
Currency TBookItem::GetTotalRevenuesToDate() const { return GetColumnTotalToDate(ColumnKind::TotalRevenues); }
Currency TBookItem::GetGoodsPurchaseToDate() const { return GetColumnTotalToDate(ColumnKind::GoodsPurchase); }
Currency TBookItem::GetPurchaseSideCostsToDate() const {
  return GetColumnTotalToDate(ColumnKind::PurchaseSideCosts);
}
Currency TBookItem::GetWagesToDate() const { return GetColumnTotalToDate(ColumnKind::Wages); }
Currency TBookItem::GetOtherExpensesToDate() const { return GetColumnTotalToDate(ColumnKind::OtherExpenses); }
Currency TBookItem::GetTotalExpensesToDate() const { return GetColumnTotalToDate(ColumnKind::TotalExpenses); }
Currency TBookItem::GetResearchCostsToDate() const { return GetColumnTotalToDate(ColumnKind::ResearchCosts); }

// The single mapping from a kind to its getter. A new kind needs a case here as well as a larger
// ColumnKind::Count; without the case it would silently read as 0.
Currency TBookItem::GetColumnValue(unsigned kind) const {
  switch (kind) {
    case ColumnKind::Sales:
      return GetSales();
    case ColumnKind::OtherRevenues:
      return GetOtherRevenues();
    case ColumnKind::GoodsPurchase:
      return GetGoodsPurchase();
    case ColumnKind::PurchaseSideCosts:
      return GetPurchaseSideCosts();
    case ColumnKind::Wages:
      return GetWages();
    case ColumnKind::OtherExpenses:
      return GetOtherExpenses();
    case ColumnKind::TotalRevenues:
      return GetTotalRevenues();
    case ColumnKind::TotalExpenses:
      return GetTotalExpenses();
    case ColumnKind::ResearchCosts:
      return GetResearchCosts();
    default:
      return Currency();
  }
}

TColumnValues TBookItem::GetColumnValues() const {
  TColumnValues values;
  for (unsigned kind = 1; kind <= ColumnKind::Count; ++kind) {
    values[kind - 1] = GetColumnValue(kind);
  }
  return values;
}

// For a stock-taking entry the columns and the free column keep their initial 0, so the amount
// cannot show up as revenue or cost.
TBookRowAmounts TBookItem::GetRowAmounts() const {
  TBookRowAmounts row;
  row.StockTaking = StockTaking;
  if (!row.StockTaking) {
    row.Columns = GetColumnValues();
    row.FreeColumn = FreeColumn;
  }
  return row;
}

// Does not look at the StockTaking flag, so for an ordinary entry it still returns amount plus
// free column; the caller has to check the flag first.
Currency TBookItem::GetStockTakingValue() const { return Amount + FreeColumn; }

// Example: earlier months with sales of 100 and 50, and in this month entries at positions 21, 22
// and 23 with sales of 10, 20 and 30. For the entry at position 22 the result is 100 + 50 + 10 +
// 20 = 180.
Currency TBookItem::GetColumnTotalToDate(unsigned kind) const {
  if (kind < 1 || kind > ColumnKind::Count) {
    return Currency();
  }
  const auto* entries = dynamic_cast<const TBookItemsList*>(Parent);
  // Without a list there are no months or neighbours to add, so the entry stands alone, under the
  // same counting rule as in a list.
  if (entries == nullptr) {
    return CountsInTotals() ? GetColumnValue(kind) : Currency();
  }
  const TBookMonth* month = entries->GetBookMonth();
  const TBookMonthsList* months = month != nullptr ? month->GetMonthsList() : nullptr;
  const std::int32_t position = ItemPos;
  Currency total;
  if (months != nullptr) {
    const std::int32_t monthNo = month->MonthNo;
    // When precomputed totals exist they answer at once; otherwise the loops below walk the months
    // and entries again for each call, which is costly when a whole book is shown row by row.
    if (const TToDateTotals* totals = months->GetToDateTotals()) {
      return totals->EntryToDate(*entries, position, monthNo, kind);
    }
    for (int i = 0; i < months->GetCount(); ++i) {
      const TBookMonth* earlier = months->GetItem(i);
      // Earlier is decided by the month number, not by the place in the list. The entry's own
      // month fails the strict comparison, so it is not added whole here; its entries are added
      // one by one below.
      if (earlier != nullptr && !earlier->Deleted && earlier->MonthNo < monthNo) {
        total += earlier->GetColumnValue(kind);
      }
    }
  }
  for (int i = 0; i < entries->GetCount(); ++i) {
    const TBookItem* entry = entries->GetItem(i);
    // The position decides, not the list order, and this entry is included. An entry not numbered
    // yet still has position 0 and would count in the total of all its neighbours, so renumber
    // after adding entries.
    if (entry != nullptr && !entry->Deleted && entry->ItemPos <= position && entry->CountsInTotals()) {
      total += entry->GetColumnValue(kind);
    }
  }
  return total;
}

// The month is reached through the parent list, so an entry whose parent is anything else, or
// missing, has neither month nor book.
TBookMonth* TBookItem::GetBookMonth() const {
  const auto* entries = dynamic_cast<const TBookItemsList*>(Parent);
  return entries != nullptr ? entries->GetBookMonth() : nullptr;
}

TBook* TBookItem::GetBook() const {
  const TBookMonth* month = GetBookMonth();
  return month != nullptr ? month->GetBook() : nullptr;
}

bool TBookItem::IsLedgerEntry() const { return !Investment; }

bool TBookItem::CountsInTotals() const { return IsLedgerEntry() && !StockTaking; }

void TBookItem::AssignFromTemplate(const TBookItemTemplate& source) {
  if (source.Template != nullptr) {
    AssignTemplateFields(*source.Template);
  }
}

// Works in both directions, between template and entry. Either side may be bare, so customer and
// VAT values are copied where both sides have them and otherwise stay as they are on this entry.
void TBookItem::AssignTemplateFields(const TBookItem& entry) {
  EventDescription.Assign(entry.EventDescription);
  Amount.Assign(entry.Amount);
  Account.Assign(entry.Account);
  ResearchDescription.Assign(entry.ResearchDescription);
  Remarks.Assign(entry.Remarks);
  if (Customer != nullptr && entry.Customer != nullptr) {
    Customer->CopyValues(entry.Customer, false, false);
  }
  UndefinedCustomer.Assign(entry.UndefinedCustomer);
  if (VatRecord != nullptr && entry.VatRecord != nullptr) {
    if (VatRecord->Items != nullptr && entry.VatRecord->Items != nullptr) {
      VatRecord->Items->AssignAsNew(entry.VatRecord->Items, false);
    }
    VatRecord->Qualification.Assign(entry.VatRecord->Qualification);
    VatRecord->SpecialQualifications.Assign(entry.VatRecord->SpecialQualifications);
    VatRecord->SalesType.Assign(entry.VatRecord->SalesType);
  }
}

void TBookItem::AssignFromInternalReceipt(const TInternalReceipt& receipt) {
  const TBasicDocumentData* document = receipt.DocumentData;
  const TInternalReceiptData* data = receipt.ReceiptData;
  if (document == nullptr || data == nullptr) {
    return;
  }
  // One test on the document type decides both the ledger column and the VAT qualification, which
  // keeps the two in agreement: a document of any type but internal sales is booked as an expense.
  const bool sales = document->DocumentType == DocumentKind::InternalSales;
  DocumentSeqNo = document->SeqNo.AsString();
  EventDate = static_cast<TDateTime>(document->IssueDate);
  EventDescription = data->Title.AsString();
  Amount = static_cast<Currency>(data->Amount);
  Account = sales ? BookAccount::Sales : BookAccount::OtherExpenses;
  TakeReceiptCommons(*document, sales ? VatQualification::Domestic : VatQualification::OtherAcquisitions);
}

void TBookItem::AssignFromCostUpdateReceipt(const TCostUpdateReceipt& receipt) {
  const TBasicDocumentData* document = receipt.DocumentData;
  const TCostUpdateReceiptData* data = receipt.ReceiptData;
  if (document == nullptr || data == nullptr) {
    return;
  }
  DocumentSeqNo = document->SeqNo.AsString();
  EventDate = static_cast<TDateTime>(document->IssueDate);
  const Currency amount = data->Amount;
  // A decrease is booked as a negative cost rather than as revenue: a receipt of 100 gives -100 in
  // other expenses and lowers the month's costs by 100. The sign comes from the document type,
  // while the receipt itself holds the plain amount.
  switch (document->DocumentType) {
    case DocumentKind::CostDecreaseArt24d:
      EventDescription = CostUpdateDescription("COSTUPDATE_DECREASE_ART24D");
      Amount = -amount;
      break;
    case DocumentKind::CostDecreaseArt22p:
      EventDescription = CostUpdateDescription("COSTUPDATE_DECREASE_ART22P");
      Amount = -amount;
      break;
    case DocumentKind::CostIncreaseArt24d:
      EventDescription = CostUpdateDescription("COSTUPDATE_INCREASE_ART24D");
      Amount = amount;
      break;
    default:
      // A kind without a description of its own keeps the entry's.
      Amount = amount;
      break;
  }
  Account = BookAccount::OtherExpenses;
  TakeReceiptCommons(*document, VatQualification::OtherAcquisitions);
}

// Replaces what the entry held before, so an entry filled earlier keeps no customer values, VAT
// items or free amount from its former booking. The partner fields and the investment and
// stock-taking flags are not touched, so they still decide whether the booked entry counts.
void TBookItem::TakeReceiptCommons(const TBasicDocumentData& document, std::uint32_t qualification) {
  Remarks = document.Remarks.AsString();
  FreeColumn = Currency();
  UndefinedCustomer = true;
  if (Customer != nullptr) {
    Customer->ClearValues();
  }
  if (VatRecord != nullptr) {
    VatRecord->NoVatSettlement = true;
    if (VatRecord->Items != nullptr) {
      VatRecord->Items->DeleteAllItems();
    }
    VatRecord->Qualification = qualification;
    const TDateTime issued = document.IssueDate;
    VatRecord->VatDate = issued;
    VatRecord->InvoiceDate = issued;
    VatRecord->ReceptionDate = issued;
    VatRecord->SaleDate = issued;
  }
}

// --- TBookItemsList

TBookItemsList::TBookItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TBookItem, 18, 20>(parent, linkColumn, 0) {}

void TBookItemsList::Update(bool dismiss, const TDuplicationParams* duplication) {
  // Ticked and deleted together, or the whole month emptied: the entries
  // leave as one removal, and the store decides the marks they held against
  // the entries that stay, whatever order they stood in.
  std::vector<std::uint32_t> ids;
  std::unordered_set<const TBasicDataObject*> deleted;
  for (int i = 0; i < Items.Count(); ++i) {
    const TBasicDataObject* item = Items.At(i);
    // An entry inserted and deleted since the last store has nothing to remove from the store, so
    // it is left to the base update.
    if (item->Inserted || !item->Deleted) continue;
    // A referential entry still leaves the list below, but its id is not sent for deletion.
    if (!item->Referential) ids.push_back(item->Id);
    deleted.insert(item);
  }
  // Cleared even when nothing is deleted, so decisions from an earlier update are not taken for
  // this one's.
  FLeavingDecisions.clear();
  if (!ids.empty())
    FLeavingDecisions =
        MarksDecisionsFromText(DeleteDataObjects(TypeId, ids.data(), static_cast<int>(ids.size())));
  // Comes after the ids are collected and the request is sent, and before the base update, so that
  // the base does not handle the same entries again.
  DestroyItems(deleted);
  TItemsListBase<TBookItem, 18, 20>::Update(dismiss, duplication);
}

// The swap empties the member, so a second call before the next deletion returns nothing and a
// decision is not applied twice.
std::vector<TMarksDecision> TBookItemsList::TakeLeavingDecisions() {
  std::vector<TMarksDecision> taken;
  taken.swap(FLeavingDecisions);
  return taken;
}

Currency TBookItemsList::SumSales() const { return SumColumn(ColumnKind::Sales); }
Currency TBookItemsList::SumOtherRevenues() const { return SumColumn(ColumnKind::OtherRevenues); }
Currency TBookItemsList::SumTotalRevenues() const { return SumSales() + SumOtherRevenues(); }
Currency TBookItemsList::SumGoodsPurchase() const { return SumColumn(ColumnKind::GoodsPurchase); }
Currency TBookItemsList::SumPurchaseSideCosts() const { return SumColumn(ColumnKind::PurchaseSideCosts); }
Currency TBookItemsList::SumWages() const { return SumColumn(ColumnKind::Wages); }
Currency TBookItemsList::SumOtherExpenses() const { return SumColumn(ColumnKind::OtherExpenses); }
Currency TBookItemsList::SumTotalExpenses() const { return SumWages() + SumOtherExpenses(); }
Currency TBookItemsList::SumResearchCosts() const { return SumColumn(ColumnKind::ResearchCosts); }

// Walks the list once per call; where several columns are needed, SumColumns gives them in a
// single walk. An unknown kind adds 0 for each entry.
Currency TBookItemsList::SumColumn(unsigned kind) const {
  Currency sum;
  for (int i = 0; i < GetCount(); ++i) {
    const TBookItem* entry = GetItem(i);
    if (entry != nullptr && !entry->Deleted && entry->CountsInTotals()) {
      sum += entry->GetColumnValue(kind);
    }
  }
  return sum;
}

// Adds to what the sums already hold, so the caller must start them at 0. SumColumns and
// SumPartnerColumn share this filter and therefore count the same entries.
void AddCountedValues(TColumnValues& sums, const TBookItem& entry) {
  if (entry.Deleted || !entry.CountsInTotals()) {
    return;
  }
  const TColumnValues values = entry.GetColumnValues();
  for (std::size_t k = 0; k < sums.size(); ++k) {
    sums[k] += values[k];
  }
}

TColumnValues TBookItemsList::SumColumns() const {
  TColumnValues sums{};
  for (int i = 0; i < GetCount(); ++i) {
    if (const TBookItem* entry = GetItem(i)) {
      AddCountedValues(sums, *entry);
    }
  }
  return sums;
}

TBookMonth* TBookItemsList::GetBookMonth() const { return dynamic_cast<TBookMonth*>(Parent); }

// Stock-taking entries are included, unlike in the sums, because they take up a position;
// RenumberPositions relies on this count to find where a later month starts.
int TBookItemsList::CountLedgerEntries() const {
  int count = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const TBookItem* entry = GetItem(i);
    if (entry != nullptr && !entry->Deleted && entry->IsLedgerEntry()) {
      ++count;
    }
  }
  return count;
}

void TBookItemsList::AppendCopiesOf(const TBookItemsList& other) {
  // Counted first: the other list may be this one, which grows meanwhile.
  const int count = other.GetCount();
  for (int i = 0; i < count; ++i) {
    const TBookItem* source = other.GetItem(i);
    if (source == nullptr || source->Deleted) {
      continue;
    }
    TBookItem* copy = AddNewItem();
    if (copy == nullptr) {
      // Stops the copying but not the method: the copies made so far are still numbered below.
      break;
    }
    copy->AssignAsNew(source, false);
    // Marks the copy as not stored yet, so that Update leaves it out of the delete request if it
    // is deleted before being saved.
    copy->Inserted = true;
  }
  const TBookMonth* month = GetBookMonth();
  if (TBookMonthsList* months = month != nullptr ? month->GetMonthsList() : nullptr) {
    // New entries here shift the numbers of the months that follow, so the whole book is
    // renumbered when there is one.
    months->RenumberAllPositions();
  } else {
    RenumberPositions();
  }
}

// Example: the book starts at 1 and two earlier months hold 12 and 8 ledger entries, so this month
// starts at 21. A ledger entry, a VAT-only entry and another ledger entry then get 21, 0 and 22.
// Later months are not touched.
void TBookItemsList::RenumberPositions() {
  const TBookMonth* ownMonth = GetBookMonth();
  const TBook* book = ownMonth != nullptr ? ownMonth->GetBook() : nullptr;
  // The starting number is an unsigned 32-bit value, so the count runs in 64 bits, where adding
  // the entries of the months cannot wrap.
  std::int64_t next = book != nullptr && book->ContinuesRecord ? static_cast<std::uint32_t>(book->StartingItemPos) : 1;
  if (TBookMonthsList* months = ownMonth != nullptr ? ownMonth->GetMonthsList() : nullptr) {
    for (int i = 0; i < months->GetCount(); ++i) {
      const TBookMonth* month = months->GetItem(i);
      // Here the earlier months are those standing before this one in the list, so the months must
      // be kept in order for the numbers to follow the calendar.
      if (month == ownMonth) {
        break;
      }
      if (month != nullptr && !month->Deleted && month->Status != MonthStatus::NotApplicable &&
          month->Items != nullptr) {
        next += month->Items->CountLedgerEntries();
      }
    }
    // The precomputed running totals are looked up by position, so they no longer fit once the
    // positions change.
    months->InvalidateToDateTotals();
  }
  for (int i = 0; i < GetCount(); ++i) {
    TBookItem* entry = GetItem(i);
    if (entry == nullptr || entry->Deleted) {
      continue;
    }
    entry->ItemPos = entry->IsLedgerEntry() ? static_cast<std::int32_t>(next++) : 0;
  }
}

Currency TBookItemsList::SumPartnerSales(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::Sales, partner);
}
Currency TBookItemsList::SumPartnerOtherRevenues(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::OtherRevenues, partner);
}
// Adding the two parts loses nothing: other revenues are the remainder of the shared revenue, so
// the sum is the partner's part of the whole revenue, rounded once.
Currency TBookItemsList::SumPartnerTotalRevenues(const TPartner& partner) const {
  return SumPartnerSales(partner) + SumPartnerOtherRevenues(partner);
}
Currency TBookItemsList::SumPartnerGoodsPurchase(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::GoodsPurchase, partner);
}
Currency TBookItemsList::SumPartnerPurchaseSideCosts(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::PurchaseSideCosts, partner);
}
Currency TBookItemsList::SumPartnerWages(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::Wages, partner);
}
Currency TBookItemsList::SumPartnerOtherExpenses(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::OtherExpenses, partner);
}
Currency TBookItemsList::SumPartnerTotalExpenses(const TPartner& partner) const {
  return SumPartnerWages(partner) + SumPartnerOtherExpenses(partner);
}
Currency TBookItemsList::SumPartnerResearchCosts(const TPartner& partner) const {
  return SumPartnerColumn(ColumnKind::ResearchCosts, partner);
}

// Fills all columns even for a single kind, because other revenues and other expenses are
// remainders that depend on their neighbours. Example with a half share: common sales of 100, 30
// booked for this partner alone and 50 for another partner alone give 50 + 30 = 80.
Currency TBookItemsList::SumPartnerColumn(unsigned kind, const TPartner& partner) const {
  // Must come before the lookup at the end, where a kind outside the range would index past the
  // array.
  if (kind < 1 || kind > ColumnKind::Count) {
    return Currency();
  }
  TColumnValues own{};
  TColumnValues shared{};
  for (int i = 0; i < GetCount(); ++i) {
    const TBookItem* entry = GetItem(i);
    if (entry == nullptr) {
      continue;
    }
    // PartnerId matters only when the entry is marked for one partner. An entry marked for a
    // different partner matches neither branch and is left out altogether.
    if (!entry->SelectedPartnerOnly) {
      AddCountedValues(shared, *entry);
    } else if (entry->PartnerId == partner.Id) {
      AddCountedValues(own, *entry);
    }
  }
  return PartnerColumnValues(shared, own, partner)[kind - 1];
}

}  // namespace Zkdataspace
