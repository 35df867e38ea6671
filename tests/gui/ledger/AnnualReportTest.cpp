// The annual report: the parameters dialog's rules (the book window's
// narrow form, books of one year, partnerships with the same partners,
// contributions only for the whole business of a natural person or one
// partner), the report's caption, and its rows exactly as the ledger's own
// month sums and settlement give them.
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/AnnualReportParamsWnd.h"
#include "gui/ledger/AnnualReportRun.h"

#include "datacore/SelectResult.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/TableScriptParams.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BooksFrame.h"
#include "ledger/AnnualBookReportQuery.h"
#include "ledger/Company.h"
#include "ledger/Partner.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/TestPartnerPicker.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Zkdataspace::TBook;

// The names are UTF-8 literals that StoreBook converts. Share is a fraction of one, so 0.5 reads
// as "50%" in a caption.
struct TPartnerData {
  const char* First;
  const char* Last;
  double Share;
};

// Books go into the company through StoreBook. A test then drives Params alone, sets the fields of
// Report by hand, or lets RunAnnualReport open both windows while scripted actions play the user.
// Both windows are members, so within one test they carry their state from case to case, and each
// case has to set every field or control its result depends on.
class AnnualReportTest : public testing::Test {
protected:
  // The windows are members and so already built when this body runs. They get their texts here,
  // before any test compares a caption.
  AnnualReportTest()
  {
    Texts.Translate(&Params);
    Texts.Translate(&Report);
  }
  // A book stored in the company; partners make its company a partnership.
  std::uint32_t StoreBook(std::int32_t year, const QString& company, std::vector<TPartnerData> partners = {},
                          bool trade = true)
  {
    TBook book;
    book.Year = year;
    book.Company->FullName = company;
    // The flag follows the list: without partners the book belongs to a natural person.
    book.Company->Partnership = !partners.empty();
    for (const TPartnerData& p : partners) {
      // The list makes the partner and hands it back, so it is filled in place and saved with the
      // book's tree.
      Zkdataspace::TPartner* partner = book.Company->Partners->AddNewItem();
      partner->FirstName = QString::fromUtf8(p.First);
      partner->LastName = QString::fromUtf8(p.Last);
      partner->Share.SetValue(p.Share);
    }
    if (trade) YearBook::AddTrade(book);
    // Months count from 1. With 2, January and February are closed; with 0 the loop does nothing.
    // The number is not reset here, so it holds for later books too until a test changes it.
    for (int month = 1; month <= ClosedMonthsOfNextBook; ++month)
      book.Months->FindMonth(month)->Status = Zkdataspace::MonthStatus::Closed;
    Company.Store().SaveObjectTree(&book);
    // The id is read after the save; the tests use it to load the same book again and to name it
    // in the report.
    return book.Id;
  }
  // Checks exactly the rows of the books with these ids (the rows follow
  // the list's order), as the user would.
  void CheckBooks(const std::vector<std::uint32_t>& ids)
  {
    // The rows and FBooks are walked with one index, so they must be in the same order and the
    // dialog must have been prepared after the books were stored.
    TSmartListItems* items = Params.BooksFrame->ListView()->Items();
    for (int i = 0; i < items->Count(); ++i) {
      const std::uint32_t id = Params.FBooks->GetItem(i)->Id;
      // Every row is set either way, so ticks left by an earlier case are cleared and an empty
      // list of ids unticks all.
      items->Items(i)->SetChecked(std::find(ids.begin(), ids.end(), id) != ids.end());
    }
    // Called once after the last tick, so the dialog's rules are applied to the finished selection
    // and not only to a half-made one.
    Params.BooksFrameValueChanged();
  }
  // The report's rows: the month column and the visible money columns.
  QStringList Rows()
  {
    QStringList rows;
    TSelectResultFrame& frame = *Report.SelectResultFrame;
    for (int r = 0; r < frame.GetRecordCount(); ++r) {
      QStringList cells;
      const QHeaderView* header = frame.List->horizontalHeader();
      // The header counts the list's columns, hidden ones included, while CellText wants a column
      // of the query result. ResultColumnOf turns one into the other, so the two numberings need
      // not agree.
      for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) cells << frame.CellText(frame.GetRecord(r), frame.ResultColumnOf(c));
      rows << cells.join('|').replace(QChar(0xA0), ' ');  // the group separator
    }
    return rows;
  }

  int ClosedMonthsOfNextBook = 0;  // the first months of the next stored book closed
  // Members are built in this order and destroyed in reverse. The number formats, texts, company
  // and partner picker are therefore in place before the two windows exist and stay until both are
  // gone.
  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TTestPartnerPickerScope Picker;
  TAnnualReportParamsWnd Params;
  TAnnualBookReportWnd Report;
};

// Finds the combo by its object name at any depth below the dialog. Renaming it there makes this
// return null, which the first test asserts against before using it.
static QComboBox* AnnualReportPartnerCombo(const TAnnualReportParamsWnd& params)
{
  return params.findChild<QComboBox*>(QStringLiteral("CBPartners"));
}

// One shown dialog goes through all the cases in turn, so the changes between them are tested too:
// SamePartners opens the partnership box and PartnersDiffer must close it again.
TEST_F(AnnualReportTest, CheckedBooksMustShareAYearAndPartnersForAPartnerReport)
{
  const std::uint32_t shop2019 = StoreBook(2019, "Sklep Ewa Nowak");
  const std::uint32_t shop2020 = StoreBook(2020, "Sklep Ewa Nowak");
  const std::uint32_t mill = StoreBook(2020, "Młyn s.c.", {{"Jan", "Kos", 0.5}, {"Ewa", "Kos", 0.5}});
  const std::uint32_t millCopy = StoreBook(2020, "Młyn s.c. oddział", {{"Jan", "Kos", 0.5}, {"Ewa", "Kos", 0.5}});
  const std::uint32_t bakery = StoreBook(2020, "Piekarnia s.c.", {{"Jan", "Kos", 0.3}, {"Adam", "Lis", 0.7}});
  Params.FBook = nullptr;
  // Runs after all five books are stored, because CheckBooks relies on the list and FBooks holding
  // them. With FBook null the dialog takes its wide form with the list of books.
  Params.Prepare();
  WindowKit::ShowForTest(Params);

  // Ok needs at least one book and a single year; Partnership also needs the same partners in
  // every checked book. The shop and the mill share 2020, so they can be reported, but the shop
  // has no partners. The mill and the bakery share only Jan Kos, with 0.5 in one and 0.3 in the
  // other, so no partner report is offered for them.
  const struct {
    const char* Name;
    std::vector<std::uint32_t> Books;
    bool Ok;
    bool Partnership;
  } cases[] = {
      {"None", {}, false, false},
      {"OneNaturalPerson", {shop2019}, true, false},
      {"YearsDiffer", {shop2019, shop2020}, false, false},
      {"OneYear", {shop2020, mill}, true, false},
      {"SamePartners", {mill, millCopy}, true, true},
      {"PartnersDiffer", {mill, bakery}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    CheckBooks(c.Books);
    EXPECT_EQ(Params.BOK->isEnabled(), c.Ok);
    EXPECT_EQ(Params.GBPartnership->isEnabled(), c.Partnership);
    ASSERT_NE(AnnualReportPartnerCombo(Params), nullptr);
    // Two books of the same two partners still give two entries, Jan and Ewa, not four. When no
    // partner report is possible the combo must be emptied, or names from an earlier selection
    // would stay in it.
    EXPECT_EQ(AnnualReportPartnerCombo(Params)->count(), c.Partnership ? 2 : 0);
    // A choice of a single partner must not outlive the partnership box being disabled.
    if (!c.Partnership) {
      EXPECT_TRUE(Params.RBTotal->isChecked());
    }
    // A natural person's report may show contributions whenever a book is
    // checked; a partnership's only for a chosen partner.
    EXPECT_EQ(Params.CBShowContributions->isEnabled(), !c.Books.empty() && !c.Partnership);
  }
  // The last case left the partnership box disabled, so the mill's two books are checked again
  // before a partner is chosen.
  CheckBooks({mill, millCopy});
  // Choosing a partner opens the contributions, which the SamePartners case has just seen closed
  // for the same books.
  Params.RBSelectedPartner->click();
  EXPECT_TRUE(Params.PartnersFrame->isEnabled());
  EXPECT_TRUE(Params.CBShowContributions->isEnabled());

  EXPECT_TRUE(Params.GBBooks->isVisible());
  WindowKit::SaveScreenshot(Params);
  WindowKit::ExpectNoCutText(Params);
  WindowKit::ExpectFitsSmallScreen(Params);
  WindowTest::ExpectKeysNameComponents(Params, "ANNUALREPORTPARAMSWND");
  // Comes last, as Escape closes the dialog the checks above look at.
  QTest::keyClick(&Params, Qt::Key_Escape);
  EXPECT_EQ(Params.result(), mrCancel);
}

// The dialog is first shown in its wide form to measure it. Then RunAnnualReport opens three modal
// windows in turn: the narrow dialog, the report, and the dialog again, where Cancel ends the run.
TEST_F(AnnualReportTest, FromTheBookWindowOnlyThatBookIsReportedInANarrowDialog)
{
  // The dialog's tick for closed months only is left as it stands, and such a report is refused
  // for a book with no closed month. One closed month lets the report open.
  ClosedMonthsOfNextBook = 1;
  const std::uint32_t id = StoreBook(2019, "Młyn s.c.", {{"Jan", "Kos", 0.5}, {"Ewa", "Kos", 0.5}});
  TBook book;
  book.Id = id;
  // Loads the stored book into a separate object, whose partners carry the ids compared below.
  book.Load(0);
  Params.FBook = nullptr;
  Params.Prepare();
  WindowKit::ShowForTest(Params);
  // Taken while the dialog is shown with the list of books, to compare with the width in the book
  // window's form.
  const int wide = Params.width();

  TestSupport::TScriptedModalRuns runs;
  QStringList captions;
  QStringList options;
  QStringList params;
  int narrow = 0;
  // Each action serves one modal run, in the order they are added. The casts rely on that order,
  // so an action added or left out in between would cast a form to the wrong class.
  runs.Actions.push_back([&](TBaseForm& form) {
    auto& w = static_cast<TAnnualReportParamsWnd&>(form);
    narrow = w.width();
    EXPECT_FALSE(w.GBBooks->isVisible());
    EXPECT_TRUE(w.BOK->isEnabled());
    EXPECT_FALSE(w.CBShowContributions->isEnabled());
    WindowKit::SaveScreenshot(w, QStringLiteral("AnnualReportParamsWnd-book"));
    WindowKit::ExpectNoCutText(w);
    // The partner choice comes first because it opens the contributions, still disabled just
    // above. Index 1 is the second partner, Ewa Kos.
    w.RBSelectedPartner->click();
    AnnualReportPartnerCombo(w)->setCurrentIndex(1);
    w.CBShowContributions->setChecked(true);
    QTest::keyClick(w.BOK, Qt::Key_Return);
  });
  runs.Actions.push_back([&](TBaseForm& form) {
    auto& r = static_cast<TAnnualBookReportWnd&>(form);
    // Gathered here and compared after the run. As one-element lists they also show that the
    // report was opened exactly once.
    captions << r.windowTitle();
    options << r.LOptions->text();
    params = AnnualBookReportParams(r);
    r.BClose->click();
  });
  // The dialog returns after the report is closed, and Cancel is the way out of that round.
  runs.Actions.push_back([](TBaseForm& form) { static_cast<TAnnualReportParamsWnd&>(form).BCancel->click(); });
  RunAnnualReport(Params, Report, &book);
  EXPECT_LT(narrow, wide);
  ASSERT_EQ(runs.Calls.size(), 3u);
  // Item 1 of the stored partners is the one picked at index 1 of the combo, so the two orders
  // must agree.
  const QString partnerId = QString::number(static_cast<std::uint32_t>(book.Company->Partners->GetItem(1)->Id));
  // The book and the partner come first. The two ones stand for the contributions and the closed
  // months only, and the final 0 for the stock-takings left out, as the options text below says in
  // words.
  EXPECT_EQ(params, (QStringList{QString::number(id), partnerId, "1", "1", "0"}));
  EXPECT_EQ(captions, QStringList{"Roczna struktura przychodu narastająco 2019 r. - wspólnik Ewa Kos udział 50%"});
  EXPECT_EQ(options, QStringList{"Opcje raportu: wspólnik Ewa Kos (udział 50%); tylko miesiące z zamkniętym "
                                 "księgowaniem; bez spisów z natury (remanentów); ze składkami ZUS i zaliczkami na "
                                 "podatek dochodowy."});
}

// Closed months only over a book with none closed: said, with the way to see
// the months anyway, and the dialog comes back instead of a row of zeros;
// unticked, the months are there; with months closed, those months alone.
TEST_F(AnnualReportTest, NoClosedMonthIsSaidInsteadOfARowOfZeros)
{
  // Taken from the program's own texts, so a new wording does not break the comparison. Only the
  // word for unticking is required of it, further down.
  const QString noClosed = Texts.GetText("ANNUALBOOKREPORTMESSAGES", "NoClosedMonth");
  // With no month closed the answer is the message, cumulative or not. The same book without the
  // tick gives 3 rows, and with January and February closed it gives 2. Rows is not compared where
  // Told is true, as no report opens then.
  const struct {
    const char* Name;
    int Closed;
    bool Contributions;
    bool ClosedOnly;
    bool Told;
    qsizetype Rows;
  } cases[] = {
      {"CumulativeNoneClosed", 0, true, true, true, 0},  {"PlainNoneClosed", 0, false, true, true, 0},
      {"CumulativeAllMonths", 0, true, false, false, 3}, {"CumulativeTwoClosed", 2, true, true, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Must be set before StoreBook, which closes the months while it builds the book.
    ClosedMonthsOfNextBook = c.Closed;
    TBook book;
    book.Id = StoreBook(2019, "Sklep Ewa Nowak");
    book.Load(0);
    // Both scripts are made anew for each case, so their calls are counted from zero and no unused
    // action reaches the next case.
    TestSupport::TScriptedMessageBoxes boxes;
    TestSupport::TScriptedModalRuns runs;
    qsizetype rows = -1;
    runs.Actions.push_back([&](TBaseForm& form) {
      auto& w = static_cast<TAnnualReportParamsWnd&>(form);
      w.CBShowContributions->setChecked(c.Contributions);
      w.CBClosedMonthsOnly->setChecked(c.ClosedOnly);
      w.BOK->click();
    });
    // The report's action is added only where a report is expected. After a refusal the next
    // window is the dialog again, and this action would cast it to the wrong class.
    if (!c.Told) {
      runs.Actions.push_back([&](TBaseForm& form) {
        rows = Rows().size();
        static_cast<TAnnualBookReportWnd&>(form).BClose->click();
      });
    }
    // Serves the second showing of the dialog, whether it follows the message or a closed report.
    runs.Actions.push_back([&](TBaseForm& form) {
      auto& w = static_cast<TAnnualReportParamsWnd&>(form);
      EXPECT_EQ(w.CBClosedMonthsOnly->isChecked(), c.ClosedOnly) << "the dialog comes back as it was";
      w.BCancel->click();
    });
    RunAnnualReport(Params, Report, &book);
    // Two runs are the dialog twice with the message between them; three are the dialog, the
    // report and the dialog.
    EXPECT_EQ(runs.Calls.size(), c.Told ? 2u : 3u);
    EXPECT_EQ(boxes.Calls.size(), c.Told ? 1u : 0u);
    if (c.Told) {
      // Stops the test before the first call is read from an empty list.
      ASSERT_FALSE(boxes.Calls.empty());
      EXPECT_EQ(boxes.Calls[0].Text, noClosed);
      EXPECT_TRUE(noClosed.contains(QStringLiteral("odznacz")));
    } else {
      EXPECT_EQ(rows, c.Rows);
    }
  }
}

// Works on the report's fields alone, with no stored book and no query, since UpdateCaption needs
// only these five fields.
TEST_F(AnnualReportTest, CaptionTellsTheYearTheModeAndThePartnersShare)
{
  // Partner 0 is the whole business. A share of 0.5 becomes "50%" without decimals, and 0.125
  // becomes "12,5%" with the comma of the Polish settings.
  const struct {
    const char* Name;
    bool Contributions;
    std::uint32_t Partner;
    double Share;
    const char* Caption;
  } cases[] = {
      {"Total", false, 0, 0, "Roczna struktura przychodu 2023 r."},
      {"Cumulative", true, 0, 0, "Roczna struktura przychodu narastająco 2023 r."},
      {"HalfShare", false, 7, 0.5, "Roczna struktura przychodu 2023 r. - wspólnik Jan Kos udział 50%"},
      {"FractionalShare", false, 7, 0.125, "Roczna struktura przychodu 2023 r. - wspólnik Jan Kos udział 12,5%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Report.FYear = 2023;
    Report.FShowContributions = c.Contributions;
    Report.FPartnerId = c.Partner;
    // The name is set in every case, so the first two also show that it stays out of the caption
    // while the partner is 0.
    Report.FPartnerName = QStringLiteral("Jan Kos");
    Report.FPartnerShare = c.Share;
    Report.UpdateCaption();
    EXPECT_EQ(Report.windowTitle(), QString::fromUtf8(c.Caption));
  }
}

// The contributions and income-tax columns, for the whole business or for a
// partner, follow the income-tax law of 2014-2019: for another year OK names
// the years there are and the dialog stays; the revenue report without those
// columns is made for any year.
TEST_F(AnnualReportTest, TaxColumnsOnlyForYearsWhoseLawTheProgramKnows)
{
  // 2014 and 2019 are the outermost years accepted, 2013 and 2020 their refused neighbours.
  // Revenue2026 shows that the year is no obstacle without the contributions.
  const struct {
    const char* Name;
    std::int32_t Year;
    bool Partner;
    bool Contributions;
    bool Refused;
  } cases[] = {
      {"Year2026", 2026, false, true, true},        {"Partner2026", 2026, true, true, true},
      {"Year2013", 2013, false, true, true},        {"Year2020", 2020, false, true, true},
      {"Revenue2026", 2026, false, false, false},   {"Year2019", 2019, false, true, false},
      {"Partner2019", 2019, true, true, false},     {"Year2014", 2014, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Books of earlier cases stay in the store, but each run gets its own book and reports on that
    // one alone.
    const std::uint32_t id =
        c.Partner ? StoreBook(c.Year, "Młyn s.c.", {{"Jan", "Kos", 0.5}, {"Ewa", "Kos", 0.5}})
                  : StoreBook(c.Year, "Sklep Ewa Nowak");
    TBook book;
    book.Id = id;
    book.Load(0);
    TestSupport::TScriptedMessageBoxes boxes;
    TestSupport::TScriptedModalRuns runs;
    bool stayed = false;
    int reports = 0;
    runs.Actions.push_back([&](TBaseForm& form) {
      auto& w = static_cast<TAnnualReportParamsWnd&>(form);
      if (c.Partner) {
        w.RBSelectedPartner->click();
        AnnualReportPartnerCombo(w)->setCurrentIndex(1);
      }
      w.CBShowContributions->setChecked(c.Contributions);
      // No month of these books is closed, so with this ticked the dialog would refuse for that
      // reason and the rule on years would not be reached.
      w.CBClosedMonthsOnly->setChecked(false);
      w.BOK->click();
      // After a refusal the dialog is still open within the same modal run and has to be cancelled
      // here. After an accepted OK it is already hidden, and a second click is not wanted.
      stayed = w.isVisible();
      if (stayed) w.BCancel->click();
    });
    // Reached only when OK was accepted. After a refusal the Cancel above ends the whole run, so
    // this action and the next stay unused and the count remains 0.
    runs.Actions.push_back([&](TBaseForm& form) {
      ++reports;
      static_cast<TAnnualBookReportWnd&>(form).BClose->click();
    });
    runs.Actions.push_back([](TBaseForm& form) { static_cast<TAnnualReportParamsWnd&>(form).BCancel->click(); });
    RunAnnualReport(Params, Report, &book);
    EXPECT_EQ(stayed, c.Refused);
    EXPECT_EQ(reports, c.Refused ? 0 : 1);
    if (!c.Refused) {
      EXPECT_TRUE(boxes.Calls.empty());
      // An accepted year shows no message, so there is no text left to compare.
      continue;
    }
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Text,
              QStringLiteral("Program zna przepisy podatku dochodowego (skalę podatkową, podatek liniowy, kwotę "
                             "zmniejszającą podatek, odliczenie składek) tylko za okres od 01.2014 do 12.2019. "
                             "Składek ZUS i zaliczek na podatek dochodowy za rok %1 nie oblicza. Zestawienie "
                             "przychodów bez nich można utworzyć, odznaczając „Pokaż składki ZUS i zaliczki na "
                             "podatek dochodowy”.")
                  .arg(c.Year));
  }
}

// A partner's page is filed with the partnership's tax papers: it is headed
// with the partnership's name and NIP, as the total report is. Under the
// title the options that produced the page, each on or off.
TEST_F(AnnualReportTest, PrintedHeadingNamesThePartnershipAndItsNipForAPartnerToo)
{
  TMySettings& settings = *Settings();
  // The settings outlive this test, so the old name and NIP are kept and put back at the end. The
  // checks between are EXPECTs, which do not return on failure, so the restoring lines are still
  // reached.
  const QString name = settings.CompanyFullName();
  const QString vatid = settings.CompanyVatid();
  settings.SetCompanyFullName(QStringLiteral("Młyn Żuraw s.c."));
  settings.SetCompanyVatid(QStringLiteral("5250001009"));
  Report.FYear = 2019;
  Report.FShowContributions = false;
  // Each option is seen in both of its wordings, except the contributions, which stay off. The
  // partner's title puts name and share before the partnership's name and NIP.
  const struct {
    std::uint32_t Partner;
    bool ClosedOnly, StockTakings;
    const char* Title;
    const char* Options;
  } cases[] = {
      {0, true, false, "Roczna struktura przychodu 2019 r. dla Młyn Żuraw s.c. NIP 5250001009",
       "Opcje raportu: zakres łączny; tylko miesiące z zamkniętym księgowaniem; bez spisów z natury (remanentów); "
       "bez składek ZUS i zaliczek na podatek dochodowy."},
      {7, false, true,
       "Roczna struktura przychodu 2019 r. - wspólnik Anna Żuraw udział 60% dla Młyn Żuraw s.c. NIP 5250001009",
       "Opcje raportu: wspólnik Anna Żuraw (udział 60%); wszystkie miesiące, także bez zamkniętego księgowania; ze "
       "spisami z natury (remanentami); bez składek ZUS i zaliczek na podatek dochodowy."},
  };
  for (const auto& c : cases) {
    Report.FPartnerId = c.Partner;
    Report.FPartnerName = QStringLiteral("Anna Żuraw");
    Report.FPartnerShare = 0.6;
    Report.FClosedMonthsOnly = c.ClosedOnly;
    Report.FIncludeStockTakings = c.StockTakings;
    Report.UpdateCaption();
    TTableScriptParams params;
    // Fills the title and the subtitle of the printout from the report's present fields, so the
    // fields are set before it.
    Report.BeforeMakeTableScript(params);
    EXPECT_EQ(params.Title, QString::fromUtf8(c.Title));
    EXPECT_EQ(params.Subtitle, QString::fromUtf8(c.Options));
    EXPECT_EQ(Report.GetOptionsText(), QString::fromUtf8(c.Options));
  }
  settings.SetCompanyFullName(name);
  settings.SetCompanyVatid(vatid);
}

// The twelve columns of the report with the contributions print at 8 points
// at most, so that their amounts fit a portrait page at one size; the five
// of the plain report keep the lists' size.
TEST_F(AnnualReportTest, TheReportWithTheContributionsPrintsItsTwelveColumnsAtOneSmallerSize)
{
  Report.FYear = 2019;
  // A chosen 10 is cut to 8 with the contributions, a chosen 7 is not raised, and the plain report
  // keeps its 10.
  const struct {
    bool Contributions;
    qint32 Chosen, Printed;
  } cases[] = {{true, 10, 8}, {true, 7, 7}, {false, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Chosen);
    Report.FShowContributions = c.Contributions;
    TTableScriptParams params;
    // Set before the call, which reads the size the user chose and replaces it in the same
    // structure.
    params.FontSize = c.Chosen;
    Report.BeforeMakeTableScript(params);
    EXPECT_EQ(params.FontSize, c.Printed);
  }
}

// A 2019 book lacking the opening stock-taking its 2018 book closes with
// (25 000,00 on 31.12.2018) says so under the options of a report with the
// stock-takings, and its printout after them; a report without the
// stock-takings takes no opening stock and says nothing.
TEST_F(AnnualReportTest, ABookLackingTheStockThePreviousYearClosesWithSaysSo)
{
  // Built by hand and not by StoreBook, because it needs a closing stock-taking and no trade.
  TBook book2018;
  book2018.Year = 2018;
  YearBook::AddStockTaking(book2018, 12, 31, Zkdataspace::StockTakingType::End, 25000, QStringLiteral("Spis z natury"));
  Company.Store().SaveObjectTree(&book2018);
  const std::uint32_t id2019 = StoreBook(2019, "Sklep Ewa Nowak");
  const QString note = QStringLiteral(
      "Brak spisu z natury na początek roku 2019, a księga 2018 kończy się spisem z dnia 31.12.2018: 25 000,00 zł. "
      "Spis z natury na koniec roku podatkowego jest spisem na początek następnego roku (art. 24 ust. 2 ustawy o podatku "
      "dochodowym od osób fizycznych): wprowadź go do tej księgi z datą 01.01.2019.");
  Report.ClearBooks();
  Report.AddBook(id2019);
  Report.FYear = 2019;
  // StoreBook closed no month here, so every month is asked for.
  Report.FClosedMonthsOnly = false;
  // The same window is queried twice, first with the note and then without, so the second pass
  // shows that an old note is cleared and hidden.
  for (const bool stockTakings : {true, false}) {
    SCOPED_TRACE(stockTakings);
    Report.FIncludeStockTakings = stockTakings;
    Report.ExecuteQuery();
    Report.ShowQueryResult();
    // isHidden tells whether the label itself was hidden. isVisible would be false in the first
    // pass as well, since the window has not been shown yet.
    EXPECT_EQ(Report.LMissingOpeningStock->isHidden(), !stockTakings);
    // The amount is written with a non-breaking space between its groups, while the expected note
    // is typed with plain ones.
    EXPECT_EQ(Report.LMissingOpeningStock->text().replace(QChar(0xA0), u' '), stockTakings ? note : QString());
    TTableScriptParams params;
    Report.BeforeMakeTableScript(params);
    EXPECT_EQ(QString(params.Subtitle).replace(QChar(0xA0), u' '),
              QString(Report.GetOptionsText()).replace(QChar(0xA0), u' ') + (stockTakings ? u' ' + note : QString()));
    if (stockTakings) {
      WindowKit::ShowForTest(Report);
      WindowKit::ExpectNoCutText(Report);
      WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWnd-MissingOpeningStock"));
    }
  }
}

// Both books hold the same trade, so each expected amount is twice that of one book, and the
// ledger's own methods are the measure instead of typed numbers.
TEST_F(AnnualReportTest, RowsAreTheLedgersOwnMonthSums)
{
  const std::uint32_t first = StoreBook(2019, "Sklep Ewa Nowak");
  const std::uint32_t second = StoreBook(2019, "Sklep Ewa Nowak, drugi punkt");
  Report.ClearBooks();
  Report.AddBook(first);
  Report.AddBook(second);
  // The same book a second time must count once: the parameters below list each id one time, and
  // the sums would otherwise be three times one book's.
  Report.AddBook(first);
  Report.FYear = 2019;
  Report.FClosedMonthsOnly = false;
  EXPECT_EQ(AnnualBookReportParams(Report), (QStringList{QString::number(first) + ';' + QString::number(second), "0", "0", "0", "0"}));
  Report.ExecuteQuery();
  Report.ShowQueryResult();

  // The ledger's own sums of the two books, month by month.
  TBook book;
  book.Id = first;
  book.Load(0);
  // Adds the value to itself for the two equal books, so 100,00 in one gives 200,00 here. The
  // separator is replaced as in Rows, or equal amounts would differ as text.
  const auto money = [](Currency value) { return QString::fromUtf8(CurrToDisplayStr(value + value, 2, true, false)).replace(QChar(0xA0), ' '); };
  const QStringList rows = Rows();
  // Ends the test before the rows are reached by index if the months are not all there.
  ASSERT_GE(rows.size(), 12);
  for (int m = 1; m <= 3; ++m) {
    const Zkdataspace::TBookMonth* month = book.Months->FindMonth(m);
    // The first cell is the month and is left out of the comparison; the five after it are the
    // money columns.
    const QStringList cells = rows[m - 1].split('|');
    ASSERT_EQ(cells.size(), 6);
    EXPECT_EQ(cells.mid(1), (QStringList{money(month->GetSales()), money(month->GetOtherRevenues()),
                                         money(month->GetTotalRevenues()), money(month->GetTotalCosts()),
                                         money(month->GetIncome())}))
        << m;
  }
  // The separator in front makes the whole last cell match. Without it a longer amount ending in
  // the same digits would pass.
  EXPECT_TRUE(rows.last().endsWith('|' + money(book.Months->GetAnnualIncome()))) << rows.last().toStdString();
  EXPECT_EQ(Report.windowTitle(), QStringLiteral("Roczna struktura przychodu 2019 r."));
  WindowKit::ShowForTest(Report);
  WindowKit::SaveScreenshot(Report);
  WindowKit::ExpectNoCutText(Report);
  WindowKit::ExpectFitsSmallScreen(Report);
  WindowTest::ExpectKeysNameComponents(Report, "ANNUALBOOKREPORTWND");

  // With the contributions twelve columns share the width; their captions
  // wrap and none is cut.
  Report.FShowContributions = true;
  // The query is run again because the contributions bring in columns the earlier result did not
  // show.
  Report.ExecuteQuery();
  Report.ShowQueryResult();
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWnd-contributions"));
  WindowKit::ExpectNoCutText(Report);
}

}  // namespace
