// The VAT-7 road after the creation dialog: the version chosen by the
// period's first day, the declaration filled from the settings (a natural
// person without a full name), the chosen stored book loaded in full and
// computed, the items without a position named in a question before the
// window opens (Enter keeps the declaration from being made without them),
// and the window of the version shown and left with nothing stored.
#include "gui/declarations/Vat7Road.h"

#include "declarations/Vat7.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/declarations/Vat7AmountFrames.h"
#include "gui/declarations/Vat7Wnd.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "tests/foundation/TestSettings.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Zkdataspace;

namespace {

// One sale to be put into the book. Rate is a percentage, or -2, which the question words as
// "n.p."; Tax is given and not worked out, so it has to agree with Net and Rate, as 230 does with
// 1000 at 23.
struct TSale {
  const char* Document;
  double Net, Rate, Tax;
};

// A VAT payer's book of 2019 with the sales entered in March and settled on
// the 15th; its id.
std::uint32_t StoreBookWithSales(Dbstorage::TZkDBStorage& store, std::initializer_list<TSale> sales)
{
  TBook book;
  book.Year = 2019;
  book.VatTaxable = true;
  // A new book already has its months, so March is looked up and not added.
  TBookMonth* march = book.Months->FindMonth(3);
  march->Status = MonthStatus::Open;
  for (const TSale& sale : sales) {
    TBookItem* entry = march->Items->AddNewItem();
    entry->Account = BookAccount::Sales;
    entry->EventDate = EncodeDate(2019, 3, 15);
    entry->DocumentSeqNo = QString::fromUtf8(sale.Document);
    entry->Amount = Currency(sale.Net);
    entry->Inserted = true;
    TVatRecord& record = *entry->VatRecord;
    record.Qualification = VatQualification::Domestic;
    // The VAT date, the invoice date and the date of the event are all 15 March, inside the period
    // of March2019().
    record.VatDate = EncodeDate(2019, 3, 15);
    record.InvoiceDate = EncodeDate(2019, 3, 15);
    TVatItem* item = record.Items->AddNewItem();
    item->Net = Currency(sale.Net);
    item->Rate.SetValue(sale.Rate);
    item->Vat = Currency(sale.Tax);
  }
  // Saves the book with its months, entries and VAT items in one call. The id is read only
  // afterwards, and it is all that the caller gets of the book.
  store.SaveObjectTree(&book);
  return static_cast<std::uint32_t>(book.Id);
}

// The taxpayer is Jan Kowalski and the signer Anna Nowak, so a value taken from the wrong group of
// settings shows up. Message boxes and modal runs are scripted for the whole life of a test, and
// the tests read from their Calls what was asked and which window opened.
class Vat7RoadTest : public testing::Test {
protected:
  Vat7RoadTest()
  {
    TFormatSettings::SetCurrent(PolishSettings());
    RecreateSettings();
    TMySettings& settings = *Settings();
    settings.SetCompanyFirstName(QStringLiteral("Jan"));
    settings.SetCompanyLastName(QStringLiteral("Kowalski"));
    settings.SetCompanyFullName(QStringLiteral("Usługi Kowalski"));
    settings.SetCompanyVatid(QStringLiteral("5260250274"));
    settings.SetVat7FirstName(QStringLiteral("Anna"));
    settings.SetVat7LastName(QStringLiteral("Nowak"));
    settings.SetVat7Phone(QStringLiteral("42 111 22 33"));
    settings.SetVat7Email(QStringLiteral("anna@biuro.pl"));
  }
  // Renews the shared settings, which hold the names set above, and puts the formats back for the
  // next test.
  ~Vat7RoadTest() override
  {
    RecreateSettings();
    TFormatSettings::ResetCurrent();
  }

  // The whole of March 2019, a period for which the road opens the version 18 window. Correction
  // is left as the request has it by default; a test that needs it sets it.
  static TVat7Request March2019()
  {
    TVat7Request request;
    request.TaxOffice = QStringLiteral("Urząd Skarbowy Łódź-Bałuty");
    request.DateFrom = EncodeDate(2019, 3, 1);
    request.DateTo = EncodeDate(2019, 3, 31);
    return request;
  }

  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
};

TEST_F(Vat7RoadTest, VersionFollowsThePeriodsFirstDay)
{
  struct TRow {
    const char* Name;
    TDateTime From, To;
    TVat7Version Version;
    const char* Window;
  };
  // The first two rows lie on either side of a change of version: December 2015 still gives Base,
  // January 2016 gives V15. The quarter is judged by 1 July 2018, its first day.
  const TRow rows[] = {
      {"December2015", EncodeDate(2015, 12, 1), EncodeDate(2015, 12, 31), TVat7Version::Base, "Vat7Wnd"},
      {"January2016", EncodeDate(2016, 1, 1), EncodeDate(2016, 1, 31), TVat7Version::V15, "Vat7_v15Wnd"},
      {"July2016", EncodeDate(2016, 7, 1), EncodeDate(2016, 7, 31), TVat7Version::V16, "Vat7_v16Wnd"},
      {"June2018", EncodeDate(2018, 6, 1), EncodeDate(2018, 6, 30), TVat7Version::V17, "Vat7_v17Wnd"},
      {"ThirdQuarter2018", EncodeDate(2018, 7, 1), EncodeDate(2018, 9, 30), TVat7Version::V18, "Vat7_v18Wnd"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TVat7Request request;
    request.DateFrom = row.From;
    request.DateTo = row.To;
    TBooksList none;
    EXPECT_EQ(MakeVat7Declaration(request, none, *Settings())->GetVersion(), row.Version);
    // Cleared for each row, so the single call expected below belongs to this row's run.
    Runs.Calls.clear();
    RunVat7Road(request, none);
    ASSERT_EQ(Runs.Calls.size(), 1u);
    EXPECT_EQ(Runs.Calls[0].Window, QString::fromLatin1(row.Window));
    // The version's window can still be reached after the run, so it must not go on pointing to an
    // object from it.
    EXPECT_EQ(Vat7Window(row.Version)->FExternalObject, nullptr);
  }
  // Without books there are no items lacking a position, so none of the five runs asks a question.
  EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(Vat7RoadTest, DeclarationTakesTheSignerAndTheTaxpayerOfTheSettings)
{
  TBooksList none;
  TVat7Request request = March2019();
  request.Correction = true;
  std::unique_ptr<TVat7Declaration> person = MakeVat7Declaration(request, none, *Settings());
  TVat7DataBase& data = *person->Vat7Data;
  EXPECT_EQ(data.TaxOffice().AsString(), request.TaxOffice);
  EXPECT_TRUE(data.Correction());
  EXPECT_EQ(data.SignerFirstName().AsString(), QStringLiteral("Anna"));
  EXPECT_EQ(data.SignerPhone().AsString(), QStringLiteral("42 111 22 33"));
  EXPECT_EQ(data.Text(TVat7Field::SignerEmail)->AsString(), QStringLiteral("anna@biuro.pl"));
  EXPECT_EQ(person->GetCompany()->LastName.AsString(), QStringLiteral("Kowalski"));
  // The settings do hold a full name, yet it stays out of a natural person's declaration. The same
  // request made again with the partnership flag set carries it.
  EXPECT_EQ(person->GetCompany()->FullName.AsString(), QString());
  Settings()->SetCompanyPartnership(true);
  std::unique_ptr<TVat7Declaration> partnership = MakeVat7Declaration(request, none, *Settings());
  EXPECT_EQ(partnership->GetCompany()->FullName.AsString(), QStringLiteral("Usługi Kowalski"));
}

TEST_F(Vat7RoadTest, ComputesTheStoredBookAndAsksAboutItemsWithoutAPosition)
{
  // Two sales have a place on the form, those at 23% and 8%. The other two, at 3% and at -2, have
  // none and must be named in the question.
  const std::uint32_t id = StoreBookWithSales(Company.Store(), {{"FV 1/03/2019", 1000, 23, 230},
                                                                {"FV 2/03/2019", 100, 3, 3},
                                                                {"FV 3/03/2019", 200, 8, 16},
                                                                {"FV 4/03/2019", 1000, -2, 0}});
  TBooksList books;
  // Only the id is filled in, so the amounts found later can come only from the book loaded from
  // the store.
  books.AddNewItem()->Id = id;
  // Enter on the question makes no declaration: none of its windows opens.
  Boxes.PressReturn = true;
  EXPECT_FALSE(RunVat7Road(March2019(), books));
  EXPECT_TRUE(Runs.Calls.empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  // Kept to be compared with the question of the second run.
  const QString asked = Boxes.Calls[0].Text;
  // Thousands are grouped with a no-break space.
  const QString question = QString(asked).replace(QChar(0xA0), u' ');
  EXPECT_TRUE(question.contains(
      QStringLiteral("FV 2/03/2019 z 15.03.2019, netto 100,00 zł, VAT 3,00 zł – nie trafia do żadnego pola: stawka 3% przy "
                     "sprzedaży krajowej, której formularz za ten okres nie ma")))
      << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral(
      "FV 4/03/2019 z 15.03.2019, netto 1 000,00 zł, VAT 0,00 zł – nie trafia do żadnego pola: stawka „n.p.” przy sprzedaży "
      "krajowej")))
      << question.toStdString();
  EXPECT_FALSE(question.contains(QStringLiteral("FV 1/03/2019")));
  EXPECT_TRUE(question.endsWith(QStringLiteral("Czy mimo to utworzyć deklarację bez tych kwot?")));
  Boxes.Calls.clear();
  Boxes.PressReturn = false;
  Boxes.Answers.push_back(IDYES);
  QString payable;
  TFakePrinterScope a4;
  auto kept = std::make_unique<TKeptPrinting>();
  // The reference is taken before the pointer is moved away. It stays good because the object
  // lives on, first as the installed printing and then in "used".
  TKeptPrinting& printing = *kept;
  std::unique_ptr<TDocumentPrinting> previous = SetDocumentPrinting(std::move(kept));
  // Runs while the window is open, the only time its computed edit can be read and its PDF button
  // pressed; reject then ends the run.
  Runs.Actions.push_back([&payable](TBaseForm& form) {
    auto& window = static_cast<TVat7WndBase&>(form);
    const int position = Vat7DerivedPosition(TVat7Version::V18, TVat7Derived::TaxPayable);
    payable = window.PayableTaxFrame->Edit(position)->text();
    window.BPDF->click();
    window.reject();
  });
  // True although the window was rejected: the result tells that the declaration was made and
  // shown, not that it was accepted.
  EXPECT_TRUE(RunVat7Road(March2019(), books));
  // Ours comes back here and lives to the end of the test.
  const std::unique_ptr<TDocumentPrinting> used = SetDocumentPrinting(std::move(previous));
  // The PDF of page images of the version-18 form with the computed boxes:
  // 17 and 18 the sales at 8 %, 19 and 20 those at 23 %, 41 the total tax.
  EXPECT_TRUE(printing.AsGraphics);
  const QString form = printing.Saved.join(u'\n');
  auto box = [&form](const char* position) {
    const QString head = QStringLiteral("name=\"%1\">").arg(QString::fromLatin1(position));
    const qsizetype start = form.indexOf(head);
    if (start < 0) return QStringLiteral("<none>");
    const qsizetype from = start + head.size();
    return form.mid(from, form.indexOf(u'<', from) - from).replace(QChar(0xA0), u' ');
  };
  EXPECT_EQ(box("17"), QStringLiteral("200"));
  EXPECT_EQ(box("18"), QStringLiteral("16"));
  EXPECT_EQ(box("19"), QStringLiteral("1 000"));
  EXPECT_EQ(box("20"), QStringLiteral("230"));
  // 16 and 230 make 246. The 3 zł of the sale at 3% are left out, as the question said.
  EXPECT_EQ(box("41"), QStringLiteral("246"));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  // The second run asks the very same question, so the refused first run left nothing behind that
  // alters it.
  EXPECT_EQ(Boxes.Calls[0].Text, asked);
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Window, QStringLiteral("Vat7_v18Wnd"));
  // The book has no purchases, so the whole tax of 246 is payable.
  EXPECT_EQ(payable, QStringLiteral("246"));
  EXPECT_EQ(Company.Saves, 0);
}

} // namespace
