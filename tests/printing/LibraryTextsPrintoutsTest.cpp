// Every printout built in code made as the running program makes it: its
// texts read through the translation library from the built-in language,
// never from an in-memory copy. The markup must be the one the built-in
// texts give in memory, and the PDF must carry every parameterised line:
// headings with the company, NIP and period, the receipts' number, dates,
// amount and title.
#include "printing/BookMonthScript.h"
#include "printing/BookSummaryScript.h"
#include "printing/EmployeeContributionMonthScript.h"
#include "printing/EquipmentRecordScript.h"
#include "printing/FixedAssetScript.h"
#include "printing/FixedAssetsRecordScript.h"
#include "printing/ReceiptScripts.h"

#include "foundation/DateTime.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MySettingsLayouts.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/BookSummary.h"
#include "ledger/Company.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using namespace Zkdataspace;

// The objects every printout of the table reads.
struct TPrintedObjects {
  TPrintedObjects()
  {
    Book.Year = 2019;
    Book.Company->FullName = QStringLiteral("Firma & Syn");
    Book.Company->VatId = QStringLiteral("5260250274");
    TBookMonth* march = Book.Months->FindMonth(3);
    march->Status = MonthStatus::Open;
    TBookItem* sale = march->Items->AddNewItem();
    sale->EventDate = EncodeDate(2019, 3, 5);
    sale->DocumentSeqNo = QStringLiteral("FV 1/03/2019");
    sale->EventDescription = QStringLiteral("Sprzedaż usług");
    sale->Account = BookAccount::Sales;
    sale->Amount = Currency::FromRaw(12345000);  // 1 234,50
    sale->Inserted = true;
    Book.Months->RenumberAllPositions();

    Summary.Year = 2019u;
    Summary.Revenue = Currency::FromRaw(12345000);

    for (TBasicDocumentData* data : {Internal.DocumentData, CostUpdate.DocumentData}) {
      data->SeqNo = QStringLiteral("DW 3/2019");
      data->IssueDate = EncodeDate(2019, 3, 31);
    }
    Internal.DocumentData->DocumentType = 1u;
    Internal.ReceiptData->TransactionDate = EncodeDate(2019, 3, 30);
    Internal.ReceiptData->Amount = Currency::FromRaw(98765400);  // 9 876,54
    Internal.ReceiptData->Title = QStringLiteral("Skup złomu");
    CostUpdate.DocumentData->DocumentType = 4u;
    CostUpdate.ReceiptData->UpdateMonth = 3u;
    CostUpdate.ReceiptData->UpdateYear = 2019u;
    CostUpdate.ReceiptData->Amount = Currency::FromRaw(1234500000);  // 123 450,00
    CostUpdate.ReceiptData->Invoice = QStringLiteral("FV 12/2019");
    CostUpdate.ReceiptData->PaymentReceipt = QStringLiteral("WB 5");

    Asset = Assets.Assets->AddNewItem();
    Asset->Inserted = true;
    Asset->Name = QStringLiteral("Tokarka");
    Asset->InitialValue = Currency::FromRaw(240000000);
    Asset->Rate.SetValue(0.2);
    Asset->RateMultiplier.SetValue(2.0);
    Asset->Method = DepreciationMethod::StraightLine;
    Asset->Frequency = 1u;
    AddDepreciationYear(*Asset, 2019, 40000, true);

    TEquipmentRecordItem* item = Equipment.Items->AddNewItem();
    item->Name = QStringLiteral("Biurko");
    item->Cost = Currency::FromRaw(4500000);
    item->Inserted = true;

    Employee.FirstName = QStringLiteral("Anna");
    Employee.LastName = QStringLiteral("Nowak");
    TEmployeeContributionYear* year = Employee.Salary->Years->AddNewItem();
    year->Year = 2019u;
    if (!FindEmployeeContributionMonth(year->Months, 1))
      year->Months->CreateMonths();
    ContributionMonth = FindEmployeeContributionMonth(year->Months, 3);
  }

  TBook Book;
  TBookSummary Summary;
  TInternalReceipt Internal;
  TCostUpdateReceipt CostUpdate;
  TFixedAssetsRecord Assets;
  TFixedAsset* Asset = nullptr;
  TEquipmentRecord Equipment;
  TEmployee Employee;
  TEmployeeContributionMonth* ContributionMonth = nullptr;
};

template <class TScript>
QStringList MakeWith(TScript& script)
{
  script.LoadPageLayout(*Settings());
  QStringList out;
  script.Make(out);
  return out;
}

struct TPrintoutCase {
  const char* Name;
  std::function<QStringList(TPrintedObjects&)> Make;
  bool Landscape;
  std::vector<const char*> PdfTexts;
};

void PrintTo(const TPrintoutCase& c, std::ostream* os) { *os << c.Name; }

const TPrintoutCase PrintoutCases[] = {
    {"LedgerMonth",
     [](TPrintedObjects& o) {
       TBookMonthScript script;
       script.Month = o.Book.Months->FindMonth(3);
       return MakeWith(script);
     },
     true,
     {"Podatkowa księga przychodów i rozchodów za miesiąc marzec 2019 r. dla Firma & Syn NIP 5260250274", "1 234,50",
      "Suma strony"}},
    {"BookSummary",
     [](TPrintedObjects& o) {
       TBookSummaryScript script;
       script.Summary = &o.Summary;
       return MakeWith(script);
     },
     false,
     {"Obliczenie dochodu za rok 2019 dla Firma & Syn NIP 5260250274", "1 234,50"}},
    {"InternalReceipt",
     [](TPrintedObjects& o) {
       TInternalReceiptScript script;
       script.Receipt = &o.Internal;
       return MakeWith(script);
     },
     false,
     {"DOWÓD WEWNĘTRZNY ZAKUPU", "nr DW 3/2019", "Data wystawienia: 2019-03-31", "Data operacji: 2019-03-30",
      "Kwota: 9 876,54 PLN", "Tytułem: Skup złomu"}},
    {"CostUpdateReceipt",
     [](TPrintedObjects& o) {
       TCostUpdateReceiptScript script;
       script.Receipt = &o.CostUpdate;
       return MakeWith(script);
     },
     false,
     {"DOWÓD ZWIĘKSZENIA KOSZTÓW", "nr DW 3/2019", "Data wystawienia: 2019-03-31", "Miesiąc zwiększenia kosztów: 03.2019",
      "Kwota zwiększenia kosztów: 123 450,00 PLN", "z której wynika kwota: FV 12/2019",
      "Dowód uregulowania zobowiązania: WB 5"}},
    {"FixedAssetsRecord",
     [](TPrintedObjects& o) {
       TFixedAssetsRecordScript script;
       script.Record = &o.Assets;
       script.Year = 2019;
       return MakeWith(script);
     },
     true,
     {"wartości niematerialnych i prawnych dla Firma & Syn NIP 5260250274", "2019", "24 000,00", "4 800,00"}},
    {"EquipmentRecord",
     [](TPrintedObjects& o) {
       TEquipmentRecordScript script;
       script.Record = &o.Equipment;
       return MakeWith(script);
     },
     true,
     {"Firma & Syn NIP 5260250274", "Biurko", "450,00"}},
    {"FixedAssetCard",
     [](TPrintedObjects& o) {
       TFixedAssetScript script;
       script.Asset = o.Asset;
       script.ScheduleYear = 2019;
       return MakeWith(script);
     },
     false,
     {"Tokarka", "40,0000%", "2019"}},
    {"EmployeeContributionCard",
     [](TPrintedObjects& o) {
       TEmployeeContributionMonthScript script;
       script.Month = o.ContributionMonth;
       return MakeWith(script);
     },
     false,
     {"marzec", "2019", "Anna", "Nowak"}},
};

class LibraryTextsPrintoutsTest : public testing::TestWithParam<TPrintoutCase> {
protected:
  LibraryTextsPrintoutsTest()
  {
    RegisterDataObjectFactory(&ZkDataObjectFactory());
    RecreateSettings();
    Settings()->SetCompanyFullName(QStringLiteral("Firma & Syn"));
    Settings()->SetCompanyVatid(QStringLiteral("5260250274"));
    Objects = std::make_unique<TPrintedObjects>();
  }
  ~LibraryTextsPrintoutsTest() override { RecreateSettings(); }

  TFakePrinterScope Printer{210, 297, 600};
  TScopedFormatSettings Format{PolishNumbers()};
  WindowTest::TBuiltinTexts Library;
  TScopedTextLookup KeepLookup{TextLookup()};  // the in-memory texts' scope drops the lookup it ends
  std::unique_ptr<TPrintedObjects> Objects;  // made once the object factory is there
};

TEST_P(LibraryTextsPrintoutsTest, SameMarkupAsTheBuiltinTextsAndEveryLineInThePdf)
{
  const TPrintoutCase& c = GetParam();
  QStringList inMemory;
  {
    TBuiltinTextsScope memory;
    inMemory = c.Make(*Objects);
  }
  QStringList throughLibrary;
  {
    TScopedTextLookup library(TalveroTextLookup());
    throughLibrary = c.Make(*Objects);
  }
  ASSERT_FALSE(throughLibrary.isEmpty());
  EXPECT_EQ(throughLibrary, inMemory);
  const QString pdf = PdfTextOf(throughLibrary, c.Landscape);
  ASSERT_FALSE(pdf.isEmpty());
  // pdftotext -layout may widen the gaps between words.
  QString text = pdf;
  text.replace(QRegularExpression(QStringLiteral("[ \\x{a0}]+")), QStringLiteral(" "));
  for (const char* expected : c.PdfTexts)
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << pdf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Printouts, LibraryTextsPrintoutsTest, testing::ValuesIn(PrintoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
