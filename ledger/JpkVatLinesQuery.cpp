#include "ledger/JpkVatLinesQuery.h"

#include "datacore/SelectRequest.h"
#include "foundation/DateTime.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/StoredVatRecords.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"
#include "storage/StorageErrors.h"

#include <bit>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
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

// The texts of a small set of values that a register repeats row after row
// (codes, days, rates), each made once in a run and shared by every cell
// that holds it: a large register then makes no text per such cell. Keyed
// by the value's bits, so that equal texts stand only for equal values.
class TRepeatedTexts {
public:
  template <class TMake>
  const QByteArray& Of(std::uint64_t bits, const TMake& make) {
    const auto [place, added] = FTexts.try_emplace(bits);
    if (added) {
      place->second = make();
    }
    return place->second;
  }
  const QByteArray& OfCode(std::uint32_t code) {
    return Of(code, [code] { return QByteArray::number(code); });
  }
  const QByteArray& OfDay(TDateTime day) {
    return Of(std::bit_cast<std::uint64_t>(day), [day] { return DateToDbStr(day); });
  }
  const QByteArray& OfRate(double rate) {
    return Of(std::bit_cast<std::uint64_t>(rate), [rate] { return QByteArray::number(rate, 'g', 17); });
  }

private:
  std::unordered_map<std::uint64_t, QByteArray> FTexts;
};

// A text of the record's entry: the previous record's own cell when the
// text is the same (a customer's entries often follow each other), else the
// new text.
const QByteArray& SharedWithPrevious(QByteArray& previous, QByteArray text) {
  if (text != previous) {
    previous = std::move(text);
  }
  return previous;
}

class TJpkVatLinesRun {
public:
  TJpkVatLinesRun(Dbstorage::TDBStorageCore& storage, TSelectRequest& record) : FStorage(storage), FRecord(record) {}

  void Execute();

private:
  // A record that counts, with its entry and its lines' stored copies.
  void CollectBook(std::uint32_t bookId, TStoredVatRecords& settled);
  void EmitRows(const TSettledVatRecord& counted);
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
  const Dbstorage::TGlobalContainer* FCustomers = nullptr;
  // The records found first, so that the cells of a large register are
  // given their room at once rather than moved as they grow.
  std::vector<TSettledVatRecord> FCounted;
  qsizetype FLineCount = 0;
  // Separate sets, so that a code and a day of the same bits keep their own
  // texts.
  TRepeatedTexts FCodes;
  TRepeatedTexts FDays;
  TRepeatedTexts FRates;
  // The texts of the last record's entry and customer.
  QByteArray FVatId;
  QByteArray FName;
  QByteArray FAddress;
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
  FCustomers = FStorage.FindContainer(ZkType::Customer);
  // Months marked not applicable give no lines to the file.
  TStoredVatRecords settled(FStorage, FFirst, FLast, true);
  std::vector<std::int32_t> bookIds;
  SplitIntegers(QChar(';'), FRecord.Params.at(2), bookIds);
  for (const std::int32_t id : bookIds) {
    CollectBook(static_cast<std::uint32_t>(id), settled);
  }
  FRecord.Values.reserve(FRecord.Values.size() + FLineCount * JpkVatLineColumn::Count);
  for (const TSettledVatRecord& counted : FCounted) {
    EmitRows(counted);
  }
}

void TJpkVatLinesRun::CollectBook(std::uint32_t bookId, TStoredVatRecords& settled) {
  // The book with its months, whose entries are read from the store's
  // copies: building them whole would cost far more than the lines.
  if (!FStorage.ObjectExists(ZkType::Book, bookId)) {
    return;
  }
  TBook book;
  book.Id = bookId;
  FStorage.RetrieveObjectWithout(&book, ZkType::BookItem);
  if (!book.VatTaxable) {
    return;
  }
  settled.ForEachSettled(book, [this](TSettledVatRecord&& counted) {
    FLineCount += static_cast<qsizetype>(counted.Lines.size());
    FCounted.push_back(std::move(counted));
  });
}

void TJpkVatLinesRun::EmitRows(const TSettledVatRecord& counted) {
  const TVatRecord& record = *counted.Record;
  const TCustomer* customer = Stored<TCustomer>(FCustomers, counted.Entry->CustomerId);
  // The record's cells once, shared by the rows of its lines.
  const QByteArray recordId = QByteArray::number(record.Id);
  const QByteArray& vatId = SharedWithPrevious(FVatId, customer != nullptr ? customer->VatId.AsUTF8() : QByteArray());
  const QByteArray& name = SharedWithPrevious(FName, customer != nullptr ? customer->Name.AsUTF8() : QByteArray());
  const QByteArray& address =
      SharedWithPrevious(FAddress, customer != nullptr ? customer->Address.AsUTF8() : QByteArray());
  const QByteArray document = counted.Entry->DocumentSeqNo.AsUTF8();
  const QByteArray& qualification = FCodes.OfCode(static_cast<std::uint32_t>(record.Qualification));
  const QByteArray& marks = FCodes.OfCode(static_cast<std::uint32_t>(record.SpecialQualifications));
  const QByteArray& salesType = FCodes.OfCode(static_cast<std::uint32_t>(record.SalesType));
  const QByteArray& invoiceDate = FDays.OfDay(static_cast<TDateTime>(record.InvoiceDate));
  const QByteArray& saleDate = FDays.OfDay(static_cast<TDateTime>(record.SaleDate));
  const QByteArray& receptionDate = FDays.OfDay(static_cast<TDateTime>(record.ReceptionDate));
  QByteArrayList& cells = FRecord.Values;
  for (const TBasicDataObject* stored : counted.Lines) {
    const auto* line = dynamic_cast<const TVatItem*>(stored);
    if (line == nullptr) {
      continue;
    }
    cells << QByteArray::number(line->Id) << recordId << vatId << name << address << document << qualification
          << marks << salesType << invoiceDate << saleDate << receptionDate
          << FRates.OfRate(static_cast<double>(line->Rate)) << line->Net.AsUTF8()
          << line->Vat.AsUTF8();
  }
}

}  // namespace

void ExecuteJpkVatLinesQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record) {
  TJpkVatLinesRun(storage, record).Execute();
}

}  // namespace Zkdataspace
