// The invoice import conversion over a small sibling storage of the test's
// own: query 35 by kinds and period, the mapping of every document class into
// ledger entries, the filters, the counts of what could not be imported, the
// summary entries, and the factory and storage put back in every outcome.
#include "datacore/DataObjectFactory.h"
#include "datacore/SelectResult.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextLookup.h"
#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/Exception.h"
#include "platform/RyStorage.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/RyStorageBackend.h"
#include "siblingimport/RyToZkConverter.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyDailyAndRR.h"
#include "siblingimport/model/RyDocumentKinds.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/RyCompanyFixture.h"
#include "tests/siblingimport/SiblingTestSupport.h"
#include "tests/foundation/TestMoney.h"
#include "tests/foundation/TestSettings.h"
#include "tests/printing/BuiltinTexts.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace Rydataspace;
using Zkdataspace::TBookItem;
using Zkdataspace::TBookItemsList;

// What the test storage was asked, kept by the test after the module owns it.
struct TStorageLog {
  QByteArray Path;
  QList<QByteArray> Options;
  int Loads = 0;
  int Resets = 0;
  bool Loaded = false;
};

// A sibling storage over documents the test made: query 35 selects the
// documents of the kinds and the issue-date period of its parameters, and
// objects are retrieved as the XML of the documents.
class TTestRyStorage : public TRyStorageBackend {
public:
  struct TDocument {
    std::uint32_t Kind;
    std::uint32_t Id;
    std::uint16_t TypeId;
    TDateTime IssueDate;
    QByteArray Xml;
  };

  TTestRyStorage(TStorageLog& log, std::vector<TDocument> documents) : FLog(log), FDocuments(std::move(documents)) {}

  bool LoadFails = false;
  bool QueryFails = false;
  QByteArray QueryAnswer;        // replaces the answer when set
  std::vector<std::uint32_t> Missing;  // ids that cannot be retrieved

  void SetStoragePath(const QByteArray& path) override { FLog.Path = path; }
  bool LoadDatabase() override {
    ++FLog.Loads;
    FLog.Loaded = !LoadFails;
    return FLog.Loaded;
  }
  bool StoreDatabase() override { return false; }
  void ResetStorage() override {
    ++FLog.Resets;
    FLog.Loaded = false;
  }
  bool RetrieveObject(unsigned objType, unsigned objId, unsigned, QByteArray& xml) override {
    if (!FLog.Loaded || std::find(Missing.begin(), Missing.end(), objId) != Missing.end()) {
      return false;
    }
    for (const TDocument& document : FDocuments) {
      if (document.Id == objId && document.TypeId == objType) {
        xml = document.Xml;
        return true;
      }
    }
    return false;
  }
  bool DiscardObject(unsigned, unsigned) override { return false; }
  unsigned InsertObject(const QByteArray&, STORLIB_DUPLICATIONINFO*, STORLIB_DICTSAVEINFO*) override { return 0; }
  bool UpdateObject(const QByteArray&, bool, STORLIB_DUPLICATIONINFO*) override { return false; }
  bool DeleteObject(unsigned, unsigned) override { return false; }
  bool ObjectExists(unsigned, unsigned) override { return false; }
  bool GetObjectTemplate(unsigned, QByteArray&) override { return false; }
  bool ExecuteQuery(unsigned queryId, const QList<QByteArray>& options, QByteArray& xml) override {
    FLog.Options = options;
    if (QueryFails || queryId != 35 || options.size() != 3 || !FLog.Loaded) {
      return false;
    }
    if (!QueryAnswer.isNull()) {
      xml = QueryAnswer;
      return true;
    }
    const QList<QByteArray> kinds = options[0].split(';');
    const TDateTime from = DbStrToDate(QString::fromLatin1(options[1]));
    const TDateTime to = DbStrToDate(QString::fromLatin1(options[2]));
    TSelectResult result;
    result.Symbols = {1792, 1881, 1795};
    result.Types = {3, 3, 8};
    result.Aliases = {QStringLiteral("1792"), QStringLiteral("1881"), QStringLiteral("1795")};
    for (const TDocument& document : FDocuments) {
      if (kinds.contains(QByteArray::number(document.Kind)) && document.IssueDate >= from &&
          document.IssueDate <= to) {
        TSelectRecord* row = result.AddRecord();
        row->AddField(QString::number(document.Kind));
        row->AddField(QString::number(document.Id));
        row->AddField(QString::fromLatin1(DateToDbStr(document.IssueDate)));
      }
    }
    QStringList lines;
    result.SaveToXml(lines);
    xml = lines.join(u'\n').toLatin1();
    return true;
  }
  bool GetNextSeqNo(unsigned, double, const QByteArray&, const QByteArray&, unsigned, QByteArray&) override {
    return false;
  }
  unsigned GetCurrencyId(const QByteArray&) override { return 0; }
  bool GetCurrencyISO(unsigned, QByteArray&) override { return false; }
  unsigned LastError() const override { return 0; }
  QByteArray LastErrorMsg() const override { return {}; }

private:
  TStorageLog& FLog;
  std::vector<TDocument> FDocuments;
};

// One sibling document as the test sets it up.
struct TDocPlan {
  std::uint32_t Kind = 1;
  std::uint32_t Id = 0;
  QString Number;  // FV/<id>/2017 when empty
  TDateTime IssueDate = 0;
  TDateTime SaleDate = 0;
  TDateTime SecondDate = 0;  // invoice data 1858
  std::uint32_t Currency = 1;
  bool UsesSecondCurrency = false;
  std::uint32_t SecondCurrency = 0;
  double ExchangeRate = 1.0;
  std::uint32_t VatCategory = 0;
  bool VatFlag = false;       // invoice data 1864
  bool OwnDate = false;       // invoice data 1866
  std::uint32_t RRFlag = 0;   // document data 1798
  bool NoSecondParty = false;
  bool Damaged = false;       // the buyer without an address, the rows without their second text
  QString Customer;           // none when empty
  // Rows: name, net (or gross for receipts and margin invoices) price, rate, quantity.
  struct TRow {
    QString Name;
    double Price;
    double Rate;
    double Quantity;
  };
  std::vector<TRow> Rows;
  // Rows of a correction invoice: each side's net price, rate and quantity.
  struct TSide {
    double Price;
    double Rate;
    double Quantity;
  };
  struct TCorrectionRow {
    QString Name;
    TSide Before;
    TSide After;
  };
  std::vector<TCorrectionRow> CorrectionRows;
  std::uint32_t CalculationKind = 3;
};

template <typename TRowClass, bool Gross, typename TList>
void AddRows(TList* rows, const std::vector<TDocPlan::TRow>& plans) {
  for (const TDocPlan::TRow& plan : plans) {
    auto* row = dynamic_cast<TRowClass*>(rows->AddNewItem());
    ASSERT_NE(row, nullptr);
    row->GetProduct()->Name = plan.Name;
    row->GetProduct()->Property464 = QStringLiteral("szt.");
    row->GetProduct()->VatRate.SetValue(plan.Rate);
    if constexpr (Gross) {
      row->SetGrossPrice(Money(plan.Price));
    } else {
      row->GetProduct()->PriceBasis = 1U;
      row->GetProduct()->NetPrice = Money(plan.Price);
      row->GetProduct()->RecalculatePrices();
    }
    row->SetQuantity(plan.Quantity);
  }
}

// The first row of the document without a text the sibling program needs of
// a whole row.
void SpoilFirstRow(TBasicInvoice& document) {
  if (auto* invoice = dynamic_cast<TRegularInvoice*>(&document); invoice && invoice->GetRecords()->GetActiveCount() > 0) {
    invoice->GetRecords()->GetActiveRecordAt(0)->GetProduct()->Property464 = QString();
  } else if (auto* correction = dynamic_cast<TCrtInvoice*>(&document);
             correction && correction->GetRecords()->GetActiveCount() > 0) {
    correction->GetRecords()->GetActiveRecordAt(0)->NameAfter = QString();
  }
}

// The sibling document of the plan; null for a kind that is no invoice.
std::unique_ptr<TBasicInvoice> BuildDocument(const TDocPlan& plan) {
  TRyFactoryScope siblingFactory;
  std::unique_ptr<TBasicDataObject> object(CreateDataObject(TypeIdOfDocumentKind(plan.Kind), false));
  auto* document = dynamic_cast<TBasicInvoice*>(object.get());
  if (document == nullptr) {
    return nullptr;
  }
  object.release();
  std::unique_ptr<TBasicInvoice> result(document);
  document->Id = plan.Id;
  TBasicDocumentData* data = document->GetDocumentData();
  data->DocumentKind = plan.Kind;
  data->Number = plan.Number.isEmpty() ? QStringLiteral("FV/%1/2017").arg(plan.Id) : plan.Number;
  data->IssueDate = plan.IssueDate;
  data->Property1798 = plan.RRFlag;
  data->Currency = plan.Currency;
  data->UsesSecondCurrency = plan.UsesSecondCurrency;
  data->SecondCurrency = plan.SecondCurrency;
  data->ExchangeRate.SetValue(plan.ExchangeRate);
  data->NoSecondParty = plan.NoSecondParty;
  // The company as the sibling program keeps it: the first party whole.
  document->GetFirstParty()->Name = QStringLiteral("Piekarnia Kłos");
  document->GetFirstParty()->Address = QStringLiteral("ul. Młyńska 2\r\n00-002 Warszawa");
  document->GetFirstParty()->VatId = QStringLiteral("5250007788");
  if (!plan.Customer.isEmpty() && document->GetSecondParty() != nullptr) {
    document->GetSecondParty()->Name = plan.Customer;
    document->GetSecondParty()->Address = QStringLiteral("ul. Polna 1\r\n00-001 Warszawa");
    document->GetSecondParty()->VatId = QStringLiteral("5260001234");
  }
  if (auto* correction = dynamic_cast<TCrtDocument*>(document)) {
    correction->GetCorrectionData()->CorrectedNumber = QStringLiteral("FV/1/2017");
  }
  TBasicInvoiceData* invoiceData = document->GetInvoiceData();
  invoiceData->VatCategory = plan.VatCategory;
  invoiceData->Property1858 = plan.SecondDate;
  invoiceData->Property1864 = plan.VatFlag;
  invoiceData->Property1866 = plan.OwnDate;
  invoiceData->CalculationMode = plan.CalculationKind;
  if (auto* sale = dynamic_cast<TSaleDocument*>(document)) {
    sale->GetSaleData()->SaleDate = plan.SaleDate;
  }
  if (auto* invoice = dynamic_cast<TRegularInvoice*>(document)) {
    AddRows<TRegInvoiceRecord, false>(invoice->GetRecords(), plan.Rows);
  } else if (auto* rr = dynamic_cast<TRRInvoice*>(document)) {
    AddRows<TRRInvoiceRecord, false>(rr->GetRecords(), plan.Rows);
  } else if (auto* receipt = dynamic_cast<TReceipt*>(document)) {
    AddRows<TReceiptRecord, true>(receipt->GetRecords(), plan.Rows);
  } else if (auto* margin = dynamic_cast<TMarginInvoice*>(document)) {
    AddRows<TMarginInvoiceRecord, true>(margin->GetRecords(), plan.Rows);
  } else if (auto* correction = dynamic_cast<TCrtInvoice*>(document)) {
    for (const TDocPlan::TCorrectionRow& rowPlan : plan.CorrectionRows) {
      auto* row = dynamic_cast<TCrtInvoiceRecord*>(correction->GetRecords()->AddNewItem());
      row->NameBefore = rowPlan.Name;
      row->NameAfter = rowPlan.Name;
      for (const auto& [side, values] : {std::pair{row->GetBefore(), rowPlan.Before}, std::pair{row->GetAfter(), rowPlan.After}}) {
        SiblingTest::FillCorrectionSide(*side, values.Price, values.Rate, values.Quantity);
      }
    }
  }
  if (plan.Damaged) {
    if (document->GetSecondParty() != nullptr) {
      document->GetSecondParty()->Address = QString();
    }
    SpoilFirstRow(*document);
  }
  return result;
}

TTestRyStorage::TDocument MakeDocument(const TDocPlan& plan) {
  const std::uint16_t typeId = TypeIdOfDocumentKind(plan.Kind);
  const std::unique_ptr<TBasicInvoice> document = BuildDocument(plan);
  if (document == nullptr) {  // a document of another kind: only its row matters
    return {plan.Kind, plan.Id, typeId, plan.IssueDate, QByteArray("<object/>")};
  }
  QStringList lines;
  document->WriteXml(lines, true, false);
  return {plan.Kind, plan.Id, typeId, plan.IssueDate, lines.join(u'\n').toUtf8()};
}

// A document of the March company and what the import makes of it.
struct TMarchCase {
  TDocPlan Plan;
  std::optional<TRyLeftOut> LeftOut;  // else converted
  std::vector<TRyCheck> Checks = {};
  double Net = 0;           // the entry's amount, when converted
  bool OfThePeriod = true;  // else neither converted nor named
};

// A document of the May company and what the import makes of it: booked
// (with what it asks to check) or left out, the kind the report calls it by
// and what the report says of it after its kind and number.
struct TMayCase {
  TDocPlan Plan;
  bool Landed = true;
  std::vector<TRyCheck> Checks = {};
  const char* Kind = "";
  std::vector<const char*> Said = {};
};

class RyToZkConverterTest : public testing::Test {
protected:
  RyToZkConverterTest() {
    Converter.BookItems = &Items;
    Converter.DocumentKinds = RyDocumentKindBit(1) | RyDocumentKindBit(2) | RyDocumentKindBit(3) |
                              RyDocumentKindBit(5) | RyDocumentKindBit(7) | RyDocumentKindBit(8) |
                              RyDocumentKindBit(9) | RyDocumentKindBit(10);
    Converter.DateFrom = EncodeDate(2017, 3, 1);
    Converter.DateTo = EncodeDate(2017, 3, 31);
    Converter.Directory = QStringLiteral("/data/firma");
    Converter.GeneralSalesAccount = 1;
    Converter.DomesticVatQualification = 11;
    Converter.ICVatQualification = 12;
    Converter.ExportVatQualification = 13;
    Converter.InternalAccount = 6;
    Converter.InternalVatQualification = 16;
    Converter.RRAccount = 3;
    Converter.RRVatQualification = 17;
  }
  ~RyToZkConverterTest() override { SetRyStorageBackend(nullptr); }

  // March 2019 for the import of every kind, kind 11 included.
  void UseMarch2019() {
    Converter.DateFrom = EncodeDate(2019, 3, 1);
    Converter.DateTo = EncodeDate(2019, 3, 31);
    Converter.DocumentKinds |= RyDocumentKindBit(11);
  }

  // A sibling company's March 2019: a document of each kind the import
  // leaves out, one of each figure it asks to check, ordinary ones, and
  // April's own invoice last. The ordinary rows are 2 x 100,00 at 23 % and
  // 1 x 50,00 at 8 %: net 250,00.
  static std::vector<TMarchCase> March2019() {
    std::uint32_t id = 0;
    // A document issued on the one day, sold on the other.
    const auto document = [&id](std::uint32_t kind, const char* number, TDateTime issued, TDateTime sold) {
      TDocPlan plan = Invoice(kind, ++id);
      plan.Number = QString::fromUtf8(number);
      plan.IssueDate = issued;
      plan.SaleDate = sold;
      plan.SecondDate = issued;
      return plan;
    };
    const auto march = [](int day) { return EncodeDate(2019, 3, day); };
    const auto inEuro = [](TDocPlan plan, bool converted, std::uint32_t into, double rate) {
      plan.Currency = 3;
      plan.UsesSecondCurrency = converted;
      plan.SecondCurrency = into;
      plan.ExchangeRate = rate;
      return plan;
    };
    const auto withRows = [](TDocPlan plan, const QString& name, double price, double rate, double quantity) {
      plan.Rows = {{name, price, rate, quantity}};
      return plan;
    };
    const auto withCategory = [](TDocPlan plan, std::uint32_t category) {
      plan.VatCategory = category;
      return plan;
    };
    TDocPlan markedRR = withRows(document(3, "RR/2/03/2019", march(12), march(12)), QString::fromUtf8("Żyto"), 3400.00, 7, 1);
    markedRR.RRFlag = 1;  // 3 400,00 and a 238,00 refund, issued by the seller
    TDocPlan payment;     // a payment document of kind 11
    payment.Kind = 11;
    payment.Id = ++id;
    payment.IssueDate = march(5);
    TDocPlan correction = withCategory(document(5, "KOR/8/03/2019", march(20), march(20)), 1);
    correction.CorrectionRows = {{QString::fromUtf8("Książka"), {40.00, 5, 10}, {40.00, 5, 8}},
                                 {QString::fromUtf8("Usługa"), {100.00, 23, 2}, {100.00, 23, 1}}};
    const QString service = QString::fromUtf8("Usługa");
    return {
        {document(1, "FV/1/03/2019", march(4), march(4)), {}, {}, 250.00},
        // Left out, each with its reason: 100 x 1,50 EUR; 1 000 x 0,90 EUR
        // converted into another foreign currency.
        {inEuro(withRows(document(1, "FV/11/03/2019", march(6), march(6)), service, 1.50, 23, 100), false, 0, 4.30),
         TRyLeftOut::NotInHomeCurrency},
        {inEuro(withRows(document(1, "FV/12/03/2019", march(7), march(7)), service, 0.90, 23, 1000), true, 4, 4.30),
         TRyLeftOut::InOtherCurrency},
        {inEuro(document(1, "FV/9/03/2019", march(8), march(8)), true, 1, 0.0), TRyLeftOut::NoExchangeRate},
        {markedRR, TRyLeftOut::RRNotByBuyer},
        {document(1, "FV/30/02/2019", march(1), EncodeDate(2019, 2, 27)), TRyLeftOut::OutsidePeriod},
        {document(2, "FK/4/03/2019", march(14), march(14)), TRyLeftOut::Unreadable},
        {payment, TRyLeftOut::NotAnInvoice},
        // Converted as they stand, named with what to check.
        // 4 300,00 at 23 %: 989,00 of tax into the March register, delivered in April.
        {withRows(document(1, "FV/19/03/2019", march(29), EncodeDate(2019, 4, 2)), service, 4300.00, 23, 1), {},
         {TRyCheck::VatDateMonth}, 4300.00},
        // Delivered on 31 March, invoiced and settled for VAT in April.
        {document(1, "FV/1/04/2019", EncodeDate(2019, 4, 1), march(31)), {}, {TRyCheck::VatDateMonth}, 250.00},
        // An EU customer at 5 % and 23 %: (8 - 10) x 40,00 + (1 - 2) x 100,00 = -180,00.
        {correction, {}, {TRyCheck::DomesticRatesAbroad}, -180.00},
        {withCategory(document(1, "FV/20/03/2019", march(21), march(21)), 2), {}, {TRyCheck::DomesticRatesAbroad},
         250.00},
        // 250,00 EUR at 1,0000.
        {inEuro(document(1, "FV/15/03/2019", march(15), march(15)), true, 1, 1.0), {}, {TRyCheck::RateOfOne}, 250.00},
        // 1 000,00 at 6,5 %: a refund of 65,00 where the law gives 70,00.
        {withRows(document(3, "RR/3/03/2019", march(18), march(18)), QStringLiteral("Pszenica"), 1000.00, 6.5, 1), {},
         {TRyCheck::RRRefundRate}, 1000.00},
        {withRows(document(9, "FM/1/03/2019", march(22), march(22)), QStringLiteral("Rower"), 1230.00, 23, 1), {},
         {TRyCheck::MarginTax}, 1230.00},
        // Converted with nothing to check: an RR invoice at 7 % (3 400,00, a
        // 238,00 refund) and an intra-community supply at 0 % (2 x 500,00).
        {withRows(document(3, "RR/1/03/2019", march(11), march(11)), QString::fromUtf8("Żyto"), 3400.00, 7, 1), {}, {},
         3400.00},
        {withCategory(withRows(document(1, "FV/21/03/2019", march(25), march(25)), QStringLiteral("Towar"), 500.00, 0, 2),
                      1),
         {}, {}, 1000.00},
        // Issued and sold in April: a document of April's import, named nowhere.
        {document(1, "FV/5/04/2019", EncodeDate(2019, 4, 5), EncodeDate(2019, 4, 5)), {}, {}, 0, false},
    };
  }

  // May 2019 of a VAT payer, with the window's own qualifications: domestic
  // sales, WDT, export, internal invoices as import of services kept to the
  // VAT records, RR invoices as other acquisitions.
  void UseMay2019() {
    Converter.DateFrom = EncodeDate(2019, 5, 1);
    Converter.DateTo = EncodeDate(2019, 5, 31);
    Converter.DomesticVatQualification = 1;
    Converter.ICVatQualification = 4;
    Converter.ExportVatQualification = 8;
    Converter.InternalAccount = RyNoLedgerColumn;
    Converter.InternalVatQualification = 64;
    Converter.RRVatQualification = 1024;
  }

  // A sibling company's May 2019: one document of each figure the import
  // names to check, each kind named by its own name, the documents that look
  // alike but are right, and three documents of earlier months.
  static std::vector<TMayCase> May2019() {
    std::uint32_t id = 100;
    const auto may = [](int day) { return EncodeDate(2019, 5, day); };
    // A document of the kind issued on the day, sold and settled for VAT on
    // the other, with rows: name, net (gross for bills and margin
    // invoices) price, rate, quantity.
    const auto document = [&id](std::uint32_t kind, const char* number, TDateTime issued, TDateTime sold,
                                std::vector<TDocPlan::TRow> rows) {
      TDocPlan plan = Invoice(kind, ++id);
      plan.Number = QString::fromUtf8(number);
      plan.IssueDate = issued;
      plan.SaleDate = sold;
      plan.SecondDate = sold;
      if (!rows.empty()) {
        plan.Rows = std::move(rows);
      }
      return plan;
    };
    const auto with = [](TDocPlan plan, const auto& change) {
      change(plan);
      return plan;
    };
    const QString service = QString::fromUtf8("Usługa montażu");
    const auto reverseCharge = [](TDocPlan& plan) { plan.VatFlag = true; };
    const auto intraCommunity = [](TDocPlan& plan) { plan.VatCategory = 1; };
    const auto damaged = [](TDocPlan& plan) { plan.Damaged = true; };
    TDocPlan correction = with(document(5, "KOR/112/05/2019", may(24), may(24), {}), damaged);
    correction.CorrectionRows = {{QString::fromUtf8("Książka"), {40.00, 5, 10}, {40.00, 5, 8}}};
    return {
        // Reverse charge beside 23 %: 1 000,00 x 23 % = 230,00 of tax in
        // the register, none in JPK_VAT.
        {with(document(1, "RND/142/05/2019", may(6), may(6), {{service, 1000.00, 23, 1}}), reverseCharge),
         true,
         {TRyCheck::ReverseChargeRates},
         "faktura VAT",
         {"oznaczenie odwrotnego obciążenia (podatek rozlicza nabywca), a pozycje mają stawki 23% z podatkiem 230,00 zł",
          "w KPiR 1 000,00 zł; w rejestrze VAT za maj 2019 jako „sprzedaż opodatkowana u nabywcy”: netto 1 000,00 zł, "
          "VAT 230,00 zł; w JPK_VAT: netto 1 000,00 zł, VAT 0,00 zł"}},
        // 200,00 x 8 % = 16,00 and 100,00 x 5 % = 5,00: 21,00.
        {with(document(1, "RND/145/05/2019", may(7), may(7),
                       {{service, 200.00, 8, 1}, {QStringLiteral("Książka"), 100.00, 5, 1}}),
              reverseCharge),
         true,
         {TRyCheck::ReverseChargeRates},
         "faktura VAT",
         {"pozycje mają stawki 8%, 5% z podatkiem 21,00 zł",
          "netto 300,00 zł, VAT 21,00 zł; w JPK_VAT: netto 300,00 zł, VAT 0,00 zł"}},
        // 500,00 n.p. beside 100,00 at 23 %: JPK_VAT takes only the 100,00 and its 23,00.
        {document(1, "RND/22/05/2019", may(8), may(8), {{service, 500.00, -2, 1}, {service, 100.00, 23, 1}}),
         true,
         {TRyCheck::NotApplicableDomestic},
         "faktura VAT",
         {"sprzedaż krajowa, a pozycje o wartości netto 500,00 zł mają stawkę „n.p.”",
          "w rejestrze VAT za maj 2019 jako „sprzedaż krajowa”: netto 600,00 zł, VAT 23,00 zł; "
          "w JPK_VAT: netto 100,00 zł, VAT 23,00 zł"}},
        // A supply to an EU buyer at 23 %: 230,00 of tax in the register, none in JPK_VAT.
        {with(document(1, "FV/30/05/2019", may(20), may(20), {{QStringLiteral("Towar"), 1000.00, 23, 1}}),
              intraCommunity),
         true,
         {TRyCheck::DomesticRatesAbroad},
         "faktura VAT",
         {"dostawa wewnątrzwspólnotowa, a pozycje mają stawki krajowe 23% z podatkiem 230,00 zł",
          "jako „WDT”: netto 1 000,00 zł, VAT 230,00 zł; w JPK_VAT: netto 1 000,00 zł, VAT 0,00 zł"}},
        // A bill of 2 x 123,00 at 23 %: 246,00 of revenue, no VAT anywhere.
        {document(7, "R/1/05/2019", may(9), may(9), {{service, 123.00, 23, 2}}),
         true,
         {TRyCheck::BillVatRates},
         "rachunek",
         {"pozycje mają stawki VAT 23% (brutto 246,00 zł), a rachunek nie zawiera podatku",
          "Po imporcie: w KPiR 246,00 zł; poza rejestrem VAT i plikami VAT (wpis bez rozliczenia VAT)."}},
        // The ordinary rows, 2 x 100,00 at 23 % and 50,00 at 8 %: 250,00 and 50,00 of tax.
        {with(document(1, "FV/110/05/2019", may(23), may(23), {}), damaged),
         true,
         {TRyCheck::Incomplete},
         "faktura VAT",
         {"dokument niekompletny według programu Tarvin Lumirex (brak: pełnych danych nabywcy, pełnych danych towaru "
          "lub usługi w pozycjach)",
          "w KPiR 250,00 zł; w rejestrze VAT za maj 2019 jako „sprzedaż krajowa”: netto 250,00 zł, VAT 50,00 zł; "
          "w JPK_VAT: netto 250,00 zł, VAT 50,00 zł"}},
        // (8 - 10) x 40,00 at 5 %: -80,00 and -4,00 of tax.
        {correction,
         true,
         {TRyCheck::Incomplete},
         "faktura korygująca",
         {"brak: pełnych danych nabywcy, pełnych danych towaru lub usługi w pozycjach",
          "w KPiR -80,00 zł; w rejestrze VAT za maj 2019 jako „sprzedaż krajowa”: netto -80,00 zł, VAT -4,00 zł"}},
        // An internal invoice of an intra-community acquisition, settled on
        // 10 June (the 15th at the latest): nothing to check.
        {with(with(document(8, "RND/226/05/2019", may(20), may(20), {{service, 1000.00, 23, 1}}), intraCommunity),
              [](TDocPlan& plan) { plan.SecondDate = EncodeDate(2019, 6, 10); }),
         true},
        // The same settled on 17 June: named as the internal invoice it is.
        {with(with(document(8, "RND/227/05/2019", may(20), may(20), {{service, 1000.00, 23, 1}}), intraCommunity),
              [](TDocPlan& plan) { plan.SecondDate = EncodeDate(2019, 6, 17); }),
         true,
         {TRyCheck::VatDateMonth},
         "faktura wewnętrzna",
         {"data rozliczenia VAT 17.06.2019 nie odpowiada dacie sprzedaży 20.05.2019",
          "poza KPiR; w rejestrze VAT za czerwiec 2019 jako „import usług”: netto 1 000,00 zł, VAT 230,00 zł; "
          "w JPK_VAT: netto 1 000,00 zł, VAT 230,00 zł"}},
        // An RR invoice marked as export at 7 %: 3 400,00, a 238,00 refund; nothing to check.
        {with(document(3, "RND/12/05/2019", may(10), may(10), {{QString::fromUtf8("Żyto"), 3400.00, 7, 1}}),
              [](TDocPlan& plan) { plan.VatCategory = 2; }),
         true},
        // 1 000,00 at 6,5 %: a refund of 65,00 where the law gives 70,00.
        {document(3, "RND/13/05/2019", may(13), may(13), {{QStringLiteral("Pszenica"), 1000.00, 6.5, 1}}),
         true,
         {TRyCheck::RRRefundRate},
         "faktura VAT RR",
         {"stawka zryczałtowanego zwrotu podatku 6,5%, a w dniu wystawienia wynosi ona 7%",
          "w KPiR 1 000,00 zł; w rejestrze VAT za maj 2019 jako „nabycie pozostałe”: netto 1 000,00 zł, VAT 65,00 zł; "
          "w JPK_VAT: netto 1 000,00 zł, VAT 65,00 zł"}},
        // The cash method: sold on 6 May, paid (and so settled) on 12 June.
        {with(document(2, "FK/1/05/2019", may(6), may(6), {}),
              [](TDocPlan& plan) { plan.SecondDate = EncodeDate(2019, 6, 12); }),
         true},
        {document(1, "FV/1/05/2019", may(2), may(2), {}), true},
        {document(9, "FM/1/05/2019", may(22), may(22), {{QStringLiteral("Rower"), 1230.00, 23, 1}}),
         true,
         {TRyCheck::MarginTax},
         "faktura VAT marża",
         {"dokument nie zawiera podatku od marży",
          "Po imporcie: w KPiR 1 230,00 zł; poza rejestrem VAT i plikami VAT (wpis bez rozliczenia VAT)."}},
        // Sold in April: April's import takes it.
        {document(1, "FV/9/05/2019", may(2), EncodeDate(2019, 4, 28), {}),
         false,
         {},
         "faktura VAT",
         {"data sprzedaży 28.04.2019, więc dokument należy do rozliczenia za kwiecień 2019; zaimportuj go razem z "
          "dokumentami za kwiecień 2019"}},
        // Sold on 1 February: February's import searches up to 31 May.
        {document(1, "FV/7/05/2019", may(31), EncodeDate(2019, 2, 1), {}),
         false,
         {},
         "faktura VAT",
         {"należy do rozliczenia za luty 2019; zaimportuj go razem z dokumentami za luty 2019"}},
        // Sold on 31 January: January's import searches up to 30 April.
        {document(1, "FV/8/05/2019", may(1), EncodeDate(2019, 1, 31), {}),
         false,
         {},
         "faktura VAT",
         {"należy do rozliczenia za styczeń 2019, ale wystawiono go ponad 3 miesiące po tym miesiącu, więc nie "
          "znajdzie go także import za styczeń 2019; wpisz go do księgi i rejestru VAT ręcznie"}},
    };
  }

  // Checks the report and the entries against the May cases.
  void ExpectMayAccount(const std::vector<TMayCase>& cases) {
    const TRyImportReport& report = Converter.Report;
    const QString text = QString(Converter.ProblemsText()).replace(QChar(0xA0), u' ');  // the grouping space
    int landed = 0;
    for (const TMayCase& c : cases) {
      const QString number = c.Plan.Number;
      SCOPED_TRACE(number.toStdString());
      const TBookItem* entry = nullptr;
      for (int i = 0; i < Items.GetCount(); ++i) {
        if (Items.GetItem(i)->DocumentSeqNo.AsString() == number) {
          entry = Items.GetItem(i);
        }
      }
      EXPECT_EQ(entry != nullptr, c.Landed);
      landed += c.Landed ? 1 : 0;
      const auto checked = std::find_if(report.ToCheck.begin(), report.ToCheck.end(),
                                        [&](const TRyCheckedDocument& d) { return d.Document == number; });
      const auto leftOut = std::find_if(report.LeftOut.begin(), report.LeftOut.end(),
                                        [&](const TRyLeftOutDocument& d) { return d.Document == number; });
      EXPECT_EQ(leftOut != report.LeftOut.end(), !c.Landed);
      if (c.Landed && c.Checks.empty()) {
        EXPECT_EQ(checked, report.ToCheck.end());
        EXPECT_FALSE(text.contains(number)) << text.toStdString();
        continue;
      }
      if (c.Landed && checked == report.ToCheck.end()) {
        ADD_FAILURE() << "not named to check";
      } else if (c.Landed) {
        EXPECT_EQ(checked->Checks, c.Checks);
      }
      // The line names the document by its kind, then says what the cases say.
      const qsizetype at = text.indexOf(QStringLiteral("• %1 %2: ").arg(QString::fromUtf8(c.Kind), number));
      if (at < 0) {
        ADD_FAILURE() << "not named by its kind\n" << text.toStdString();
        continue;
      }
      const QString line = text.mid(at, text.indexOf(u'\n', at) - at);
      for (const char* said : c.Said) {
        EXPECT_TRUE(line.contains(QString::fromUtf8(said))) << said << "\n" << line.toStdString();
      }
    }
    EXPECT_EQ(report.Converted, landed);
    EXPECT_EQ(report.Read, report.Converted + static_cast<int>(report.LeftOut.size()));
    EXPECT_EQ(report.Read, static_cast<int>(cases.size()));
  }

  // Converts the documents of the plans from a sibling company written by our
  // own store engine, read through the real storage backend. With the
  // environment variable naming a folder, the company's data file is also
  // written there, with an empty "kx.exe", for the program to import from.
  void ConvertWrittenCompany(const std::vector<TDocPlan>& plans, const char* writeToVariable) {
    SiblingTest::TRyCompanyFixture company;
    for (const TDocPlan& plan : plans) {
      const std::unique_ptr<TBasicInvoice> document = BuildDocument(plan);
      ASSERT_NE(document, nullptr);
      document->Id = 0;
      company.Store(*document);
    }
    company.Write();
    if (const QString target = qEnvironmentVariable(writeToVariable); !target.isEmpty()) {
      QFile::remove(target + QStringLiteral("/kx.dat"));
      EXPECT_TRUE(QFile::copy(company.DataFilePath(), target + QStringLiteral("/kx.dat")));
      QFile program(target + QStringLiteral("/kx.exe"));
      EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    }
    SetRyStorageBackend(std::make_unique<TRyDBStorageBackend>(RyDataObjectFactory()));
    struct TFreeLib {
      ~TFreeLib() { FreeRyStorageLib(); }
    } freeLib;
    Converter.Directory = company.Folder();
    Converter.Convert();
  }

  TTestRyStorage& Install(const std::vector<TDocPlan>& plans) {
    std::vector<TTestRyStorage::TDocument> documents;
    for (const TDocPlan& plan : plans) {
      documents.push_back(MakeDocument(plan));
    }
    auto storage = std::make_unique<TTestRyStorage>(Log, std::move(documents));
    TTestRyStorage& result = *storage;
    SetRyStorageBackend(std::move(storage));
    return result;
  }

  static TDocPlan Invoice(std::uint32_t kind, std::uint32_t id) {
    TDocPlan plan;
    plan.Kind = kind;
    plan.Id = id;
    plan.IssueDate = EncodeDate(2017, 3, 10);
    plan.SaleDate = EncodeDate(2017, 3, 8);
    plan.SecondDate = EncodeDate(2017, 3, 12);
    plan.Customer = QStringLiteral("Hurtownia Ząbek");
    plan.Rows = {{QStringLiteral("Usługa"), 100.00, 23, 2}, {QStringLiteral("Towar"), 50.00, 8, 1}};
    return plan;
  }

  // Converts one document per case, each planned from its case and its id
  // (1, 2, ... in the order of the cases).
  template <typename TCases, typename TPlanOf>
  void ConvertOnePerCase(const TCases& cases, TPlanOf planOf) {
    std::vector<TDocPlan> plans;
    std::uint32_t id = 0;
    for (const auto& c : cases) {
      plans.push_back(planOf(c, ++id));
    }
    Install(plans);
    Converter.Convert();
  }

  // The converted entry of the document number's id, or null.
  const TBookItem* EntryOf(std::uint32_t id) const {
    for (int i = 0; i < Items.GetCount(); ++i) {
      if (Items.GetItem(i)->DocumentSeqNo.AsString() == QStringLiteral("FV/%1/2017").arg(id)) {
        return Items.GetItem(i);
      }
    }
    return nullptr;
  }

  void ExpectRestored() const {
    EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), &Zkdataspace::ZkDataObjectFactory());
    EXPECT_FALSE(Log.Loaded);
  }

  SiblingTest::TStartUpFactories Factories;
  TBuiltinTextsScope Texts;
  TStorageLog Log;
  TBookItemsList Items;
  TRyToZkConverter Converter;
};

// A company with documents of several kinds inside and outside the period:
// the query gets the kinds and the period, every field of an invoice lands in
// its entry, a payment document asked for is named as no invoice, and the
// documents of another month or kind are no documents of this import.
TEST_F(RyToZkConverterTest, ConvertsTheChosenKindsOfThePeriodIntoEntries) {
  TDocPlan outside = Invoice(1, 2);
  outside.IssueDate = EncodeDate(2017, 4, 1);
  outside.SaleDate = EncodeDate(2017, 4, 1);
  TDocPlan payment;  // a payment document of kind 11: no invoice
  payment.Kind = 11;
  payment.Id = 3;
  payment.IssueDate = EncodeDate(2017, 3, 5);
  TDocPlan notAsked = Invoice(6, 4);
  Install({Invoice(1, 1), outside, payment, notAsked});
  Converter.DocumentKinds |= RyDocumentKindBit(11);

  Converter.Convert();

  EXPECT_EQ(Log.Path, QByteArray("/data/firma/kx.dat"));
  // Late invoices of the period's sales are searched for in the next three months.
  EXPECT_EQ(Log.Options, QList<QByteArray>({"1;2;3;5;7;8;9;10;11", "2017-03-01", "2017-06-30"}));
  ASSERT_EQ(Items.GetCount(), 1);
  const TBookItem& entry = *Items.GetItem(0);
  EXPECT_EQ(entry.Tag, 1);
  EXPECT_EQ(entry.DocumentSeqNo.AsString(), QStringLiteral("FV/1/2017"));
  EXPECT_EQ(static_cast<TDateTime>(entry.EventDate), EncodeDate(2017, 3, 8));  // the date of sale
  EXPECT_EQ(entry.EventDescription.AsString(), QStringLiteral("Usługa Towar "));
  EXPECT_EQ(static_cast<Currency>(entry.Amount), Money(250.00));
  EXPECT_EQ(static_cast<std::uint32_t>(entry.Account), 1u);
  EXPECT_FALSE(entry.UndefinedCustomer);
  EXPECT_FALSE(entry.Investment);
  EXPECT_EQ(entry.Customer->Name.AsString(), QStringLiteral("Hurtownia Ząbek"));
  EXPECT_EQ(entry.Customer->Address.AsString(), QStringLiteral("ul. Polna 1\r\n00-001 Warszawa"));
  EXPECT_EQ(entry.Customer->VatId.AsString(), QStringLiteral("5260001234"));
  const Zkdataspace::TVatRecord& record = *entry.VatRecord;
  EXPECT_FALSE(record.NoVatSettlement);
  EXPECT_EQ(static_cast<std::uint32_t>(record.Qualification), 11u);
  EXPECT_EQ(static_cast<TDateTime>(record.VatDate), EncodeDate(2017, 3, 12));
  EXPECT_EQ(static_cast<TDateTime>(record.InvoiceDate), EncodeDate(2017, 3, 10));
  EXPECT_EQ(static_cast<TDateTime>(record.ReceptionDate), EncodeDate(2017, 3, 10));
  EXPECT_EQ(static_cast<TDateTime>(record.SaleDate), EncodeDate(2017, 3, 8));
  ASSERT_EQ(record.Items->GetCount(), 2);
  const Zkdataspace::TVatItem& line = *record.Items->GetItem(0);
  EXPECT_EQ(static_cast<double>(line.Rate), 23.0);
  EXPECT_EQ(static_cast<Currency>(line.Net), Money(200.00));
  EXPECT_EQ(static_cast<Currency>(line.Vat), Money(46.00));
  EXPECT_EQ(static_cast<Currency>(line.Gross), Money(246.00));
  EXPECT_EQ(Converter.Report.Read, 2);
  EXPECT_EQ(Converter.Report.Converted, 1);
  ASSERT_EQ(Converter.Report.LeftOut.size(), 1u);
  EXPECT_EQ(Converter.Report.LeftOut[0].Reason, TRyLeftOut::NotAnInvoice);
  EXPECT_EQ(Log.Resets, 1);
  ExpectRestored();
}

TEST_F(RyToZkConverterTest, QueryParametersAndDataFilePath) {
  const struct {
    std::uint32_t Kinds;
    QString Directory;
    QByteArray KindsText;
    QByteArray Path;
    int Entries;
  } cases[] = {
      {0, QStringLiteral("/data/firma"), "", "/data/firma/kx.dat", 0},
      {RyDocumentKindBit(1) | RyDocumentKindBit(2) | RyDocumentKindBit(5), QStringLiteral("/data/firma/"), "1;2;5",
       "/data/firma/kx.dat", 1},
      {RyDocumentKindBit(25) | RyDocumentKindBit(0) | RyDocumentKindBit(26), QStringLiteral("/dane/żółw"), "25",
       QStringLiteral("/dane/żółw/kx.dat").toUtf8(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.KindsText.constData());
    Install({Invoice(1, 1)});
    Converter.DocumentKinds = c.Kinds;
    Converter.Directory = c.Directory;
    Converter.Convert();
    EXPECT_EQ(Log.Path, c.Path);
    ASSERT_EQ(Log.Options.size(), 3);
    EXPECT_EQ(Log.Options[0], c.KindsText);
    EXPECT_EQ(Items.GetCount(), c.Entries);
  }
}

// An entry is dated by the sale, but never after the invoice's issue, and a
// document belongs to the month of that date whichever month it was issued
// in; documents dated by their issue alone (bills, flag 1866, corrections)
// keep the issue date.
TEST_F(RyToZkConverterTest, EntryDateIsTheEarlierOfSaleAndIssueAndSelectsTheMonth) {
  const struct {
    const char* Name;
    std::uint32_t Kind;
    TDateTime IssueDate;
    TDateTime SaleDate;
    bool OwnDate;
    TDateTime EventDate;  // 0: not in March
  } cases[] = {
      {"sold before the issue", 1, EncodeDate(2017, 3, 10), EncodeDate(2017, 3, 8), false, EncodeDate(2017, 3, 8)},
      {"invoiced before delivery", 1, EncodeDate(2017, 3, 29), EncodeDate(2017, 4, 2), false, EncodeDate(2017, 3, 29)},
      {"February sale invoiced in March", 1, EncodeDate(2017, 3, 2), EncodeDate(2017, 2, 27), false, 0},
      {"March sale invoiced in April", 2, EncodeDate(2017, 4, 1), EncodeDate(2017, 3, 31), false, EncodeDate(2017, 3, 31)},
      {"March sale invoiced in June", 1, EncodeDate(2017, 6, 30), EncodeDate(2017, 3, 1), false, EncodeDate(2017, 3, 1)},
      {"April sale", 1, EncodeDate(2017, 4, 1), EncodeDate(2017, 4, 1), false, 0},
      {"RR purchase invoiced before delivery", 3, EncodeDate(2017, 3, 31), EncodeDate(2017, 4, 3), false,
       EncodeDate(2017, 3, 31)},
      {"margin invoice", 9, EncodeDate(2017, 4, 3), EncodeDate(2017, 3, 30), false, EncodeDate(2017, 3, 30)},
      {"bill issued in April", 7, EncodeDate(2017, 4, 1), EncodeDate(2017, 3, 31), false, 0},
      {"dated by its issue", 1, EncodeDate(2017, 4, 1), EncodeDate(2017, 3, 31), true, 0},
      {"dated by its issue, in March", 1, EncodeDate(2017, 3, 20), EncodeDate(2017, 2, 20), true, EncodeDate(2017, 3, 20)},
      {"correction", 5, EncodeDate(2017, 3, 15), EncodeDate(2017, 2, 1), false, EncodeDate(2017, 3, 15)},
  };
  ConvertOnePerCase(cases, [](const auto& c, std::uint32_t id) {
    TDocPlan plan = Invoice(c.Kind, id);
    plan.IssueDate = c.IssueDate;
    plan.SaleDate = c.SaleDate;
    plan.OwnDate = c.OwnDate;
    return plan;
  });

  std::uint32_t id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TBookItem* entry = EntryOf(++id);
    if (c.EventDate == 0) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(static_cast<TDateTime>(entry->EventDate), c.EventDate);
    EXPECT_EQ(static_cast<TDateTime>(entry->VatRecord->InvoiceDate), c.IssueDate);
  }
  // The VAT record keeps the document's own date of sale.
  EXPECT_EQ(static_cast<TDateTime>(EntryOf(2)->VatRecord->SaleDate), EncodeDate(2017, 4, 2));
}

// Home-currency documents take their own amounts; a foreign-currency one
// only when it keeps its amounts in the home currency too, then those; the
// others are named with the reason.
TEST_F(RyToZkConverterTest, CurrencyFilters) {
  TDocPlan converted = Invoice(1, 2);
  converted.Currency = 3;
  converted.UsesSecondCurrency = true;
  converted.SecondCurrency = 1;
  converted.ExchangeRate = 4.0;
  TDocPlan otherSecond = converted;
  otherSecond.Id = 3;
  otherSecond.SecondCurrency = 4;
  TDocPlan noSecond = converted;
  noSecond.Id = 4;
  noSecond.UsesSecondCurrency = false;
  Install({Invoice(1, 1), converted, otherSecond, noSecond});

  Converter.Convert();

  ASSERT_EQ(Items.GetCount(), 2);
  EXPECT_EQ(static_cast<Currency>(EntryOf(1)->Amount), Money(250.00));
  const TBookItem* foreign = EntryOf(2);
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(static_cast<Currency>(foreign->Amount), Money(1000.00));
  const Zkdataspace::TVatItem& line = *foreign->VatRecord->Items->GetItem(0);
  EXPECT_EQ(static_cast<Currency>(line.Net), Money(800.00));
  EXPECT_EQ(static_cast<Currency>(line.Gross), Money(984.00));
  ASSERT_EQ(Converter.Report.LeftOut.size(), 2u);
  EXPECT_EQ(Converter.Report.LeftOut[0].Document, QStringLiteral("FV/3/2017"));
  EXPECT_EQ(Converter.Report.LeftOut[0].Reason, TRyLeftOut::InOtherCurrency);
  EXPECT_EQ(Converter.Report.LeftOut[1].Document, QStringLiteral("FV/4/2017"));
  EXPECT_EQ(Converter.Report.LeftOut[1].Reason, TRyLeftOut::NotInHomeCurrency);
}

// Booked without VAT: no VAT lines, flag 892 set, and the fixed
// qualifications; with VAT the window's ones. Invoices (kinds 1, 2, 5, 8
// and 10) take their VAT date from the second date, RR invoices from the
// issue date.
TEST_F(RyToZkConverterTest, QualificationsAndAccountsByKind) {
  const struct {
    std::uint32_t Kind;
    std::uint32_t VatCategory;
    bool VatFlag;
    std::uint32_t WithVat;
    std::uint32_t WithoutVat;
    std::uint32_t Account;
    bool OnSecondDate;  // the VAT date is the invoice's second date, else its issue date
  } cases[] = {
      {1, 0, false, 11, 1, 1, true},     {2, 1, false, 12, 4, 1, true},  {5, 2, false, 13, 8, 1, true},
      {1, 0, true, 128, 128, 1, true},   {8, 0, false, 16, 64, 6, true}, {3, 0, false, 17, 1024, 3, false},
      {10, 0, false, 11, 1, 1, true},
  };
  for (const bool bookIntoVat : {true, false}) {
    std::vector<TDocPlan> plans;
    std::uint32_t id = 0;
    for (const auto& c : cases) {
      TDocPlan plan = Invoice(c.Kind, ++id);
      plan.VatCategory = c.VatCategory;
      plan.VatFlag = c.VatFlag;
      plan.Rows.clear();
      plans.push_back(plan);
    }
    plans.front().Rows = Invoice(1, 0).Rows;
    Install(plans);
    Converter.BookIntoVat = bookIntoVat;
    Converter.Convert();
    ASSERT_EQ(Items.GetCount(), static_cast<int>(std::size(cases)));
    id = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << c.Kind << (bookIntoVat ? " with VAT" : " without VAT"));
      const TBookItem* entry = EntryOf(++id);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->Tag, static_cast<std::int32_t>(c.Kind));
      EXPECT_EQ(static_cast<std::uint32_t>(entry->VatRecord->Qualification), bookIntoVat ? c.WithVat : c.WithoutVat);
      EXPECT_EQ(static_cast<std::uint32_t>(entry->Account), c.Account);
      EXPECT_EQ(static_cast<bool>(entry->VatRecord->NoVatSettlement), !bookIntoVat);
      EXPECT_EQ(static_cast<TDateTime>(entry->VatRecord->VatDate),
                c.OnSecondDate ? EncodeDate(2017, 3, 12) : EncodeDate(2017, 3, 10));
    }
    EXPECT_EQ(EntryOf(1)->VatRecord->Items->GetCount(), bookIntoVat ? 2 : 0);
  }
}

// A correction's VAT lines: one per rate on each side of a changed rate, the
// old rate's values taken off and the new one's added, so the tax change
// stays whole under every calculation kind; a rate whose rows did not change
// gives no line of zeros.
TEST_F(RyToZkConverterTest, CorrectionVatLinesPerRateOnEachSide) {
  struct TLine {
    double Rate;
    double Net, Vat, Gross;
  };
  const struct {
    const char* Name;
    std::uint32_t CalculationKind;
    std::vector<TDocPlan::TCorrectionRow> Rows;
    double Amount;
    std::vector<TLine> Lines;
  } cases[] = {
      {"23 % to 8 % row by row", 3, {{QStringLiteral("A"), {100.00, 23, 1}, {100.00, 8, 1}}}, 0.00,
       {{23, -100.00, -23.00, -123.00}, {8, 100.00, 8.00, 108.00}}},
      {"23 % to 8 % from net values", 1, {{QStringLiteral("A"), {1000.00, 23, 1}, {1000.00, 8, 1}}}, 0.00,
       {{23, -1000.00, -230.00, -1230.00}, {8, 1000.00, 80.00, 1080.00}}},
      {"23 % to 8 % from gross values", 2, {{QStringLiteral("A"), {100.00, 23, 1}, {100.00, 8, 1}}}, 0.00,
       {{23, -100.00, -23.00, -123.00}, {8, 100.00, 8.00, 108.00}}},
      {"rate and quantity changed", 1, {{QStringLiteral("A"), {10.00, 8, 3}, {10.00, 23, 1}}}, -20.00,
       {{23, 10.00, 2.30, 12.30}, {8, -30.00, -2.40, -32.40}}},
      {"an unchanged row beside a changed one", 3,
       {{QStringLiteral("A"), {100.00, 23, 1}, {100.00, 23, 2}}, {QStringLiteral("B"), {50.00, 8, 1}, {50.00, 8, 1}}},
       100.00, {{23, 100.00, 23.00, 123.00}}},
      {"rate changed back and forth in two rows", 3,
       {{QStringLiteral("A"), {100.00, 23, 1}, {100.00, 8, 1}}, {QStringLiteral("B"), {100.00, 8, 1}, {100.00, 23, 1}}},
       0.00, {}},
  };
  ConvertOnePerCase(cases, [](const auto& c, std::uint32_t id) {
    TDocPlan plan = Invoice(5, id);
    plan.CalculationKind = c.CalculationKind;
    plan.CorrectionRows = c.Rows;
    return plan;
  });

  std::uint32_t id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TBookItem* entry = EntryOf(++id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(static_cast<Currency>(entry->Amount), Money(c.Amount));
    const Zkdataspace::TVatItemsList& lines = *entry->VatRecord->Items;
    ASSERT_EQ(lines.GetCount(), static_cast<int>(c.Lines.size()));
    for (std::size_t i = 0; i < c.Lines.size(); ++i) {
      const Zkdataspace::TVatItem& line = *lines.GetItem(static_cast<int>(i));
      EXPECT_EQ(static_cast<double>(line.Rate), c.Lines[i].Rate);
      EXPECT_EQ(static_cast<Currency>(line.Net), Money(c.Lines[i].Net));
      EXPECT_EQ(static_cast<Currency>(line.Vat), Money(c.Lines[i].Vat));
      EXPECT_EQ(static_cast<Currency>(line.Gross), Money(c.Lines[i].Gross));
    }
  }
}

// An internal invoice documents self-assessed VAT whose cost is booked from
// the supplier's invoice: without a column of its own it is a VAT record
// only and gives no summary entry; a column the user chose is kept.
TEST_F(RyToZkConverterTest, InternalInvoicesWithoutAColumnAreVatRecordsOnly) {
  Install({Invoice(8, 1), Invoice(1, 2)});
  Converter.InternalAccount = RyNoLedgerColumn;

  Converter.Convert();

  const TBookItem& internal = *EntryOf(1);
  EXPECT_TRUE(internal.Investment);
  EXPECT_EQ(static_cast<std::uint32_t>(internal.Account), RyNoLedgerColumn);
  EXPECT_EQ(static_cast<std::uint32_t>(internal.VatRecord->Qualification), 16u);
  EXPECT_FALSE(internal.VatRecord->NoVatSettlement);
  EXPECT_EQ(internal.VatRecord->Items->GetCount(), 2);
  EXPECT_FALSE(EntryOf(2)->Investment);

  Converter.PkpirBookingMethod = RyPkpirSummary;
  Converter.Convert();
  TBookItemsList summary;
  Converter.SummaryBookItems = &summary;
  Converter.SummarizeBookItems();
  ASSERT_EQ(summary.GetCount(), 1);
  EXPECT_EQ(static_cast<std::uint32_t>(summary.GetItem(0)->Account), 1u);

  Converter.BookIntoVat = false;  // nothing left to book it into
  Converter.Convert();
  EXPECT_EQ(EntryOf(1), nullptr);
  EXPECT_NE(EntryOf(2), nullptr);
  Converter.BookIntoVat = true;

  Converter.InternalAccount = 6;  // the user's own choice
  Converter.PkpirBookingMethod = RyPkpirEachDocument;
  Converter.Convert();
  EXPECT_FALSE(EntryOf(1)->Investment);
  EXPECT_EQ(static_cast<std::uint32_t>(EntryOf(1)->Account), 6u);
}

// Bills and margin invoices: never settled for VAT, no VAT lines; the bill
// dated on its issue, the margin invoice on its sale. An RR invoice marked
// in 1798 is left out; a document without a second party has an undefined
// customer.
TEST_F(RyToZkConverterTest, BillsMarginInvoicesRRAndParties) {
  TDocPlan bill = Invoice(7, 1);
  bill.Rows = {{QStringLiteral("Chleb"), 12.30, 23, 2}};
  TDocPlan margin = Invoice(9, 2);
  margin.Rows = {{QStringLiteral("Rower"), 100.00, 23, 1}};
  margin.NoSecondParty = true;
  TDocPlan markedRR = Invoice(3, 3);
  markedRR.RRFlag = 1;
  TDocPlan rr = Invoice(3, 4);
  rr.Customer.clear();
  Install({bill, margin, markedRR, rr});

  Converter.Convert();

  ASSERT_EQ(Items.GetCount(), 3);
  const TBookItem& billEntry = *EntryOf(1);
  EXPECT_EQ(static_cast<TDateTime>(billEntry.EventDate), EncodeDate(2017, 3, 10));
  EXPECT_EQ(static_cast<Currency>(billEntry.Amount), Money(24.60));
  EXPECT_TRUE(billEntry.VatRecord->NoVatSettlement);
  EXPECT_EQ(billEntry.VatRecord->Items->GetCount(), 0);
  EXPECT_EQ(static_cast<TDateTime>(billEntry.VatRecord->VatDate), EncodeDate(2017, 3, 10));
  const TBookItem& marginEntry = *EntryOf(2);
  EXPECT_EQ(static_cast<TDateTime>(marginEntry.EventDate), EncodeDate(2017, 3, 8));
  EXPECT_TRUE(marginEntry.VatRecord->NoVatSettlement);
  EXPECT_EQ(marginEntry.VatRecord->Items->GetCount(), 0);
  EXPECT_TRUE(marginEntry.UndefinedCustomer);
  EXPECT_TRUE(marginEntry.Customer->Name.AsString().isEmpty());
  const TBookItem& rrEntry = *EntryOf(4);
  EXPECT_EQ(static_cast<std::uint32_t>(rrEntry.Account), 3u);
  EXPECT_EQ(static_cast<TDateTime>(rrEntry.VatRecord->SaleDate), EncodeDate(2017, 3, 8));
  EXPECT_EQ(static_cast<TDateTime>(rrEntry.VatRecord->VatDate), EncodeDate(2017, 3, 10));
}

// Every document of the period the query finds is either converted or named
// with the reason it is left out; a converted document whose figures
// disagree with each other or with the law is converted as it stands and
// named with what to check. The counts add up to the documents read.
TEST_F(RyToZkConverterTest, EveryDocumentOfThePeriodIsConvertedOrNamed) {
  TScopedFormatSettings polish(PolishSettings());
  UseMarch2019();
  const std::vector<TMarchCase> cases = March2019();
  const auto march = [](int day) { return EncodeDate(2019, 3, day); };
  std::vector<TTestRyStorage::TDocument> documents;
  for (const TMarchCase& c : cases) {
    documents.push_back(MakeDocument(c.Plan));
    if (c.LeftOut == TRyLeftOut::Unreadable) {
      documents.back().Xml = "<object><record type=";
    }
  }
  SetRyStorageBackend(std::make_unique<TTestRyStorage>(Log, std::move(documents)));

  Converter.Convert();

  const TRyImportReport& report = Converter.Report;
  for (const TMarchCase& c : cases) {
    const QString number = c.Plan.Number;
    SCOPED_TRACE(number.toStdString());
    const auto leftOut = std::find_if(report.LeftOut.begin(), report.LeftOut.end(), [&](const TRyLeftOutDocument& d) {
      // Unread, and no invoice, a document is named by its kind and date.
      return d.Document == number ||
             (c.LeftOut == d.Reason && (d.Reason == TRyLeftOut::Unreadable || d.Reason == TRyLeftOut::NotAnInvoice));
    });
    const auto checked = std::find_if(report.ToCheck.begin(), report.ToCheck.end(),
                                      [&](const TRyCheckedDocument& d) { return d.Document == number; });
    const TBookItem* entry = nullptr;
    for (int i = 0; i < Items.GetCount(); ++i) {
      if (Items.GetItem(i)->DocumentSeqNo.AsString() == number) {
        entry = Items.GetItem(i);
      }
    }
    if (!c.OfThePeriod) {
      EXPECT_EQ(leftOut, report.LeftOut.end());
      EXPECT_EQ(checked, report.ToCheck.end());
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    if (c.LeftOut) {
      EXPECT_EQ(entry, nullptr);
      if (leftOut == report.LeftOut.end()) {
        ADD_FAILURE() << "left out without a word";
      } else {
        EXPECT_EQ(leftOut->Reason, *c.LeftOut);
      }
      continue;
    }
    EXPECT_EQ(leftOut, report.LeftOut.end());
    if (entry == nullptr) {
      ADD_FAILURE() << "not converted";
      continue;
    }
    EXPECT_EQ(static_cast<Currency>(entry->Amount), Money(c.Net));
    if (c.Checks.empty()) {
      EXPECT_EQ(checked, report.ToCheck.end());
    } else if (checked == report.ToCheck.end()) {
      ADD_FAILURE() << "nothing named to check";
    } else {
      EXPECT_EQ(checked->Checks, c.Checks);
    }
  }
  // 10 converted and 7 left out of the 17 documents of March; April's own
  // invoice is none of them.
  EXPECT_EQ(report.Converted, 10);
  EXPECT_EQ(Items.GetCount(), 10);
  EXPECT_EQ(report.LeftOut.size(), 7u);
  EXPECT_EQ(report.ToCheck.size(), 7u);
  EXPECT_EQ(report.Read, 17);

  // The tax of FV/19 goes in as the document has it: 4 300,00 x 23 % = 989,00.
  for (int i = 0; i < Items.GetCount(); ++i) {
    const TBookItem& entry = *Items.GetItem(i);
    if (entry.DocumentSeqNo.AsString() == QStringLiteral("FV/19/03/2019")) {
      ASSERT_EQ(entry.VatRecord->Items->GetCount(), 1);
      EXPECT_EQ(static_cast<Currency>(entry.VatRecord->Items->GetItem(0)->Vat), Money(989.00));
      EXPECT_EQ(static_cast<TDateTime>(entry.VatRecord->VatDate), march(29));
    }
  }

  const QString text = Converter.ProblemsText();
  for (const char* line : {
           "odczytane – 17, do zaimportowania – 10 (w tym do sprawdzenia – 7), pominięte – 7.",
           "• faktura VAT FV/11/03/2019: dokument w walucie obcej bez przeliczenia na złote.",
           "• faktura VAT FV/12/03/2019: dokument w walucie obcej przeliczony na inną walutę obcą, nie na złote.",
           "• faktura VAT RR RR/2/03/2019: oznaczona jako wystawiona przez sprzedawcę",
           "• faktura VAT FV/30/02/2019: data sprzedaży 27.02.2019, więc dokument należy do rozliczenia za luty 2019; "
           "zaimportuj go razem z dokumentami za luty 2019",
           "• faktura VAT kasowa z dnia 14.03.2019, numer nieznany: nie można odczytać dokumentu",
           "• faktura VAT FV/19/03/2019: data rozliczenia VAT 29.03.2019 nie odpowiada dacie sprzedaży 02.04.2019",
           "• faktura korygująca KOR/8/03/2019: dostawa wewnątrzwspólnotowa, a pozycje mają stawki krajowe 23%, 5% z "
           "podatkiem -27,00 zł;",
           "• faktura VAT RR RR/3/03/2019: stawka zryczałtowanego zwrotu podatku 6,5%, a w dniu wystawienia wynosi "
           "ona 7%;",
           "• faktura VAT marża FM/1/03/2019: dokument nie zawiera podatku od marży",
       }) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
  }
  EXPECT_FALSE(text.contains(QStringLiteral("FV/5/04/2019")));
  EXPECT_FALSE(text.contains(QStringLiteral("FV/1/03/2019:")));
  ExpectRestored();
}

// Every document whose own figures disagree in a way the import can see is
// booked as it stands and named to check, by its own kind, with how the
// ledger, the VAT register and JPK_VAT carry it; the documents that look
// alike but are right (an internal invoice of an intra-community acquisition,
// an RR invoice marked as export, the cash method paid a month later) are
// not named; a document of an earlier month names the month whose import
// takes it, or that none does.
TEST_F(RyToZkConverterTest, TheMayCompanyNamesEachDocumentToCheckByItsKind) {
  TScopedFormatSettings polish(PolishSettings());
  UseMay2019();
  const std::vector<TMayCase> cases = May2019();
  std::vector<TDocPlan> plans;
  for (const TMayCase& c : cases) {
    plans.push_back(c.Plan);
  }
  Install(plans);

  Converter.Convert();

  ExpectMayAccount(cases);
  EXPECT_TRUE(Converter.ProblemsText().contains(
      QString::fromUtf8("odczytane – 17, do zaimportowania – 14 (w tym do sprawdzenia – 10), pominięte – 3.")))
      << Converter.ProblemsText().toStdString();
  ExpectRestored();
}

// How the report says a document to check is carried follows the choices of
// the import and the law of its month: the ledger entry, the summary entry
// or none; the VAT register or none; the VAT files the program makes for
// the month (VAT-7 until 2018, JPK_VAT from 2018 to September 2020).
TEST_F(RyToZkConverterTest, TheReportSaysHowADocumentIsCarried) {
  TScopedFormatSettings polish(PolishSettings());
  const struct {
    const char* Name;
    int Year;
    bool Pkpir;
    int Method;
    bool Vat;
    const char* Carried;
  } cases[] = {
      {"Vat7", 2017, true, RyPkpirEachDocument, true,
       "w KPiR 1 000,00 zł; w rejestrze VAT za maj 2017 jako „sprzedaż opodatkowana u nabywcy”: netto 1 000,00 zł, "
       "VAT 230,00 zł; w VAT-7: netto 1 000,00 zł, VAT 0,00 zł."},
      {"BothFilesSummary", 2018, true, RyPkpirSummary, true,
       "w KPiR w księgowaniu zbiorczym (1 000,00 zł); w rejestrze VAT za maj 2018 jako „sprzedaż opodatkowana u "
       "nabywcy”: netto 1 000,00 zł, VAT 230,00 zł; w VAT-7 i JPK_VAT: netto 1 000,00 zł, VAT 0,00 zł."},
      {"NoVat", 2019, true, RyPkpirEachDocument, false,
       "w KPiR 1 000,00 zł; poza rejestrem VAT i plikami VAT (wpis bez rozliczenia VAT)."},
      {"NoLedgerNoFiles", 2021, false, RyPkpirEachDocument, true,
       "poza KPiR; w rejestrze VAT za maj 2021 jako „sprzedaż opodatkowana u nabywcy”: netto 1 000,00 zł, "
       "VAT 230,00 zł."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDocPlan plan = Invoice(1, 1);
    plan.IssueDate = plan.SaleDate = plan.SecondDate = EncodeDate(c.Year, 5, 6);
    plan.Rows = {{QStringLiteral("Usługa"), 1000.00, 23, 1}};
    plan.VatFlag = true;
    Install({plan});
    Converter.DateFrom = EncodeDate(c.Year, 5, 1);
    Converter.DateTo = EncodeDate(c.Year, 5, 31);
    Converter.BookIntoPkpir = c.Pkpir;
    Converter.PkpirBookingMethod = c.Method;
    Converter.BookIntoVat = c.Vat;
    Converter.Convert();
    const QString text = QString(Converter.ProblemsText()).replace(QChar(0xA0), u' ');  // the grouping space
    EXPECT_TRUE(text.contains(QStringLiteral("• faktura VAT FV/1/2017: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Po imporcie: ") + QString::fromUtf8(c.Carried))) << text.toStdString();
  }
}

// An internal invoice meant for the VAT records only, when VAT is not
// booked, has nowhere to go: it is named.
TEST_F(RyToZkConverterTest, AnInternalInvoiceWithNoBookToGoToIsNamed) {
  Converter.InternalAccount = RyNoLedgerColumn;
  Converter.BookIntoVat = false;
  Install({Invoice(8, 1)});
  Converter.Convert();
  EXPECT_EQ(Items.GetCount(), 0);
  EXPECT_EQ(Converter.Report.Read, 1);
  ASSERT_EQ(Converter.Report.LeftOut.size(), 1u);
  EXPECT_EQ(Converter.Report.LeftOut[0].Reason, TRyLeftOut::InternalNotBooked);
}

// The flat-rate refund rate of RR invoices by the law of the day.
TEST(RyRRRefundRateTest, ByTheDate) {
  EXPECT_EQ(RRRefundRateOn(EncodeDate(2013, 12, 31)), 0.0);  // not checked
  EXPECT_EQ(RRRefundRateOn(EncodeDate(2014, 1, 1)), 7.0);
  EXPECT_EQ(RRRefundRateOn(EncodeDate(2019, 3, 18)), 7.0);
}

// A bill or margin invoice in a foreign currency keeps no second-currency
// amounts: its gross is converted by its rate. Without a rate no
// foreign-currency document can be booked (its second-currency amounts
// would be the foreign ones): it is left out and reported by its number.
// The bill's rows at a VAT rate are named with their gross in złoty.
TEST_F(RyToZkConverterTest, ForeignCurrencyDocumentsNeedTheirRate) {
  TScopedFormatSettings polish(PolishSettings());
  TDocPlan bill = Invoice(7, 1);
  bill.Rows = {{QStringLiteral("Chleb"), 10.00, 23, 3}};
  bill.Currency = 3;
  bill.UsesSecondCurrency = true;
  bill.SecondCurrency = 1;
  bill.ExchangeRate = 4.3215;
  TDocPlan margin = Invoice(9, 2);
  margin.Rows = {{QStringLiteral("Rower"), 100.00, 23, 1}};
  margin.Currency = 3;
  margin.UsesSecondCurrency = true;
  margin.SecondCurrency = 1;
  margin.ExchangeRate = 0.0;
  TDocPlan invoice = Invoice(1, 3);  // 500 x 2,10 EUR, no rate
  invoice.Rows = {{QStringLiteral("Usługa"), 2.10, 23, 500}};
  invoice.Currency = 3;
  invoice.UsesSecondCurrency = true;
  invoice.SecondCurrency = 1;
  invoice.ExchangeRate = 0.0;
  TDocPlan correction = invoice;
  correction.Kind = 5;
  correction.Id = 4;
  correction.CorrectionRows = {{QStringLiteral("Usługa"), {2.10, 23, 500}, {2.10, 23, 400}}};
  TDocPlan otherMonth = invoice;  // not of the period: not reported
  otherMonth.Id = 5;
  otherMonth.IssueDate = otherMonth.SaleDate = EncodeDate(2017, 4, 3);
  Install({bill, margin, invoice, correction, otherMonth});

  Converter.Convert();

  ASSERT_EQ(Items.GetCount(), 1);
  EXPECT_EQ(static_cast<Currency>(EntryOf(1)->Amount), Money(129.65));
  const auto noRate = [this] {
    QStringList numbers;
    for (const TRyLeftOutDocument& document : Converter.Report.LeftOut) {
      if (document.Reason == TRyLeftOut::NoExchangeRate) {
        numbers << document.Document;
      }
    }
    return numbers;
  };
  EXPECT_EQ(noRate(), QStringList({"FV/2/2017", "FV/3/2017", "FV/4/2017"}));
  const QString text = Converter.ProblemsText();
  EXPECT_TRUE(text.contains(QString::fromUtf8("• faktura VAT FV/3/2017: dokument w walucie obcej bez kursu przeliczenia na złote.")));
  // The bill's rows at 23 %: 3 x 10,00 EUR at 4,3215 = 129,645, so 129,65 zł.
  EXPECT_TRUE(text.contains(QString::fromUtf8("• rachunek FV/1/2017: pozycje mają stawki VAT 23% (brutto 129,65 zł)")))
      << text.toStdString();

  Converter.Convert();  // a new import starts its counts afresh
  EXPECT_EQ(noRate().size(), 3);
  EXPECT_EQ(Converter.Report.Read, 4);
}

// Documents that the query finds but that cannot be read are counted and
// reported; the others are converted, and the storage is reset and the
// ledger's factory the default after the last (skipped) row.
TEST_F(RyToZkConverterTest, UnreadableDocumentsAreCountedAndReported) {
  TDocPlan broken = Invoice(2, 2);
  TDocPlan missing = Invoice(1, 3);
  TDocPlan missingLater = Invoice(1, 4);  // issued after the period: its own month reports it
  missingLater.IssueDate = EncodeDate(2017, 4, 5);
  std::vector<TTestRyStorage::TDocument> documents = {MakeDocument(Invoice(1, 1)), MakeDocument(broken),
                                                      MakeDocument(missing), MakeDocument(missingLater)};
  documents[1].Xml = "<object><record type=";
  auto storage = std::make_unique<TTestRyStorage>(Log, std::move(documents));
  storage->Missing = {3, 4};
  SetRyStorageBackend(std::move(storage));

  Converter.Convert();

  ASSERT_EQ(Items.GetCount(), 1);
  EXPECT_NE(EntryOf(1), nullptr);
  EXPECT_EQ(Converter.Report.Read, 3);
  ASSERT_EQ(Converter.Report.LeftOut.size(), 2u);
  for (const TRyLeftOutDocument& document : Converter.Report.LeftOut) {
    EXPECT_EQ(document.Reason, TRyLeftOut::Unreadable);
  }
  // Named by the kind and date the query gave, the number being unknown.
  EXPECT_TRUE(Converter.Report.LeftOut[0].Document.startsWith(QString::fromUtf8("faktura VAT kasowa z dnia")))
      << Converter.Report.LeftOut[0].Document.toStdString();
  EXPECT_TRUE(Converter.ProblemsText().contains(QString::fromUtf8("nie można odczytać dokumentu")));
  ExpectRestored();
}

// The description keeps at most 255 bytes, cut before a whole character.
TEST_F(RyToZkConverterTest, LongDescriptionIsCutAtAWholeCharacter) {
  TDocPlan plan = Invoice(1, 1);
  plan.Rows = {{QString(200, QChar(u'ż')), 1.00, 23, 1}};
  Install({plan});

  Converter.Convert();

  ASSERT_EQ(Items.GetCount(), 1);
  const QByteArray stored = Items.GetItem(0)->EventDescription.AsString().toUtf8();
  EXPECT_EQ(stored.size(), 254);
  EXPECT_EQ(QString::fromUtf8(stored), QString(127, QChar(u'ż')));
}

// Each failure leaves BookItems as it was and the ledger's factory the
// default; after the load the storage is reset, and the next import starts
// clean.
TEST_F(RyToZkConverterTest, FailuresLeaveTheEntriesAndPutEverythingBack) {
  Items.AddNewItem()->DocumentSeqNo = QStringLiteral("kept");
  TTestRyStorage& storage = Install({Invoice(1, 1)});
  storage.LoadFails = true;
  try {
    Converter.Convert();
    FAIL() << "no exception";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("Nie można odczytać bazy danych programu Tarvin Lumirex."));
  }
  EXPECT_EQ(Log.Resets, 0);
  ASSERT_EQ(Items.GetCount(), 1);

  for (const bool refused : {true, false}) {
    storage.LoadFails = false;
    storage.QueryFails = refused;
    storage.QueryAnswer = refused ? QByteArray() : QByteArray("<result><not closed");
    try {
      Converter.Convert();
      FAIL() << "no exception";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(),
                QStringLiteral("Nie można poprawnie wykonać zapytania do bazy danych programu Tarvin Lumirex."));
    }
    ASSERT_EQ(Items.GetCount(), 1);
    EXPECT_EQ(Items.GetItem(0)->DocumentSeqNo.AsString(), QStringLiteral("kept"));
    ExpectRestored();
  }
  EXPECT_EQ(Log.Resets, 2);

  storage.QueryFails = false;
  storage.QueryAnswer = QByteArray();
  Converter.Convert();
  ASSERT_EQ(Items.GetCount(), 1);
  EXPECT_NE(EntryOf(1), nullptr);
}

// The summary: one entry per group that does not sum to 0, titled by its
// account and the period's month, deleted entries not counted.
TEST_F(RyToZkConverterTest, SummaryEntriesPerGroup) {
  TDocPlan sale = Invoice(1, 1);
  TDocPlan secondSale = Invoice(1, 2);
  TDocPlan internal = Invoice(8, 3);
  TDocPlan internalBack = Invoice(8, 4);  // cancels the internal invoice out
  internalBack.Rows = {{QStringLiteral("Zwrot"), -100.00, 23, 2}, {QStringLiteral("Zwrot"), -50.00, 8, 1}};
  TDocPlan rr = Invoice(3, 5);
  rr.Rows.clear();
  TDocPlan deleted = Invoice(2, 6);
  Install({sale, secondSale, internal, internalBack, rr, deleted});
  Converter.PkpirBookingMethod = RyPkpirSummary;
  Converter.RRAccount = 3;
  Converter.Convert();
  ASSERT_EQ(Items.GetCount(), 6);
  for (int i = 0; i < Items.GetCount(); ++i) {
    EXPECT_TRUE(Items.GetItem(i)->Investment);
  }
  const_cast<TBookItem*>(EntryOf(6))->Deleted = true;

  TBookItemsList summary;
  Converter.SummarizeBookItems();  // no summary list: nothing
  Converter.SummaryBookItems = &summary;
  Converter.SummarizeBookItems();

  ASSERT_EQ(summary.GetCount(), 1);  // the RR invoice has no rows, the internal ones cancel out
  const TBookItem& entry = *summary.GetItem(0);
  EXPECT_EQ(entry.DocumentSeqNo.AsString(), QStringLiteral("Sprzedaż 03.2017"));
  EXPECT_EQ(entry.EventDescription.AsString(), QStringLiteral("Sprzedaż 03.2017"));
  EXPECT_EQ(static_cast<Currency>(entry.Amount), Money(500.00));
  EXPECT_EQ(static_cast<std::uint32_t>(entry.Account), 1u);
  EXPECT_EQ(static_cast<TDateTime>(entry.EventDate), EncodeDate(2017, 3, 31));
  EXPECT_TRUE(entry.UndefinedCustomer);
  EXPECT_TRUE(entry.VatRecord->NoVatSettlement);
  EXPECT_EQ(static_cast<TDateTime>(entry.VatRecord->SaleDate), EncodeDate(2017, 3, 31));

  Converter.GeneralSalesAccount = 3;  // a purchase column
  summary.Clear();
  Converter.SummarizeBookItems();
  ASSERT_EQ(summary.GetCount(), 1);
  EXPECT_EQ(summary.GetItem(0)->DocumentSeqNo.AsString(), QStringLiteral("Zakupy 03.2017"));
}

// End to end over a company data file written by our own store engine and
// read through the real storage backend.
TEST(RyToZkConverterCompanyTest, ConvertsAWrittenCompanyOfThePeriod) {
  SiblingTest::TStartUpFactories factories;
  TBuiltinTextsScope texts;
  const TPinnedClock clock(EncodeDate(2017, 4, 2));
  SiblingTest::TRyCompanyFixture company;
  {
    TRyFactoryScope siblingFactory;
    auto document = SiblingTest::TRyCompanyFixture::NewDocument(1, QStringLiteral("FV/1/2017"), EncodeDate(2017, 3, 10));
    auto* invoice = dynamic_cast<TRegularInvoice*>(document.get());
    ASSERT_NE(invoice, nullptr);
    AddRows<TRegInvoiceRecord, false>(invoice->GetRecords(), {{QStringLiteral("Usługa"), 100.00, 23, 2}});
    invoice->GetSaleData()->SaleDate = EncodeDate(2017, 3, 8);
    invoice->GetDocumentData()->Currency = 1u;
    company.Store(*document);
    const struct {
      unsigned Kind;
      const char* Number;
      TDateTime IssueDate;
    } others[] = {{1, "FV/2/2017", EncodeDate(2017, 4, 1)}, {7, "R/1/2017", EncodeDate(2017, 3, 15)},
                  {2, "FK/1/2017", EncodeDate(2017, 3, 16)}};
    for (const auto& other : others) {
      auto made = SiblingTest::TRyCompanyFixture::NewDocument(other.Kind, QString::fromUtf8(other.Number), other.IssueDate);
      made->GetDocumentData()->Currency = 1u;
      company.Store(*made);
    }
  }
  company.Write();
  SetRyStorageBackend(std::make_unique<TRyDBStorageBackend>(RyDataObjectFactory()));
  struct TFreeLib {
    ~TFreeLib() { FreeRyStorageLib(); }
  } freeLib;

  TBookItemsList items;
  TRyToZkConverter converter;
  converter.BookItems = &items;
  converter.DocumentKinds = RyDocumentKindBit(1) | RyDocumentKindBit(7);
  converter.DateFrom = EncodeDate(2017, 3, 1);
  converter.DateTo = EncodeDate(2017, 3, 31);
  converter.Directory = company.Folder() + QLatin1Char('/');
  converter.GeneralSalesAccount = 1;
  converter.Convert();

  ASSERT_EQ(items.GetCount(), 2);
  QStringList numbers;
  for (int i = 0; i < items.GetCount(); ++i) {
    numbers << items.GetItem(i)->DocumentSeqNo.AsString();
  }
  numbers.sort();
  EXPECT_EQ(numbers, QStringList({QStringLiteral("FV/1/2017"), QStringLiteral("R/1/2017")}));
  const TBookItem* invoiceEntry = items.GetItem(0);
  if (invoiceEntry->DocumentSeqNo.AsString() != QStringLiteral("FV/1/2017")) {
    invoiceEntry = items.GetItem(1);
  }
  EXPECT_EQ(static_cast<Currency>(invoiceEntry->Amount), Money(200.00));
  EXPECT_EQ(static_cast<TDateTime>(invoiceEntry->EventDate), EncodeDate(2017, 3, 8));
  EXPECT_EQ(invoiceEntry->VatRecord->Items->GetCount(), 1);
  EXPECT_TRUE(converter.Report.LeftOut.empty());
  EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), &Zkdataspace::ZkDataObjectFactory());
}

// The March company written by our own store engine and read through the
// real storage backend gives the same account of its documents (all but the
// unreadable one and the payment, which the store keeps as they are).
// With ZK_WRITE_SIBLING_MARCH_2019 naming a folder, its data file is also
// written there, with an empty "kx.exe", for the program to import from.
TEST_F(RyToZkConverterTest, TheMarchCompanyWrittenByOurStoreGivesTheSameAccount) {
  TScopedFormatSettings polish(PolishSettings());
  UseMarch2019();
  const TPinnedClock clock(EncodeDate(2019, 4, 10));
  std::vector<TDocPlan> plans;
  for (const TMarchCase& c : March2019()) {
    if (c.LeftOut != TRyLeftOut::Unreadable && c.LeftOut != TRyLeftOut::NotAnInvoice) {
      plans.push_back(c.Plan);
    }
  }
  ConvertWrittenCompany(plans, "ZK_WRITE_SIBLING_MARCH_2019");

  // 10 converted, 5 left out: FV/11, FV/12, FV/9, RR/2 and FV/30/02.
  EXPECT_EQ(Converter.Report.Read, 15);
  EXPECT_EQ(Converter.Report.Converted, 10);
  QStringList leftOut;
  for (const TRyLeftOutDocument& document : Converter.Report.LeftOut) {
    leftOut << document.Document;
  }
  leftOut.sort();
  EXPECT_EQ(leftOut, QStringList({"FV/11/03/2019", "FV/12/03/2019", "FV/30/02/2019", "FV/9/03/2019", "RR/2/03/2019"}));
  QStringList toCheck;
  for (const TRyCheckedDocument& document : Converter.Report.ToCheck) {
    toCheck << document.Document;
  }
  toCheck.sort();
  EXPECT_EQ(toCheck, QStringList({"FM/1/03/2019", "FV/1/04/2019", "FV/15/03/2019", "FV/19/03/2019", "FV/20/03/2019",
                                  "KOR/8/03/2019", "RR/3/03/2019"}));
}

// The May company written by our own store engine and read through the real
// storage backend gives the same account: the marks, categories, parties and
// rows the checks read survive the sibling data file. With
// ZK_WRITE_SIBLING_MAY_2019 naming a folder, its data file is also written
// there, with an empty "kx.exe", for the program to import from.
TEST_F(RyToZkConverterTest, TheMayCompanyWrittenByOurStoreGivesTheSameAccount) {
  TScopedFormatSettings polish(PolishSettings());
  UseMay2019();
  const TPinnedClock clock(EncodeDate(2019, 6, 10));
  const std::vector<TMayCase> cases = May2019();
  std::vector<TDocPlan> plans;
  for (const TMayCase& c : cases) {
    plans.push_back(c.Plan);
  }
  ConvertWrittenCompany(plans, "ZK_WRITE_SIBLING_MAY_2019");

  ExpectMayAccount(cases);
}

}  // namespace
