#include "ledger/VatRegisterQuery.h"

#include "datacore/SelectRequest.h"
#include "foundation/DateTime.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "foundation/TextLookup.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/StoredVatRecords.h"
#include "ledger/VatRecord.h"
#include "ledger/VatRegister.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"
#include "storage/StorageErrors.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

namespace Zkdataspace {

namespace {

constexpr int SalesRegister = 1;
constexpr int PurchaseRegisterWithSalesType = 2;

// Column type codes of the result.
constexpr std::int32_t RegisterUnsignedColumn = 3;
constexpr std::int32_t RegisterMoneyColumn = 5;
constexpr std::int32_t ShortTextColumn = 6;
constexpr std::int32_t DateColumn = 8;
constexpr std::int32_t TextComparedColumn = 12;

// The language key of a sales type's text; null for a value outside 1 .. 3.
const char* SalesTypeTextKey(std::uint32_t salesType) {
  switch (salesType) {
    case 1: return "SALES_TYPE_TAXED";
    case 2: return "SALES_TYPE_EXEMPT";
    case 3: return "SALES_TYPE_TAXED_AND_EXEMPT";
    default: return nullptr;
  }
}

class TVatRegisterRun {
public:
  TVatRegisterRun(Dbstorage::TDBStorageCore& storage, TSelectRequest& record) : FStorage(storage), FRecord(record) {}

  void Execute();

private:
  void AddColumn(std::uint32_t id, std::int32_t type, const char* titleKey) {
    FStorage.AddResultColumn(FRecord, id, type, TextLookup().GetText("DBALIASES", titleKey));
  }
  void AddColumns();
  // An entry whose VAT record belongs in the register: the store's copies
  // of the entry, of its record and of the record's lines.
  struct TQualified {
    const TBookItem* Entry;
    const TVatRecord* Vat;
    std::size_t FirstLine;
    std::size_t LineCount;
  };
  // The book's entries settled in the period with one of the chosen
  // qualifications, their lines appended to FLines.
  void CollectBook(const TBook& book, TStoredVatRecords& settled, std::vector<TQualified>& qualified);
  // Emits one row per VAT line of the entry. The cells come from one reused
  // row object (a large register would otherwise build an object per line);
  // those of the entry, the same on each of its lines, are made once.
  void EmitEntry(const TQualified& qualified, TVatRegisterRecord& row);

  Dbstorage::TDBStorageCore& FStorage;
  TSelectRequest& FRecord;
  int FKind = 0;
  TDateTime FFirst = 0.0;
  TDateTime FLast = 0.0;
  std::uint32_t FMask = 0;
  // The texts of the sales types 1 .. 3 (index 0 empty), looked up once per
  // run: a large register would otherwise ask the language for each line.
  QByteArray FSalesTypeTexts[4];
  // The store's customers, for the entries' customer cells.
  const Dbstorage::TGlobalContainer* FCustomers = nullptr;
  std::vector<const TVatItem*> FLines;
};

void TVatRegisterRun::AddColumns() {
  AddColumn(482, ShortTextColumn, "VATREGISTERRECORD_SERIAL_NO");
  if (FKind == SalesRegister) {
    AddColumn(483, DateColumn, "VATREGISTERRECORD_DATE_OF_ISSUE");
    AddColumn(498, DateColumn, "VATREGISTERRECORD_DATE_OF_SALE");
  } else {
    AddColumn(500, DateColumn, "VATREGISTERRECORD_RECEPTION_DATE");
    AddColumn(499, DateColumn, "VATREGISTERRECORD_VAT_DATE");
  }
  AddColumn(485, ShortTextColumn, "VATREGISTERRECORD_CUSTOMER_NAME");
  AddColumn(486, ShortTextColumn, "VATREGISTERRECORD_CUSTOMER_ADDRESS");
  AddColumn(487, ShortTextColumn, "VATREGISTERRECORD_CUSTOMER_NIP");
  AddColumn(492, RegisterMoneyColumn, "VATREGISTERRECORD_TOTAL_NET");
  AddColumn(493, RegisterMoneyColumn, "VATREGISTERRECORD_TOTAL_TAX");
  AddColumn(494, RegisterMoneyColumn, "VATREGISTERRECORD_TOTAL_GROSS");
  AddColumn(488, TextComparedColumn, "VATREGISTERRECORD_TAX_RATE");
  AddColumn(489, RegisterMoneyColumn, "VATREGISTERRECORD_NET_VALUE");
  AddColumn(490, RegisterMoneyColumn, "VATREGISTERRECORD_TAX_AMOUNT");
  AddColumn(491, RegisterMoneyColumn, "VATREGISTERRECORD_GROSS_VALUE");
  if (FKind == PurchaseRegisterWithSalesType) {
    AddColumn(495, RegisterUnsignedColumn, "VATREGISTERRECORD_SALES_TYPE");
    AddColumn(501, RegisterUnsignedColumn, "VATREGISTERRECORD_SALES_TYPE_VALUE");
  }
  AddColumn(496, RegisterUnsignedColumn, "VATREGISTERRECORD_BOOK_ITEM_POS");
}

void TVatRegisterRun::CollectBook(const TBook& book, TStoredVatRecords& settled,
                                  std::vector<TQualified>& qualified) {
  settled.ForEachSettled(book, [this, &qualified](TSettledVatRecord&& record) {
    if ((static_cast<std::uint32_t>(record.Record->Qualification) & FMask) == 0) {
      return;
    }
    const std::size_t first = FLines.size();
    for (const TBasicDataObject* line : record.Lines) {
      if (const auto* item = dynamic_cast<const TVatItem*>(line)) {
        FLines.push_back(item);
      }
    }
    qualified.push_back({record.Entry, record.Record, first, FLines.size() - first});
  });
}

void TVatRegisterRun::EmitEntry(const TQualified& qualified, TVatRegisterRecord& row) {
  const TBookItem& entry = *qualified.Entry;
  const TVatRecord& vat = *qualified.Vat;
  const auto lines = std::span(FLines).subspan(qualified.FirstLine, qualified.LineCount);
  Currency totalNet;
  Currency totalVat;
  Currency totalGross;
  for (const TVatItem* item : lines) {
    totalNet += static_cast<Currency>(item->Net);
    totalVat += static_cast<Currency>(item->Vat);
    totalGross += static_cast<Currency>(item->Gross);
  }
  row.SerialNo = static_cast<QString>(entry.DocumentSeqNo);
  if (FKind == SalesRegister) {
    row.DateOfIssue = static_cast<TDateTime>(vat.InvoiceDate);
    row.SecondDate = static_cast<TDateTime>(vat.SaleDate);
  } else {
    row.DateOfIssue = static_cast<TDateTime>(vat.ReceptionDate);
    row.SecondDate = static_cast<TDateTime>(vat.VatDate);
  }
  // A customer the store lacks reads as the empty one the entry would get.
  const auto* customer =
      FCustomers != nullptr ? dynamic_cast<const TCustomer*>(FCustomers->FindById(entry.CustomerId)) : nullptr;
  row.CustomerName = customer != nullptr ? static_cast<QString>(customer->Name) : QString();
  row.CustomerAddress = customer != nullptr ? static_cast<QString>(customer->Address) : QString();
  row.CustomerNip = customer != nullptr ? static_cast<QString>(customer->VatId) : QString();
  row.TotalNet = totalNet;
  row.TotalTax = totalVat;
  row.TotalGross = totalGross;
  row.BookItemPos = static_cast<std::uint32_t>(static_cast<std::int32_t>(entry.ItemPos));
  const QByteArrayList head = {row.SerialNo.AsUTF8(),        row.DateOfIssue.AsUTF8(),     row.SecondDate.AsUTF8(),
                               row.CustomerName.AsUTF8(),    row.CustomerAddress.AsUTF8(), row.CustomerNip.AsUTF8(),
                               row.TotalNet.AsUTF8(),        row.TotalTax.AsUTF8(),        row.TotalGross.AsUTF8()};
  QByteArrayList tail;
  if (FKind == PurchaseRegisterWithSalesType) {
    row.SalesType = static_cast<std::uint32_t>(vat.SalesType);
    const std::uint32_t salesType = row.SalesType;
    tail << QByteArray::number(salesType);
    // A sales type no window sets still fills its cell, so the row keeps
    // the width of its columns.
    tail << (salesType < std::size(FSalesTypeTexts) ? FSalesTypeTexts[salesType] : QByteArray());
  }
  tail << QByteArray::number(static_cast<std::uint32_t>(row.BookItemPos));

  QByteArrayList& cells = FRecord.Values;
  for (const TVatItem* item : lines) {
    row.TaxRate.SetValue(item->Rate);
    row.NetValue = static_cast<Currency>(item->Net);
    row.TaxAmount = static_cast<Currency>(item->Vat);
    row.GrossValue = static_cast<Currency>(item->Gross);
    cells << head;
    cells << row.TaxRate.AsUTF8() << row.NetValue.AsUTF8() << row.TaxAmount.AsUTF8() << row.GrossValue.AsUTF8();
    cells << tail;
  }
}

void TVatRegisterRun::Execute() {
  if (FRecord.Params.size() < 5) {
    throw Dbstorage::EStorageError(Dbstorage::ErrorDbQueryFailed);
  }
  FKind = SafeStrToInt(FRecord.Params.at(0));
  AddColumns();
  for (std::uint32_t type = 1; type < std::size(FSalesTypeTexts); ++type) {
    FSalesTypeTexts[type] = TextLookup().GetText("VATREGISTERTEXTS", SalesTypeTextKey(type)).toUtf8();
  }

  TVatRegisterRecord row;
  FFirst = DbStrToDate(FRecord.Params.at(1));
  FLast = DbStrToDate(FRecord.Params.at(2));
  const Dbstorage::TGlobalContainer* books = FStorage.FindContainer(ZkType::Book);
  if (books == nullptr) {
    throw Dbstorage::EStorageError(Dbstorage::ErrorDbQueryFailed);
  }
  std::vector<std::int32_t> bookIds;
  SplitIntegers(QChar(';'), FRecord.Params.at(3), bookIds);
  FMask = static_cast<std::uint32_t>(SafeStrToInt(FRecord.Params.at(4)));

  // The entries are read from the store's own copies, not built as trees:
  // a year's entries with their customers, VAT records and lines would cost
  // far more than the register.
  FCustomers = FStorage.FindContainer(ZkType::Customer);
  TStoredVatRecords settled(FStorage, FFirst, FLast, false);
  std::vector<TQualified> qualified;
  for (int b = 0; b < books->GetCount(); ++b) {
    const std::uint32_t bookId = books->GetObject(b)->Id;
    if (std::find(bookIds.begin(), bookIds.end(), static_cast<std::int32_t>(bookId)) == bookIds.end()) {
      continue;
    }
    TBook book;
    book.Id = bookId;
    FStorage.RetrieveObjectWithout(&book, ZkType::BookItem);
    if (book.VatTaxable && book.Months != nullptr) {
      CollectBook(book, settled, qualified);
    }
  }
  FRecord.Values.reserve(FRecord.Values.size() +
                         static_cast<qsizetype>(FLines.size()) * FRecord.Symbols.size());
  for (const TQualified& entry : qualified) {
    EmitEntry(entry, row);
  }
}

}  // namespace

void ExecuteVatRegisterQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record) {
  TVatRegisterRun(storage, record).Execute();
}

}  // namespace Zkdataspace
