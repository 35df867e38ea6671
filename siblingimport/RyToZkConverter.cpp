#include "siblingimport/RyToZkConverter.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/SelectResult.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "foundation/TextLookup.h"
#include "foundation/VatArithmetic.h"
#include "ledger/BookItem.h"
#include "ledger/Classifiers.h"
#include "ledger/Customer.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/Exception.h"
#include "platform/RyStorage.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "foundation/GuiTalvero.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyDocumentKinds.h"
#include "siblingimport/model/RySaleDocuments.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

using namespace Rydataspace;
using Zkdataspace::TBookItem;

namespace {

constexpr char TextsSection[] = "RYTOZKCONVERTER";
constexpr unsigned DocumentsQuery = 35;
constexpr std::int32_t DocumentKindColumn = 1792;
constexpr std::int32_t ObjectIdColumn = 1881;
constexpr unsigned LastKind = 25;
constexpr std::size_t ParamBufferSize = 255;
constexpr std::uint32_t HomeCurrency = 1;
constexpr std::int32_t DocumentIssueDateColumn = 1795;
// A sale of the period may be invoiced after it: documents issued this many
// months after the period are searched too, and each is taken by the date
// its entry gets.
constexpr int LateInvoiceMonths = 3;

// The fixed qualifications of documents booked without VAT.
constexpr std::uint32_t NoVatDomestic = 1;
constexpr std::uint32_t NoVatIntraCommunity = 4;
constexpr std::uint32_t NoVatExport = 8;
constexpr std::uint32_t NoVatInternal = 64;
constexpr std::uint32_t NoVatRR = 1024;
constexpr std::uint32_t VatFlagQualification = 128;

QString Text(const char* key) { return TextLookup().GetText(TextsSection, key); }

bool IsSalesKind(std::uint32_t kind) {
  return kind == 1 || kind == 2 || kind == 5 || kind == 7 || kind == 9 || kind == 10;
}
constexpr std::uint32_t RRKind = 3;
constexpr std::uint32_t InternalKind = 8;
constexpr std::uint32_t BillKind = 7;
constexpr std::uint32_t MarginKind = 9;

// A text the storage module returned, handed back to it whatever happens.
struct TRyText {
  char* Data = nullptr;
  unsigned Size = 0;
  TRyText() = default;
  TRyText(const TRyText&) = delete;
  TRyText& operator=(const TRyText&) = delete;
  ~TRyText() {
    if (Data != nullptr) {
      RyStorage_FreeMem(Data);
    }
  }
  QByteArray Bytes() const { return Data != nullptr ? QByteArray(Data) : QByteArray(); }
};

// The end of every conversion once the data file is loaded: the ledger's
// factory is the default again and the sibling data are dropped, also when
// an exception leaves the conversion.
struct TLoadedStorage {
  TLoadedStorage() = default;
  TLoadedStorage(const TLoadedStorage&) = delete;
  TLoadedStorage& operator=(const TLoadedStorage&) = delete;
  ~TLoadedStorage() {
    SetDefaultDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    RyStorage_ResetStorage();
  }
};

QByteArray DataFilePath(const QString& directory) {
  QString path = directory;
  if (!path.endsWith(QLatin1Char('/'))) {
    path += QLatin1Char('/');
  }
  return QFile::encodeName(path + QLatin1String(RyDataFileName));
}

QByteArray KindsParameter(std::uint32_t kinds) {
  QByteArray text;
  for (unsigned kind = 1; kind <= LastKind; ++kind) {
    if ((kinds & RyDocumentKindBit(kind)) != 0) {
      if (!text.isEmpty()) {
        text += ';';
      }
      text += QByteArray::number(kind);
    }
  }
  return text;
}

// Runs query 35 for the kinds and the period into the result; false when the
// module refuses it or answers with a text that is no select result.
bool QueryDocuments(const std::array<QByteArray, 3>& params, TSelectResult& result) {
  std::array<std::array<char, ParamBufferSize>, 3> buffers{};
  std::array<char*, 3> options{};
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(params[i].size()), ParamBufferSize - 1);
    std::memcpy(buffers[i].data(), params[i].constData(), length);
    options[i] = buffers[i].data();
  }
  STORLIB_QUERYPARAMS block;
  block.lpszOptions = options.data();
  block.nOptionsCount = static_cast<unsigned>(options.size());
  TRyText text;
  if (!RyStorage_ExecuteQuery(DocumentsQuery, &block, &text.Data, &text.Size)) {
    return false;
  }
  return result.LoadFromXmlText(text.Bytes());
}

enum class TReadOutcome { Read, NoInvoice, Unreadable };

// The document of the kind and id read under the sibling factory, which stays
// the default only while it is read.
TReadOutcome ReadDocument(std::uint32_t kind, std::uint32_t id, std::unique_ptr<TBasicInvoice>& document) {
  TRyFactoryScope siblingFactory;
  const std::uint16_t typeId = TypeIdOfDocumentKind(kind);
  std::unique_ptr<TBasicDataObject> object(CreateDataObject(typeId, false));
  if (dynamic_cast<TBasicInvoice*>(object.get()) == nullptr) {
    return TReadOutcome::NoInvoice;
  }
  TRyText text;
  if (!RyStorage_RetrieveObject(typeId, id, &text.Data, &text.Size, 0) || !object->ReadXmlText(text.Bytes(), false)) {
    return TReadOutcome::Unreadable;
  }
  document.reset(static_cast<TBasicInvoice*>(object.release()));
  return TReadOutcome::Read;
}

// Whether the document keeps no amounts in its second currency: its converted
// amounts are always 0.
bool HasNoConvertedAmounts(const TBasicInvoice& document) {
  return dynamic_cast<const TReceipt*>(&document) != nullptr ||
         dynamic_cast<const TMarginInvoice*>(&document) != nullptr;
}

QString DescriptionOf(const TBasicInvoice& document) {
  QStringList lines;
  document.GetDescriptionLines(lines, false);
  QString text;
  for (const QString& line : lines) {
    text += line + QStringLiteral("\r\n");
  }
  return LineBreaksToSpaces(text);
}

}  // namespace

void TRyToZkConverter::InitImportedBookItem(TBookItem& item) const {
  item.EventDate = DateTo;
  item.UndefinedCustomer = true;
  if (item.VatRecord != nullptr) {
    Zkdataspace::TVatRecord& record = *item.VatRecord;
    record.NoVatSettlement = true;
    record.VatDate = DateTo;
    record.InvoiceDate = DateTo;
    record.ReceptionDate = DateTo;
    record.SaleDate = DateTo;
  }
}

void TRyToZkConverter::Convert() {
  Unreadable = 0;
  SkippedForeignCurrency = 0;
  SkippedForeignCurrencyNumbers.clear();
  if (BookItems == nullptr) {
    return;
  }
  RyStorage_SetStoragePath(DataFilePath(Directory).constData());
  if (!RyStorage_LoadDatabase()) {
    throw Exception(Text("LoadDatabaseFailed"));
  }
  TLoadedStorage loaded;
  TSelectResult result;
  const TDateTime searchTo = LastDayOfMonth(QDateToDateTime(DateTimeToQDate(DateTo).addMonths(LateInvoiceMonths)));
  if (!QueryDocuments({KindsParameter(DocumentKinds), DateToDbStr(DateFrom), DateToDbStr(searchTo)}, result)) {
    throw Exception(Text("QueryFailed"));
  }
  BookItems->Clear();
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    const TSelectRecord* row = result.GetRecord(static_cast<unsigned>(i));
    const TSelectField* kindField = row != nullptr ? row->FindFieldBySymbol(DocumentKindColumn) : nullptr;
    const TSelectField* idField = row != nullptr ? row->FindFieldBySymbol(ObjectIdColumn) : nullptr;
    if (kindField == nullptr || idField == nullptr) {
      ++Unreadable;
      continue;
    }
    std::unique_ptr<TBasicInvoice> document;
    const TReadOutcome outcome = ReadDocument(kindField->AsUnsigned(), idField->AsUnsigned(), document);
    // A document that does not read is counted when it was issued in the
    // period; one issued later is counted by the import of its own month.
    const TSelectField* issueField = row->FindFieldBySymbol(DocumentIssueDateColumn);
    if (outcome == TReadOutcome::Unreadable && (issueField == nullptr || issueField->AsDate() <= DateTo)) {
      ++Unreadable;
    }
    if (outcome == TReadOutcome::Read) {
      ConvertDocument(*document);
    }
  }
}

void TRyToZkConverter::ConvertDocument(const TBasicInvoice& document) {
  const TBasicDocumentData* data = document.GetDocumentData();
  const TBasicInvoiceData* invoiceData = document.GetInvoiceData();
  if (data == nullptr || invoiceData == nullptr) {
    ++Unreadable;
    return;
  }
  const std::uint32_t kind = data->DocumentKind;
  if (kind == RRKind && static_cast<std::uint32_t>(data->Property1798) != 0) {
    return;
  }
  if (kind == InternalKind && InternalAccount == RyNoLedgerColumn && !BookIntoVat) {
    return;  // a VAT record only, and VAT is not booked: nothing to book
  }

  // The entry is dated when the sale (or purchase) took place, but never
  // after the invoice's issue: revenue arises on delivery, at the latest on
  // the day the invoice is issued. The document belongs to the period of
  // that date.
  const auto* sale = dynamic_cast<const TSaleDocument*>(&document);
  const TDateTime issueDate = data->IssueDate;
  TDateTime saleDate = 0;
  TDateTime eventDate = issueDate;
  if (sale != nullptr && sale->GetSaleData() != nullptr && kind != BillKind && !invoiceData->Property1866) {
    saleDate = sale->GetSaleData()->SaleDate;
    if (saleDate > 0 && saleDate < issueDate) {
      eventDate = saleDate;
    }
  }
  if (DateOf(eventDate) < DateFrom || DateOf(eventDate) > DateTo) {
    return;
  }

  const bool home = data->Currency == HomeCurrency;
  if (!home && (data->SecondCurrency != HomeCurrency || !data->UsesSecondCurrency)) {
    return;
  }
  // A foreign-currency document reaches the home currency only by its rate;
  // without a usable one its amounts would be foreign amounts taken as
  // home-currency ones.
  const double rate = data->ExchangeRate;
  const int units = data->ExchangeRateUnits;
  if (!home && (!(rate > 0.0) || units <= 0)) {
    ++SkippedForeignCurrency;
    SkippedForeignCurrencyNumbers << data->Number.AsString();
    return;
  }
  Currency amount = home ? document.GetNetTotal() : document.GetConvertedNetTotal();
  if (!home && HasNoConvertedAmounts(document)) {
    // Gross-only documents keep no second-currency amounts: their gross
    // (which is also their net) is converted here by the document's rate.
    amount = ScaleAmount(document.GetGrossTotal(), 2, rate, units);
  }

  TBookItem* item = BookItems->AddNewItem();
  item->Tag = static_cast<std::int32_t>(kind);
  item->DocumentSeqNo = data->Number.AsString();
  item->EventDate = eventDate;
  item->EventDescription = DescriptionOf(document);
  item->Amount = amount;

  Zkdataspace::TVatRecord& record = *item->VatRecord;
  record.NoVatSettlement = !BookIntoVat || kind == BillKind || kind == MarginKind;
  if (IsSalesKind(kind)) {
    item->Account = GeneralSalesAccount;
    if (invoiceData->Property1864) {
      record.Qualification = VatFlagQualification;
    } else {
      switch (static_cast<std::uint32_t>(invoiceData->VatCategory)) {
        case 0:
          record.Qualification = BookIntoVat ? DomesticVatQualification : NoVatDomestic;
          break;
        case 1:
          record.Qualification = BookIntoVat ? ICVatQualification : NoVatIntraCommunity;
          break;
        case 2:
          record.Qualification = BookIntoVat ? ExportVatQualification : NoVatExport;
          break;
        default:
          break;
      }
    }
  } else if (kind == InternalKind) {
    // Without a column of its own an internal invoice is a VAT record only:
    // its cost is booked from the supplier's invoice.
    item->Account = InternalAccount;
    record.Qualification = BookIntoVat ? InternalVatQualification : NoVatInternal;
  } else if (kind == RRKind) {
    item->Account = RRAccount;
    record.Qualification = BookIntoVat ? RRVatQualification : NoVatRR;
  }

  const bool settledOnSecondDate = kind == 1 || kind == 2 || kind == 5 || kind == InternalKind || kind == 10;
  record.VatDate = settledOnSecondDate ? static_cast<TDateTime>(invoiceData->Property1858) : issueDate;
  record.InvoiceDate = issueDate;
  record.SaleDate = saleDate;
  record.ReceptionDate = issueDate;

  const bool withVatLines = kind == 1 || kind == 2 || kind == RRKind || kind == 5 || kind == InternalKind || kind == 10;
  if (BookIntoVat && withVatLines) {
    for (int i = 0, count = document.GetVatRateCount(); i < count; ++i) {
      const double vatRate = document.GetVatRate(i);
      const Currency net = home ? document.GetNetForRate(vatRate) : document.GetConvertedNetForRate(vatRate);
      const Currency vat = home ? document.GetVatForRate(vatRate) : document.GetConvertedVatForRate(vatRate);
      const Currency gross = home ? document.GetGrossForRate(vatRate) : document.GetConvertedGrossForRate(vatRate);
      if (net == Currency() && vat == Currency() && gross == Currency()) {
        continue;  // a rate the document (a correction's unchanged rows) leaves as it was
      }
      Zkdataspace::TVatItem* line = record.Items->AddNewItem();
      line->Rate.SetValue(vatRate);
      line->Net = net;
      line->Vat = vat;
      line->Gross = gross;
    }
  }

  const TCustomer* party = document.GetSecondParty();
  if (party != nullptr && !data->NoSecondParty) {
    item->Customer->Name = party->Name.AsString();
    item->Customer->Address = party->Address.AsString();
    item->Customer->VatId = party->VatId.AsString();
  } else {
    item->UndefinedCustomer = true;
  }
  item->Investment = !(BookIntoPkpir && PkpirBookingMethod == RyPkpirEachDocument) ||
                     (kind == InternalKind && InternalAccount == RyNoLedgerColumn);
}

QString TRyToZkConverter::ProblemsText() const {
  QStringList sentences;
  if (Unreadable > 0) {
    sentences << LngTextWithArgs(TextsSection, "UnreadableDocuments", {QString::number(Unreadable)});
  }
  if (SkippedForeignCurrency > 0) {
    sentences << LngTextWithArgs(TextsSection, "ForeignCurrencySkipped",
                                 {QString::number(SkippedForeignCurrency),
                                  SkippedForeignCurrencyNumbers.join(QStringLiteral(", "))});
  }
  return sentences.join(QLatin1Char(' '));
}

void TRyToZkConverter::SummarizeBookItems() {
  if (SummaryBookItems == nullptr || BookItems == nullptr) {
    return;
  }
  Currency sales, rr, internal;
  for (int i = 0, count = BookItems->GetCount(); i < count; ++i) {
    const TBookItem* item = BookItems->GetItem(i);
    if (item == nullptr || !item->IsNotDeleted()) {
      continue;
    }
    const auto kind = static_cast<std::uint32_t>(item->Tag);
    if (IsSalesKind(kind)) {
      sales += item->Amount;
    } else if (kind == InternalKind) {
      internal += item->Amount;
    } else if (kind == RRKind) {
      rr += item->Amount;
    }
  }
  int year = 0, month = 0, day = 0;
  DecodeDate(DateTo, year, month, day);
  const QString period = QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
  const struct {
    Currency Sum;
    std::uint32_t Account;
  } groups[] = {{sales, GeneralSalesAccount}, {rr, RRAccount}, {internal, InternalAccount}};
  for (const auto& group : groups) {
    if (group.Sum == Currency() || group.Account == RyNoLedgerColumn) {
      continue;
    }
    TBookItem* item = SummaryBookItems->AddNewItem();
    InitImportedBookItem(*item);
    const QString title = Text(Zkdataspace::IsRevenueAccount(group.Account) ? "SalesTitle" : "PurchasesTitle");
    item->DocumentSeqNo = title + QLatin1Char(' ') + period;
    item->EventDescription = item->DocumentSeqNo.AsString();
    item->Amount = group.Sum;
    item->Account = group.Account;
  }
}
