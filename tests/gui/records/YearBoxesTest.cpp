// Every year box of the record and receipt windows behaves as the new-book
// dialog's: a typed text that is no year of the box's range stays in the box
// (focus leaving it, Enter in it) and the window's OK refuses it naming the
// field, instead of going on with the year the box held before; a year typed
// within the range is the one the window goes on with.
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/records/EmployeeContributionYearWnd.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/FixedAssetPrintSettingsWnd.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "gui/ledger/SeqNoFrame.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One window with a year box, shown as its caller shows it.
struct TYearWindow {
  std::unique_ptr<TBaseForm> Window;
  QSpinBox* Box = nullptr;
  QPushButton* OK = nullptr;
  // The year the window goes on with after OK.
  std::function<int()> Year;
};

struct TYearBoxCase {
  const char* Name;
  std::function<TYearWindow(ReceiptTest::TReceiptFixture&)> Open;
  const char* Field;      // as the error names it
  const char* OutOfRange;  // a whole year outside the box's range
  const char* Range;      // "from to", as the error gives it
  const char* InRange;
};

TYearWindow FixedAssetsRecordPrint(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TFixedAssetsRecordPrintSettingsWnd;
  return {std::unique_ptr<TBaseForm>(window), window->UDYear, window->BNext,
          [window] { return static_cast<int>(window->GetYear()); }};
}

TYearWindow FirstDepreciationYear(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TFirstDepreciationYearWnd;
  window->SetMinYear(2020);
  window->SetYear(2021);
  return {std::unique_ptr<TBaseForm>(window), window->UDYear, window->BOK, [window] { return window->GetYear(); }};
}

TYearWindow FixedAssetCardPrint(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TFixedAssetPrintSettingsWnd;
  return {std::unique_ptr<TBaseForm>(window), window->UDYear, window->BNext,
          [window] { return static_cast<int>(window->GetScheduleYear()); }};
}

TYearWindow EmployeeSettlementYear(ReceiptTest::TReceiptFixture&)
{
  auto* window = new TEmployeeContributionYearWnd;
  window->SetMinYear(2020);
  window->SetYear(2021);
  return {std::unique_ptr<TBaseForm>(window), window->UDYear, window->BOK, [window] { return window->GetYear(); }};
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
  return {std::unique_ptr<TBaseForm>(window), window->EUpdateYear, window->BSave, [receipt] {
            return static_cast<int>(static_cast<std::uint32_t>(receipt->ReceiptData->UpdateYear));
          }};
}

const TYearBoxCase YearBoxCases[] = {
    {"FixedAssetsRecordPrint", FixedAssetsRecordPrint, "Rok księgowy", "1899", "1900 do 2100", "2019"},
    {"FirstDepreciationYear", FirstDepreciationYear,
     "Potwierdź pierwszy rok dla którego chcesz rozliczać amortyzację", "2019", "2020 do 10000", "2024"},
    {"FixedAssetCardPrint", FixedAssetCardPrint, "rok", "1850", "1900 do 2100", "2019"},
    {"EmployeeSettlementYear", EmployeeSettlementYear, "Wybierz rok, który chcesz dodać do rozliczeń", "2019",
     "2020 do 10000", "2024"},
    {"CostUpdateMonth", CostUpdateMonth, "Miesiąc aktualizacji kosztów", "1999", "2000 do 2100", "2020"},
};

class YearBoxesTest : public testing::TestWithParam<TYearBoxCase>, protected ReceiptTest::TReceiptFixture {
protected:
  static void Type(QSpinBox& box, const char* text)
  {
    box.setFocus();
    box.findChild<QLineEdit*>()->selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QString::fromUtf8(text));
  }
};

TEST_P(YearBoxesTest, AYearOutOfRangeStaysTypedAndOkRefusesItNamingTheField)
{
  const TYearBoxCase& c = GetParam();
  TYearWindow shown = c.Open(*this);
  TBaseForm& window = *shown.Window;
  QSpinBox& box = *shown.Box;
  Texts.Translate(&window);
  WindowKit::ShowForTest(window);
  QApplication::setActiveWindow(&window);
  const int before = shown.Year();

  for (const char* typed : {c.OutOfRange, "20", ""}) {
    SCOPED_TRACE(typed);
    Boxes.Calls.clear();
    Type(box, typed);
    shown.OK->setFocus();
    EXPECT_EQ(box.text(), QString::fromUtf8(typed)) << "the box keeps what was typed";
    // Enter in the box reaches the window's default button, which refuses
    // the text as OK does.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), QString::fromUtf8(typed));
    shown.OK->click();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(Boxes.Calls.size(), 2u) << "Enter and OK each said why";
    for (const auto& call : Boxes.Calls) {
      EXPECT_EQ(call.Text, QStringLiteral("Pole „%1” nie zawiera roku od %2: „%3”. Wpisz rok czterema cyframi.")
                               .arg(QString::fromUtf8(c.Field), QString::fromUtf8(c.Range), QString::fromUtf8(typed)));
    }
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(shown.Year(), before);
  }
  if (std::string(c.Name) == "CostUpdateMonth")
    WindowKit::SaveScreenshot(window, QStringLiteral("CostUpdateReceiptWnd-InvalidYear"));

  Boxes.Calls.clear();
  Type(box, c.InRange);
  shown.OK->click();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(shown.Year(), QString::fromUtf8(c.InRange).toInt());
}

INSTANTIATE_TEST_SUITE_P(Windows, YearBoxesTest, testing::ValuesIn(YearBoxCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
