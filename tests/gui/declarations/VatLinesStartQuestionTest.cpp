// A VAT-7 or VAT-7K declaration of every form version and a JPK_VAT file
// asked for a period of a book kept with VAT that holds no VAT line, with no
// month before it holding one, say so before anything is made: the question
// names the period and the first month that holds a line (or that no book
// holds one), its default (Enter) goes back and makes nothing, and
// "Utwórz" goes on to the version's window or the file's next step. A
// period holding a line, or coming after a month that holds one (in the
// book of an earlier year too), asks nothing; a line whose VAT is not
// settled is no line of the period.
#include "gui/declarations/JpkVatGui.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/declarations/Vat7CreateWnd.h"
#include "gui/declarations/Vat7Road.h"
#include "gui/declarations/VatLinesStartQuestion.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "tests/gui/declarations/JpkVatGuiTestSupport.h"

#include <QLineEdit>
#include <QRadioButton>

#include <map>
#include <optional>

namespace {

using namespace JpkRoadTest;
using Zkdataspace::BookAccount::Sales;

struct TLine {
  TDateTime VatDate;
  bool Settled = true;
};

struct TStartRow {
  const char* Name;
  TVatFiling Filing;
  TDateTime From, To;
  // The lines of the company's books, each in the book of its year; the
  // book of the period's year is the one chosen, with lines or without.
  std::vector<TLine> Lines;
  // Whether the question is asked, and the first month it names (none: it
  // says that no book holds a line).
  bool Asks;
  const char* FirstMonth;
  // The window the road opens when it goes on.
  const char* Window;
};

std::ostream& operator<<(std::ostream& out, const TStartRow& row) { return out << row.Name; }

TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

const TStartRow StartRows[] = {
    // The version of every form: the question comes before any of them.
    {"Base", TVatFiling::Vat7, Day(2015, 11, 1), Day(2015, 11, 30), {{Day(2015, 12, 10)}}, true, "grudzień 2015",
     "Vat7Wnd"},
    {"V15", TVatFiling::Vat7, Day(2016, 1, 1), Day(2016, 1, 31), {{Day(2016, 3, 10)}}, true, "marzec 2016",
     "Vat7_v15Wnd"},
    {"V16Quarter", TVatFiling::Vat7, Day(2016, 7, 1), Day(2016, 9, 30), {{Day(2016, 10, 5)}}, true,
     "październik 2016", "Vat7_v16Wnd"},
    {"V17", TVatFiling::Vat7, Day(2018, 6, 1), Day(2018, 6, 30), {{Day(2018, 10, 2)}}, true, "październik 2018",
     "Vat7_v17Wnd"},
    {"V18", TVatFiling::Vat7, Day(2018, 9, 1), Day(2018, 9, 30), {{Day(2018, 10, 2)}}, true, "październik 2018",
     "Vat7_v18Wnd"},
    {"V18Quarter", TVatFiling::Vat7, Day(2018, 7, 1), Day(2018, 9, 30), {{Day(2018, 10, 2)}}, true,
     "październik 2018", "Vat7_v18Wnd"},
    {"NoLineAtAll", TVatFiling::Vat7, Day(2018, 9, 1), Day(2018, 9, 30), {}, true, nullptr, "Vat7_v18Wnd"},
    {"NotSettledInThePeriod", TVatFiling::Vat7, Day(2018, 9, 1), Day(2018, 9, 30),
     {{Day(2018, 9, 12), false}, {Day(2018, 10, 2)}}, true, "październik 2018", "Vat7_v18Wnd"},
    // Nothing asked: the period holds a line, or a month before it does.
    {"MonthHoldsALine", TVatFiling::Vat7, Day(2018, 10, 1), Day(2018, 10, 31), {{Day(2018, 10, 2)}}, false, nullptr,
     "Vat7_v18Wnd"},
    {"QuarterHoldsALineInItsLastMonth", TVatFiling::Vat7, Day(2018, 7, 1), Day(2018, 9, 30), {{Day(2018, 9, 30)}},
     false, nullptr, "Vat7_v18Wnd"},
    {"EmptyMonthAfterTheFirstLine", TVatFiling::Vat7, Day(2018, 11, 1), Day(2018, 11, 30), {{Day(2018, 10, 2)}},
     false, nullptr, "Vat7_v18Wnd"},
    {"EarlierYearsBookHoldsALine", TVatFiling::Vat7, Day(2018, 1, 1), Day(2018, 1, 31),
     {{Day(2017, 11, 3)}, {Day(2018, 5, 4)}}, false, nullptr, "Vat7_v17Wnd"},
    {"JpkVatBefore", TVatFiling::JpkVat, Day(2018, 9, 1), Day(2018, 9, 30), {{Day(2018, 10, 2)}}, true,
     "październik 2018", nullptr},
    {"JpkVatNoLineAtAll", TVatFiling::JpkVat, Day(2018, 9, 1), Day(2018, 9, 30), {}, true, nullptr, nullptr},
    {"JpkVatMonthHoldsALine", TVatFiling::JpkVat, Day(2018, 10, 1), Day(2018, 10, 31), {{Day(2018, 10, 2)}}, false,
     nullptr, nullptr},
};

class VatLinesStartQuestionTest : public TJpkRoadFixture, public testing::WithParamInterface<TStartRow> {
protected:
  VatLinesStartQuestionTest() { Texts.Translate(&Params); }

  // The company's books as the row has them; the chosen book's id.
  std::uint32_t StoreRowBooks(const TStartRow& row)
  {
    std::map<int, Zkdataspace::TBook*> byYear;
    auto book = [&](int year) -> Zkdataspace::TBook& {
      if (byYear.count(year) == 0) byYear[year] = &AddBook(year);
      return *byYear[year];
    };
    Zkdataspace::TBook& chosen = book(YearOf(row.From));
    int number = 0;
    for (const TLine& line : row.Lines) {
      Zkdataspace::TBookItem& entry = Entry(book(YearOf(line.VatDate)), MonthOf(line.VatDate), DayOf(line.VatDate),
                                            Sales, 1000.00, QStringLiteral("FV %1").arg(++number));
      entry.VatRecord->NoVatSettlement = !line.Settled;
    }
    StoreBooks();
    return static_cast<std::uint32_t>(chosen.Id);
  }

  // The road of the row: the VAT-7 road after the creation dialog, or the
  // JPK_VAT driver with the period chosen in its parameters (every later
  // window cancelled, then the parameters). True when it went on past the
  // question.
  bool RunRoad(const TStartRow& row, std::uint32_t chosen)
  {
    if (row.Filing == TVatFiling::Vat7) {
      TVat7Request request;
      request.TaxOffice = QStringLiteral("Urząd Skarbowy Łódź-Bałuty");
      request.DateFrom = row.From;
      request.DateTo = row.To;
      Zkdataspace::TBooksList books;
      books.AddNewItem()->Id = chosen;
      return RunVat7Road(request, books);
    }
    Runs.Actions.push_back([&row](TBaseForm& form) {
      auto& wnd = static_cast<TNewJpkVatWnd&>(form);
      wnd.TaxationPeriodFrame->UDYearM->setValue(YearOf(row.From));
      wnd.TaxationPeriodFrame->CBMonth->setCurrentIndex(MonthOf(row.From) - 1);
      wnd.BooksFrame->CheckBooksOfYear(YearOf(row.From));
      wnd.UpdateControls();
      wnd.BCreate->click();
    });
    TJpkVatGui driver(Params, Report, Preview);
    driver.Run(nullptr);
    // The parameters first; going on, another window before them again.
    return Runs.Calls.size() > 2 && Runs.Calls[1].Window != QStringLiteral("NewJpkVatWnd");
  }

  TNewJpkVatWnd Params;
};

TEST_P(VatLinesStartQuestionTest, APeriodBeforeTheFirstVatLineIsMadeOnlyOnTheUsersWord)
{
  const TStartRow& row = GetParam();
  const std::uint32_t chosen = StoreRowBooks(row);
  const QString period = VatFilingPeriodText(row.From, row.To);
  for (const bool goOn : {false, true}) {
    SCOPED_TRACE(goOn ? "Utwórz" : "Enter");
    Boxes.Calls.clear();
    Runs.Calls.clear();
    Runs.Actions.clear();
    Boxes.Answers.clear();
    Boxes.PressReturn = !goOn;
    if (goOn) Boxes.Answers.push_back(IDYES);
    const bool wentOn = RunRoad(row, chosen);

    // The questions that name their buttons: the parameters left at the end
    // may ask whether to drop what was chosen in them.
    std::vector<TestSupport::TMessageBoxCall> questions;
    for (const TestSupport::TMessageBoxCall& call : Boxes.Calls)
      if (!call.Buttons.isEmpty()) questions.push_back(call);
    if (!row.Asks) {
      EXPECT_TRUE(questions.empty()) << BoxTexts().join(u'|').toStdString();
      EXPECT_TRUE(wentOn);
      if (row.Window != nullptr) {
        EXPECT_EQ(WindowsRun(), QStringList{QString::fromUtf8(row.Window)});
      }
      break;
    }
    ASSERT_EQ(questions.size(), 1u) << WindowsRun().join(u'|').toStdString();
    const TestSupport::TMessageBoxCall& asked = questions[0];
    const bool vat7 = row.Filing == TVatFiling::Vat7;
    EXPECT_EQ(asked.Buttons, vat7 ? QStringList({QStringLiteral("&Utwórz deklarację"),
                                                 QStringLiteral("&Wróć do wyboru okresu")})
                                  : QStringList({QStringLiteral("&Utwórz plik"), QStringLiteral("&Wróć do parametrów")}));
    // The text names each button as it reads.
    for (QString button : asked.Buttons)
      EXPECT_TRUE(asked.Text.contains(u'„' + button.remove(u'&') + u'”')) << asked.Text.toStdString();
    // Enter and Escape go back.
    EXPECT_EQ(asked.Flags & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(asked.EscapeId, IDNO);
    if (row.FirstMonth != nullptr) {
      EXPECT_TRUE(asked.Text.startsWith(QStringLiteral("Za %1 żadna księga prowadzona z VAT nie ma wiersza VAT").arg(period)))
          << asked.Text.toStdString();
      EXPECT_TRUE(asked.Text.contains(QStringLiteral("pierwszy wiersz VAT (według daty rozliczenia VAT) jest za %1.")
                                          .arg(QString::fromUtf8(row.FirstMonth))))
          << asked.Text.toStdString();
    } else {
      EXPECT_TRUE(asked.Text.startsWith(
          QStringLiteral("Żadna księga prowadzona z VAT nie ma jeszcze ani jednego wiersza VAT")))
          << asked.Text.toStdString();
    }
    EXPECT_TRUE(asked.Text.contains(QStringLiteral("zarejestrowany jako podatnik VAT czynny")));
    EXPECT_TRUE(asked.Text.endsWith(vat7 ? QStringLiteral("Utworzyć mimo to deklarację za %1?").arg(period)
                                         : QStringLiteral("Utworzyć mimo to plik JPK_VAT za %1?").arg(period)));
    EXPECT_EQ(wentOn, goOn);
    if (vat7) {
      // Going back opens nothing; going on, the version's window.
      EXPECT_EQ(WindowsRun(), goOn ? QStringList{QString::fromUtf8(row.Window)} : QStringList());
    } else if (!goOn) {
      // Back to the parameters, as they were left.
      ASSERT_EQ(WindowsRun(), QStringList({QStringLiteral("NewJpkVatWnd"), QStringLiteral("NewJpkVatWnd")}));
      EXPECT_EQ(Params.TaxationPeriodFrame->GetPeriodStart(), row.From);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, VatLinesStartQuestionTest, testing::ValuesIn(StartRows),
                         [](const testing::TestParamInfo<TStartRow>& info) {
                           return std::string(info.param.Name);
                         });

// Going back from the question shows the creation dialog again as the
// user left it: the tax office typed, the purpose, the period and the books.
TEST_F(VatLinesStartQuestionTest, GoingBackShowsTheDialogAsTheUserLeftIt)
{
  Entry(AddBook(2018), 10, 2, Sales, 1000.00, QStringLiteral("FV 1/10/2018"));
  StoreBooks();
  const QString office = QStringLiteral("Drugi Urząd Skarbowy Łódź-Bałuty");
  Runs.Actions.push_back([&office](TBaseForm& form) {
    auto& create = static_cast<TVat7CreateWnd&>(form);
    create.ETaxOffice->setText(office);
    create.RBCorrection->click();
    create.TaxationPeriodFrame->UDYearM->setValue(2018);
    create.TaxationPeriodFrame->CBMonth->setCurrentIndex(8);
    create.BooksFrame->CheckBooksOfYear(2018);
    create.UpdateControls();
    create.BCreate->click();
  });
  Runs.Actions.push_back([this, &office](TBaseForm& form) {
    auto& create = static_cast<TVat7CreateWnd&>(form);
    EXPECT_EQ(create.ETaxOffice->text(), office);
    EXPECT_TRUE(create.RBCorrection->isChecked());
    EXPECT_EQ(create.GetDateFrom(), Day(2018, 9, 1));
    EXPECT_EQ(create.BooksFrame->GetCheckedCount(), 1);
    Boxes.PressReturn = false;
    Boxes.Answers.push_back(IDYES);  // what was typed is dropped
    create.BCancel->click();
  });
  Boxes.PressReturn = true;
  Vat7Command();
  EXPECT_EQ(WindowsRun(), QStringList({QStringLiteral("Vat7CreateWnd"), QStringLiteral("Vat7CreateWnd")}));
  ASSERT_FALSE(Boxes.Calls.empty());
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("jest za październik 2018")));
}

// The period of the question as the user chose it.
TEST(VatFilingPeriodTextTest, AMonthOrAQuarterOfItsYear)
{
  WindowTest::TBuiltinTexts texts;
  EXPECT_EQ(VatFilingPeriodText(Day(2018, 9, 1), Day(2018, 9, 30)), QStringLiteral("wrzesień 2018"));
  EXPECT_EQ(VatFilingPeriodText(Day(2018, 1, 1), Day(2018, 3, 31)), QStringLiteral("I kwartał 2018"));
  EXPECT_EQ(VatFilingPeriodText(Day(2016, 10, 1), Day(2016, 12, 31)), QStringLiteral("IV kwartał 2016"));
}

}  // namespace
