// The VAT-7 creation dialog, shown through scripted modal runs over a small
// company: only the books of a VAT payer, those of the period's year ticked
// at each showing and when the period's year turns, the ticked books' ids
// handed back in list order, the tax office of the settings at each showing
// and the purpose kept between showings.
#include "foundation/Clock.h"
#include "foundation/MySettings.h"
#include "gui/declarations/Vat7CreateWnd.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/PeriodYearChecks.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBooksList;

class Vat7CreateWndTest : public testing::Test {
protected:
  Vat7CreateWndTest()
  {
    Texts.Translate(&Wnd);
    Settings()->SetVat7TaxOffice(QStringLiteral("Urząd Skarbowy w Tarnowie"));
  }
  ~Vat7CreateWndTest() override { Settings()->SetVat7TaxOffice(QString()); }

  std::uint32_t StoreBook(std::int32_t year, bool vat, const QString& company)
  {
    TBook book;
    book.Year = year;
    book.VatTaxable = vat;
    book.Company->FullName = company;
    Company.Store().SaveObjectTree(&book);
    return book.Id;
  }
  // The rows as "year+" for a ticked row and "year" for another.
  QStringList Rows() const
  {
    QStringList rows;
    TSmartListItems* items = Wnd.BooksFrame->ListView()->Items();
    for (int i = 0; i < items->Count(); ++i)
      rows << items->Items(i)->Values(TBooksFrame::YearColumn).AsString() + (items->Items(i)->Checked() ? "+" : "");
    return rows;
  }
  void Tick(int row, bool ticked)
  {
    Wnd.BooksFrame->ListView()->Items()->Items(row)->SetChecked(ticked);
    Wnd.BooksValueChanged();
  }
  std::vector<std::uint32_t> SelectedIds() const
  {
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < Selected.GetCount(); ++i) ids.push_back(Selected.GetItem(i)->Id);
    return ids;
  }
  // Shows the window through a scripted modal run; its result.
  int Show(TestSupport::TScriptedModalRuns::TAction action)
  {
    TestSupport::TScriptedModalRuns runs;
    runs.Actions.push_back(std::move(action));
    Wnd.FSelectedBooks = &Selected;
    return RunModal(Wnd);
  }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TPinnedClock Clock{EncodeDate(2017, 7, 10)};
  TVat7CreateWnd Wnd;
  TBooksList Selected;
};

TEST_F(Vat7CreateWndTest, WithoutABookOfAVatPayerOnlyCancelCloses)
{
  StoreBook(2017, false, QStringLiteral("Piekarnia Kłos"));
  const int result = Show([this](TBaseForm&) {
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(Wnd.BCreate->isEnabled());
    Wnd.BCreate->click();
    EXPECT_TRUE(Wnd.isVisible());
    QTest::keyClick(&Wnd, Qt::Key_Escape);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(Selected.GetCount(), 0);
}

TEST_F(Vat7CreateWndTest, TheBooksOfThePeriodsYearAreTickedAndTheTickedOnesHandedBack)
{
  const std::uint32_t book2016 = StoreBook(2016, true, QStringLiteral("Piekarnia Kłos"));
  StoreBook(2017, false, QStringLiteral("Piekarnia Kłos, sklep"));
  const std::uint32_t book2017 = StoreBook(2017, true, QStringLiteral("Piekarnia Kłos"));
  const int result = Show([&](TBaseForm&) {
    EXPECT_EQ(Rows(), QStringList({"2016", "2017+"}));
    EXPECT_EQ(Wnd.GetDateFrom(), EncodeDate(2017, 7, 1));
    EXPECT_EQ(Wnd.GetDateTo(), EncodeDate(2017, 7, 31));
    EXPECT_TRUE(Wnd.BCreate->isEnabled());
    // Unticking the one row disables the button at once.
    Tick(1, false);
    EXPECT_FALSE(Wnd.BCreate->isEnabled());
    Tick(1, true);
    Tick(0, true);
    WindowKit::SaveScreenshot(Wnd);
    EXPECT_TRUE(WindowKit::CutTexts(Wnd).isEmpty()) << WindowKit::CutTexts(Wnd).join('\n').toStdString();
    WindowKit::ExpectFitsSmallScreen(Wnd);
    // The grid's design font, 11 pixels at 96 dpi, grows with the screen's
    // dpi as the rest of the window does; its captions too.
    const TSmartListView* grid = Wnd.BooksFrame->ListView();
    const double designPixels = 11.0 * grid->logicalDpiY() / 96;
    EXPECT_NEAR(grid->fontInfo().pixelSize(), designPixels, 1.0);
    EXPECT_NEAR(grid->horizontalHeader()->fontInfo().pixelSize(), designPixels, 1.0);
    Wnd.BCreate->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(SelectedIds(), (std::vector<std::uint32_t>{book2016, book2017}));
  EXPECT_TRUE(Wnd.IsDeclaration());
  EXPECT_FALSE(Wnd.IsCorrection());
}

// Turning the year, of the quarter choice too while the monthly one is
// active, ticks that year's books instead of the hand-set ticks; another
// month of the same year changes no tick.
TEST_F(Vat7CreateWndTest, TurningThePeriodsYearTicksThatYearsBooks)
{
  StoreBook(2017, true, QStringLiteral("Piekarnia Kłos"));
  StoreBook(2018, true, QStringLiteral("Piekarnia Kłos"));
  Show([this](TBaseForm&) {
    TTaxationPeriodFrame& period = *Wnd.TaxationPeriodFrame;
    EXPECT_EQ(Rows(), QStringList({"2017+", "2018"}));
    Tick(1, true);
    period.CBMonth->setCurrentIndex(2);
    EXPECT_EQ(Rows(), QStringList({"2017+", "2018+"}));
    period.UDYearM->stepBy(1);
    EXPECT_EQ(Rows(), QStringList({"2017", "2018+"}));
    period.UDYearQ->stepBy(-1);
    EXPECT_EQ(Rows(), QStringList({"2017", "2018"}));
    EXPECT_FALSE(Wnd.BCreate->isEnabled());
    period.UDYearQ->stepBy(1);
    EXPECT_EQ(Rows(), QStringList({"2017+", "2018"}));
    EXPECT_TRUE(Wnd.BCreate->isEnabled());
    // The month chosen is a change: the question comes first.
    TestSupport::TScriptedMessageBoxes boxes;
    boxes.Answers = {IDYES};
    Wnd.BCancel->click();
    EXPECT_EQ(boxes.Calls.size(), 1u);
    EXPECT_FALSE(Wnd.isVisible());
  });
}

// The tax office reaches the caller trimmed and gives way to the settings'
// office at the next showing; the purpose stays as chosen.
TEST_F(Vat7CreateWndTest, TheTaxOfficeComesFromTheSettingsAndThePurposeStays)
{
  StoreBook(2017, true, QStringLiteral("Piekarnia Kłos"));
  Show([this](TBaseForm&) {
    EXPECT_EQ(Wnd.ETaxOffice->text(), QStringLiteral("Urząd Skarbowy w Tarnowie"));
    EXPECT_TRUE(Wnd.RBDeclaration->isChecked());
    Wnd.ETaxOffice->setText(QStringLiteral("  Urząd Skarbowy Kraków-Krowodrza \t"));
    Wnd.RBCorrection->click();
    Wnd.BCreate->click();
  });
  EXPECT_EQ(Wnd.GetTaxOffice(), QStringLiteral("Urząd Skarbowy Kraków-Krowodrza"));
  EXPECT_TRUE(Wnd.IsCorrection());
  EXPECT_EQ(Settings()->Vat7TaxOffice(), QStringLiteral("Urząd Skarbowy w Tarnowie"));

  Show([this](TBaseForm&) {
    EXPECT_EQ(Wnd.ETaxOffice->text(), QStringLiteral("Urząd Skarbowy w Tarnowie"));
    EXPECT_TRUE(Wnd.RBCorrection->isChecked());
    EXPECT_FALSE(Wnd.IsDeclaration());
    Wnd.BCancel->click();
  });
}

// The program makes the VAT-7 declarations of January 2014 to December 2018
// (VAT-7 (14) to (18), VAT-7K (8) to (12)). For a period outside them
// "Utwórz" names the periods it has and hands back nothing: for one after
// them, the newer forms that replaced them; for one before them (March 2013
// on VAT-7 (13), April to December 2013 already on VAT-7 (14)), only that
// the periods start later. Inside them it goes on as before.
TEST_F(Vat7CreateWndTest, APeriodWithoutAFormVersionIsRefusedNamingThePeriodsThereAre)
{
  StoreBook(2017, true, QStringLiteral("Piekarnia Kłos"));
  enum TSide { Made, Before, After };
  const struct {
    const char* Name;
    bool Quarterly;
    int Year;
    int Index;  // month or quarter, from 0
    TSide Side;
    const char* Period;  // as the message names it
  } cases[] = {
      {"January2013", false, 2013, 0, Before, "01.2013"},
      {"March2013", false, 2013, 2, Before, "03.2013"},
      {"April2013", false, 2013, 3, Before, "04.2013"},
      {"December2013", false, 2013, 11, Before, "12.2013"},
      {"FourthQuarter2013", true, 2013, 3, Before, "10.2013-12.2013"},
      {"January2014", false, 2014, 0, Made, ""},
      {"FirstQuarter2014", true, 2014, 0, Made, ""},
      {"December2018", false, 2018, 11, Made, ""},
      {"FourthQuarter2018", true, 2018, 3, Made, ""},
      {"January2019", false, 2019, 0, After, "01.2019"},
      {"FirstQuarter2019", true, 2019, 0, After, "01.2019-03.2019"},
      {"December2019", false, 2019, 11, After, "12.2019"},
      {"January2020", false, 2020, 0, After, "01.2020"},
      {"FirstQuarter2026", true, 2026, 0, After, "01.2026-03.2026"},
  };
  const QString known = QStringLiteral(
      "Program tworzy deklaracje VAT-7 i VAT-7K (formularze VAT-7 w wersjach 14-18 i VAT-7K w wersjach 8-12) tylko "
      "za okresy od 01.2014 do 12.2018. Za okres %1 deklaracji nie utworzy");
  const QString before = QStringLiteral(", bo jest on wcześniejszy od pierwszego z nich.");
  const QString after = QStringLiteral(
      ": za okresy od 01.2019 obowiązywały nowsze wersje formularzy (VAT-7 od wersji 19, VAT-7K od wersji 13), a za "
      "okresy od 10.2020 deklarację zastąpił plik JPK_V7M albo JPK_V7K.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TestSupport::TScriptedMessageBoxes boxes;
    bool stayed = false;
    const int result = Show([&](TBaseForm&) {
      TTaxationPeriodFrame& period = *Wnd.TaxationPeriodFrame;
      (c.Quarterly ? period.RBQuarter : period.RBMonth)->click();
      (c.Quarterly ? period.UDYearQ : period.UDYearM)->setValue(c.Year);
      (c.Quarterly ? period.CBQuarter : period.CBMonth)->setCurrentIndex(c.Index);
      Tick(0, true);
      Wnd.BCreate->click();
      stayed = Wnd.isVisible();
      // The period chosen is dropped after the question.
      boxes.Answers = {IDYES};
      if (stayed) Wnd.BCancel->click();
    });
    if (c.Side == Made) {
      EXPECT_TRUE(boxes.Calls.empty());
      EXPECT_EQ(result, mrOk);
      EXPECT_EQ(Selected.GetCount(), 1);
      continue;
    }
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, mrCancel);
    ASSERT_EQ(boxes.Calls.size(), 2u);
    EXPECT_EQ(boxes.Calls[1].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
    EXPECT_EQ(boxes.Calls[0].Text, known.arg(QString::fromUtf8(c.Period)) + (c.Side == Before ? before : after));
  }
}

// A period year typed that is no year of a book is refused by "Utwórz"
// and by Enter, naming it, the window staying open with its books; a year
// typed then goes on.
TEST_F(Vat7CreateWndTest, AWrongYearIsRefusedNamingIt)
{
  const std::uint32_t book2016 = StoreBook(2016, true, QStringLiteral("Piekarnia Kłos"));
  StoreBook(2017, true, QStringLiteral("Piekarnia Kłos"));
  TestSupport::TScriptedMessageBoxes boxes;
  const int result = Show([&](TBaseForm&) {
    TYearBox& year = *Wnd.TaxationPeriodFrame->UDYearM;
    PeriodYearChecks::ExpectWrongYearsRefused(Wnd, year, *Wnd.BCreate, boxes);
    EXPECT_EQ(Rows(), QStringList({"2016", "2017+"}));
    PeriodYearChecks::Type(year, QStringLiteral("2016"));
    EXPECT_EQ(Rows(), QStringList({"2016+", "2017"}));
    QTest::keyClick(&year, Qt::Key_Return);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(Wnd.GetDateFrom(), EncodeDate(2016, 7, 1));
  EXPECT_EQ(SelectedIds(), (std::vector<std::uint32_t>{book2016}));
}

// A year typed ticks its books as soon as it is typed, so the click on a
// book's check box that takes the focus from the year box acts once, and
// neither Enter in the box nor another month of the year unticks it.
TEST_F(Vat7CreateWndTest, ABooksCheckBoxTakesTheFirstClickAndKeepsItThroughThePeriod)
{
  const std::uint32_t book2016 = StoreBook(2016, true, QStringLiteral("Piekarnia Kłos"));
  const std::uint32_t book2017 = StoreBook(2017, true, QStringLiteral("Piekarnia Kłos"));
  const int result = Show([&](TBaseForm&) {
    QApplication::setActiveWindow(&Wnd);
    TTaxationPeriodFrame& period = *Wnd.TaxationPeriodFrame;
    TSmartListView* list = Wnd.BooksFrame->ListView();
    const auto click = [list](int row) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    };
    PeriodYearChecks::Type(*period.UDYearM, QStringLiteral("2016"));
    EXPECT_EQ(Rows(), QStringList({"2016+", "2017"}));
    click(1);
    EXPECT_EQ(Rows(), QStringList({"2016+", "2017+"}));
    EXPECT_NE(QApplication::focusWidget(), period.UDYearM);
    click(0);
    EXPECT_EQ(Rows(), QStringList({"2016", "2017+"}));
    click(0);
    EXPECT_EQ(Rows(), QStringList({"2016+", "2017+"}));
    period.UDYearM->setFocus();
    QTest::keyClick(period.UDYearM, Qt::Key_Tab);
    period.CBMonth->setCurrentIndex(2);
    EXPECT_EQ(Rows(), QStringList({"2016+", "2017+"}));
    period.UDYearM->setFocus();
    QTest::keyClick(period.UDYearM, Qt::Key_Return);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(SelectedIds(), (std::vector<std::uint32_t>{book2016, book2017}));
}

// The window's own texts are set in code; its section only brings the
// period frame's.
TEST_F(Vat7CreateWndTest, ThePeriodFrameIsTranslated)
{
  EXPECT_EQ(Wnd.windowTitle(), QStringLiteral("Nowa deklaracja VAT7/7K"));
  EXPECT_EQ(Wnd.TaxationPeriodFrame->RBMonth->text(), QStringLiteral("Miesięczny"));
  EXPECT_EQ(Wnd.TaxationPeriodFrame->CBMonth->count(), 12);
}

}  // namespace
