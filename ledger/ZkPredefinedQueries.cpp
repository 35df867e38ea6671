/*
 * Turns a numbered request into rows of text cells, with one short-lived run object holding the
 * store and the record for the length of the call. Lists that differ only in ids or document kinds
 * are rows of constant tables, which the dispatch searches before it falls to a switch for the
 * rest. A query usually appends its columns, checks its parameters and container, then walks the
 * container and appends cells in the same order as the columns. Cells form one flat sequence
 * without row marks, so a skipped or extra cell would shift everything after it.
 */
#include "ledger/ZkPredefinedQueries.h"

#include "datacore/BasicDataObject.h"
#include "datacore/MemoDictItem.h"
#include "datacore/SelectRequest.h"
#include "foundation/NumberParsing.h"
#include "foundation/NumberingTemplates.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextLookup.h"
#include "ledger/AnnualBookReportQuery.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookMonth.h"
#include "ledger/Classifiers.h"
#include "ledger/CodeAliases.h"
#include "ledger/Company.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/InternalReceipt.h"
#include "ledger/JpkVatLinesQuery.h"
#include "ledger/ToDateTotals.h"
#include "ledger/VatLineMonthsQuery.h"
#include "ledger/VatRecord.h"
#include "ledger/VatRegisterQuery.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"
#include "storage/StorageErrors.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace Zkdataspace {

namespace {

using Dbstorage::EStorageError;
using Dbstorage::TDBStorageCore;
using Dbstorage::TGlobalContainer;

// Column type codes of the results.
namespace ColumnType {
// These codes go to the store's AddResultColumn unchanged. The cells themselves are text whatever
// the code, so changing a code here does not change how a cell is written.
constexpr std::int32_t Boolean = 1;
constexpr std::int32_t Unsigned = 3;
constexpr std::int32_t Money = 5;
constexpr std::int32_t ShortText = 6;
constexpr std::int32_t Date = 8;
constexpr std::int32_t LongText = 10;
constexpr std::int32_t TextCompared = 12;  // composed values and display names
}  // namespace ColumnType

// A query of the ids of one owner's items, through the index on the link.
struct TItemQuery {
  std::uint32_t QueryId;
  std::uint16_t ItemType;
  // IdColumn only labels the result column, while LinkProperty picks the index that finds the
  // items. Swapping the two would still compile, as both are plain numbers.
  std::uint32_t IdColumn;
  std::uint32_t LinkProperty;
};

// For example, query 20 with parameter "7" looks up owner 7 in the BookItem container's index on
// 232 and lists the found ids under column 231. ItemsQuery sends ids from 41 up to the generic
// index query, so a row added here with such an id takes that path too.
constexpr TItemQuery ItemQueries[] = {
    {20, ZkType::BookItem, 231, 232},
    {21, ZkType::VatItem, 261, 262},
    {22, ZkType::BookMonth, 281, 282},
    {23, ZkType::Partner, 401, 402},
    {28, ZkType::EquipmentRecordItem, 441, 450},
    {37, ZkType::ContributionMonth, 761, 767},
    {38, ZkType::FixedAsset, 821, 840},
    {39, ZkType::DepreciationYear, 851, 853},
    {40, ZkType::DepreciationMonth, 871, 875},
    // These four go through the store's generic index query, which checks the
    // parameter first and titles the column itself.
    {41, ZkType::EmployeeContributionMonth, 971, 990},
    {42, ZkType::EmployeeContributionYear, 1001, 1003},
    {43, ZkType::Employee, 911, 930},
    {44, ZkType::IncidentalSalaryItem, 1051, 1058},
};

// The document kinds the receipt queries keep; an empty list keeps all.
struct TReceiptQuery {
  std::uint32_t QueryId;
  // A 0 in the first place switches the filter off, so a query that filters must fill the first
  // place before the second.
  std::uint32_t Kinds[2];
};

// Query 31 keeps every kind, 34 keeps kind 2 and 35 keeps kind 1.
constexpr TReceiptQuery InternalReceiptQueries[] = {{31, {0, 0}}, {34, {2, 0}}, {35, {1, 0}}};
// Query 47 is the one row with two kinds: it keeps 3 and 5, while 46 keeps 4.
constexpr TReceiptQuery CostUpdateReceiptQueries[] = {{45, {0, 0}}, {46, {4, 0}}, {47, {3, 5}}};

// The array is taken by reference so that its length is deduced and both tables can share the
// search. The returned pointer leads into a constant table and stays valid; null tells Execute to
// try the next place.
template <std::size_t N>
const TReceiptQuery* FindReceiptQuery(const TReceiptQuery (&queries)[N], std::uint32_t queryId) {
  for (const TReceiptQuery& query : queries) {
    if (query.QueryId == queryId) {
      return &query;
    }
  }
  return nullptr;
}

// With the kinds {3, 5} of query 47, a document of kind 5 is found and kept, and one of kind 4 is
// not.
bool KeepsKind(const TReceiptQuery& query, std::uint32_t kind) {
  if (query.Kinds[0] == 0) {
    return true;
  }
  return std::find(std::begin(query.Kinds), std::end(query.Kinds), kind) != std::end(query.Kinds);
}

// The mark the receipt windows and bookings store in a booked document.
QByteArray BookedCell(const TBasicDocumentData& data) {
  // Any BookItem value other than Booked gives "0", so the cell always holds one of the two texts.
  return data.BookItem == TBasicDocumentData::Booked ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

// One run of a query against the store.
class TQueryRun {
public:
  // Both are kept as references, so the store and the record must outlive the run.
  TQueryRun(TDBStorageCore& storage, TSelectRequest& record) : FStorage(storage), FRecord(record) {}

  void Execute();

private:
  // A null key gives the column an empty title instead of looking one up.
  void AddColumn(std::uint32_t id, std::int32_t type, const char* titleKey) {
    FStorage.AddResultColumn(FRecord, id, type,
                             titleKey != nullptr ? TextLookup().GetText("DBALIASES", titleKey) : QString());
  }
  void AddCell(const QByteArray& value) { FRecord.Values.append(value); }
  void AddIdCell(std::uint32_t id) { FRecord.Values.append(QByteArray::number(id)); }
  // The container of a query that cannot run without it.
  TGlobalContainer* Require(std::uint16_t typeId) const {
    // Queries that can do without their container call FindContainer themselves and return with
    // their columns and no rows: the remarks, customers, books and templates lists do so. Calling
    // this instead would turn their empty list into an error.
    TGlobalContainer* container = FStorage.FindContainer(typeId);
    if (container == nullptr) {
      throw EStorageError(Dbstorage::ErrorDbQueryFailed);
    }
    return container;
  }
  // The index must be below the number of parameters, so each query calls HasParams before it
  // reads one.
  const QString& Param(int index) const { return FRecord.Params.at(index); }
  // Additional parameters are accepted and ignored; only too few are refused.
  bool HasParams(int count) const { return FRecord.Params.size() >= count; }
  // Every stored object of the type, in container order, built as a whole
  // tree of a new object of the class and handed to the visitor.
  template <class TObject>
  void ForEachTree(const TGlobalContainer& container, const std::function<void(const TObject&)>& visit) {
    for (int i = 0; i < container.GetCount(); ++i) {
      // A new object for each row keeps values of the previous one from showing through. It dies
      // at the end of the pass, so a visitor must copy what it needs and keep no reference to it.
      TObject object;
      // The id has to be set before the retrieval, since it is all that tells the store which
      // object to read.
      object.Id = container.GetObject(i)->Id;
      FStorage.RetrieveObject(&object);
      visit(object);
    }
  }

  void RemarksQuery();
  void ItemsQuery(const TItemQuery& query);
  void CustomersQuery();
  void BooksQuery();
  void NextSeqNoQuery();
  void InternalReceiptsQuery(const TReceiptQuery& query);
  void NumberedDocumentsQuery();
  void TemplatesQuery();
  void LastSeqNoQuery();
  void CostUpdateReceiptsQuery(const TReceiptQuery& query);
  // The first and last issue dates of a period query; code 28 without them.
  void ReadPeriod(TDateTime& first, TDateTime& last) const;
  // The frame both receipt queries share: the id, number and issue date
  // columns, the receipt's own columns, the booking mark last; one row for
  // each receipt issued in the period whose kind the query keeps.
  template <class TReceipt>
  void ReceiptsQuery(const TReceiptQuery& query, std::uint16_t typeId, std::uint32_t idColumn, const char* idTitle,
                     const std::function<void()>& addOwnColumns,
                     const std::function<void(const TReceipt&)>& addOwnCells) {
    // The order of these calls fixes the order of the cells below: id, number, issue date, own
    // cells, booking mark. The two callbacks must append equally many columns and cells, or the
    // booking mark lands under a wrong title.
    AddColumn(idColumn, ColumnType::Unsigned, idTitle);
    AddColumn(663, ColumnType::ShortText, "BASICDOCUMENTDATA_SEQ_NO");
    AddColumn(664, ColumnType::Date, "BASICDOCUMENTDATA_ISSUE_DATE");
    addOwnColumns();
    AddColumn(665, ColumnType::Boolean, "BASICDOCUMENTDATA_BOOK_ITEM");
    TDateTime first = 0.0;
    TDateTime last = 0.0;
    // The period is read before the container is looked up, so a request with too few parameters
    // gets code 28 even when the container is missing too.
    ReadPeriod(first, last);
    const TGlobalContainer* receipts = Require(typeId);
    // Each receipt is built as a whole tree before the test on its date and kind, so the cost
    // follows the number of stored receipts and not the length of the period.
    ForEachTree<TReceipt>(*receipts, [&](const TReceipt& receipt) {
      const TBasicDocumentData& data = *receipt.DocumentData;
      // Both ends belong to the period: a receipt dated exactly first or last is kept. A period
      // whose first date is after its last keeps nothing.
      if (data.IssueDate < first || data.IssueDate > last || !KeepsKind(query, data.DocumentType)) {
        // This leaves the visitor only; the walk goes on with the next receipt.
        return;
      }
      AddIdCell(receipt.Id);
      AddCell(data.SeqNo.AsUTF8());
      AddCell(data.IssueDate.AsUTF8());
      addOwnCells(receipt);
      AddCell(BookedCell(data));
    });
  }

  TDBStorageCore& FStorage;
  TSelectRequest& FRecord;
};

// The tables are searched before the switch, so a query id listed in one of them never reaches a
// case below. A new query needs an id that is in neither.
void TQueryRun::Execute() {
  const std::uint32_t queryId = FRecord.QueryId;
  for (const TItemQuery& query : ItemQueries) {
    if (query.QueryId == queryId) {
      ItemsQuery(query);
      return;
    }
  }
  if (const TReceiptQuery* query = FindReceiptQuery(InternalReceiptQueries, queryId)) {
    InternalReceiptsQuery(*query);
    return;
  }
  if (const TReceiptQuery* query = FindReceiptQuery(CostUpdateReceiptQueries, queryId)) {
    CostUpdateReceiptsQuery(*query);
    return;
  }
  switch (queryId) {
    case 1: RemarksQuery(); return;
    // Both ids give the same list; nothing in the run tells them apart afterwards.
    case 24:
    case 25: CustomersQuery(); return;
    case 26: BooksQuery(); return;
    case 30: NextSeqNoQuery(); return;
    case 32: NumberedDocumentsQuery(); return;
    case 33: TemplatesQuery(); return;
    case 36: LastSeqNoQuery(); return;
    // The annual book report and the VAT register are modules of their own;
    // the report settles the months by the book months' own settlement.
    case AnnualBookReportQueryId: {
      // The settlement is passed by address and lives in this block, which is enough because the
      // report is complete when the call returns.
      const TBookMonthSettlement settlement;
      ExecuteAnnualBookReportQuery(FStorage, FRecord, &settlement);
      return;
    }
    case VatRegisterQueryId: ExecuteVatRegisterQuery(FStorage, FRecord); return;
    case JpkVatLinesQueryId: ExecuteJpkVatLinesQuery(FStorage, FRecord); return;
    case VatLineMonthsQueryId: ExecuteVatLineMonthsQuery(FStorage, FRecord); return;
    // An unknown id is refused before this run has appended anything to the record.
    default: throw EStorageError(QueryError::QueryDoesntExist);
  }
}

void TQueryRun::RemarksQuery() {
  AddColumn(171, ColumnType::Unsigned, "MEMODICTITEM_ID");
  AddColumn(172, ColumnType::Unsigned, "MEMODICTITEM_DICTID");
  AddColumn(173, ColumnType::LongText, "MEMODICTITEM_VALUE");
  const TGlobalContainer* container = FStorage.FindContainer(TMemoDictItem::TypeNumber);
  if (container == nullptr) {
    return;
  }
  for (int i = 0; i < container->GetCount(); ++i) {
    // The container hands out base objects, so the cast checks the class, and an object of another
    // class is skipped rather than misread.
    const auto* item = dynamic_cast<const TMemoDictItem*>(container->GetObject(i));
    if (item == nullptr) {
      continue;
    }
    AddIdCell(item->Id);
    AddCell(item->Category.AsUTF8());
    AddCell(item->Text.AsUTF8());
  }
}

void TQueryRun::ItemsQuery(const TItemQuery& query) {
  // The generic query adds the column itself, so this branch has to come before AddColumn;
  // otherwise the id column would appear twice.
  if (query.QueryId >= 41) {
    FStorage.ExecuteIndexQuery(FRecord, query.ItemType, query.IdColumn, query.LinkProperty);
    return;
  }
  AddColumn(query.IdColumn, ColumnType::Unsigned, nullptr);
  // The container is checked before the parameter here, so a request that lacks both reports the
  // missing container.
  const TGlobalContainer* container = Require(query.ItemType);
  // An owner's list always names its owner; a request without one is refused
  // rather than read out of range.
  if (!HasParams(1)) {
    throw EStorageError(Dbstorage::ErrorInvalidRequest);
  }
  // Without an index on the link the answer is the id column and no rows, not an error.
  const TGlobalContainer::TIndex* index = container->FindIndexToRead(query.LinkProperty);
  if (index == nullptr) {
    return;
  }
  const auto owner = static_cast<std::uint32_t>(SafeStrToInt(Param(0)));
  const int count = static_cast<int>(index->Count(owner));
  for (int i = 0; i < count; ++i) {
    // Items come in the order the index holds them for this owner.
    AddIdCell(index->Get(owner, i)->Id);
  }
}

void TQueryRun::CustomersQuery() {
  AddColumn(201, ColumnType::Unsigned, "CUSTOMER_ID");
  AddColumn(202, ColumnType::ShortText, "CUSTOMER_NAME");
  AddColumn(203, ColumnType::LongText, "CUSTOMER_ADDRESS");
  AddColumn(204, ColumnType::ShortText, "CUSTOMER_VATID");
  // The directory decides which customers are listed and in what order, and the customer container
  // supplies their data. A customer without a directory entry therefore does not appear, and one
  // with two entries appears twice.
  const TGlobalContainer* directory = FStorage.FindContainer(ZkType::CustomersDirItem);
  const TGlobalContainer* customers = FStorage.FindContainer(ZkType::Customer);
  if (directory == nullptr || customers == nullptr) {
    return;
  }
  for (int i = 0; i < directory->GetCount(); ++i) {
    const auto* entry = dynamic_cast<const TCustomersDirItem*>(directory->GetObject(i));
    // A null entry and an id that finds no customer both end as null here, because a dynamic_cast
    // of null gives null, so one test below covers both.
    const auto* customer =
        entry != nullptr ? dynamic_cast<const TCustomer*>(customers->FindById(entry->CustomerId)) : nullptr;
    if (customer == nullptr) {
      continue;  // the customer was deleted after it was recorded
    }
    AddIdCell(customer->Id);
    AddCell(customer->Name.AsUTF8());
    AddCell(customer->Address.AsUTF8());
    AddCell(customer->VatId.AsUTF8());
  }
}

void TQueryRun::BooksQuery() {
  AddColumn(301, ColumnType::Unsigned, "BOOK_ID");
  // Column 305 stands before 302 on purpose of the cell order below, where the company name
  // precedes the year; the ids need not ascend.
  AddColumn(305, ColumnType::ShortText, "BOOK_COMPANY");
  AddColumn(302, ColumnType::Unsigned, "BOOK_YEAR");
  AddColumn(317, ColumnType::Money, "BOOK_SALES");
  AddColumn(318, ColumnType::Money, "BOOK_OTHER_REVENUES");
  AddColumn(319, ColumnType::Money, "BOOK_TOTAL_REVENUES");
  AddColumn(320, ColumnType::Money, "BOOK_TOTAL_COSTS");
  AddColumn(321, ColumnType::Money, "BOOK_INCOME");
  const TGlobalContainer* books = FStorage.FindContainer(ZkType::Book);
  if (books == nullptr) {
    return;
  }
  const auto amount = [](Currency value) { return FloatToDbStr(value.ToDouble(), -1); };
  // Each book is built with its company and months but without its entries,
  // whose trees (customers, VAT records) would cost far more than the list:
  // the months' snapshot sums the store's copies of the entries instead.
  const auto storedEntrySums = [this](const TBookMonth& month) {
    // The sums start at zero, so a month without an item list, or with no stored entries, counts
    // as nothing.
    TColumnValues sums{};
    if (month.Items != nullptr) {
      for (const TBasicDataObject* stored : FStorage.FindStoredItems(&month, month.Items)) {
        if (const auto* entry = dynamic_cast<const TBookItem*>(stored)) {
          AddCountedValues(sums, *entry);
        }
      }
    }
    return sums;
  };
  for (int i = 0; i < books->GetCount(); ++i) {
    TBook book;
    book.Id = books->GetObject(i)->Id;
    // The id of the type left out must match what storedEntrySums adds up: the entries are missing
    // from the tree, so their amounts reach the totals through that function.
    FStorage.RetrieveObjectWithout(&book, ZkType::BookItem);
    // The scope must be alive while the annual getters below run, so it is declared before them
    // and ends with this book. Each book gets its own, tied to its own months.
    const TToDateTotalsScope totals(*book.Months, storedEntrySums);
    AddIdCell(book.Id);
    AddCell(book.Company->FullName.AsUTF8());
    AddCell(book.Year.AsUTF8());
    AddCell(amount(book.Months->GetAnnualSales()));
    AddCell(amount(book.Months->GetAnnualOtherRevenues()));
    AddCell(amount(book.Months->GetAnnualTotalRevenues()));
    AddCell(amount(book.Months->GetAnnualTotalCosts()));
    AddCell(amount(book.Months->GetAnnualIncome()));
  }
}

void TQueryRun::NextSeqNoQuery() {
  // The parameters are 0 the document kind, 1 the date, 2 and 3 the texts handed to the numbering
  // as they stand, and 4 the padding.
  if (!HasParams(5)) {
    throw EStorageError(Dbstorage::ErrorInvalidRequest);
  }
  // A kind that belongs to no receipt type is not an error: the record stays without a cell, and
  // the caller has to expect that.
  if (ReceiptTypeIdOfDocumentKind(static_cast<std::uint32_t>(SafeStrToInt(Param(0)))) == 0) {
    return;
  }
  const TGlobalContainer* documents = Require(ZkType::BasicDocumentData);
  // Numbers of every kind count: kinds that share a template share its
  // sequence. A padding beyond what a template may hold is a damaged request,
  // not a reason to build a huge number.
  QStringList numbers;
  numbers.reserve(documents->GetCount());
  for (int i = 0; i < documents->GetCount(); ++i) {
    if (const auto* data = dynamic_cast<const TBasicDocumentData*>(documents->GetObject(i))) {
      numbers.append(data->SeqNo.AsString());
    }
  }
  // A negative padding becomes 0 and one above MaxPadding becomes MaxPadding. The clamp comes
  // before the cast to unsigned, where -1 would otherwise turn into a huge number.
  const std::int32_t padding = std::clamp<std::int32_t>(SafeStrToInt(Param(4)), 0, TSeqNoTemplates::MaxPadding);
  AddCell(TSeqNoTemplates::NextSeqNo(Param(2), Param(3), static_cast<quint32>(padding), DbStrToDate(Param(1)),
                                     numbers)
              .toUtf8());
}

void TQueryRun::ReadPeriod(TDateTime& first, TDateTime& last) const {
  // Only the number of parameters is checked here; the order of the two dates is not.
  if (!HasParams(2)) {
    throw EStorageError(QueryError::InvalidQueryParams);
  }
  first = DbStrToDate(Param(0));
  last = DbStrToDate(Param(1));
}

void TQueryRun::InternalReceiptsQuery(const TReceiptQuery& query) {
  // The own columns run date, title, amount, and the second callback appends its cells in that
  // same order.
  ReceiptsQuery<TInternalReceipt>(
      query, ZkType::InternalReceipt, 721, "INTERNALRECEIPT_ID",
      [&] {
        AddColumn(704, ColumnType::Date, "INTERNALRECEIPTDATA_TRANSACTION_DATE");
        AddColumn(703, ColumnType::ShortText, "INTERNALRECEIPTDATA_TITLE");
        AddColumn(702, ColumnType::Money, "INTERNALRECEIPTDATA_AMOUNT");
      },
      [&](const TInternalReceipt& receipt) {
        AddCell(receipt.ReceiptData->TransactionDate.AsUTF8());
        AddCell(receipt.ReceiptData->Title.AsUTF8());
        AddCell(receipt.ReceiptData->Amount.AsUTF8());
      });
}

void TQueryRun::NumberedDocumentsQuery() {
  const TGlobalContainer* documents = Require(ZkType::BasicDocumentData);
  for (int i = 0; i < documents->GetCount(); ++i) {
    const auto* data = dynamic_cast<const TBasicDocumentData*>(documents->GetObject(i));
    // A number made only of spaces counts as none, so the document is left out.
    if (data == nullptr || data->SeqNo.AsString().trimmed().isEmpty()) {
      continue;
    }
    // Each document gives four cells: receipt type id, document data id, kind and number. As no
    // columns are added, a reader must step through the values by four, and a fifth cell here
    // would break it.
    AddIdCell(ReceiptTypeIdOfDocumentKind(data->DocumentType));
    AddIdCell(data->Id);
    AddIdCell(data->DocumentType);
    AddCell(data->SeqNo.AsUTF8());
  }
}

void TQueryRun::TemplatesQuery() {
  AddColumn(741, ColumnType::Unsigned, nullptr);
  AddColumn(742, ColumnType::ShortText, "BOOKITEMTEMPLATE_NAME");
  AddColumn(235, ColumnType::ShortText, "BOOKITEM_EVENT_DESCRIPTION");
  AddColumn(238, ColumnType::TextCompared, "BOOKITEM_ACCOUNT");
  AddColumn(237, ColumnType::Money, "BOOKITEM_AMOUNT");
  AddColumn(242, ColumnType::ShortText, "BOOKITEM_CUSTOMER");
  AddColumn(895, ColumnType::TextCompared, "VATRECORD_VAT_QUALIFICATION");
  const TGlobalContainer* templates = FStorage.FindContainer(ZkType::BookItemTemplate);
  if (templates == nullptr) {
    return;
  }
  // The visitor follows Template, VatRecord and Customer without a null test, so these sub-objects
  // must exist once the tree has been retrieved.
  ForEachTree<TBookItemTemplate>(*templates, [&](const TBookItemTemplate& entryTemplate) {
    const TBookItem& entry = *entryTemplate.Template;
    const TVatRecord& vat = *entry.VatRecord;
    AddIdCell(entryTemplate.Id);
    AddCell(entryTemplate.Name.AsUTF8());
    AddCell(entry.EventDescription.AsUTF8());
    AddCell(BookAccountAlias(entry.Account).toUtf8());
    AddCell(entry.Amount.AsUTF8());
    AddCell(entry.Customer->Name.AsUTF8());
    // The no-settlement flag takes precedence: when it is set, its own text fills the cell and the
    // stored qualification is not shown.
    AddCell(vat.NoVatSettlement ? TextLookup().GetText("DBALIASES", "VATRECORD_NO_VAT_SETTLEMENT").toUtf8()
                                : VatQualificationAlias(vat.Qualification).toUtf8());
  });
}

void TQueryRun::LastSeqNoQuery() {
  if (!HasParams(1)) {
    throw EStorageError(Dbstorage::ErrorInvalidRequest);
  }
  const auto kind = static_cast<std::uint32_t>(SafeStrToInt(Param(0)));
  // As with the next number, an unknown kind gives an empty answer; it is settled before the
  // container is required.
  if (ReceiptTypeIdOfDocumentKind(kind) == 0) {
    return;
  }
  // The last one entered, not the highest: numbers of other templates may
  // sort above it.
  const TGlobalContainer* documents = Require(ZkType::BasicDocumentData);
  // Walking from the end lets the first match finish the search. If the stored numbers of the kind
  // are 7, 9 and then 8, the answer is 8. Without a match no cell is appended.
  for (int i = documents->GetCount() - 1; i >= 0; --i) {
    const auto* data = dynamic_cast<const TBasicDocumentData*>(documents->GetObject(i));
    if (data != nullptr && data->DocumentType == kind && !data->SeqNo.AsString().trimmed().isEmpty()) {
      AddCell(data->SeqNo.AsUTF8());
      return;
    }
  }
}

void TQueryRun::CostUpdateReceiptsQuery(const TReceiptQuery& query) {
  ReceiptsQuery<TCostUpdateReceipt>(
      query, ZkType::CostUpdateReceipt, 1091, "COSTUPDATERECEIPT_ID",
      [&] {
        AddColumn(1072, ColumnType::TextCompared, "COSTUPDATERECEIPTDATA_UPDATE_MONTH");
        AddColumn(1075, ColumnType::ShortText, "COSTUPDATERECEIPTDATA_INVOICE");
        AddColumn(1074, ColumnType::Money, "COSTUPDATERECEIPTDATA_AMOUNT");
      },
      [&](const TCostUpdateReceipt& receipt) {
        const TCostUpdateReceiptData& update = *receipt.ReceiptData;
        // The month is padded to two digits, so month 3 of 2013 becomes "03.2013" and month 11
        // becomes "11.2013".
        AddCell(QByteArray::number(static_cast<std::uint32_t>(update.UpdateMonth)).rightJustified(2, '0') + '.' +
                QByteArray::number(static_cast<std::uint32_t>(update.UpdateYear)));
        AddCell(update.Invoice.AsUTF8());
        AddCell(update.Amount.AsUTF8());
      });
}

}  // namespace

// The run object is a temporary that lives until Execute returns or throws; the results stay in
// the caller's record.
void ExecutePredefinedQuery(TDBStorageCore& storage, TSelectRequest& record) { TQueryRun(storage, record).Execute(); }

}  // namespace Zkdataspace
