#include "ledger/JpkVatLinesQuery.h"

#include "datacore/SelectRequest.h"
#include "foundation/DateTime.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"
#include "storage/StorageErrors.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace Zkdataspace {

namespace {

// Column type codes of the result.
namespace LineColumnType {
constexpr std::int32_t Unsigned = 3;
constexpr std::int32_t Double = 4;
constexpr std::int32_t Money = 5;
constexpr std::int32_t ShortText = 6;
constexpr std::int32_t Date = 8;
constexpr std::int32_t LongText = 10;
}  // namespace LineColumnType

// The columns in the order of JpkVatLineColumn: the property each comes from
// (its symbol and title) and its type.
struct TLineColumn {
  std::uint32_t Symbol;
  std::int32_t Type;
};

constexpr TLineColumn LineColumns[] = {
    {261, LineColumnType::Unsigned},  {891, LineColumnType::Unsigned},  {204, LineColumnType::ShortText},
    {202, LineColumnType::ShortText}, {203, LineColumnType::LongText},  {236, LineColumnType::ShortText},
    {895, LineColumnType::Unsigned},  {896, LineColumnType::Unsigned},  {897, LineColumnType::Unsigned},
    {894, LineColumnType::Date},      {899, LineColumnType::Date},      {900, LineColumnType::Date},
    {264, LineColumnType::Double},    {263, LineColumnType::Money},     {265, LineColumnType::Money},
};
static_assert(std::size(LineColumns) == JpkVatLineColumn::Count);

class TJpkVatLinesRun {
public:
  TJpkVatLinesRun(Dbstorage::TDBStorageCore& storage, TSelectRequest& record) : FStorage(storage), FRecord(record) {}

  void Execute();

private:
  void AddBook(std::uint32_t bookId);
  void AddEntry(const TBookItem& entry);
  // The stored copy of a single sub-object by its id; null for id 0 or an
  // object the store does not hold.
  template <class T>
  const T* Stored(const Dbstorage::TGlobalContainer* container, std::uint32_t id) const {
    return container != nullptr && id != 0 ? dynamic_cast<const T*>(container->FindById(id)) : nullptr;
  }

  Dbstorage::TDBStorageCore& FStorage;
  TSelectRequest& FRecord;
  TDateTime FFirst = 0.0;
  TDateTime FLast = 0.0;
  const Dbstorage::TGlobalContainer* FRecords = nullptr;
  const Dbstorage::TGlobalContainer* FCustomers = nullptr;
  // Stands for the record whose lines are asked of the store: its id is set
  // to each record in turn (the store finds the lines by the parent's id).
  TVatRecord FLinesOwner;
};

void TJpkVatLinesRun::Execute() {
  if (FRecord.Params.size() < 3) {
    throw Dbstorage::EStorageError(Dbstorage::ErrorInvalidRequest);
  }
  for (const TLineColumn& column : LineColumns) {
    FStorage.AddResultColumn(FRecord, column.Symbol, column.Type, FStorage.GetColumnTitle(column.Symbol));
  }
  if (FStorage.FindContainer(ZkType::Book) == nullptr) {
    throw Dbstorage::EStorageError(Dbstorage::ErrorDbQueryFailed);
  }
  FFirst = DbStrToDate(FRecord.Params.at(0));
  FLast = DbStrToDate(FRecord.Params.at(1));
  FRecords = FStorage.FindContainer(ZkType::VatRecord);
  FCustomers = FStorage.FindContainer(ZkType::Customer);
  std::vector<std::int32_t> bookIds;
  SplitIntegers(QChar(';'), FRecord.Params.at(2), bookIds);
  for (const std::int32_t id : bookIds) {
    AddBook(static_cast<std::uint32_t>(id));
  }
}

void TJpkVatLinesRun::AddBook(std::uint32_t bookId) {
  // The book with its months, whose entries are read from the store's
  // copies: building them whole would cost far more than the lines.
  TBook book;
  book.Id = bookId;
  if (!FStorage.ObjectExists(ZkType::Book, bookId)) {
    return;
  }
  FStorage.RetrieveObjectWithout(&book, ZkType::BookItem);
  if (!book.VatTaxable || book.Months == nullptr) {
    return;
  }
  for (int m = 0; m < book.Months->GetCount(); ++m) {
    const TBookMonth* month = book.Months->GetItem(m);
    if (month == nullptr || month->Status == MonthStatus::NotApplicable || month->Items == nullptr) {
      continue;
    }
    for (const TBasicDataObject* stored : FStorage.FindStoredItems(month, month->Items)) {
      if (const auto* entry = dynamic_cast<const TBookItem*>(stored)) {
        AddEntry(*entry);
      }
    }
  }
}

void TJpkVatLinesRun::AddEntry(const TBookItem& entry) {
  const TVatRecord* record = Stored<TVatRecord>(FRecords, entry.VatRecordId);
  if (record == nullptr || record->NoVatSettlement) {
    return;
  }
  const TDateTime settled = record->VatDate;
  if (settled < DateOf(FFirst) || settled > DateOf(FLast)) {
    return;
  }
  FLinesOwner.Id = record->Id;
  const std::vector<const TBasicDataObject*> lines = FStorage.FindStoredItems(&FLinesOwner, FLinesOwner.Items);
  if (lines.empty()) {
    return;
  }
  const TCustomer* customer = Stored<TCustomer>(FCustomers, entry.CustomerId);
  const QByteArray recordId = QByteArray::number(record->Id);
  const QByteArray vatId = customer != nullptr ? customer->VatId.AsUTF8() : QByteArray();
  const QByteArray name = customer != nullptr ? customer->Name.AsUTF8() : QByteArray();
  const QByteArray address = customer != nullptr ? customer->Address.AsUTF8() : QByteArray();
  const QByteArray document = entry.DocumentSeqNo.AsUTF8();
  const QByteArray qualification = record->Qualification.AsUTF8();
  const QByteArray marks = record->SpecialQualifications.AsUTF8();
  const QByteArray salesType = record->SalesType.AsUTF8();
  const QByteArray invoiceDate = record->InvoiceDate.AsUTF8();
  const QByteArray saleDate = record->SaleDate.AsUTF8();
  const QByteArray receptionDate = record->ReceptionDate.AsUTF8();
  QByteArrayList& cells = FRecord.Values;
  for (const TBasicDataObject* stored : lines) {
    const auto* line = dynamic_cast<const TVatItem*>(stored);
    if (line == nullptr) {
      continue;
    }
    cells << QByteArray::number(line->Id) << recordId << vatId << name << address << document << qualification
          << marks << salesType << invoiceDate << saleDate << receptionDate
          << QByteArray::number(static_cast<double>(line->Rate), 'g', 17) << line->Net.AsUTF8()
          << line->Vat.AsUTF8();
  }
}

}  // namespace

void ExecuteJpkVatLinesQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record) {
  TJpkVatLinesRun(storage, record).Execute();
}

}  // namespace Zkdataspace
