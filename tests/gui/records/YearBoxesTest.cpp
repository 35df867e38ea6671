// Every year box of the program behaves alike: a text that is no year of
// the box's range (a year below or above it, letters, 3000 in a box of
// four-digit years) stays in the box whole when the focus leaves it, and
// Enter and the window's OK refuse it naming the field by its label, the
// range and the text, the window staying open on the year it had; a year
// of the range whose law the window lacks is refused in the law's words;
// any other year of the range is the one the window goes on with, after
// Enter right after typing as after OK. The box selects its year as it gets
// the focus, so a year typed replaces the one shown, never joins it.
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/InvalidMark.h"
#include "gui/ledger/BookFrame.h"
#include "gui/ledger/BookPayrollWnd.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/SeqNoFrame.h"
#include "gui/records/EmployeeContributionYearWnd.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/FixedAssetPrintSettingsWnd.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/YearRanges.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/support/PeriodYearChecks.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// One window with a year box, shown as its caller shows it.
struct TYearWindow {
  std::shared_ptr<TBaseForm> Window;
  TYearBox* Box = nullptr;
  QPushButton* OK = nullptr;
  // The year the window goes on with after OK.
  std::function<int()> Year;
};

struct TYearBoxCase {
  const char* Name;
  std::function<TYearWindow(ReceiptTest::TReceiptFixture&)> Open;
  const char* Field;  // as the error names it: its label's caption
  int First;          // the box's years
  int Last;
  int InRange;
  // Years of the box whose law the window lacks, and what it says of them
  // (%1: the year).
  std::vector<int> LawLess = {};
  const char* LawText = "";
  // The window opens with the focus in the box, each time it is shown.
  bool OpensOnYear = false;
};

template <class TWindow>
std::shared_ptr<TBaseForm> Own(TWindow* window)
{
  return std::shared_ptr<TBaseForm>(window);
}

TYearWindow FixedAssetsRecordPrint(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TFixedAssetsRecordPrintSettingsWnd;
  return {Own(window), window->UDYear, window->BNext, [window] { return static_cast<int>(window->GetYear()); }};
}

template <class TWindow>
TYearWindow DepreciationYear(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TWindow;
  window->SetYears(2020, 2024, 2021);
  return {Own(window), window->UDYear, window->BOK, [window] { return window->GetYear(); }};
}

TYearWindow FixedAssetCardPrint(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TFixedAssetPrintSettingsWnd;
  window->SetYears(2019, 2021, 2020);
  return {Own(window), window->UDYear, window->BNext,
          [window] { return static_cast<int>(window->GetScheduleYear()); }};
}

TYearWindow EmployeeSettlementYear(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TEmployeeContributionYearWnd;
  const Zkdataspace::TYearRange years = Zkdataspace::LedgerYears();
  window->SetYears(years.First, years.Last, 2019);
  return {Own(window), window->UDYear, window->BOK, [window] { return window->GetYear(); }};
}

// A new cost-update receipt with every other field filled; its year is the
// one stored.
TYearWindow CostUpdateMonth(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TCostUpdateReceiptWnd;
  auto receipt = std::make_shared<Zkdataspace::TCostUpdateReceipt>();
  receipt->DocumentData->DocumentType = 5u;
  receipt->DocumentData->IssueDate = ReceiptTest::March15;
  receipt->ReceiptData->UpdateMonth = 3u;
  receipt->ReceiptData->UpdateYear = 2019u;
  window->FExternalObject = receipt.get();
  window->FObjectId = 0;
  window->SetMode(3);
  window->SeqNoFrame->ESerialNo->setText(QStringLiteral("KZM/1"));
  window->EInvoice->setText(QStringLiteral("FV 1"));
  return {Own(window), window->EUpdateYear, window->BSave, [receipt] {
            return static_cast<int>(static_cast<std::uint32_t>(receipt->ReceiptData->UpdateYear));
          }};
}

// The source year of a payroll booking into March 2019.
TYearWindow PayrollSourceYear(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TBookPayrollWnd;
  window->SetSrcYear(2019);
  window->SetSrcMonth(3);
  window->Month = 3;
  window->Year = 2019;
  window->Recalculate();
  return {Own(window), window->EYearM, window->BBook, [window] { return window->GetSrcYear(); }};
}

// The year of a new book, on the book page of its properties.
TYearWindow NewBookYear(ReceiptTest::TReceiptFixture& fixture)
{
  auto* window = new TBookPropertiesWnd;
  auto book = std::make_shared<Zkdataspace::TBook>();
  book->Year = 2018;
  book->Company->FullName = QStringLiteral("Zakład Stolarski Piotr Lis");
  window->LoadBook(book.get());
  // The question before a book is made.
  fixture.Boxes.DefaultAnswer = mrYes;
  return {std::shared_ptr<TBaseForm>(window, [book](TBaseForm* w) { delete w; }), window->BookFrame->UDYear,
          window->BOK, [book] { return static_cast<int>(book->Year); }};
}

const TYearBoxCase YearBoxCases[] = {
    {"FixedAssetsRecordPrint", FixedAssetsRecordPrint, "Rok księgowy", 2000, 2100, 2017},
    {"FirstDepreciationYear", DepreciationYear<TFirstDepreciationYearWnd>,
     "Potwierdź pierwszy rok dla którego chcesz rozliczać amortyzację", 2020, 2024, 2024, {}, "", true},
    {"NextDepreciationYear", DepreciationYear<TNextDepreciationYearWnd>,
     "Potwierdź kolejny rok dla którego chcesz rozliczać amortyzację", 2020, 2024, 2020, {}, "", true},
    {"FixedAssetCardPrint", FixedAssetCardPrint, "rok", 2019, 2021, 2021},
    {"EmployeeSettlementYear", EmployeeSettlementYear, "Wybierz rok, który chcesz dodać do rozliczeń", 2000, 2100,
     2016, {2013, 2020, 2100},
     "Program zawiera przepisy płacowe (stawki składek ZUS, roczny limit podstawy składek emerytalnej i rentowej, "
     "koszty uzyskania przychodu, kwotę zmniejszającą podatek i próg podatkowy) tylko za okres od 01.2014 do "
     "12.2019. Roku %1 nie można dodać do rozliczeń: wynagrodzeń za jego miesiące program nie obliczy.",
     true},
    {"CostUpdateMonth", CostUpdateMonth, "Miesiąc aktualizacji kosztów", 2000, 2100, 2015},
    {"PayrollSourceYear", PayrollSourceYear, "Księguj wynagrodzenia / składki za", 2000, 2100, 2018,
     {2000, 2013, 2020},
     "Program zawiera przepisy płacowe (stawki składek ZUS, roczny limit podstawy składek emerytalnej i rentowej, "
     "koszty uzyskania przychodu, kwotę zmniejszającą podatek i próg podatkowy) tylko za okres od 01.2014 do "
     "12.2019. Wynagrodzeń i składek za miesiąc 03.%1 nie oblicza, więc nie ma ich czego zaksięgować."},
    {"NewBookYear", NewBookYear, "Rok", 2000, 2100, 2020},
};

QString InvalidYearText(const TYearBoxCase& c, const QString& typed)
{
  return QStringLiteral("Pole „%1” nie zawiera roku od %2 do %3: „%4”. Wpisz rok od %2 do %3.")
      .arg(QString::fromUtf8(c.Field))
      .arg(c.First)
      .arg(c.Last)
      .arg(typed);
}

// The window of the case shown and active, its texts translated.
TYearWindow ShowCase(const TYearBoxCase& c, ReceiptTest::TReceiptFixture& fixture)
{
  TYearWindow shown = c.Open(fixture);
  fixture.Texts.Translate(shown.Window.get());
  WindowKit::ShowForTest(*shown.Window);
  QApplication::setActiveWindow(shown.Window.get());
  return shown;
}

class YearBoxesTest : public testing::TestWithParam<TYearBoxCase>, protected ReceiptTest::TReceiptFixture {
protected:
  static void Type(TYearBox& box, const QString& text) { PeriodYearChecks::Type(box, text); }
  static bool Marked(const TYearBox& box) { return box.palette().color(QPalette::Base) == InvalidMark::Background; }
};

TEST_P(YearBoxesTest, ATextThatIsNoYearOfTheRangeStaysWholeAndIsRefusedNamingTheField)
{
  const TYearBoxCase& c = GetParam();
  TYearWindow shown = ShowCase(c, *this);
  TBaseForm& window = *shown.Window;
  TYearBox& box = *shown.Box;
  EXPECT_EQ(box.minimum(), c.First);
  EXPECT_EQ(box.maximum(), c.Last);
  const int before = shown.Year();

  for (const QString& typed : {QString::number(c.First - 1), QString::number(c.Last + 1), QStringLiteral("abc"),
                               QStringLiteral("20a9"), QStringLiteral("3000"), QStringLiteral("20"), QString()}) {
    SCOPED_TRACE(typed.toStdString());
    Boxes.Calls.clear();
    Type(box, typed);
    // The focus leaving the box leaves the text as typed, marked.
    shown.OK->setFocus();
    EXPECT_EQ(box.text(), typed) << "the box keeps what was typed";
    EXPECT_TRUE(Marked(box));
    // Enter in the box reaches the window's default button, which refuses
    // the text as OK does.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), typed);
    shown.OK->click();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(Boxes.Calls.size(), 2u) << "Enter and OK each said why";
    for (const auto& call : Boxes.Calls) EXPECT_EQ(call.Text, InvalidYearText(c, typed));
    EXPECT_EQ(box.text(), typed);
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(shown.Year(), before);
  }
  WindowKit::SaveScreenshot(window, QStringLiteral("YearBox-%1").arg(QString::fromLatin1(c.Name)));
}

// Enter pressed right after the digits: a year out of the box's range is
// refused naming the field, one whose law the window lacks in the law's
// words, each once, the window staying open on its year with the text as
// typed; a year of the range is the one the window goes on with.
TEST_P(YearBoxesTest, EnterRightAfterTypingTakesTheYearTypedOrRefusesIt)
{
  const TYearBoxCase& c = GetParam();
  TYearWindow shown = ShowCase(c, *this);
  TBaseForm& window = *shown.Window;
  TYearBox& box = *shown.Box;
  PeriodYearChecks::ExpectFocusSelectsTheYear(box);
  const int before = shown.Year();

  // The text typed, what is said of it, the year the box holds then.
  std::vector<std::tuple<QString, QString, int>> refused;
  for (const int year : {c.First - 1, c.Last + 1})
    refused.emplace_back(QString::number(year), InvalidYearText(c, QString::number(year)), before);
  for (const int year : c.LawLess)
    refused.emplace_back(QString::number(year), QString::fromUtf8(c.LawText).arg(year), year);
  for (const auto& [typed, message, held] : refused) {
    SCOPED_TRACE(typed.toStdString());
    Boxes.Calls.clear();
    Type(box, typed);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, message);
    EXPECT_EQ(box.text(), typed);
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(shown.Year(), held);
  }
  if (!c.LawLess.empty())
    WindowKit::SaveScreenshot(window, QStringLiteral("YearBox-%1-NoLaw").arg(QString::fromLatin1(c.Name)));

  Boxes.Calls.clear();
  Type(box, QString::number(c.InRange));
  EXPECT_FALSE(Marked(box));
  QTest::keyClick(&box, Qt::Key_Return);
  for (const auto& call : Boxes.Calls) {
    EXPECT_FALSE(call.Text.contains(QStringLiteral("nie zawiera roku")));
    EXPECT_FALSE(call.Text.contains(QStringLiteral("przepisy")));
  }
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(shown.Year(), c.InRange);
}

INSTANTIATE_TEST_SUITE_P(Windows, YearBoxesTest, testing::ValuesIn(YearBoxCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A dialog whose one field is its year opens with the focus in the year,
// the year selected, also when shown again after a button had the focus
// (its last use closed by a click): digits and Enter typed at once are the
// year taken, never the one proposed.
TEST(YearDialogTest, OpensAgainWithTheFocusInTheYear)
{
  for (const TYearBoxCase& c : YearBoxCases) {
    if (!c.OpensOnYear) continue;
    SCOPED_TRACE(c.Name);
    ReceiptTest::TReceiptFixture fixture;
    TYearWindow shown = ShowCase(c, fixture);
    TBaseForm& window = *shown.Window;
    EXPECT_EQ(QApplication::focusWidget(), shown.Box);
    shown.OK->setFocus(Qt::MouseFocusReason);
    window.hide();
    WindowKit::ShowForTest(window);
    QApplication::setActiveWindow(&window);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, shown.Box);
    QTest::keyClicks(focus, QString::number(c.InRange));
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_TRUE(fixture.Boxes.Calls.empty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shown.Year(), c.InRange);
  }
}

// A box of a single year names that year alone.
TEST(YearBoxTest, ABoxOfOneYearNamesThatYear)
{
  ReceiptTest::TReceiptFixture fixture;
  TNextDepreciationYearWnd window;
  fixture.Texts.Translate(&window);
  window.SetYears(2019, 2019, 2019);
  window.UDYear->findChild<QLineEdit*>()->setText(QStringLiteral("2020"));
  EXPECT_EQ(window.UDYear->ErrorText(),
            QStringLiteral("Pole „Potwierdź kolejny rok dla którego chcesz rozliczać amortyzację” nie zawiera roku "
                           "2019: „2020”. Wpisz rok 2019."));
}

// The employee's settlement-year dialog refuses a year the employee has
// already while it is open, the year typed kept for a correction.
TEST(EmployeeSettlementYearTest, AYearTheEmployeeHasIsRefusedWithTheDialogOpen)
{
  ReceiptTest::TReceiptFixture fixture;
  TEmployeeContributionYearWnd window;
  fixture.Texts.Translate(&window);
  window.SetYears(2014, 2019, 2019);
  std::vector<int> asked;
  window.OnCheckYear = [&asked](int year) {
    asked.push_back(year);
    return year != 2017;
  };
  WindowKit::ShowForTest(window);
  QApplication::setActiveWindow(&window);
  window.UDYear->setFocus();
  window.UDYear->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(window.UDYear, QStringLiteral("2017"));
  window.BOK->click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.UDYear->text(), QStringLiteral("2017"));
  EXPECT_EQ(QApplication::focusWidget(), window.UDYear);
  window.UDYear->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(window.UDYear, QStringLiteral("2016"));
  window.BOK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.GetYear(), 2016);
  EXPECT_EQ(asked, (std::vector<int>{2017, 2016}));
}

}  // namespace
