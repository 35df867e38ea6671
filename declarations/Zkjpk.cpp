#include "declarations/Zkjpk.h"

#include "declarations/JpkPkpirParams.h"
#include "declarations/JpkPkpirRows.h"
#include "declarations/JpkVatParams.h"
#include "declarations/VatRecordSelection.h"
#include "declarations/internal/JpkValues.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/SelectRequest.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/Clock.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "foundation/MultiVar.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Classifiers.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/ItemLists.h"
#include "ledger/JpkVatLinesQuery.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "xsd/JpkPkpir2.h"
#include "xsd/JpkVat3.h"

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {

using namespace JpkValues;

// JPK_VAT(3) takes the lines as the VAT-7 of its months does.
constexpr TVatFieldSet JpkVatFieldSet = TVatFieldSet::Vat7V17;

// ---- JPK_VAT -------------------------------------------------------------------

// One accumulated sales row: K holds K_10 to K_39 in the order of their numbers.
struct TJpkRegisterSales {
  std::uint32_t Lp = 0;
  QString NrKontrahenta;
  QString NazwaKontrahenta;
  QString AdresKontrahenta;
  QString DowodSprzedazy;
  TDateTime DataWystawienia = 0.0;
  TDateTime DataSprzedazy = 0.0;
  std::array<Currency, 30> K{};
};

// One accumulated purchase row: K holds K_43 to K_50.
struct TJpkRegisterPurchase {
  std::uint32_t Lp = 0;
  QString NrDostawcy;
  QString NazwaDostawcy;
  QString AdresDostawcy;
  QString DowodZakupu;
  TDateTime DataZakupu = 0.0;
  TDateTime DataWplywu = 0.0;
  std::array<Currency, 8> K{};
};

// One VAT line of a record.
struct TVatLine {
  double Rate = 0.0;
  Currency Net;
  Currency Tax;
};

// One VAT record as the registers take it, whether read from a loaded book
// or from the store's lines query: its entry's texts as stored (empty
// without a customer), its codes and dates, and its lines.
struct TVatEntry {
  QString CustomerVatId;
  QString CustomerName;
  QString CustomerAddress;
  QString Document;
  std::uint32_t Qualification = 0;
  std::uint32_t Marks = 0;  // the special qualifications
  bool Deducts = true;      // DeductsInputTax
  TDateTime InvoiceDate = 0.0;
  TDateTime SaleDate = 0.0;
  TDateTime ReceptionDate = 0.0;
  std::vector<TVatLine> Lines;
};

// The four texts a row takes from its entry, alike for sales and purchases.
struct TPartyTexts {
  QString Number;
  QString Name;
  QString Address;
  QString Document;
};

TPartyTexts PartyTextsOf(const TVatEntry& entry) {
  TPartyTexts texts;
  texts.Number = TaxIdForFile(entry.CustomerVatId);
  texts.Name = entry.CustomerName;
  texts.Address = TrimBlanks(FileText(entry.CustomerAddress));
  texts.Document = entry.Document;
  return texts;
}

// The rows and running totals of one generation.
class TVatRegisters {
public:
  // A record gives at most one row of each register: the room is made at
  // once, so that a register of many rows is never moved as it grows.
  void Reserve(std::size_t records) {
    Sales.reserve(records);
    Purchases.reserve(records);
  }
  void AddEntry(const TVatEntry& entry);

  std::vector<TJpkRegisterSales> Sales;
  std::vector<TJpkRegisterPurchase> Purchases;
  Currency OutputTax;  // PodatekNalezny
  Currency InputTax;   // PodatekNaliczony
  // The lines that fall in no box, in the order of the walk.
  std::vector<TUnplacedVatLine> Unplaced;
};

// Sales box K_n of a row, n from 10 to 39; purchase box K_n, n from 43 to 50.
Currency& SalesBox(TJpkRegisterSales& row, int n) { return row.K[static_cast<std::size_t>(n - 10)]; }
Currency& PurchaseBox(TJpkRegisterPurchase& row, int n) { return row.K[static_cast<std::size_t>(n - 43)]; }

// The boxes K_n a line's field goes to (0: none): on the sales row its net,
// the box its net is also counted among ("w tym") and its tax, which raises
// the output tax or lowers it; on the purchase row its net and its tax, a
// deduction left out when the purchase serves exempt sales only. Which of
// the line's amounts go there is the field's (DeclaredAmounts).
struct TJpkBoxes {
  int SalesNet = 0;
  int SalesAlsoNet = 0;
  int SalesTax = 0;
  bool LowersOutputTax = false;
  int PurchaseNet = 0;
  int PurchaseTax = 0;
  bool Deduction = false;
};

TJpkBoxes JpkBoxesOf(TVatLineField field) {
  using enum TVatLineField;
  // An acquisition: its tax due in the sales boxes, its input tax among the
  // other acquisitions.
  const auto acquisition = [](int netBox, int taxBox) {
    return TJpkBoxes{.SalesNet = netBox, .SalesTax = taxBox, .PurchaseNet = 45, .PurchaseTax = 46, .Deduction = true};
  };
  switch (field) {
    case ExemptSale: return {.SalesNet = 10};
    case ZeroRateSale: return {.SalesNet = 13};
    case ZeroRateArt129Sale: return {.SalesNet = 13, .SalesAlsoNet = 14};
    case LowRateSale: return {.SalesNet = 15, .SalesTax = 16};
    case MiddleRateSale: return {.SalesNet = 17, .SalesTax = 18};
    case BasicRateSale: return {.SalesNet = 19, .SalesTax = 20};
    case AbroadSale: return {.SalesNet = 11};
    case AbroadArt100Sale: return {.SalesNet = 11, .SalesAlsoNet = 12};
    case IntraCommunitySupply: return {.SalesNet = 21};
    case Export: return {.SalesNet = 22};
    case SaleTaxedAtBuyer: return {.SalesNet = 31};
    case IntraCommunityAcquisition: return acquisition(23, 24);
    case ImportOfGoods: return acquisition(25, 26);
    case ImportOfServices: return acquisition(27, 28);
    case ImportOfServicesArt28b: return acquisition(29, 30);
    case AcquisitionTaxedAtBuyerArt17Point5: return acquisition(32, 33);
    case AcquisitionTaxedAtBuyer: return acquisition(34, 35);
    case FixedAssetsAcquisition: return {.PurchaseNet = 43, .PurchaseTax = 44, .Deduction = true};
    case OtherAcquisitions: return {.PurchaseNet = 45, .PurchaseTax = 46, .Deduction = true};
    // Transport and motor fuels lower the output tax.
    case StockTakingArt14Tax: return {.SalesTax = 36};
    case CashRegisterReturnTax: return {.SalesTax = 37};
    case MeansOfTransportTax: return {.SalesTax = 38, .LowersOutputTax = true};
    case MotorFuelsTax: return {.SalesTax = 39, .LowersOutputTax = true};
    case FixedAssetsCorrection: return {.PurchaseTax = 47};
    case OtherAcquisitionsCorrection: return {.PurchaseTax = 48};
    case Art89bSec1Correction: return {.PurchaseTax = 49};
    case Art89bSec4Correction: return {.PurchaseTax = 50};
    case NoneNotSubjectDomesticSale:
    case NoneUndefinedRate:
    case NoneRate:
    case NoneOtherUnmarked:
    case NoneQualification: return {};
  }
  return {};
}

void TVatRegisters::AddEntry(const TVatEntry& entry) {
  TJpkRegisterSales sale;
  TJpkRegisterPurchase purchase;
  bool salesUsed = false;
  bool purchaseUsed = false;
  // A purchase serving exempt sales only deducts nothing; its output side
  // stays.
  const bool deducts = entry.Deducts;

  // A record without lines fills no box, so it adds no row.
  for (const TVatLine& line : entry.Lines) {
    const TVatLineField field = VatLineField(entry.Qualification, entry.Marks, line.Rate, JpkVatFieldSet);
    // Which amounts the field declares is the field's; where they go, the
    // file's.
    const TDeclaredAmounts declared = DeclaredAmounts(field);
    const TJpkBoxes boxes = JpkBoxesOf(field);
    const Currency net = declared.Net ? line.Net : Currency();
    const Currency tax = declared.Tax ? line.Tax : Currency();
    if (boxes.SalesNet != 0 || boxes.SalesTax != 0) {
      if (boxes.SalesNet != 0) {
        SalesBox(sale, boxes.SalesNet) += net;
      }
      if (boxes.SalesAlsoNet != 0) {
        SalesBox(sale, boxes.SalesAlsoNet) += net;
      }
      if (boxes.SalesTax != 0) {
        SalesBox(sale, boxes.SalesTax) += tax;
        OutputTax += boxes.LowersOutputTax ? -tax : tax;
      }
      salesUsed = true;
    }
    if ((boxes.PurchaseNet != 0 || boxes.PurchaseTax != 0) && (deducts || !boxes.Deduction)) {
      if (boxes.PurchaseNet != 0) {
        PurchaseBox(purchase, boxes.PurchaseNet) += net;
      }
      if (boxes.PurchaseTax != 0) {
        PurchaseBox(purchase, boxes.PurchaseTax) += tax;
        InputTax += tax;
      }
      purchaseUsed = true;
    }
    // A domestic sale in no box keeps its row, its boxes 0 for this line.
    if (FallsInNoField(field)) {
      salesUsed = salesUsed || entry.Qualification == VatQualification::Domestic;
    }
    if (LeavesOutOfForms(field, line.Tax)) {
      Unplaced.push_back(
          {entry.Document, entry.InvoiceDate, line.Rate, line.Net, line.Tax, field, entry.Qualification});
    }
  }

  const TPartyTexts texts = (salesUsed || purchaseUsed) ? PartyTextsOf(entry) : TPartyTexts();
  if (salesUsed) {
    sale.Lp = static_cast<std::uint32_t>(Sales.size() + 1);
    sale.NrKontrahenta = texts.Number;
    sale.NazwaKontrahenta = texts.Name;
    sale.AdresKontrahenta = texts.Address;
    sale.DowodSprzedazy = texts.Document;
    sale.DataWystawienia = entry.InvoiceDate;
    sale.DataSprzedazy = entry.SaleDate;
    Sales.push_back(std::move(sale));
  }
  if (purchaseUsed) {
    purchase.Lp = static_cast<std::uint32_t>(Purchases.size() + 1);
    purchase.NrDostawcy = texts.Number;
    purchase.NazwaDostawcy = texts.Name;
    purchase.AdresDostawcy = texts.Address;
    purchase.DowodZakupu = texts.Document;
    purchase.DataZakupu = entry.InvoiceDate;
    purchase.DataWplywu = entry.ReceptionDate;
    Purchases.push_back(std::move(purchase));
  }
}

// The registers from the books of the record, loaded in full.
void ReadLoadedBooks(TVatRegisters& registers, const TJpkVatParams& params) {
  std::size_t records = 0;
  ForEachVatRecordOfPeriod(*params.Books, params.DateFrom, params.DateTo,
                           [&records](const TBookItem&, const TVatRecord&) { ++records; });
  registers.Reserve(records);
  TVatEntry data;
  ForEachVatRecordOfPeriod(*params.Books, params.DateFrom, params.DateTo,
                           [&](const TBookItem& entry, const TVatRecord& record) {
                             const TCustomer* customer = entry.Customer;
                             data.CustomerVatId = customer != nullptr ? customer->VatId.AsString() : QString();
                             data.CustomerName = customer != nullptr ? customer->Name.AsString() : QString();
                             data.CustomerAddress = customer != nullptr ? customer->Address.AsString() : QString();
                             data.Document = entry.DocumentSeqNo;
                             data.Qualification = record.Qualification;
                             data.Marks = record.SpecialQualifications;
                             data.Deducts = DeductsInputTax(record);
                             data.InvoiceDate = record.InvoiceDate;
                             data.SaleDate = record.SaleDate;
                             data.ReceptionDate = record.ReceptionDate;
                             data.Lines.clear();
                             if (record.Items != nullptr) {
                               for (const TVatItem* item : ActiveItems<TVatItem>(*record.Items)) {
                                 data.Lines.push_back({item->Rate, item->Net, item->Vat});
                               }
                             }
                             registers.AddEntry(data);
                           });
}

// An amount as the store writes it ("-123.456700"), read exactly from its
// digits: the integer part and the first four decimals (the store writes
// zeros past them).
Currency StoredAmount(QByteArrayView text) {
  const bool negative = text.startsWith('-');
  std::int64_t raw = 0;
  int decimals = -1;  // none before the point
  for (qsizetype at = negative ? 1 : 0; at < text.size() && decimals < 4; ++at) {
    const char c = text[at];
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9') {
      raw = raw * 10 + (c - '0');
      decimals += decimals >= 0 ? 1 : 0;
    } else {
      break;
    }
  }
  for (int place = decimals < 0 ? 0 : decimals; place < 4; ++place) {
    raw *= 10;
  }
  return Currency::FromRaw(negative ? -raw : raw);
}

// The registers from the store's lines query for the books of the record:
// the rows of one record (one id) make one entry.
void ReadStoredLines(TVatRegisters& registers, const TJpkVatParams& params) {
  QStringList bookIds;
  for (const TBook* book : ActiveItems<TBook>(*params.Books)) {
    bookIds << QString::number(book->Id);
  }
  TSelectRequest request;
  request.QueryId = JpkVatLinesQueryId;
  request.Params = QStringList{QString::fromLatin1(DateToDbStr(DateOf(params.DateFrom))),
                               QString::fromLatin1(DateToDbStr(DateOf(params.DateTo))),
                               bookIds.join(QLatin1Char(';'))};
  Network::DirectServer().DirectSelect(&request);
  using namespace JpkVatLineColumn;
  const QByteArrayList& cells = request.Values;
  if (request.Symbols.size() != Count || cells.size() % Count != 0) {
    Network::RaiseInvalidResponse(QStringLiteral("JPK_VAT lines"));
  }
  const qsizetype rows = cells.size() / Count;
  auto cell = [&cells](qsizetype row, int column) -> const QByteArray& { return cells.at(row * Count + column); };
  auto startsRecord = [&cell](qsizetype row) { return row == 0 || cell(row, RecordId) != cell(row - 1, RecordId); };

  std::size_t records = 0;
  for (qsizetype row = 0; row < rows; ++row) {
    records += startsRecord(row) ? 1 : 0;
  }
  registers.Reserve(records);
  TVatEntry data;
  // A record's texts and dates are read only where they differ from the
  // record before: the entries of one customer and one day often follow
  // each other.
  qsizetype previous = -1;
  auto changed = [&](qsizetype row, int column) { return previous < 0 || cell(row, column) != cell(previous, column); };
  auto readText = [&](qsizetype row, int column, QString& text) {
    if (changed(row, column)) {
      text = QString::fromUtf8(cell(row, column));
    }
  };
  auto readDate = [&](qsizetype row, int column, TDateTime& date) {
    if (changed(row, column)) {
      date = DbStrToDate(QString::fromLatin1(cell(row, column)));
    }
  };
  for (qsizetype row = 0; row < rows; ++row) {
    if (startsRecord(row)) {
      if (row > 0) {
        registers.AddEntry(data);
      }
      readText(row, CustomerVatId, data.CustomerVatId);
      readText(row, CustomerName, data.CustomerName);
      readText(row, CustomerAddress, data.CustomerAddress);
      readText(row, Document, data.Document);
      data.Qualification = cell(row, Qualification).toUInt();
      data.Marks = cell(row, SpecialQualifications).toUInt();
      data.Deducts = DeductsInputTax(data.Qualification, cell(row, SalesType).toUInt());
      readDate(row, InvoiceDate, data.InvoiceDate);
      readDate(row, SaleDate, data.SaleDate);
      readDate(row, ReceptionDate, data.ReceptionDate);
      data.Lines.clear();
      previous = row;
    }
    data.Lines.push_back({cell(row, Rate).toDouble(), StoredAmount(cell(row, Net)), StoredAmount(cell(row, Vat))});
  }
  if (rows > 0) {
    registers.AddEntry(data);
  }
}

// A JPK_VAT file covers one calendar month: a first day that is no first of
// a month, or a last day that is not the last of the first day's month (a
// reversed period among them), is reported before anything is filled.
void CheckVatPeriod(JpkVat_v3_0::TJpkVat_Naglowek& header, const TJpkVatParams& params) {
  const TDateTime from = DateOf(params.DateFrom);
  const TDateTime to = DateOf(params.DateTo);
  if (from != FirstDayOfMonth(from)) {
    Report(header.DataOd, DayText(from));
  }
  if (to != DateOf(LastDayOfMonth(from))) {
    Report(header.DataDo, DayText(to));
  }
}

void SetVatHeader(JpkVat_v3_0::TJpkVat_JPK& jpk, const TJpkVatParams& params) {
  JpkVat_v3_0::TJpkVat_Naglowek& header = *jpk.Naglowek;
  Put(header.KodFormularza, TMultiVar("JPK_VAT"));
  Put(header.WariantFormularza, TMultiVar(3));
  Put(header.CelZlozenia,
      params.IsCorrection ? TMultiVar(QString::number(params.CorrectionNo)) : TMultiVar(0));
  PutDate(header.DataWytworzeniaJPK, Now());
  PutDate(header.DataOd, params.DateFrom);
  PutDate(header.DataDo, params.DateTo);
  Put(header.NazwaSystemu, TMultiVar(params.SystemName));
}

// Whether the text holds the word (or words) on their own, ignoring case: a
// word standing between the text's ends, blanks or punctuation.
bool HoldsWord(const QString& text, const QString& word) {
  const QString wanted = word.trimmed();
  if (wanted.isEmpty()) {
    return true;
  }
  for (qsizetype at = text.indexOf(wanted, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(wanted, at + 1, Qt::CaseInsensitive)) {
    const qsizetype end = at + wanted.size();
    const bool freeBefore = at == 0 || !text.at(at - 1).isLetterOrNumber();
    const bool freeAfter = end == text.size() || !text.at(end).isLetterOrNumber();
    if (freeBefore && freeAfter) {
      return true;
    }
  }
  return false;
}

// A firm is named by its full name. A natural person by the full name
// followed by the first and the last name; a firm name that already holds
// both (as a sole trader's firm name does by law) is sent alone, so that
// the person's name does not stand in it twice.
QString TaxpayerFullName(const TCompany& company) {
  if (company.Partnership) {
    return company.FullName.Trimmed();
  }
  const QString fullName = company.FullName.AsString();
  const QString firstName = company.FirstName.AsString();
  const QString lastName = company.LastName.AsString();
  if (!fullName.trimmed().isEmpty() && HoldsWord(fullName, firstName) && HoldsWord(fullName, lastName)) {
    return fullName;
  }
  std::vector<QString> parts;
  for (const QString& part : {fullName, firstName, lastName}) {
    if (!part.isEmpty()) {
      parts.push_back(part);
    }
  }
  return JoinStrings(parts, QLatin1Char(' '));
}

void SetVatTaxpayer(JpkVat_v3_0::TJpkVat_Podmiot& subject, const TCompany& company) {
  PutTaxpayerNip(subject.NIP, company.VatId.AsString());
  const QString name = TaxpayerFullName(company);
  Put(subject.PelnaNazwa, TMultiVar(FileText(name)));
  // A blank e-mail is no e-mail: sent empty it could only be refused.
  const QString email = company.Email.Trimmed();
  if (email.isEmpty()) {
    subject.Email->FOmitted = true;
  } else {
    Put(subject.Email, TMultiVar(email));
  }
}

// The row number and the four texts of a register row.
void PutRowLead(TXsdElement* lpElement, std::uint32_t lp,
                std::initializer_list<std::pair<TXsdElement*, const QString&>> texts) {
  Put(lpElement, TMultiVar(static_cast<unsigned>(lp)));
  for (const auto& [element, text] : texts) {
    PutRowText(element, text);
  }
}

// The amount boxes follow the seven leading children of a row, in the order
// of their numbers; zero amounts are written too.
template <std::size_t N>
void PutBoxes(TXsdElement& row, const std::array<Currency, N>& amounts) {
  for (std::size_t k = 0; k < N; ++k) {
    PutMoney(static_cast<TXsdElement*>(row.GetChild(static_cast<int>(7 + k))), amounts[k]);
  }
}

// A control block: left out for a register without rows.
void PutControl(TXsdElement* control, TXsdElement* count, TXsdElement* tax, std::size_t rows, Currency total) {
  if (rows == 0) {
    control->FOmitted = true;
  } else {
    Put(count, TMultiVar(static_cast<unsigned>(rows)));
    PutMoney(tax, total);
  }
}

void WriteSalesRows(JpkVat_v3_0::TJpkVat_JPK& jpk, const TVatRegisters& registers) {
  for (const TJpkRegisterSales& sale : registers.Sales) {
    auto* row = TXsdAtom::Make<JpkVat_v3_0::TJpkVat_SprzedazWiersz>(jpk.SprzedazWiersz, jpk.SprzedazWiersz->GetName());
    PutRowLead(row->LpSprzedazy, sale.Lp,
               {{row->NrKontrahenta, sale.NrKontrahenta},
                {row->NazwaKontrahenta, sale.NazwaKontrahenta},
                {row->AdresKontrahenta, sale.AdresKontrahenta},
                {row->DowodSprzedazy, sale.DowodSprzedazy}});
    PutRowDate(row->DataWystawienia, sale.DataWystawienia, sale.DowodSprzedazy, true);
    if (sale.DataSprzedazy == sale.DataWystawienia) {
      row->DataSprzedazy->FOmitted = true;
    } else {
      PutRowDate(row->DataSprzedazy, sale.DataSprzedazy, sale.DowodSprzedazy, false);
    }
    PutBoxes(*row, sale.K);
  }
  PutControl(jpk.SprzedazCtrl, jpk.SprzedazCtrl->LiczbaWierszySprzedazy, jpk.SprzedazCtrl->PodatekNalezny,
             registers.Sales.size(), registers.OutputTax);
}

void WritePurchaseRows(JpkVat_v3_0::TJpkVat_JPK& jpk, const TVatRegisters& registers) {
  for (const TJpkRegisterPurchase& purchase : registers.Purchases) {
    auto* row = TXsdAtom::Make<JpkVat_v3_0::TJpkVat_ZakupWiersz>(jpk.ZakupWiersz, jpk.ZakupWiersz->GetName());
    PutRowLead(row->LpZakupu, purchase.Lp,
               {{row->NrDostawcy, purchase.NrDostawcy},
                {row->NazwaDostawcy, purchase.NazwaDostawcy},
                {row->AdresDostawcy, purchase.AdresDostawcy},
                {row->DowodZakupu, purchase.DowodZakupu}});
    PutRowDate(row->DataZakupu, purchase.DataZakupu, purchase.DowodZakupu, true);
    PutRowDate(row->DataWplywu, purchase.DataWplywu, purchase.DowodZakupu, false);
    PutBoxes(*row, purchase.K);
  }
  PutControl(jpk.ZakupCtrl, jpk.ZakupCtrl->LiczbaWierszyZakupow, jpk.ZakupCtrl->PodatekNaliczony,
             registers.Purchases.size(), registers.InputTax);
}

// ---- JPK_PKPIR -----------------------------------------------------------------

// Both ends of a JPK_PKPIR period lie in the book's year: an end outside it
// is reported before anything is filled (the book then adds no row).
void CheckPkpirPeriod(JpkPkpir_v2_0::TJpkPkpir_Naglowek& header, const TJpkPkpirParams& params) {
  if (params.Book == nullptr) {
    return;
  }
  const int year = params.Book->Year;
  if (YearOf(params.DateFrom) != year) {
    Report(header.DataOd, DayText(params.DateFrom));
  }
  if (YearOf(params.DateTo) != year) {
    Report(header.DataDo, DayText(params.DateTo));
  }
}

void SetPkpirHeader(JpkPkpir_v2_0::TJpkPkpir_Naglowek& header, const TJpkPkpirParams& params) {
  Put(header.KodFormularza, TMultiVar("JPK_PKPIR"));
  Put(header.WariantFormularza, TMultiVar(2));
  Put(header.CelZlozenia, TMultiVar(1));
  PutDate(header.DataWytworzeniaJPK, Now());
  PutDate(header.DataOd, params.DateFrom);
  PutDate(header.DataDo, params.DateTo);
  Put(header.KodUrzedu, TMultiVar(params.TaxOfficeCode));
  Put(header.DomyslnyKodWaluty, TMultiVar("PLN"));
}

void SetPkpirTaxpayer(JpkPkpir_v2_0::TJpkPkpir_Podmiot& subject, const TJpkPkpirParams& params) {
  eDStruct_v4_0E::TeDIdentyfikatorOsobyNiefizycznej& id = *subject.IdentyfikatorPodmiotu;
  Put(id.PelnaNazwa, TMultiVar(FileText(params.FullName)));
  PutTaxpayerNip(id.NIP, params.Vatid);
  PutOptionalText(id.REGON, params.Regon);

  JpkPkpir_v2_0::TJpkPkpir_AdresJPK& address = *subject.AdresPodmiotu;
  Put(address.KodKraju, TMultiVar("PL"));
  PutOptionalText(address.Wojewodztwo, params.Voivodship);
  PutOptionalText(address.Powiat, params.County);
  PutOptionalText(address.Gmina, params.Commune);
  PutOptionalText(address.Ulica, params.Street);
  PutOptionalText(address.NrDomu, params.House);
  PutOptionalText(address.NrLokalu, params.Flat);
  // The town is required: sent also when empty, for the schema to judge.
  Put(address.Miejscowosc, TMultiVar(FileText(params.City)));
  PutOptionalText(address.KodPocztowy, params.Zip);
  PutOptionalText(address.Poczta, params.Post);
}

}  // namespace

TJpkVatResult GenerateJpkVat(const TJpkVatParams& params) {
  TJpkVatResult result;
  JpkVat_v3_0::TJpkVat_JPK* jpk = params.Document != nullptr ? params.Document->GetJPK() : nullptr;
  if (jpk == nullptr) {
    return result;
  }
  CheckVatPeriod(*jpk->Naglowek, params);
  SetVatHeader(*jpk, params);
  if (params.Company != nullptr) {
    SetVatTaxpayer(*jpk->Podmiot1, *params.Company);
  }

  TVatRegisters registers;
  if (params.Books != nullptr) {
    if (params.LinesFromStore) {
      ReadStoredLines(registers, params);
    } else {
      ReadLoadedBooks(registers, params);
    }
  }

  WriteSalesRows(*jpk, registers);
  WritePurchaseRows(*jpk, registers);
  result.UnplacedLines = std::move(registers.Unplaced);
  return result;
}

void GenerateJpkPkpir(const TJpkPkpirParams& params) {
  JpkPkpir_v2_0::TJpkPkpir_JPK* jpk = params.Document != nullptr ? params.Document->GetJPK() : nullptr;
  if (jpk == nullptr) {
    return;
  }
  CheckPkpirPeriod(*jpk->Naglowek, params);
  SetPkpirHeader(*jpk->Naglowek, params);
  SetPkpirTaxpayer(*jpk->Podmiot1, params);
  if (params.Book != nullptr) {
    FillJpkPkpir(*params.Book, params);
  }
}

TLawPeriod JpkVatLawPeriod() { return {2018, 1, 2020, 9}; }

}  // namespace Zkdataspace
