// The JPK_PKPIR road through its windows: a new user's file for 2019 as the
// preview showed it and the published schema accepts, its dates typed; the
// checks of "Dalej >>" in their order; the taxpayer page filled from the
// company data of the settings and what is typed there kept for the next
// file; the problems report naming the window's fields; and the tax office
// read from and stored in the settings.
#include "app/CompanyFrame.h"
#include "foundation/GuiTalvero.h"
#include "gui/declarations/JpkPkpirGui.h"
#include "gui/declarations/JpkTaxOfficeFrame.h"
#include "gui/declarations/NewJpkPkpirWnd.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BooksFrame.h"
#include "ledger/StockTaking.h"
#include "tests/gui/declarations/JpkVatGuiTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

using namespace JpkRoadTest;
using TestSupport::TScriptedModalRuns;

class JpkPkpirGuiTest : public TJpkRoadFixture {
protected:
  JpkPkpirGuiTest() { Texts.Translate(&Wnd); }

  void SetRange(TDateTime from, TDateTime to)
  {
    Wnd.BeginDateFrame->SetDate(from);
    Wnd.EndDateFrame->SetDate(to);
  }
  // Ticks exactly the rows of the given books, as the user's clicks do.
  void Tick(std::initializer_list<const Zkdataspace::TBook*> books)
  {
    TSmartListItems* rows = Wnd.BooksFrame->ListView()->Items();
    for (int i = 0; i < rows->Count(); ++i) {
      const std::uint32_t id = Wnd.FBooks->GetItem(i)->Id;
      bool ticked = false;
      for (const Zkdataspace::TBook* book : books) ticked = ticked || book->Id == id;
      rows->Items(i)->SetChecked(ticked);
    }
    Wnd.BooksValueChanged();
  }

  TNewJpkPkpirWnd Wnd;
};

// The company's address in the settings, every field a value of its own, so
// that a field written in the place of another shows.
void SetDistinctAddress()
{
  Settings()->SetCompanyRegon(QStringLiteral("47 12 01 234"));
  Settings()->SetCompanyVoivodship(QStringLiteral("łódzkie"));
  Settings()->SetCompanyCounty(QStringLiteral("zgierski"));
  Settings()->SetCompanyCommune(QStringLiteral("Ozorków"));
  Settings()->SetCompanyStreet(QStringLiteral("Piotrkowska"));
  Settings()->SetCompanyHouse(QStringLiteral("12a"));
  Settings()->SetCompanyFlat(QStringLiteral("7"));
  Settings()->SetCompanyCity(QStringLiteral("Modlna"));
  Settings()->SetCompanyZip(QStringLiteral("95-035"));
  Settings()->SetCompanyPost(QStringLiteral("Ozorków 1"));
}

// Replaces the text of a date field by keys, as the user types it.
void TypeDate(TTDateFrame& frame, const QString& text)
{
  frame.EDate->setFocus();
  frame.EDate->selectAll();
  QTest::keyClicks(frame.EDate, text);
}

TEST_F(JpkPkpirGuiTest, NewUserSavesTheYear2019AsThePreviewShowedIt)
{
  ZK_SKIP_WITHOUT_XMLLINT();
  RealisticYear(2019);
  StoreBooks();
  SetDistinctAddress();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  QByteArray shown;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    EXPECT_EQ(wnd.GetTaxOfficeCode(), QStringLiteral("1004"));
    EXPECT_EQ(wnd.CompanyFrame->EFullName->text(), QStringLiteral("Usługi Remontowe Jan Kowalski"));
    EXPECT_EQ(wnd.CompanyFrame->EState->text(), QStringLiteral("Polska"));
    // The focus starts in the first date; both dates are typed.
    EXPECT_EQ(wnd.focusWidget(), wnd.BeginDateFrame->EDate);
    TypeDate(*wnd.BeginDateFrame, QStringLiteral("01.01.2019"));
    TypeDate(*wnd.EndDateFrame, QStringLiteral("31.12.2019"));
    EXPECT_EQ(wnd.GetDateFrom(), EncodeDate(2019, 1, 1));
    EXPECT_EQ(wnd.GetDateTo(), EncodeDate(2019, 12, 31));
    EXPECT_EQ(wnd.BooksFrame->GetCheckedCount(), 1);
    wnd.CompanyFrame->EVatid->clear();
    QTest::keyClicks(wnd.CompanyFrame->EVatid, QStringLiteral("526-025-02-74"));
    WindowKit::ExpectNoCutText(wnd);
    WindowKit::ExpectFitsSmallScreen(wnd);
    WindowKit::SaveScreenshot(wnd);
    wnd.PageControl->setCurrentWidget(wnd.TSCompany);
    WindowKit::ExpectNoCutText(wnd);
    WindowKit::SaveScreenshot(wnd, QStringLiteral("NewJpkPkpirWnd-Podatnik"));
    wnd.BNext->click();
  });
  Runs.Actions.push_back(Confirm(&shown));
  AnswerSave(QStringLiteral("pkpir.xml"));

  TJpkPkpirGui driver(Wnd, Report, Preview);
  EXPECT_TRUE(driver.Run(nullptr));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(u'|').toStdString();
  ASSERT_EQ(Files.Calls.size(), 1u);
  EXPECT_EQ(Files.Calls[0].FileName, QStringLiteral("JPK_PKPIR_2019-01-01_2019-12-31.xml"));
  const QByteArray saved = SavedBytes(SavePath(QStringLiteral("pkpir.xml")));
  EXPECT_EQ(saved, shown);
  ExpectJpkFileForm(saved);
  EXPECT_TRUE(saved.contains("<KodUrzedu>1004</KodUrzedu>"));
  EXPECT_TRUE(saved.contains("5260250274"));
  EXPECT_TRUE(saved.contains("<etd:REGON>471201234</etd:REGON>"));
  for (const char* element :
       {"<Wojewodztwo>łódzkie</Wojewodztwo>", "<Powiat>zgierski</Powiat>", "<Gmina>Ozorków</Gmina>",
        "<Ulica>Piotrkowska</Ulica>", "<NrDomu>12a</NrDomu>", "<NrLokalu>7</NrLokalu>",
        "<Miejscowosc>Modlna</Miejscowosc>", "<KodPocztowy>95-035</KodPocztowy>", "<Poczta>Ozorków 1</Poczta>"})
    EXPECT_TRUE(saved.contains(element)) << element;
  const TXmllintResult lint = RunXmllint(JpkPkpirSchema, SavePath(QStringLiteral("pkpir.xml")));
  EXPECT_TRUE(lint.Valid()) << lint.Output.toStdString();
}

// The whole year 2017 proposes its name; "Anuluj" in the preview goes back
// with the range, the book, the office and the typed taxpayer text kept.
TEST_F(JpkPkpirGuiTest, CancelInThePreviewKeepsEveryEntry)
{
  Zkdataspace::TBook& book = AddBook(2017);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2017"));
  book.Months->FindMonth(3)->Items->RenumberPositions();
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  Runs.Actions.push_back([this, &book](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    wnd.BeginDateFrame->SetDate(EncodeDate(2017, 1, 1));
    wnd.EndDateFrame->SetDate(EncodeDate(2017, 12, 31));
    Tick({&book});
    wnd.CompanyFrame->EPost->setText(QStringLiteral("Łódź 1"));
    wnd.BNext->click();
  });
  Runs.Actions.push_back(CancelPreview());
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    EXPECT_EQ(wnd.GetDateFrom(), EncodeDate(2017, 1, 1));
    EXPECT_EQ(wnd.GetDateTo(), EncodeDate(2017, 12, 31));
    EXPECT_EQ(wnd.BooksFrame->GetCheckedCount(), 1);
    EXPECT_EQ(wnd.GetTaxOfficeCode(), QStringLiteral("1004"));
    EXPECT_EQ(wnd.CompanyFrame->EPost->text(), QStringLiteral("Łódź 1"));
    wnd.BNext->click();
  });
  Runs.Actions.push_back(Confirm());
  TJpkPkpirGui driver(Wnd, Report, Preview);
  EXPECT_FALSE(driver.Run(nullptr));  // the save dialog is cancelled, then the parameters
  ASSERT_EQ(Files.Calls.size(), 1u);
  EXPECT_EQ(Files.Calls[0].FileName, QStringLiteral("JPK_PKPIR_2017-01-01_2017-12-31.xml"));
}

TEST_F(JpkPkpirGuiTest, NextChecksInOrder)
{
  Zkdataspace::TBook& book2019 = AddBook(2019);
  Zkdataspace::TBook& book2018 = AddBook(2018, QStringLiteral("Stolarnia Nowak"));
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  Zkdataspace::TBooksList selected;
  Wnd.FSelectedBooks = &selected;
  Wnd.Initialize();
  Wnd.FSelectedBooks = &selected;
  const QString reversed = Texts.GetText("JPKMESSAGES", "ErrorRangeReversed");
  const QString oneBook = Texts.GetText("JPKMESSAGES", "ErrorOneBook");
  const QString office = Texts.GetText("JPKMESSAGES", "ErrorNoTaxOffice");
  // A range beyond the book's year can never give a file: refused at once
  // with the reason, never a question that would go on to nothing.
  const QString outside = LngTextWithArgs("JPKMESSAGES", "ErrorRangeOutsideBook",
                                          {QStringLiteral("01.12.2018"), QStringLiteral("01.03.2019"),
                                           QStringLiteral("2019")});
  const QString missing = Texts.GetText("JPKMESSAGES", "ErrorRangeDateMissing");
  // A file without the town would fail the schema: refused at once, naming
  // the field by its label, never a question that would go on to nothing.
  const QString taxpayer = LngTextWithArgs("JPKMESSAGES", "ErrorTaxpayerFieldsMissing", {QStringLiteral("Miejscowość")});
  struct TRow {
    const char* Name;
    TDateTime From;
    TDateTime To;
    std::vector<const Zkdataspace::TBook*> Books;
    const char* Office;
    bool ClearCity;
    std::vector<int> Answers;
    QStringList Asked;
    bool Closes;
  };
  const TDateTime mar1 = EncodeDate(2019, 3, 1);
  const TDateTime mar2 = EncodeDate(2019, 3, 2);
  const TRow rows[] = {
      {"StartAfterEnd", mar2, mar1, {&book2019, &book2018}, "", true, {}, {reversed}, false},
      {"EqualStartAndEnd", mar1, mar1, {&book2019}, "1004", false, {}, {}, true},
      {"TwoBooks", mar1, mar2, {&book2019, &book2018}, "", false, {}, {oneBook}, false},
      {"NoOffice", mar1, mar2, {&book2019}, "", false, {}, {office}, false},
      {"MidMarchToMidAprilAsksNothing", EncodeDate(2019, 3, 15), EncodeDate(2019, 4, 20), {&book2019}, "1004", false,
       {}, {}, true},
      {"OutsideTheYearRefused", EncodeDate(2018, 12, 1), mar1, {&book2019}, "1004", false, {}, {outside}, false},
      {"ClearedStartRefused", 0.0, mar1, {&book2019}, "1004", false, {}, {missing}, false},
      {"NoCityRefused", mar1, mar2, {&book2019}, "1004", true, {}, {taxpayer}, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Settings()->SetJpkPkpirTaxOffice(QString());
    SetRange(row.From, row.To);
    Tick({});
    if (row.Books.size() == 1)
      Tick({row.Books[0]});
    else
      Tick({row.Books[0], row.Books[1]});
    Wnd.JpkTaxOfficeFrame->SetValue(TMultiVar(QString::fromLatin1(row.Office)));
    Wnd.CompanyFrame->ECity->setText(row.ClearCity ? QString() : QStringLiteral("Łódź"));
    for (int answer : row.Answers) Boxes.Answers.push_back(answer);
    Wnd.show();
    Wnd.BNextClick();
    EXPECT_EQ(BoxTexts(), row.Asked);
    for (const auto& call : Boxes.Calls)
      if (call.Text == outside || call.Text == missing || call.Text == taxpayer) {
        EXPECT_EQ(call.Flags & MB_BUTTONMASK, MB_OK);
      }
    EXPECT_EQ(Wnd.isVisible(), !row.Closes);
    EXPECT_EQ(Settings()->JpkPkpirTaxOffice(), QString()) << "stored only for a file written";
    if (row.Closes) {
      ASSERT_EQ(selected.GetCount(), 1);
      EXPECT_EQ(selected.GetItem(0)->Id, row.Books[0]->Id);
    }
    if (row.ClearCity && !row.Closes && !row.Asked.isEmpty() && row.Asked[0] == taxpayer) {
      EXPECT_EQ(Wnd.PageControl->currentWidget(), Wnd.TSCompany);
      EXPECT_EQ(Wnd.focusWidget(), Wnd.CompanyFrame->ECity);
    }
    Wnd.hide();
  }
}

// Every blank field the file cannot do without is named in the one refusal,
// by its label, and the focus goes to the first of them.
TEST_F(JpkPkpirGuiTest, BlankTaxpayerFieldsAreRefusedNamingEachOne)
{
  Zkdataspace::TBook& book = AddBook(2019);
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  Zkdataspace::TBooksList selected;
  Wnd.Initialize();
  Wnd.FSelectedBooks = &selected;
  SetRange(EncodeDate(2019, 3, 1), EncodeDate(2019, 3, 31));
  Tick({&book});
  Wnd.JpkTaxOfficeFrame->SetValue(TMultiVar(QStringLiteral("1004")));
  for (QLineEdit* edit : {Wnd.CompanyFrame->EFullName, Wnd.CompanyFrame->EVatid, Wnd.CompanyFrame->ECity})
    edit->setText(QStringLiteral("  "));
  WindowKit::ShowForTest(Wnd);
  QApplication::setActiveWindow(&Wnd);
  Boxes.Calls.clear();
  Wnd.BNextClick();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, LngTextWithArgs("JPKMESSAGES", "ErrorTaxpayerFieldsMissing",
                                                 {QStringLiteral("Pełna nazwa, NIP, Miejscowość")}));
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Tego pliku JPK nie można utworzyć")));
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_BUTTONMASK, MB_OK);
  EXPECT_TRUE(Wnd.isVisible());
  EXPECT_EQ(Wnd.PageControl->currentWidget(), Wnd.TSCompany);
  EXPECT_EQ(Wnd.focusWidget(), Wnd.CompanyFrame->EFullName);
  Wnd.hide();
}

// The page "Podatnik" shows the company of the settings; what the user types
// there reaches the settings once the file is written (KeepTypedData), not
// at "Dalej >>", and the next file starts from it. Ticking a book leaves the taxpayer as it is; a date
// moves the ticks.
TEST_F(JpkPkpirGuiTest, TheTaxpayerComesFromTheSettingsAndWhatIsTypedIsKept)
{
  Zkdataspace::TBook& book2019 = AddBook(2019);
  Zkdataspace::TBook& book2018 = AddBook(2018, QStringLiteral("Stolarnia Nowak"));
  StoreBooks();
  SetDistinctAddress();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("9999"));  // no office has it
  Zkdataspace::TBooksList selected;
  Wnd.Initialize();
  Wnd.FSelectedBooks = &selected;
  EXPECT_EQ(Wnd.GetTaxOfficeCode(), QString());
  const struct {
    const char* Name;
    QString Got;
    const char* Expected;
  } filled[] = {
      {"FullName", Wnd.GetFullName(), "Usługi Remontowe Jan Kowalski"}, {"Vatid", Wnd.GetVatid(), "5260250274"},
      {"Regon", Wnd.GetRegon(), "471201234"},           {"Voivodship", Wnd.GetVoivodship(), "łódzkie"},
      {"County", Wnd.GetCounty(), "zgierski"},          {"Commune", Wnd.GetCommune(), "Ozorków"},
      {"Street", Wnd.GetStreet(), "Piotrkowska"},       {"House", Wnd.GetHouse(), "12a"},
      {"Flat", Wnd.GetFlat(), "7"},                     {"City", Wnd.GetCity(), "Modlna"},
      {"Zip", Wnd.GetZip(), "95-035"},                  {"Post", Wnd.GetPost(), "Ozorków 1"},
  };
  for (const auto& row : filled) EXPECT_EQ(row.Got, QString::fromUtf8(row.Expected)) << row.Name;

  // One block of company controls in the program: the frame's.
  EXPECT_EQ(Wnd.TSCompany->findChildren<TCompanyFrame*>().size(), 1);
  EXPECT_EQ(Wnd.TSCompany->findChildren<QLineEdit*>().size(), Wnd.CompanyFrame->findChildren<QLineEdit*>().size());

  Tick({&book2018});
  EXPECT_EQ(Wnd.GetFullName(), QStringLiteral("Usługi Remontowe Jan Kowalski"));
  Wnd.BeginDateFrame->SetDate(EncodeDate(2019, 2, 1));
  Wnd.BeginDateChanged();
  ASSERT_EQ(Wnd.BooksFrame->GetCheckedCount(), 1);
  EXPECT_EQ(Wnd.BooksFrame->GetCheckedObject(0)->Id, book2019.Id);

  // Typed: the NIP with separators, a REGON with blanks, another county.
  Wnd.CompanyFrame->EVatid->clear();
  QTest::keyClicks(Wnd.CompanyFrame->EVatid, QStringLiteral("779-210-02-63"));
  Wnd.CompanyFrame->ERegon->setText(QStringLiteral("63 02 01 234"));
  Wnd.CompanyFrame->ECounty->setText(QStringLiteral(" łęczycki "));
  EXPECT_EQ(Wnd.GetVatid(), QStringLiteral("7792100263"));
  EXPECT_EQ(Wnd.GetRegon(), QStringLiteral("630201234"));
  EXPECT_EQ(Wnd.GetCounty(), QStringLiteral("łęczycki"));
  Wnd.EndDateFrame->SetDate(EncodeDate(2019, 2, 28));
  Wnd.JpkTaxOfficeFrame->SetValue(TMultiVar(QStringLiteral("1004")));

  // Cancel keeps nothing.
  Wnd.show();
  Wnd.BCancel->click();
  EXPECT_EQ(Settings()->CompanyCounty(), QStringLiteral("zgierski"));
  Wnd.show();
  Wnd.BNextClick();
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(u'|').toStdString();
  EXPECT_FALSE(Wnd.isVisible());
  EXPECT_EQ(Settings()->CompanyCounty(), QStringLiteral("zgierski"));
  Wnd.KeepTypedData();
  EXPECT_EQ(Settings()->CompanyCounty(), QStringLiteral("łęczycki"));
  EXPECT_EQ(Settings()->CompanyVatid(), QStringLiteral("779-210-02-63"));
  EXPECT_EQ(Settings()->CompanyCommune(), QStringLiteral("Ozorków"));
  // The country shown is the file's, not an entry of the user's.
  EXPECT_EQ(Settings()->CompanyState(), QString());

  TNewJpkPkpirWnd next;
  Texts.Translate(&next);
  next.Initialize();
  EXPECT_EQ(next.GetCounty(), QStringLiteral("łęczycki"));
  EXPECT_EQ(next.GetVatid(), QStringLiteral("7792100263"));
  EXPECT_EQ(next.GetTaxOfficeCode(), QStringLiteral("1004"));
}

// Through the road: what is typed on the page "Podatnik" and the office are
// stored only for a file that was written; the preview left with Anuluj and
// the parameters then dropped with Tak store nothing.
TEST_F(JpkPkpirGuiTest, TheTypedTaxpayerIsStoredOnlyForAFileWritten)
{
  Zkdataspace::TBook& book = AddBook(2017);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2017"));
  book.Months->FindMonth(3)->Items->RenumberPositions();
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QString());
  Settings()->SetCompanyPost(QStringLiteral("Ozorków 1"));
  const auto typed = [this, &book](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    wnd.BeginDateFrame->SetDate(EncodeDate(2017, 1, 1));
    wnd.EndDateFrame->SetDate(EncodeDate(2017, 12, 31));
    Tick({&book});
    wnd.JpkTaxOfficeFrame->SetValue(TMultiVar(QStringLiteral("1004")));
    wnd.CompanyFrame->EPost->setText(QStringLiteral("Poznań 1"));
    wnd.BNext->click();
  };
  Runs.Actions.push_back(typed);
  Runs.Actions.push_back(CancelPreview());
  Runs.Actions.push_back([](TBaseForm& form) { QTest::keyClick(&form, Qt::Key_Escape); });
  Boxes.Answers = {IDYES};
  TJpkPkpirGui dropped(Wnd, Report, Preview);
  EXPECT_FALSE(dropped.Run(nullptr));
  EXPECT_EQ(BoxTexts(), QStringList{Texts.GetText("EDITORMESSAGES", "DiscardPrompt")});
  EXPECT_EQ(Settings()->CompanyPost(), QStringLiteral("Ozorków 1"));
  EXPECT_EQ(Settings()->JpkPkpirTaxOffice(), QString());

  Runs.Actions.push_back(typed);
  Runs.Actions.push_back(Confirm());
  AnswerSave(QStringLiteral("pkpir.xml"));
  TJpkPkpirGui written(Wnd, Report, Preview);
  EXPECT_TRUE(written.Run(nullptr));
  EXPECT_EQ(Settings()->CompanyPost(), QStringLiteral("Poznań 1"));
  EXPECT_EQ(Settings()->JpkPkpirTaxOffice(), QStringLiteral("1004"));
}

// A natural person without a full name in the settings is named by first
// and last name.
TEST_F(JpkPkpirGuiTest, APersonWithoutAFullNameIsNamedByFirstAndLastName)
{
  Settings()->SetCompanyFullName(QString());
  Wnd.Initialize();
  EXPECT_EQ(Wnd.GetFullName(), QStringLiteral("Jan Kowalski"));
  EXPECT_TRUE(Wnd.CompanyFrame->EFullName->isEnabled());
}

// A date typed so that it reads as no date stops "Dalej >>" with a message
// naming the field; the date shown before it is never used.
TEST_F(JpkPkpirGuiTest, AnUnreadableTypedDateStopsNext)
{
  AddBook(2019);
  StoreBooks();
  Wnd.Initialize();
  Wnd.show();
  TypeDate(*Wnd.EndDateFrame, QStringLiteral("31.13.2019"));
  EXPECT_FALSE(Wnd.EndDateFrame->IsDateValid());
  Wnd.BNextClick();
  ASSERT_EQ(BoxTexts().size(), 1);
  EXPECT_TRUE(BoxTexts()[0].contains(QStringLiteral("Koniec"))) << BoxTexts()[0].toStdString();
  EXPECT_TRUE(Wnd.isVisible());
  EXPECT_EQ(Wnd.focusWidget(), Wnd.EndDateFrame->EDate);
  Wnd.hide();
}

// A period reaching outside the book's year can never give a file (the
// book holds no entry of the other year, and the office would refuse it):
// "Dalej >>" says so at once, naming the range and the book's year, and
// offers no road on to a report; the window stays with the dates typed.
// A 2019 book lacking the opening stock-taking its 2018 book closes with
// (25 000,00 on 31.12.2018) is named so under the books while it is ticked
// alone (its file's P_1 follows the book: 0); the 2018 book shows nothing.
TEST_F(JpkPkpirGuiTest, ABookLackingTheStockThePreviousYearClosesWithIsNamed)
{
  Zkdataspace::TBook& book2018 = AddBook(2018);
  Zkdataspace::TBookItem& closing = Entry(book2018, 12, 31, Zkdataspace::BookAccount::GoodsAcquisition, 25000.00,
                                          QStringLiteral("SN 2/2018"));
  closing.StockTaking = true;
  closing.StockTakingType = Zkdataspace::StockTakingType::End;
  Zkdataspace::TBook& book2019 = RealisticYear(2019);
  StoreBooks();
  Wnd.Initialize();
  Tick({&book2019});
  EXPECT_FALSE(Wnd.LMissingOpeningStock->isHidden());
  EXPECT_EQ(Wnd.LMissingOpeningStock->text().replace(QChar(0xA0), u' '),
            QStringLiteral("Brak spisu z natury na początek roku 2019, a księga 2018 kończy się spisem z dnia "
                           "31.12.2018: 25 000,00 zł. Spis z natury na koniec roku podatkowego jest spisem na początek następnego "
                           "roku (art. 24 ust. 2 ustawy o podatku dochodowym od osób fizycznych): wprowadź go do tej "
                           "księgi z datą 01.01.2019."));
  WindowKit::ShowForTest(Wnd);
  WindowKit::ExpectNoCutText(Wnd);
  WindowKit::SaveScreenshot(Wnd, QStringLiteral("NewJpkPkpirWnd-MissingOpeningStock"));
  // The note keeps below the list, inside the group.
  const QRect list = Wnd.BooksFrame->geometry();
  const QRect note = Wnd.LMissingOpeningStock->geometry();
  EXPECT_GE(note.top(), list.bottom());
  EXPECT_LE(note.bottom(), Wnd.GroupBox2->contentsRect().bottom());
  EXPECT_GE(note.height(), Wnd.LMissingOpeningStock->heightForWidth(note.width()));
  Tick({&book2018});
  EXPECT_TRUE(Wnd.LMissingOpeningStock->isHidden());
  Tick({});
  EXPECT_TRUE(Wnd.LMissingOpeningStock->isHidden());
}

// P_2 ("spis z natury na koniec roku") of a year without a closing
// stock-taking is the latest stock-taking during the year: the window names
// it, by its day and value, once the period reaches it, and the report lists
// it before the file is made; the file is then written as the preview showed
// it and passes the schema. With a closing stock-taking of 31.12 P_2 is that
// one: nothing is named and no report comes. A 2018 book: a sale of 1 000,00
// on 10 January, 18 000,00 found during the year on 30 June, and where told
// 12 000,00 at the end of the year.
struct TClosingStockCase {
  const char* Name;
  bool YearEnd;
  const char* P2;
};

class JpkPkpirClosingStockTest : public JpkPkpirGuiTest, public testing::WithParamInterface<TClosingStockCase> {};

TEST_P(JpkPkpirClosingStockTest, AClosingStockThatIsNoYearEndIsNamedBeforeTheFile)
{
  ZK_SKIP_WITHOUT_XMLLINT();
  const TClosingStockCase& c = GetParam();
  Zkdataspace::TBook& book = AddBook(2018);
  Entry(book, 1, 10, Zkdataspace::BookAccount::Sales, 1000.00, QStringLiteral("FV 1/2018"));
  const auto stockTaking = [&](int month, int day, std::uint32_t type, double value, const char* document) {
    Zkdataspace::TBookItem& entry =
        Entry(book, month, day, Zkdataspace::BookAccount::GoodsAcquisition, value, QString::fromLatin1(document));
    entry.StockTaking = true;
    entry.StockTakingType = type;
  };
  stockTaking(6, 30, Zkdataspace::StockTakingType::MidYear, 18000.00, "SN 1/2018");
  if (c.YearEnd) stockTaking(12, 31, Zkdataspace::StockTakingType::End, 12000.00, "SN 2/2018");
  for (std::uint32_t month = 1; month <= 12; ++month) book.Months->FindMonth(month)->Items->RenumberPositions();
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  const QString named = QString::fromUtf8(
      "Pole P_2 (spis z natury na koniec roku) przyjmie spis w ciągu roku z 30.06.2018 (18 000,00 zł): brak spisu na "
      "koniec roku.");
  const auto plain = [](QString text) { return text.replace(QChar(0xA0), u' '); };
  QString beforeJune;
  QString forTheYear;
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    WindowKit::ShowForTest(wnd);  // on the screen while the dates are typed
    wnd.BeginDateFrame->SetDate(EncodeDate(2018, 1, 1));
    wnd.EndDateFrame->SetDate(EncodeDate(2018, 5, 31));
    Tick({&book});
    beforeJune = wnd.LMissingOpeningStock->isHidden() ? QString() : wnd.LMissingOpeningStock->text();
    TypeDate(*wnd.EndDateFrame, QStringLiteral("31.12.2018"));
    forTheYear = wnd.LMissingOpeningStock->isHidden() ? QString() : plain(wnd.LMissingOpeningStock->text());
    if (!c.YearEnd) {
      WindowKit::ExpectNoCutText(wnd);
      WindowKit::ExpectFitsSmallScreen(wnd);
      // The note keeps below the list.
      EXPECT_GE(wnd.LMissingOpeningStock->geometry().top(), wnd.BooksFrame->geometry().bottom());
      WindowKit::SaveScreenshot(wnd, QStringLiteral("NewJpkPkpirWnd-MidYearClosingStock"));
    }
    wnd.BNext->click();
  });
  QStringList reported;
  if (!c.YearEnd) {
    Runs.Actions.push_back([&reported](TBaseForm& form) {
      ASSERT_EQ(form.objectName(), QStringLiteral("JpkExecutionReportWnd"));
      auto& report = static_cast<TJpkExecutionReportWnd&>(form);
      if (report.FMessages != nullptr) reported = *report.FMessages;
      WindowKit::SaveScreenshot(report, QStringLiteral("JpkExecutionReportWnd-MidYearClosingStock"));
      report.BOK->click();
    });
  }
  QByteArray shown;
  Runs.Actions.push_back(Confirm(&shown));
  AnswerSave(QStringLiteral("pkpir.xml"));

  TJpkPkpirGui driver(Wnd, Report, Preview);
  EXPECT_TRUE(driver.Run(nullptr));
  EXPECT_TRUE(beforeJune.isEmpty()) << beforeJune.toStdString();
  EXPECT_EQ(forTheYear, c.YearEnd ? QString() : named);
  for (QString& line : reported) line = plain(line);
  EXPECT_EQ(reported, c.YearEnd ? QStringList() : QStringList{named});
  const QByteArray saved = SavedBytes(SavePath(QStringLiteral("pkpir.xml")));
  EXPECT_EQ(saved, shown);
  EXPECT_TRUE(saved.contains(QByteArray("<P_2>") + c.P2 + "</P_2>")) << saved.toStdString();
  const TXmllintResult lint = RunXmllint(JpkPkpirSchema, SavePath(QStringLiteral("pkpir.xml")));
  EXPECT_TRUE(lint.Valid()) << lint.Output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stocks, JpkPkpirClosingStockTest,
                         testing::Values(TClosingStockCase{"YearEndStockTaking", true, "12000.00"},
                                         TClosingStockCase{"OnlyDuringTheYear", false, "18000.00"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(JpkPkpirGuiTest, APeriodOutsideTheBooksYearIsRefusedWithTheReasonAtOnce)
{
  Zkdataspace::TBook& book = AddBook(2017);
  Entry(book, 1, 10, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2017"));
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  bool stayed = false;
  Runs.Actions.push_back([this, &book, &stayed](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    wnd.BeginDateFrame->SetDate(EncodeDate(2016, 12, 1));
    wnd.EndDateFrame->SetDate(EncodeDate(2017, 1, 31));
    Tick({&book});  // the start's year has no book: the 2017 one is ticked by hand
    wnd.BNext->click();
    stayed = wnd.isVisible();
    Boxes.Answers = {IDYES};  // the typed dates dropped
    wnd.BCancel->click();
  });
  TJpkPkpirGui driver(Wnd, Report, Preview);
  EXPECT_FALSE(driver.Run(nullptr));
  EXPECT_TRUE(stayed);
  ASSERT_FALSE(BoxTexts().isEmpty());
  EXPECT_EQ(BoxTexts()[0],
            QStringLiteral("Pliku JPK_PKPIR za ten zakres nie można utworzyć: zakres od 01.12.2016 do 31.01.2017 "
                           "wykracza poza rok 2017 wybranej księgi. Plik JPK_PKPIR obejmuje wpisy jednej księgi, a "
                           "księga zawiera tylko wpisy swojego roku, więc plik nie objąłby całego zakresu i urząd by "
                           "go odrzucił. Wybierz zakres w roku księgi albo księgę roku, którego dotyczy zakres."));
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_BUTTONMASK, MB_OK) << "no question that could go on to nothing";
  EXPECT_FALSE(Report.isVisible());
}

// Values of the page "Podatnik" that the file's types refuse are reported
// by the captions of their fields, not by the names of their elements.
TEST_F(JpkPkpirGuiTest, TheReportNamesTheFieldsOfTheWindow)
{
  AddBook(2019);
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  QStringList reported;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    wnd.BeginDateFrame->SetDate(EncodeDate(2019, 1, 1));
    wnd.EndDateFrame->SetDate(EncodeDate(2019, 12, 31));
    // Filled, but not as the file's type takes it (a blank required field
    // is refused before the report, naming it the same way).
    wnd.CompanyFrame->EVatid->setText(QStringLiteral("12"));
    wnd.BNext->click();
  });
  Runs.Actions.push_back([&reported](TBaseForm& form) {
    auto& report = static_cast<TJpkExecutionReportWnd&>(form);
    if (report.FMessages != nullptr) reported = *report.FMessages;
    report.BCancel->click();
  });
  Runs.Actions.push_back([](TBaseForm& form) { static_cast<TNewJpkPkpirWnd&>(form).BCancel->click(); });
  TJpkPkpirGui driver(Wnd, Report, Preview);
  EXPECT_FALSE(driver.Run(nullptr));
  const QString joined = reported.join(u'\n');
  EXPECT_TRUE(joined.contains(QString::fromUtf8("pola \"NIP\" na stronie \"Podatnik\""))) << joined.toStdString();
  EXPECT_FALSE(joined.contains(QStringLiteral("\"NIP\" struktury")));
}

}  // namespace
