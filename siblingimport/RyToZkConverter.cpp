#include "siblingimport/RyToZkConverter.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/SelectResult.h"
#include "declarations/Vat7Layout.h"
#include "declarations/Zkjpk.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "foundation/TextLookup.h"
#include "foundation/VatArithmetic.h"
#include "foundation/VatRateTexts.h"
#include "ledger/BookItem.h"
#include "ledger/Classifiers.h"
#include "ledger/CodeAliases.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatLineField.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/Exception.h"
#include "platform/RyStorage.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyDocumentKinds.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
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
// VatCategory of the invoice data.
constexpr std::uint32_t DomesticCategory = 0;
constexpr std::uint32_t IntraCommunityCategory = 1;
constexpr std::uint32_t ExportCategory = 2;

QString Text(const char* key) { return TextLookup().GetText(TextsSection, key); }

bool IsSalesKind(std::uint32_t kind) {
  return kind == 1 || kind == 2 || kind == 5 || kind == 7 || kind == 9 || kind == 10;
}
constexpr std::uint32_t CashMethodKind = 2;
constexpr std::uint32_t RRKind = 3;
constexpr std::uint32_t InternalKind = 8;
constexpr std::uint32_t BillKind = 7;
constexpr std::uint32_t MarginKind = 9;
constexpr std::uint32_t DailyReportKind = 10;

// Invoices settled for VAT on their own VAT date (invoice data 1858); the
// others on their issue date.
bool SettledOnSecondDate(std::uint32_t kind) {
  return kind == 1 || kind == CashMethodKind || kind == 5 || kind == InternalKind || kind == DailyReportKind;
}
// The kinds whose VAT lines go into the VAT record.
bool HasVatLines(std::uint32_t kind) { return SettledOnSecondDate(kind) || kind == RRKind; }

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


// The document's number as the report names it.
QString NumberOf(const TBasicDocumentData& data) {
  const QString number = data.Number.AsString().trimmed();
  return number.isEmpty() ? Text("NoNumber") : number;
}

// The document kind as the report names it: the sibling program's own name
// of the kind, or its number for a kind that has none.
QString KindName(std::uint32_t kind) {
  const QStringList names = Text("KindNames").split(QLatin1Char(';'));
  const QString name = kind >= 1 ? names.value(static_cast<qsizetype>(kind) - 1).trimmed() : QString();
  return name.isEmpty() ? LngTextWithArgs(TextsSection, "OtherKind", {QString::number(kind)}) : name;
}

// A document that cannot be read, named by its kind and issue date.
QString UnreadName(std::uint32_t kind, TDateTime issued) {
  const QString name = KindName(kind);
  return issued > 0 ? LngTextWithArgs(TextsSection, "UnreadDocument", {name, DateToScreenStr(issued)})
                    : LngTextWithArgs(TextsSection, "UnreadUndated", {name});
}

QString RateText(double rate) { return QString::fromUtf8(VatRateToStr(rate, true, true)); }

// The first day of the month that many months after the date's.
TDateTime FirstDayOfMonthAfter(TDateTime date, int months) {
  return QDateToDateTime(DateTimeToQDate(FirstDayOfMonth(date)).addMonths(months));
}

bool SameMonth(TDateTime a, TDateTime b) { return FirstDayOfMonth(a) == FirstDayOfMonth(b); }

// Whether the VAT date is one the tax point of the sale allows: its month,
// as a rule; any day for the cash method, whose tax point is the payment;
// for an intra-community supply or acquisition up to the 15th day of the
// month after the sale.
bool VatDateFitsSale(std::uint32_t kind, std::uint32_t category, TDateTime saleDate, TDateTime vatDate) {
  if (kind == CashMethodKind) {
    return true;
  }
  if (category == IntraCommunityCategory) {
    constexpr int LastDayOfIntraCommunityTaxPoint = 15;
    const TDateTime last = FirstDayOfMonthAfter(saleDate, 1) + (LastDayOfIntraCommunityTaxPoint - 1);
    return DateOf(vatDate) >= FirstDayOfMonth(saleDate) && DateOf(vatDate) <= last;
  }
  return SameMonth(saleDate, vatDate);
}

// The summary entry an entry of the kind goes into (SummarizeBookItems).
enum class TSummaryGroup { None, Sales, RR, Internal };
TSummaryGroup SummaryGroupOf(std::uint32_t kind) {
  if (IsSalesKind(kind)) {
    return TSummaryGroup::Sales;
  }
  if (kind == RRKind) {
    return TSummaryGroup::RR;
  }
  return kind == InternalKind ? TSummaryGroup::Internal : TSummaryGroup::None;
}

// The VAT files the program makes for the month of the date, as the report
// names them; empty when it makes none for that month.
QString VatFilesOf(TDateTime date) {
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  const bool jpk = Zkdataspace::JpkVatLawPeriod().Holds(year, month);
  const bool vat7 = Zkdataspace::Vat7FormsLawPeriod().Holds(year, month);
  if (jpk && vat7) {
    return Text("VatFilesBoth");
  }
  return jpk ? Text("VatFilesJpk") : vat7 ? Text("VatFilesVat7") : QString();
}

// The parts the sibling program's own check (Validate) finds missing, as
// the report names them; empty for a whole document.
QStringList MissingParts(unsigned bits) {
  const struct {
    unsigned Bits;
    const char* Key;
  } parts[] = {{0x01, "MissingNumber"},       {0x02 | 0x08, "MissingFirstParty"}, {0x04 | 0x10, "MissingSecondParty"},
               {0x40, "MissingCorrectedNumber"}, {0x80, "MissingRowData"},       {0x100 | 0x200, "MissingNoteText"}};
  QStringList texts;
  unsigned named = 0;
  for (const auto& part : parts) {
    if ((bits & part.Bits) != 0) {
      texts << Text(part.Key);
      named |= part.Bits;
    }
  }
  if ((bits & ~named) != 0) {
    texts << LngTextWithArgs(TextsSection, "MissingOther", {QString::number(bits & ~named, 16)});
  }
  return texts;
}

// The document's VAT rates that carry an amount, in the document's order, with
// their amounts in the home currency (its own or the converted ones).
struct TRateAmounts {
  double Rate;
  Currency Net, Vat, Gross;
};
std::vector<TRateAmounts> RatesWithAmounts(const TBasicInvoice& document, bool home) {
  std::vector<TRateAmounts> rates;
  for (int i = 0, count = document.GetVatRateCount(); i < count; ++i) {
    const double rate = document.GetVatRate(i);
    TRateAmounts amounts{rate, home ? document.GetNetForRate(rate) : document.GetConvertedNetForRate(rate),
                         home ? document.GetVatForRate(rate) : document.GetConvertedVatForRate(rate),
                         home ? document.GetGrossForRate(rate) : document.GetConvertedGrossForRate(rate)};
    if (amounts.Net == Currency() && amounts.Vat == Currency() && amounts.Gross == Currency()) {
      continue;  // a rate the document (a correction's unchanged rows) leaves as it was
    }
    rates.push_back(amounts);
  }
  return rates;
}

// The rates of the lines that pick chooses, each named once, and the sum of
// the amount that of gives of those lines.
template <typename TPick, typename TOf>
std::pair<QString, Currency> PickedRates(const std::vector<TRateAmounts>& rates, const TPick& pick, const TOf& of) {
  QStringList texts;
  Currency sum;
  for (const TRateAmounts& amounts : rates) {
    if (pick(amounts.Rate)) {
      if (!texts.contains(RateText(amounts.Rate))) {
        texts << RateText(amounts.Rate);
      }
      sum += of(amounts);
    }
  }
  return {texts.join(QStringLiteral(", ")), sum};
}

// The VAT rates of a bill's rows, each named once, and the gross of those
// rows in the home currency; nothing for a bill whose rows carry no rate.
std::pair<QString, Currency> BillRowRates(const TReceipt& bill, bool home) {
  QStringList texts;
  Currency gross;
  if (const TReceiptRecordsList* rows = bill.GetRecords()) {
    for (int i = 0, count = rows->GetActiveCount(); i < count; ++i) {
      const TReceiptRecord* row = rows->GetActiveRecordAt(i);
      const double rate =
          row != nullptr && row->GetProduct() != nullptr ? static_cast<double>(row->GetProduct()->VatRate) : 0.0;
      if (rate > 0.0) {
        if (!texts.contains(RateText(rate))) {
          texts << RateText(rate);
        }
        gross += row->GetGrossValue();
      }
    }
  }
  const TBasicDocumentData& data = *bill.GetDocumentData();
  return {texts.join(QStringLiteral(", ")),
          home ? gross : ScaleAmount(gross, 2, data.ExchangeRate, data.ExchangeRateUnits)};
}

// Adds to checked what a converted document asks to check, from its own
// figures: its VAT lines' rates and amounts (in the home currency), its bill
// rows' rates, its date of sale and VAT date, its marks, and what the
// sibling program's own check finds missing.
void AddChecks(TRyCheckedDocument& checked, const TBasicInvoice& document, bool home,
               const std::vector<TRateAmounts>& rates, TDateTime saleDate, TDateTime vatDate) {
  const TBasicDocumentData& data = *document.GetDocumentData();
  const TBasicInvoiceData& invoiceData = *document.GetInvoiceData();
  const std::uint32_t kind = data.DocumentKind;
  const auto category = static_cast<std::uint32_t>(invoiceData.VatCategory);
  const bool taxedAtBuyer = invoiceData.Property1864;
  const auto check = [&checked](TRyCheck what, const QString& text) {
    checked.Checks.push_back(what);
    checked.Texts << text;
  };
  const auto net = [](const TRateAmounts& amounts) { return amounts.Net; };
  const auto tax = [](const TRateAmounts& amounts) { return amounts.Vat; };

  if (SettledOnSecondDate(kind) && saleDate > 0 && vatDate > 0 && !VatDateFitsSale(kind, category, saleDate, vatDate)) {
    check(TRyCheck::VatDateMonth,
          LngTextWithArgs(TextsSection, "CheckVatDateMonth", {DateToScreenStr(vatDate), DateToScreenStr(saleDate)}));
  }
  if (IsSalesKind(kind)) {
    // Rows taxed at a domestic rate where the document says the tax is the
    // buyer's, or the sale is no domestic one; rows not taxed in the
    // country where it says the sale is domestic.
    const auto [taxed, vat] = PickedRates(rates, [](double rate) { return rate > 0.0; }, tax);
    if (!taxed.isEmpty() && taxedAtBuyer) {
      check(TRyCheck::ReverseChargeRates,
            LngTextWithArgs(TextsSection, "CheckReverseChargeRates", {taxed, MoneyText(vat)}));
    } else if (!taxed.isEmpty() && (category == IntraCommunityCategory || category == ExportCategory)) {
      check(TRyCheck::DomesticRatesAbroad,
            LngTextWithArgs(TextsSection,
                            category == IntraCommunityCategory ? "CheckDomesticRatesIntraCommunity"
                                                               : "CheckDomesticRatesExport",
                            {taxed, MoneyText(vat)}));
    }
    const auto [notApplicable, sum] = PickedRates(rates, [](double rate) { return rate == -2.0; }, net);
    if (!notApplicable.isEmpty() && !taxedAtBuyer && category == DomesticCategory) {
      check(TRyCheck::NotApplicableDomestic,
            LngTextWithArgs(TextsSection, "CheckNotApplicableDomestic", {MoneyText(sum)}));
    }
  }
  const double rate = data.ExchangeRate;
  const int units = data.ExchangeRateUnits;
  if (data.Currency != HomeCurrency && units > 0 && std::fabs(rate / units - 1.0) < 1e-9) {
    check(TRyCheck::RateOfOne, Text("CheckRateOfOne"));
  }
  if (const double lawRate = RRRefundRateOn(data.IssueDate); kind == RRKind && lawRate > 0.0) {
    const QString other =
        PickedRates(rates, [lawRate](double rate) { return std::fabs(rate - lawRate) > 1e-9; }, net).first;
    if (!other.isEmpty()) {
      check(TRyCheck::RRRefundRate, LngTextWithArgs(TextsSection, "CheckRRRefundRate", {other, RateText(lawRate)}));
    }
  }
  if (kind == MarginKind) {
    check(TRyCheck::MarginTax, Text("CheckMarginTax"));
  }
  if (const auto* bill = dynamic_cast<const TReceipt*>(&document); bill != nullptr && kind == BillKind) {
    const auto [taxed, gross] = BillRowRates(*bill, home);
    if (!taxed.isEmpty()) {
      check(TRyCheck::BillVatRates, LngTextWithArgs(TextsSection, "CheckBillVatRates", {taxed, MoneyText(gross)}));
    }
  }
  if (const QStringList missing = MissingParts(document.Validate()); !missing.isEmpty()) {
    check(TRyCheck::Incomplete, LngTextWithArgs(TextsSection, "CheckIncomplete", {missing.join(QStringLiteral(", "))}));
  }
}

}  // namespace

QString RyDocumentName(std::uint32_t kind, const QString& number) {
  return kind == 0 ? number : LngTextWithArgs(TextsSection, "DocumentName", {KindName(kind), number});
}

double RRRefundRateOn(TDateTime date) {
  // Art. 115(2) of the VAT act: 7 % since 2014. Earlier years are not
  // checked.
  return date >= EncodeDate(2014, 1, 1) ? 7.0 : 0.0;
}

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
  Report = TRyImportReport();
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
    if (row == nullptr) {
      continue;
    }
    // A document issued in the period is one of its documents whatever
    // becomes of it; one issued later only when it belongs to the period,
    // which only the document itself tells.
    const TSelectField* issueField = row->FindFieldBySymbol(DocumentIssueDateColumn);
    const TDateTime issued = issueField != nullptr ? issueField->AsDate() : 0;
    const bool issuedInPeriod = issueField == nullptr || issued <= DateTo;
    const TSelectField* kindField = row->FindFieldBySymbol(DocumentKindColumn);
    const TSelectField* idField = row->FindFieldBySymbol(ObjectIdColumn);
    const std::uint32_t kind = kindField != nullptr ? kindField->AsUnsigned() : 0;
    if (kindField == nullptr || idField == nullptr) {
      if (issuedInPeriod) {
        const QString name = UnreadName(kind, issued);
        LeaveOut(name, name, TRyLeftOut::Unreadable, Text("LeftOutUnreadable"));
      }
      continue;
    }
    std::unique_ptr<TBasicInvoice> document;
    const TReadOutcome outcome = ReadDocument(kind, idField->AsUnsigned(), document);
    if (outcome == TReadOutcome::Read) {
      ConvertDocument(*document, issuedInPeriod);
    } else if (issuedInPeriod) {
      const QString name = UnreadName(kind, issued);
      if (outcome == TReadOutcome::NoInvoice) {
        LeaveOut(name, name, TRyLeftOut::NotAnInvoice, Text("LeftOutNotAnInvoice"));
      } else {
        LeaveOut(name, name, TRyLeftOut::Unreadable, Text("LeftOutUnreadable"));
      }
    }
  }
}

void TRyToZkConverter::LeaveOut(const QString& document, const QString& name, TRyLeftOut reason,
                                const QString& text) {
  ++Report.Read;
  Report.LeftOut.push_back({document, reason, text, name});
}

void TRyToZkConverter::ConvertDocument(const TBasicInvoice& document, bool issuedInPeriod) {
  const TBasicDocumentData* data = document.GetDocumentData();
  const TBasicInvoiceData* invoiceData = document.GetInvoiceData();
  if (data == nullptr || invoiceData == nullptr) {
    if (issuedInPeriod) {
      const QString name = UnreadName(data != nullptr ? static_cast<std::uint32_t>(data->DocumentKind) : 0,
                                      data != nullptr ? static_cast<TDateTime>(data->IssueDate) : 0);
      LeaveOut(name, name, TRyLeftOut::Unreadable, Text("LeftOutUnreadable"));
    }
    return;
  }
  const std::uint32_t kind = data->DocumentKind;
  const QString number = NumberOf(*data);
  const QString name = RyDocumentName(kind, number);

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
    // Issued in the period but sold before it: the import of the month of
    // its sale takes it.
    if (issuedInPeriod) {
      // The import of that month searches the documents issued up to
      // LateInvoiceMonths after it; one issued later no import finds.
      const QString sold = DateToScreenStr(eventDate);
      const QString month = DateToDisplayStr(eventDate, true);
      LeaveOut(number, name, TRyLeftOut::OutsidePeriod,
               DateOf(issueDate) < FirstDayOfMonthAfter(eventDate, LateInvoiceMonths + 1)
                   ? LngTextWithArgs(TextsSection, "LeftOutOutsidePeriod", {sold, month, month})
                   : LngTextWithArgs(TextsSection, "LeftOutIssuedTooLate",
                                     {sold, month, QString::number(LateInvoiceMonths), month}));
    }
    return;
  }

  if (kind == RRKind && static_cast<std::uint32_t>(data->Property1798) != 0) {
    LeaveOut(number, name, TRyLeftOut::RRNotByBuyer, Text("LeftOutRRNotByBuyer"));
    return;
  }
  if (kind == InternalKind && InternalAccount == RyNoLedgerColumn && !BookIntoVat) {
    // A VAT record only, and VAT is not booked: nothing to book.
    LeaveOut(number, name, TRyLeftOut::InternalNotBooked, Text("LeftOutInternalNotBooked"));
    return;
  }
  const bool home = data->Currency == HomeCurrency;
  if (!home && !data->UsesSecondCurrency) {
    LeaveOut(number, name, TRyLeftOut::NotInHomeCurrency, Text("LeftOutNotInHomeCurrency"));
    return;
  }
  if (!home && data->SecondCurrency != HomeCurrency) {
    LeaveOut(number, name, TRyLeftOut::InOtherCurrency, Text("LeftOutInOtherCurrency"));
    return;
  }
  // A foreign-currency document reaches the home currency only by its rate;
  // without a usable one its amounts would be foreign amounts taken as
  // home-currency ones.
  const double rate = data->ExchangeRate;
  const int units = data->ExchangeRateUnits;
  if (!home && (!(rate > 0.0) || units <= 0)) {
    LeaveOut(number, name, TRyLeftOut::NoExchangeRate, Text("LeftOutNoExchangeRate"));
    return;
  }
  Currency amount = home ? document.GetNetTotal() : document.GetConvertedNetTotal();
  if (!home && HasNoConvertedAmounts(document)) {
    // Gross-only documents keep no second-currency amounts: their gross
    // (which is also their net) is converted here by the document's rate.
    amount = ScaleAmount(document.GetGrossTotal(), 2, rate, units);
  }

  TBookItem* item = BookItems->AddNewItem();
  ++Report.Read;
  ++Report.Converted;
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
        case DomesticCategory:
          record.Qualification = BookIntoVat ? DomesticVatQualification : NoVatDomestic;
          break;
        case IntraCommunityCategory:
          record.Qualification = BookIntoVat ? ICVatQualification : NoVatIntraCommunity;
          break;
        case ExportCategory:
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

  record.VatDate = SettledOnSecondDate(kind) ? static_cast<TDateTime>(invoiceData->Property1858) : issueDate;
  record.InvoiceDate = issueDate;
  record.SaleDate = saleDate;
  record.ReceptionDate = issueDate;

  const std::vector<TRateAmounts> rates = HasVatLines(kind) ? RatesWithAmounts(document, home) : std::vector<TRateAmounts>();
  if (BookIntoVat) {
    for (const TRateAmounts& amounts : rates) {
      Zkdataspace::TVatItem* line = record.Items->AddNewItem();
      line->Rate.SetValue(amounts.Rate);
      line->Net = amounts.Net;
      line->Vat = amounts.Vat;
      line->Gross = amounts.Gross;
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
  TRyCheckedDocument checked{number, {}, {}, name, {}};
  AddChecks(checked, document, home, rates, saleDate, record.VatDate);
  if (!checked.Checks.empty()) {
    checked.Carried = CarriedText(*item);
    Report.ToCheck.push_back(std::move(checked));
  }
}

QString TRyToZkConverter::CarriedText(const TBookItem& item) const {
  QStringList parts;
  std::uint32_t summaryAccount = RyNoLedgerColumn;
  switch (SummaryGroupOf(static_cast<std::uint32_t>(item.Tag))) {
    case TSummaryGroup::Sales:
      summaryAccount = GeneralSalesAccount;
      break;
    case TSummaryGroup::RR:
      summaryAccount = RRAccount;
      break;
    case TSummaryGroup::Internal:
      summaryAccount = InternalAccount;
      break;
    case TSummaryGroup::None:
      break;
  }
  const QString amount = MoneyText(item.Amount);
  if (!item.Investment) {
    parts << LngTextWithArgs(TextsSection, "CarriedLedger", {amount});
  } else if (BookIntoPkpir && PkpirBookingMethod == RyPkpirSummary && summaryAccount != RyNoLedgerColumn) {
    parts << LngTextWithArgs(TextsSection, "CarriedSummary", {amount});
  } else {
    parts << Text("CarriedNoLedger");
  }
  const Zkdataspace::TVatRecord& record = *item.VatRecord;
  if (record.NoVatSettlement) {
    parts << Text("CarriedNoVat");
    return parts.join(QStringLiteral("; "));
  }
  Currency net, vat, filesNet, filesVat;
  const std::uint32_t qualification = record.Qualification;
  const Zkdataspace::TVatFieldSet set = Zkdataspace::VatFieldSetOf(record.VatDate);
  for (int i = 0, count = record.Items->GetCount(); i < count; ++i) {
    const Zkdataspace::TVatItem& line = *record.Items->GetItem(i);
    net += line.Net;
    vat += line.Vat;
    const Zkdataspace::TDeclaredAmounts taken = Zkdataspace::DeclaredAmounts(
        Zkdataspace::VatLineField(qualification, record.SpecialQualifications, line.Rate, set));
    if (taken.Net) {
      filesNet += line.Net;
    }
    if (taken.Tax) {
      filesVat += line.Vat;
    }
  }
  const QString month = DateToDisplayStr(record.VatDate, true);
  if (const QString kind = Zkdataspace::VatQualificationAlias(qualification); !kind.isEmpty()) {
    parts << LngTextWithArgs(TextsSection, "CarriedRegister", {month, kind, MoneyText(net), MoneyText(vat)});
  } else {
    parts << LngTextWithArgs(TextsSection, "CarriedRegisterOtherKind",
                             {month, QString::number(qualification), MoneyText(net), MoneyText(vat)});
  }
  if (const QString files = VatFilesOf(record.VatDate); !files.isEmpty()) {
    parts << LngTextWithArgs(TextsSection, "CarriedVatFiles", {files, MoneyText(filesNet), MoneyText(filesVat)});
  }
  return parts.join(QStringLiteral("; "));
}

QString TRyToZkConverter::ProblemsText() const {
  if (Report.LeftOut.empty() && Report.ToCheck.empty()) {
    return {};
  }
  QStringList lines;
  lines << LngTextWithArgs(TextsSection, "ReportCounts",
                           {DateToDisplayStr(DateTo, true), QString::number(Report.Read),
                            QString::number(Report.Converted), QString::number(Report.ToCheck.size()),
                            QString::number(Report.LeftOut.size())});
  if (!Report.LeftOut.empty()) {
    lines << QString() << Text("LeftOutHeading");
    for (const TRyLeftOutDocument& document : Report.LeftOut) {
      lines << LngTextWithArgs(TextsSection, "ReportLine", {document.Name, document.Text});
    }
  }
  if (!Report.ToCheck.empty()) {
    lines << QString() << Text("ToCheckHeading");
    for (const TRyCheckedDocument& document : Report.ToCheck) {
      lines << LngTextWithArgs(TextsSection, "ReportCheckLine",
                               {document.Name, document.Texts.join(QStringLiteral("; ")), document.Carried});
    }
  }
  return lines.join(QLatin1Char('\n'));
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
    switch (SummaryGroupOf(static_cast<std::uint32_t>(item->Tag))) {
      case TSummaryGroup::Sales:
        sales += item->Amount;
        break;
      case TSummaryGroup::RR:
        rr += item->Amount;
        break;
      case TSummaryGroup::Internal:
        internal += item->Amount;
        break;
      case TSummaryGroup::None:
        break;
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
