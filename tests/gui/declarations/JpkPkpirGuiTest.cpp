// The JPK_PKPIR road through its windows: a new user's file for 2019 as the
// preview showed it and the published schema accepts; the checks of
// "Dalej >>" in their order; the taxpayer edits refilled by ticking a book
// but not by a date change; and the tax office read from and stored in the
// settings.
#include "gui/declarations/JpkPkpirGui.h"
#include "gui/declarations/JpkTaxOfficeFrame.h"
#include "gui/declarations/NewJpkPkpirWnd.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BooksFrame.h"
#include "tests/gui/declarations/JpkVatGuiTestSupport.h"

#include <QComboBox>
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

TEST_F(JpkPkpirGuiTest, NewUserSavesTheYear2019AsThePreviewShowedIt)
{
  ZK_SKIP_WITHOUT_XMLLINT();
  RealisticYear(2019);
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  QByteArray shown;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    EXPECT_EQ(wnd.GetTaxOfficeCode(), QStringLiteral("1004"));
    EXPECT_EQ(wnd.EFullName->text(), QStringLiteral("Usługi Remontowe Jan Kowalski"));
    EXPECT_EQ(wnd.EState->text(), QStringLiteral("Polska"));
    wnd.BeginDateFrame->SetDate(EncodeDate(2019, 1, 1));
    wnd.EndDateFrame->SetDate(EncodeDate(2019, 12, 31));
    wnd.ENIP->clear();
    QTest::keyClicks(wnd.ENIP, QStringLiteral("526-025-02-74"));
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
  const TXmllintResult lint = RunXmllint(JpkPkpirSchema, SavePath(QStringLiteral("pkpir.xml")));
  EXPECT_TRUE(lint.Valid()) << lint.Output.toStdString();
}

// The whole year 2017 proposes its name; "Anuluj" in the preview goes back
// with the range, the book, the office and the typed taxpayer text kept.
TEST_F(JpkPkpirGuiTest, CancelInThePreviewKeepsEveryEntry)
{
  Zkdataspace::TBook& book = AddBook(2017);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2017"));
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  Runs.Actions.push_back([this, &book](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    wnd.BeginDateFrame->SetDate(EncodeDate(2017, 1, 1));
    wnd.EndDateFrame->SetDate(EncodeDate(2017, 12, 31));
    Tick({&book});
    wnd.EPost->setText(QStringLiteral("Łódź 1"));
    wnd.BNext->click();
  });
  // A book without a stock-taking at the start of the year: reported, and the
  // user goes on.
  Runs.Actions.push_back(Click(&TJpkExecutionReportWnd::BOK));
  Runs.Actions.push_back(CancelPreview());
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
    EXPECT_EQ(wnd.GetDateFrom(), EncodeDate(2017, 1, 1));
    EXPECT_EQ(wnd.GetDateTo(), EncodeDate(2017, 12, 31));
    EXPECT_EQ(wnd.BooksFrame->GetCheckedCount(), 1);
    EXPECT_EQ(wnd.GetTaxOfficeCode(), QStringLiteral("1004"));
    EXPECT_EQ(wnd.EPost->text(), QStringLiteral("Łódź 1"));
    wnd.BNext->click();
  });
  Runs.Actions.push_back(Click(&TJpkExecutionReportWnd::BOK));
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
  const QString outside = Texts.GetText("JPKMESSAGES", "RangeOutsideBookPrompt");
  const QString taxpayer = Texts.GetText("JPKMESSAGES", "IncompleteTaxpayerPrompt");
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
      {"OutsideTheYearNo", EncodeDate(2018, 12, 1), mar1, {&book2019}, "1004", false, {IDNO}, {outside}, false},
      {"OutsideTheYearYes", EncodeDate(2018, 12, 1), mar1, {&book2019}, "1004", false, {IDYES}, {outside}, true},
      {"ClearedStartAsks", 0.0, mar1, {&book2019}, "1004", false, {IDYES}, {outside}, true},
      {"NoCityWarnsNo", mar1, mar2, {&book2019}, "1004", true, {IDNO}, {taxpayer}, false},
      {"NoCityWarnsYes", mar1, mar2, {&book2019}, "1004", true, {IDYES}, {taxpayer}, true},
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
    if (row.ClearCity) Wnd.ECity->clear();
    for (int answer : row.Answers) Boxes.Answers.push_back(answer);
    Wnd.show();
    Wnd.BNextClick();
    EXPECT_EQ(BoxTexts(), row.Asked);
    EXPECT_EQ(Wnd.isVisible(), !row.Closes);
    EXPECT_EQ(Settings()->JpkPkpirTaxOffice(), row.Closes ? QString::fromLatin1(row.Office) : QString());
    if (row.Closes) {
      ASSERT_EQ(selected.GetCount(), 1);
      EXPECT_EQ(selected.GetItem(0)->Id, row.Books[0]->Id);
    }
    if (row.ClearCity && !row.Closes && !row.Asked.isEmpty() && row.Asked[0] == taxpayer) {
      EXPECT_EQ(Wnd.PageControl->currentWidget(), Wnd.TSCompany);
    }
    Wnd.hide();
  }
}

TEST_F(JpkPkpirGuiTest, TickingABookRefillsTheTaxpayerButADateOnlyMovesTheTicks)
{
  Zkdataspace::TBook& book2019 = AddBook(2019);
  Zkdataspace::TBook& book2018 = AddBook(2018, QStringLiteral("Stolarnia Nowak"));
  book2018.Company->City = QStringLiteral("Kraków");
  StoreBooks();
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("9999"));  // no office has it
  Wnd.Initialize();
  EXPECT_EQ(Wnd.GetTaxOfficeCode(), QString());
  EXPECT_EQ(Wnd.EFullName->text(), QStringLiteral("Usługi Remontowe Jan Kowalski"));
  Wnd.EFullName->setText(QStringLiteral("typed"));
  Tick({&book2018});
  EXPECT_EQ(Wnd.EFullName->text(), QStringLiteral("Stolarnia Nowak"));
  EXPECT_EQ(Wnd.ECity->text(), QStringLiteral("Kraków"));
  Wnd.EFullName->setText(QStringLiteral("typed"));
  Wnd.BeginDateFrame->SetDate(EncodeDate(2019, 2, 1));
  Wnd.BeginDateChanged();
  ASSERT_EQ(Wnd.BooksFrame->GetCheckedCount(), 1);
  EXPECT_EQ(Wnd.BooksFrame->GetCheckedObject(0)->Id, book2019.Id);
  EXPECT_EQ(Wnd.EFullName->text(), QStringLiteral("typed"));
  Tick({});
  EXPECT_EQ(Wnd.EFullName->text(), QString());
  EXPECT_FALSE(Wnd.BNext->isEnabled());
  // The NIP and REGON as typed with separators: only what the file takes.
  QTest::keyClicks(Wnd.ENIP, QStringLiteral("526-025-02-74"));
  Wnd.EREGON->setText(QStringLiteral("47 12 01 234"));
  EXPECT_EQ(Wnd.GetVatid(), QStringLiteral("5260250274"));
  EXPECT_EQ(Wnd.GetRegon(), QStringLiteral("471201234"));
}

}  // namespace
