// A fixed asset sold or liquidated in the asset window: what the window says
// when the sale date is accepted and on "Zapisz" about months the book holds
// after the month of the sale, what the plan shows for them, the sale dates
// refused, and the value left to charge as the window, the register and the
// card show it. The book itself is never changed here.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "foundation/CalendarWnd.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/FixedAssetsFrame.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "printing/FixedAssetScript.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

using namespace FixedAssetTest;

QString Plain(QString text)
{
  return text.replace(QChar(0xA0), u' ');
}

// The asset's name, its use and entry dates, its value and rate; the first
// charge is the last day of the month after the use date.
void Describe(TFixedAsset& asset, const char* name, TDateTime used, TDateTime entered, qint64 grosze, double rate)
{
  asset.Name = QString::fromUtf8(name);
  asset.UseDate = used;
  asset.EntryDate = entered;
  asset.DepreciationStartDate = Zkdataspace::FirstChargeDateAfter(used);
  asset.InitialValue = Zl(grosze);
  asset.Rate.SetValue(rate);
}

// Obrabiarka CNC: 41 666,65 at 20 %, first charge 31.01.2015, so a year of
// 41 666,65 x 20 % = 8 333,33, a month Round2(8 333,33 / 12) = 694,44 and
// December the rest, 8 333,33 - 11 x 694,44 = 694,49. 2015 is booked whole
// and 2016 through October, as Amortyzacja... books it month by month.
void MakeMachine(TFixedAsset& asset, int bookedTo2016)
{
  Describe(asset, "Obrabiarka CNC", EncodeDate(2014, 12, 15), EncodeDate(2014, 12, 15), 4166665, 0.2);
  TDepreciationYear* first = AddYear(asset, 2015, 69444, bookedTo2016 > 0 ? 12 : 0);
  first->Months->FindMonth(12)->Amount = Zl(69449);
  TDepreciationYear* second = AddYear(asset, 2016, 69444, bookedTo2016);
  second->Months->FindMonth(12)->Amount = Zl(69449);
}

// A computer of 4 000,00 at 30 %, taken into use 10.04.2015: 1 200,00 a
// year, 100,00 a month from May 2015; May 2015 - May 2016 booked (8 + 5
// months, 1 300,00), June - December 2016 planned.
// The first year of a plan, booked whole: the amount in every month from
// the first charge's month on.
TDepreciationYear* AddFirstYear(TFixedAsset& asset, quint32 number, qint64 monthGrosze, quint32 firstMonth)
{
  TDepreciationYear* first = AddYear(asset, number, monthGrosze, 12);
  for (quint32 m = 1; m < firstMonth; ++m) {
    first->Months->FindMonth(m)->Amount = Currency();
    first->Months->FindMonth(m)->Booked = false;
  }
  return first;
}

void MakeComputer(TFixedAsset& asset)
{
  Describe(asset, "Komputer", EncodeDate(2015, 4, 10), EncodeDate(2015, 4, 10), 400000, 0.3);
  AddFirstYear(asset, 2015, 10000, 5);
  AddYear(asset, 2016, 10000, 5);
}

void MakeLaptop(TFixedAsset& asset, TDateTime used)
{
  Describe(asset, "Laptop", used, EncodeDate(2016, 8, 10), 300000, 0.3);
}

// Samochód dostawczy: 80 000,00 at 20 %, taken into use 10.03.2015: 16 000,00
// a year, 1 333,33 a month from April 2015. 2015: 9 x 16 000,00 / 12 =
// 12 000,00, April-November 8 x 1 333,33 = 10 666,64, December 1 333,36;
// 2016: 16 000,00, December 16 000,00 - 11 x 1 333,33 = 1 333,37. Both
// booked: 28 000,00.
void MakeVan(TFixedAsset& asset)
{
  Describe(asset, "Samochód dostawczy", EncodeDate(2015, 3, 10), EncodeDate(2015, 3, 10), 8000000, 0.2);
  AddFirstYear(asset, 2015, 133333, 4)->Months->FindMonth(12)->Amount = Zl(133336);
  AddYear(asset, 2016, 133333, 12)->Months->FindMonth(12)->Amount = Zl(133337);
}

// The van sold on the date with the 2017 plan a sale in February left:
// January and February booked at 1 333,33, March-December 0,00.
TDepreciationYear* MakeVanSoldWithItsPlan(TFixedAsset& asset, TDateTime sold)
{
  MakeVan(asset);
  asset.Liquidated = true;
  asset.LiquidationDate = sold;
  asset.LiquidationReason = QStringLiteral("sprzedaż");
  TDepreciationYear* year = AddYear(asset, 2017, 133333, 2);
  for (quint32 m = 3; m <= 12; ++m) year->Months->FindMonth(m)->Amount = Currency();
  return year;
}

const QString BookedHead = QStringLiteral(
    "Środek trwały zlikwidowano (zbyto) %1, a w księdze są zaksięgowane jego odpisy amortyzacyjne za miesiące po "
    "miesiącu likwidacji (zbycia):");
const QString BookedTail = QStringLiteral(
    "Razem %1 zł. Po miesiącu likwidacji (zbycia) odpisów się nie nalicza: te odpisy należy skorygować w księdze (wpisy "
    "„Tabela amortyzacyjna” tych miesięcy); program sam księgi nie zmienia. W planie amortyzacji te miesiące są "
    "pokazane jako zaksięgowane po zbyciu; po korekcie księgi odznacz przy nich „Zaksięgowano”.");
const QString SaveQuestion = QStringLiteral("Czy zapisać środek trwały z tą datą likwidacji (zbycia)?");

QString Told(const char* sold, const QStringList& months, const char* total)
{
  return BookedHead.arg(QLatin1String(sold)) + u'\n' + months.join(u'\n') + u'\n' + BookedTail.arg(QLatin1String(total));
}

const QStringList MonthNames = {"styczeń", "luty",     "marzec",   "kwiecień", "maj",         "czerwiec",
                                "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

// The computer's months May 2015 - May 2016 at 100,00 each.
QStringList ComputerTypoMonths()
{
  QStringList months;
  for (int m = 5; m <= 12; ++m) months << MonthNames[m - 1] + QStringLiteral(" 2015: 100,00 zł");
  for (int m = 1; m <= 5; ++m) months << MonthNames[m - 1] + QStringLiteral(" 2016: 100,00 zł");
  return months;
}

class FixedAssetSaleWndTest : public TFixedAssetFixture {
protected:
  FixedAssetSaleWndTest()
  {
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDocument = QStringLiteral("FV 12/2014");
  }
  QStringList PlainBoxes() const
  {
    QStringList texts;
    for (const QString& text : BoxTexts()) texts << Plain(text);
    return texts;
  }
  // The sale date typed over what the field holds, then the field left:
  // the date accepted as a user does it.
  static void TypeSaleDate(TFixedAssetWnd& w, const char* date)
  {
    w.LiquidationDateFrame->EDate->setFocus();
    w.LiquidationDateFrame->EDate->clear();
    QTest::keyClicks(w.LiquidationDateFrame->EDate, QLatin1String(date));
    w.ELiquidationReason->setFocus();
  }
  // The liquidation ticked and its date typed.
  static void Sell(TFixedAssetWnd& w, const char* date)
  {
    Activate(w);
    w.PageControl->setCurrentWidget(w.TSAsset);
    w.CBLiquidated->click();
    TypeSaleDate(w, date);
    w.ELiquidationReason->setText(QStringLiteral("sprzedaż"));
  }
  // Each month of the year shown: its amount, then 'e' (may be typed
  // into), 'b' (booked after the sale: its amount on orange) or '-' (after
  // the sale: 0,00 on grey).
  static QStringList PlanShown(TFixedAssetWnd& w)
  {
    QStringList rows;
    const QColor grey = w.DepreciationMonthsFrame->ListView()->palette().color(QPalette::Button);
    const QColor white = w.DepreciationMonthsFrame->ListView()->palette().color(QPalette::Base);
    for (int row = 0; row < 12; ++row) {
      TSmartListItem* item = w.DepreciationMonthsFrame->ListView()->Items()->Items(row);
      TSmartListCell* cell = item->Cells(1);
      const QString amount = Plain(item->Values(1).AsString());
      const bool booked = item->Values(2) == true;
      QString kind = QStringLiteral("?");
      if (cell->Editable() && cell->Color() == white)
        kind = QStringLiteral("e");
      else if (!cell->Editable() && cell->Color() == grey)
        kind = QStringLiteral("-");
      else if (!cell->Editable() && booked)
        kind = QStringLiteral("b");
      rows << amount + u' ' + kind;
    }
    return rows;
  }
};

QStringList Repeat(const char* row, int times)
{
  return QStringList(times, QString::fromUtf8(row));
}

// One table of sale dates. Each row: what the window says when the date is
// accepted, what the plan shows for the year, the value left and the
// charges so far on the values tab, and "Zapisz": Enter at the question (No)
// or at the refusal keeps the window open on the date; Yes saves the sale
// and leaves every stored month, booked mark and amount as it was.
TEST_F(FixedAssetSaleWndTest, ASaleDateIsToldShownOrRefused)
{
  struct TCase {
    const char* Name;
    std::function<void(TFixedAsset&)> Make;
    const char* Sold;
    QStringList Told;  // when the date is accepted
    int Year;          // the plan year looked at
    QStringList Plan;
    QString Note;      // under the plan; empty: hidden
    const char* Left;  // "Wartość pozostała do umorzenia"
    const char* Charged;  // "Dotychczasowe umorzenie"
    bool Refused;         // "Zapisz" refuses the date
  };
  const QString machineTold =
      Told("31.08.2016", {"wrzesień 2016: 694,44 zł", "październik 2016: 694,44 zł"}, "1 388,88");
  const QString typoTold = Told("25.04.2015", ComputerTypoMonths(), "1 300,00");
  const TCase cases[] = {
      // Sold 31.08.2016 after July - October were booked: September and
      // October, 2 x 694,44 = 1 388,88, are in the book after the sale.
      // Charged by law: 8 333,33 + 8 x 694,44 = 13 888,85; left
      // 41 666,65 - 13 888,85 = 27 777,80.
      {"SaleTypedAfterMonthsBooked",
       [](TFixedAsset& a) { MakeMachine(a, 10); },
       "31.08.2016",
       {machineTold},
       2016,
       Repeat("694,44 e", 8) + Repeat("694,44 b", 2) + Repeat("0,00 -", 2),
       QStringLiteral("Zaksięgowano po miesiącu zbycia: wrzesień 694,44 zł, październik 694,44 zł (razem 1 388,88 zł). "
                      "Po zbyciu odpisów się nie nalicza: te odpisy należy skorygować w księdze."),
       "27 777,80",
       "13 888,85",
       false},
      // Sold 20.12.2014, after the use date, before the first charge
      // (31.01.2015), nothing booked: nothing to say, no month charged, the
      // whole 41 666,65 left.
      {"BeforeTheFirstCharge",
       [](TFixedAsset& a) { MakeMachine(a, 0); },
       "20.12.2014",
       {},
       2015,
       Repeat("0,00 -", 12),
       QString(),
       "41 666,65",
       "0,00",
       false},
      // The computer's sale typed 25.04.2015 instead of 2016: its 13 booked
      // months May 2015 - May 2016, 13 x 100,00 = 1 300,00, come after it.
      // Nothing is charged by law (April 2015 has no charge): 4 000,00 left.
      {"AYearTypo",
       MakeComputer,
       "25.04.2015",
       {typoTold},
       2015,
       Repeat("0,00 e", 4) + Repeat("100,00 b", 8),
       QStringLiteral("Zaksięgowano po miesiącu zbycia: maj 100,00 zł, czerwiec 100,00 zł, lipiec 100,00 zł, "
                      "sierpień 100,00 zł, wrzesień 100,00 zł, październik 100,00 zł, listopad 100,00 zł, "
                      "grudzień 100,00 zł (razem 800,00 zł). Po zbyciu odpisów się nie nalicza: te odpisy należy "
                      "skorygować w księdze."),
       "4 000,00",
       "0,00",
       false},
      // A laptop taken into use and entered 10.08.2016, sold 01.07.2016.
      {"BeforeTheUseDate",
       [](TFixedAsset& a) { MakeLaptop(a, EncodeDate(2016, 8, 10)); },
       "01.07.2016",
       {QStringLiteral("Data likwidacji (zbycia) 01.07.2016 jest wcześniejsza niż data przyjęcia do używania "
                       "10.08.2016: środka trwałego nie można zlikwidować (zbyć), zanim został przyjęty do używania. "
                       "Popraw datę likwidacji (zbycia) albo datę przyjęcia do używania.")},
       0,
       {},
       QString(),
       "3 000,00",
       "0,00",
       true},
      // The same laptop taken into use 20.06.2016 but entered 10.08.2016.
      {"BeforeTheEntryDate",
       [](TFixedAsset& a) { MakeLaptop(a, EncodeDate(2016, 6, 20)); },
       "01.07.2016",
       {QStringLiteral("Data likwidacji (zbycia) 01.07.2016 jest wcześniejsza niż data wprowadzenia do ewidencji "
                       "10.08.2016: środka trwałego nie można zlikwidować (zbyć), zanim został wprowadzony do "
                       "ewidencji. Popraw datę likwidacji (zbycia) albo datę wprowadzenia do ewidencji.")},
       0,
       {},
       QString(),
       "3 000,00",
       "0,00",
       true},
  };
  TCalendarWnd calendar;
  CalendarWnd = &calendar;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->Years->Clear();
    Asset->Liquidated = false;
    Asset->LiquidationDate = ZeroDate;
    Asset->LiquidationReason = QString();
    c.Make(*Asset);
    std::vector<std::vector<Currency>> stored;
    std::vector<Currency> booked;
    for (const TDepreciationYear* year : Zkdataspace::ActiveItems<TDepreciationYear>(*Asset->Years)) {
      stored.push_back(Amounts(*year));
      booked.push_back(year->Months->GetBookedTotal());
    }
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    Boxes.PressReturn = true;
    const bool saved = Run([&](TFixedAssetWnd& w) {
      Sell(w, c.Sold);
      EXPECT_EQ(PlainBoxes(), c.Told);
      // Leaving the date again says nothing new, nor does the calendar
      // taking the same date, nor leaving the field after it.
      w.LiquidationDateFrame->EDate->setFocus();
      w.ELiquidationReason->setFocus();
      EXPECT_EQ(Boxes.Calls.size(), c.Told.size());
      WindowTest::WhenModal([&calendar] { calendar.BOK->click(); });
      w.LiquidationDateFrame->BChange->click();
      EXPECT_FALSE(calendar.isVisible());
      EXPECT_EQ(w.LiquidationDateFrame->EDate->text(), QLatin1String(c.Sold));
      Activate(w);
      w.LiquidationDateFrame->EDate->setFocus();
      w.ELiquidationReason->setFocus();
      EXPECT_EQ(Boxes.Calls.size(), c.Told.size());
      if (!c.Told.isEmpty()) {
        const int kind = c.Refused ? MB_ICONERROR : MB_ICONWARNING;
        EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | kind), MB_OK | kind);
      }
      if (c.Year != 0) {
        w.PageControl->setCurrentWidget(w.TSPlan);
        Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QString::number(c.Year)));
        EXPECT_EQ(PlanShown(w), c.Plan);
        EXPECT_EQ(w.LBookedAfterSale->isVisibleTo(&w), !c.Note.isEmpty());
        if (!c.Note.isEmpty()) {
          EXPECT_EQ(Plain(w.LBookedAfterSale->text()), c.Note);
          WindowKit::ExpectNoCutText(w);
          WindowKit::SaveScreenshot(w, QStringLiteral("FixedAssetWnd") + QLatin1String(c.Name));
        }
      }
      EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QLatin1String(c.Left));
      EXPECT_EQ(Plain(w.ETotalBookedDepreciation->text()), QLatin1String(c.Charged));

      // "Zapisz" with Enter at whatever it asks.
      Boxes.Calls.clear();
      w.BOK->click();
      if (c.Told.isEmpty()) return;
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_EQ(Plain(Boxes.Calls[0].Text), c.Refused ? c.Told[0] : c.Told[0] + QStringLiteral("\n\n") + SaveQuestion);
      if (!c.Refused) {
        EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
      }
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(w.PageControl->currentWidget(), w.TSAsset);
      EXPECT_TRUE(w.LiquidationDateFrame->EDate->hasFocus());
      Boxes.PressReturn = false;
      Boxes.DefaultAnswer = IDYES;
      if (c.Refused) {
        w.BCancel->click();
      } else {
        w.BOK->click();
      }
    });
    EXPECT_EQ(saved, !c.Refused);
    EXPECT_EQ(static_cast<bool>(Asset->Liquidated), !c.Refused);
    // The plan keeps every stored amount and booked mark: the book is the
    // user's to correct.
    std::size_t i = 0;
    for (const TDepreciationYear* year : Zkdataspace::ActiveItems<TDepreciationYear>(*Asset->Years)) {
      EXPECT_EQ(Amounts(*year), stored[i]);
      EXPECT_EQ(year->Months->GetBookedTotal(), booked[i]);
      ++i;
    }
    Boxes.PressReturn = false;
    Boxes.DefaultAnswer = IDYES;
  }
  CalendarWnd = nullptr;
}

// The computer sold on 15.06.2016 with June still to book: 4 000,00 less
// 8 x 100,00 (2015) and 6 x 100,00 (January - June 2016) = 2 600,00 left,
// in the window, the register's "Pozostało" and the card's June. "Umorzono"
// counts what is booked, 1 300,00. No next year while June is unbooked.
TEST_F(FixedAssetSaleWndTest, TheValueLeftOfASaleMidYearAgreesEverywhere)
{
  MakeComputer(*Asset);
  Asset->Liquidated = true;
  Asset->LiquidationDate = EncodeDate(2016, 6, 15);
  Asset->LiquidationReason = QStringLiteral("sprzedaż");

  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("2 600,00"));
    EXPECT_EQ(Plain(w.ETotalBookedDepreciation->text()), QStringLiteral("1 300,00"));
    Boxes.PressReturn = true;
    w.BAddNextDepreciationYear->click();
    ASSERT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(BoxTexts().front().startsWith(QStringLiteral("Nie można dodać kolejnego roku amortyzacji")));
    EXPECT_TRUE(Runs.Calls.empty()) << "no year dialog";
    EXPECT_EQ(Asset->Years->GetActiveCount(), 2);
    Boxes.PressReturn = false;
    w.BCancel->click();
  }));

  TFixedAssetsFrame register_;
  register_.SetObjectList(Record.Assets);
  static_cast<TObjectsFrame&>(register_).FillRows();
  ASSERT_EQ(register_.ListView()->Items()->Count(), 1);
  EXPECT_EQ(Plain(register_.ListView()->Items()->Items(0)->Values(9).AsString()), QStringLiteral("2 600,00"));

  TFakePrinterScope printer{210, 297, 600};
  TFixedAssetScript script;
  script.Asset = Asset;
  script.ScheduleYear = 2016;
  QStringList card;
  script.Make(card);
  const QStringList body = BodyLines(card);
  const auto june = std::find_if(body.begin(), body.end(), [](const QString& line) {
    return line.startsWith(QStringLiteral("<trow><tcell>czerwiec</tcell>"));
  });
  ASSERT_NE(june, body.end());
  EXPECT_EQ(Plain(*june), QStringLiteral("<trow><tcell>czerwiec</tcell><tcell>100,00</tcell><tcell>1 400,00</tcell>"
                                         "<tcell>2 600,00</tcell></trow>"));
}

// The van sold 15.02.2017, the sale saved before the 2017 plan exists.
// "Dodaj kolejny rok..." proposes 2017, the year of the sale, asks nothing
// (the question stands for a year after the sale's), and charges January and February as for a van in use, 1 333,33 each, and
// nothing after the sale: 28 000,00 + 2 666,66 = 30 666,66 charged,
// 80 000,00 - 30 666,66 = 49 333,34 left, in the window and the register.
// "Przelicz niezaksięgowane" from January gives the same months.
TEST_F(FixedAssetSaleWndTest, AYearMadeAfterTheSaleChargesThroughItsMonth)
{
  MakeVan(*Asset);
  Asset->Liquidated = true;
  Asset->LiquidationDate = EncodeDate(2017, 2, 15);
  Asset->LiquidationReason = QStringLiteral("sprzedaż");
  const QStringList sold = Repeat("1 333,33 e", 2) + Repeat("0,00 -", 10);
  Then<TNextDepreciationYearWnd>([](TNextDepreciationYearWnd& d) {
    EXPECT_EQ(d.GetYear(), 2017);
    d.BOK->click();
  });
  Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
    Choose(d.CBMonth, 0);
    d.BNext->click();
  });
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("52 000,00"));
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.BAddNextDepreciationYear->click();
    EXPECT_EQ(BoxTexts(), QStringList{});
    EXPECT_EQ(w.CBDepreciationYears->currentText(), QStringLiteral("2017"));
    EXPECT_EQ(PlanShown(w), sold);
    EXPECT_FALSE(w.LBookedAfterSale->isVisibleTo(&w));
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
    EXPECT_EQ(Plain(w.ETotalBookedDepreciation->text()), QStringLiteral("28 000,00"));
    WindowKit::SaveScreenshot(w, "FixedAssetWndYearAfterTheSale");
    w.DepreciationMonthsFrame->BRecalculate->click();
    EXPECT_EQ(PlanShown(w), sold);
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
    w.BOK->click();
  }));
  std::vector<Currency> expected(12, Currency());
  expected[0] = expected[1] = Zl(133333);
  ASSERT_NE(Asset->Years->FindYear(2017), nullptr);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2017)), expected);
  EXPECT_EQ(Asset->Years->FindYear(2017)->GetAccumulatedDepreciation(), Zl(3066666));
  TFixedAssetsFrame register_;
  register_.SetObjectList(Record.Assets);
  static_cast<TObjectsFrame&>(register_).FillRows();
  ASSERT_EQ(register_.ListView()->Items()->Count(), 1);
  EXPECT_EQ(Plain(register_.ListView()->Items()->Items(0)->Values(9).AsString()), QStringLiteral("49 333,34"));
}

// The van sold 15.02.2017 with its 2017 plan made and January and February
// booked: "Dodaj kolejny rok..." proposes 2018, after the sale's year, and
// only then asks about the sale, No the default; No adds nothing.
TEST_F(FixedAssetSaleWndTest, AYearAfterTheSalesYearIsAskedAboutOnceChosen)
{
  MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 2, 15));
  Then<TNextDepreciationYearWnd>([](TNextDepreciationYearWnd& d) {
    EXPECT_EQ(d.GetYear(), 2018);
    d.BOK->click();
  });
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    w.PageControl->setCurrentWidget(w.TSPlan);
    Boxes.PressReturn = true;
    w.BAddNextDepreciationYear->click();
    EXPECT_EQ(Runs.Calls.size(), 1u) << "the year dialog first";
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral(
                              "Środek trwały został zlikwidowany (zbyty) 15.02.2017: po miesiącu likwidacji (zbycia) "
                              "nie nalicza się już odpisów amortyzacyjnych. Na pewno dodać kolejny rok?")});
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(Asset->Years->GetActiveCount(), 3) << "No: no year added";
    Boxes.PressReturn = false;
    w.BCancel->click();
  }));
}

// The machine with January-October 2016 booked, ticked as sold with no date
// yet: as the message, the plan waits for the date. No month is shown as
// booked after the sale, nothing is noted under the plan, and "Umorzono"
// counts every booked month: 8 333,33 + 10 x 694,44 = 15 277,73, leaving
// 41 666,65 - 15 277,73 = 26 388,92. Saved so (Yes to the incomplete-data
// question), the window shows the same when opened again.
TEST_F(FixedAssetSaleWndTest, ASaleWithNoDateWaitsForItsDate)
{
  MakeMachine(*Asset, 10);
  const QStringList plan = Repeat("694,44 e", 11) + Repeat("694,49 e", 1);
  const auto expectShown = [&](TFixedAssetWnd& w) {
    w.PageControl->setCurrentWidget(w.TSPlan);
    Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QStringLiteral("2016")));
    EXPECT_EQ(PlanShown(w), plan);
    EXPECT_FALSE(w.LBookedAfterSale->isVisibleTo(&w));
    EXPECT_EQ(Plain(w.ETotalBookedDepreciation->text()), QStringLiteral("15 277,73"));
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("26 388,92"));
  };
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    Sell(w, "");
    EXPECT_TRUE(BoxTexts().isEmpty()) << "nothing to tell before the date";
    expectShown(w);
    w.BOK->click();
  }));
  EXPECT_EQ(BoxTexts(), QStringList{Text("NoLiquidationDetails")});
  EXPECT_TRUE(Asset->Liquidated);
  EXPECT_EQ(Asset->GetDepreciationTotal(), Zl(1527773));
  Boxes.Calls.clear();
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    expectShown(w);
    w.BCancel->click();
  }));
  EXPECT_TRUE(BoxTexts().isEmpty());
}

// The van sold 15.02.2017 and its 2017 plan made then: January and February
// booked at 1 333,33, March-December 0,00. "Zlikwidowany (zbyty)" unticked
// (a mistake undone): the window charges March-December again as for a van
// in use, 1 333,33 a month and December 16 000,00 - 11 x 1 333,33 =
// 1 333,37, 13 333,34 in all, and names each month; the value left is the
// net value, 80 000,00 - 28 000,00 - 2 666,66 = 49 333,34, at once, and so
// in the register after "Zapisz". Opened again, "Dodaj kolejny rok..." is
// refused while those months wait for their booking.
TEST_F(FixedAssetSaleWndTest, UntickingTheSaleChargesTheMonthsItTookOutAgain)
{
  TDepreciationYear* year = MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 2, 15));
  QStringList months;
  for (int m = 3; m <= 11; ++m) months << MonthNames[m - 1] + QStringLiteral(" 2017: 1 333,33 zł (było 0,00 zł)");
  months << QStringLiteral("grudzień 2017: 1 333,37 zł (było 0,00 zł)");
  const QString told =
      QStringLiteral("Środek trwały nie jest już zlikwidowany (zbyty) w miesiącach, za które plan amortyzacji nie "
                     "naliczał odpisów z powodu likwidacji (zbycia). Plan nalicza teraz za te miesiące odpisy jak dla "
                     "środka trwałego w używaniu; żaden z nich nie jest jeszcze zaksięgowany:\n") +
      months.join(u'\n') +
      QStringLiteral("\nRazem 13 333,34 zł (było 0,00 zł).\nZmiana zostanie zachowana po zapisaniu środka trwałego "
                     "(„Zapisz”).");
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
    w.PageControl->setCurrentWidget(w.TSAsset);
    w.CBLiquidated->click();
    EXPECT_EQ(PlainBoxes(), QStringList{told});
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
    w.PageControl->setCurrentWidget(w.TSPlan);
    EXPECT_EQ(PlanShown(w).mid(2), Repeat("1 333,33 e", 9) + Repeat("1 333,37 e", 1));
    WindowKit::SaveScreenshot(w, "FixedAssetWndSaleUnticked");
    w.BOK->click();
  }));
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "told once, nothing more at Zapisz";
  std::vector<Currency> expected(12, Zl(133333));
  expected[11] = Zl(133337);
  EXPECT_EQ(Amounts(*year), expected);
  EXPECT_FALSE(Asset->Liquidated);
  TFixedAssetsFrame register_;
  register_.SetObjectList(Record.Assets);
  static_cast<TObjectsFrame&>(register_).FillRows();
  EXPECT_EQ(Plain(register_.ListView()->Items()->Items(0)->Values(9).AsString()), QStringLiteral("49 333,34"));

  Boxes.Calls.clear();
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    w.PageControl->setCurrentWidget(w.TSPlan);
    const std::size_t runs = Runs.Calls.size();
    w.BAddNextDepreciationYear->click();
    EXPECT_EQ(BoxTexts(), QStringList{LngTextWithArgs("FIXEDASSETWNDMESSAGES", "UnbookedBeforeNextYear", {"2017"})});
    EXPECT_EQ(Runs.Calls.size(), runs) << "no year dialog";
    w.BCancel->click();
  }));
}

// What the window says when months a sale took out come back: each month
// of each year with its new amount (all were 0,00), and their total. With
// the date cleared and the sale still ticked, the sale waits for its date.
QString SaleChargedAgainText(const std::vector<std::pair<int, int>>& months, const char* total, bool noDate = false)
{
  QStringList lines;
  for (const auto& [year, month] : months)
    lines << MonthNames[month - 1] + u' ' + QString::number(year) +
                 (month == 12 ? QStringLiteral(": 1 333,37 zł (było 0,00 zł)")
                              : QStringLiteral(": 1 333,33 zł (było 0,00 zł)"));
  QString text =
      (noDate ? QStringLiteral("Data likwidacji (zbycia) nie jest podana: likwidacja (zbycie) czeka na swoją datę. Do "
                               "tego czasu plan amortyzacji pokazuje, jak dla środka trwałego w używaniu, "
                               "niezaksięgowane odpisy miesięcy, których nie naliczał z powodu likwidacji (zbycia):\n")
              : QStringLiteral("Środek trwały nie jest już zlikwidowany (zbyty) w miesiącach, za które plan "
                               "amortyzacji nie naliczał odpisów z powodu likwidacji (zbycia). Plan nalicza teraz za "
                               "te miesiące odpisy jak dla środka trwałego w używaniu; żaden z nich nie jest jeszcze "
                               "zaksięgowany:\n")) +
      lines.join(u'\n') + QStringLiteral("\nRazem ") + QLatin1String(total) +
      QStringLiteral(" zł (było 0,00 zł).\nZmiana zostanie zachowana po zapisaniu środka trwałego („Zapisz”).");
  if (noDate)
    text += QStringLiteral("\n\nData likwidacji (zbycia) nie jest podana: dopóki jej nie podasz albo nie odznaczysz "
                           "likwidacji (zbycia), „Amortyzacja...” tych odpisów nie zaksięguje.");
  return text;
}

std::vector<std::pair<int, int>> SaleMonthsOf(int year, int from, int to)
{
  std::vector<std::pair<int, int>> months;
  for (int m = from; m <= to; ++m) months.emplace_back(year, m);
  return months;
}

// What the window says when the van's sale date of 15.02.2017 is cleared:
// March-December 2017 charged while the sale waits for its date, and with
// 2018 made while sold, that 2018 charges nothing until then.
QString ClearedDateText(bool laterYear)
{
  QString told = SaleChargedAgainText(SaleMonthsOf(2017, 3, 12), "13 333,34", true);
  if (laterYear)
    told.insert(told.indexOf(QStringLiteral("\n\nData likwidacji (zbycia) nie jest podana: dopóki")),
                QStringLiteral("\n\n") +
                    Plain(LngTextWithArgs("FIXEDASSETWNDMESSAGES", "LaterYearWaitsForDate", {QStringLiteral("2018")})));
  return told;
}

// The card's line of the month in the year's plan.
QString SaleCardLine(TFixedAsset& asset, int year, const QString& month)
{
  TFakePrinterScope printer{210, 297, 600};
  TFixedAssetScript script;
  script.Asset = &asset;
  script.ScheduleYear = year;
  QStringList card;
  script.Make(card);
  for (const QString& line : BodyLines(card))
    if (line.startsWith(QStringLiteral("<trow><tcell>") + month + QStringLiteral("</tcell>"))) return Plain(line);
  return {};
}

// The van sold 15.02.2017 with its 2017 plan made then (January and
// February booked, March-December 0,00), in some rows 2018 made after the
// sale too (all 0,00): each road that undoes the sale, in the window, then
// "Zapisz". The notices name every month that comes back, in every year:
// 2017 from March 1 333,33, December 1 333,37 (13 333,34), and 2018 a whole
// 16 000,00 (80 000,00 - 44 000,00 = 36 000,00 left for it); one notice,
// or with the date cleared first, one as the date is cleared (2017, the
// sale waiting for its date, 2018 waiting too) and one as the sale is
// unticked (2018); the value left is 80 000,00 - 28 000,00 - 2 666,66 =
// 49 333,34 at once and in the register; nothing more is said at
// "Zapisz"; the card prints the months:
// March 2017 1 333,33, so far 28 000,00 + 3 x 1 333,33 = 31 999,99, left
// 48 000,01; December 2017 1 333,37, 44 000,00, 36 000,00; December 2018
// 1 333,37, 60 000,00, 20 000,00. The last row is a plan an earlier
// edition stored with the sale unticked and both years left at 0,00:
// "Przelicz niezaksięgowane..." on 2017 charges them (no month dialog, no
// refusal over 2018).
TEST_F(FixedAssetSaleWndTest, EveryRoadThatUndoesTheSaleChargesEveryYearAgain)
{
  enum class TRoad { Untick, ClearThenUntick, StoredUntickedThenRecalculate };
  struct TCase {
    const char* Name;
    bool YearAfterSale;
    TRoad Road;
    QStringList Told;
  };
  std::vector<std::pair<int, int>> bothYears = SaleMonthsOf(2017, 3, 12);
  for (const auto& month : SaleMonthsOf(2018, 1, 12)) bothYears.push_back(month);
  // 13 333,34 + 16 000,00 = 29 333,34.
  const QString bothTold = SaleChargedAgainText(bothYears, "29 333,34");
  const TCase cases[] = {
      {"ClearedThenUnticked", false, TRoad::ClearThenUntick, {ClearedDateText(false)}},
      {"TwoYearsThenUnticked", true, TRoad::Untick, {bothTold}},
      {"TwoYearsClearedThenUnticked", true, TRoad::ClearThenUntick,
       {ClearedDateText(true), SaleChargedAgainText(SaleMonthsOf(2018, 1, 12), "16 000,00")}},
      {"TwoYearsStoredUntickedThenRecalculated", true, TRoad::StoredUntickedThenRecalculate, {bothTold}},
  };
  std::vector<Currency> inUse(12, Zl(133333));
  inUse[11] = Zl(133337);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->Years->Clear();
    TDepreciationYear* year2017 = MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 2, 15));
    TDepreciationYear* year2018 = c.YearAfterSale ? AddYear(*Asset, 2018, 0) : nullptr;
    Asset->Liquidated = c.Road != TRoad::StoredUntickedThenRecalculate;
    Boxes.Calls.clear();
    Runs.Calls.clear();
    EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
      Activate(w);
      w.PageControl->setCurrentWidget(w.TSAsset);
      if (c.Road == TRoad::ClearThenUntick) {
        w.LiquidationDateFrame->BClear->click();
        EXPECT_EQ(PlainBoxes(), c.Told.mid(0, 1)) << "the sale waits for its date";
      }
      if (c.Road == TRoad::StoredUntickedThenRecalculate) {
        w.PageControl->setCurrentWidget(w.TSPlan);
        Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QStringLiteral("2017")));
        w.DepreciationMonthsFrame->BRecalculate->click();
        EXPECT_TRUE(Runs.Calls.empty()) << "no month dialog";
      } else {
        w.CBLiquidated->click();
      }
      EXPECT_EQ(PlainBoxes(), c.Told);
      EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
      w.PageControl->setCurrentWidget(w.TSPlan);
      Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QStringLiteral("2017")));
      EXPECT_EQ(PlanShown(w), Repeat("1 333,33 e", 11) + Repeat("1 333,37 e", 1));
      w.BOK->click();
    }));
    EXPECT_EQ(PlainBoxes(), c.Told) << "told once, nothing more at Zapisz";
    EXPECT_FALSE(Asset->Liquidated);
    EXPECT_EQ(Amounts(*year2017), inUse);
    EXPECT_EQ(year2017->Months->GetBookedTotal(), Zl(266666));
    if (year2018 != nullptr) {
      EXPECT_EQ(Amounts(*year2018), inUse);
      EXPECT_EQ(year2018->Months->GetTotal(), Zl(1600000));
      EXPECT_EQ(SaleCardLine(*Asset, 2018, QStringLiteral("grudzień")),
                QStringLiteral("<trow><tcell>grudzień</tcell><tcell>1 333,37</tcell><tcell>60 000,00</tcell>"
                               "<tcell>20 000,00</tcell></trow>"));
    }
    EXPECT_EQ(SaleCardLine(*Asset, 2017, QStringLiteral("marzec")),
              QStringLiteral("<trow><tcell>marzec</tcell><tcell>1 333,33</tcell><tcell>31 999,99</tcell>"
                             "<tcell>48 000,01</tcell></trow>"));
    EXPECT_EQ(SaleCardLine(*Asset, 2017, QStringLiteral("grudzień")),
              QStringLiteral("<trow><tcell>grudzień</tcell><tcell>1 333,37</tcell><tcell>44 000,00</tcell>"
                             "<tcell>36 000,00</tcell></trow>"));
    TFixedAssetsFrame register_;
    register_.SetObjectList(Record.Assets);
    static_cast<TObjectsFrame&>(register_).FillRows();
    EXPECT_EQ(Plain(register_.ListView()->Items()->Items(0)->Values(9).AsString()), QStringLiteral("49 333,34"));
  }
}

// The sale unticked, then ticked again while the date field still holds
// 15.02.2017: the window asks before taking that date, naming the charges
// it takes out (March-December 2017, 13 333,34), No the default. Enter
// leaves the date empty (the plan shows March-December charged, the
// booking waits for a date; 49 333,34 left); Yes takes it (March-December
// after the sale again, 49 333,34 left), and nothing more is said.
TEST_F(FixedAssetSaleWndTest, ASaleTickedAgainAsksBeforeTakingItsOldDate)
{
  MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 2, 15));
  QStringList months;
  for (int m = 3; m <= 11; ++m) months << MonthNames[m - 1] + QStringLiteral(" 2017: 0,00 zł zamiast 1 333,33 zł");
  months << QStringLiteral("grudzień 2017: 0,00 zł zamiast 1 333,37 zł");
  const QString question =
      QStringLiteral("Środek trwały miał już datę likwidacji (zbycia) 15.02.2017.\nZ tą datą plan amortyzacji "
                     "przestanie naliczać niezaksięgowane odpisy za miesiące po miesiącu likwidacji (zbycia):\n") +
      months.join(u'\n') +
      QStringLiteral("\nRazem 0,00 zł zamiast 13 333,34 zł.\n\nPrzyjąć ponownie datę likwidacji (zbycia) 15.02.2017? Przy „Nie” pole "
                     "daty pozostanie puste, do wpisania właściwej daty.");
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "Enter");
    Boxes.Calls.clear();
    EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
      Activate(w);
      w.PageControl->setCurrentWidget(w.TSAsset);
      w.CBLiquidated->click();
      ASSERT_EQ(Boxes.Calls.size(), 1u) << "the months charged again";
      Boxes.PressReturn = !yes;
      w.CBLiquidated->click();
      Boxes.PressReturn = false;
      ASSERT_EQ(Boxes.Calls.size(), 2u);
      EXPECT_EQ(Plain(Boxes.Calls[1].Text), question);
      EXPECT_EQ(Boxes.Calls[1].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
      EXPECT_TRUE(w.CBLiquidated->isChecked());
      EXPECT_EQ(w.LiquidationDateFrame->EDate->text(), yes ? QStringLiteral("15.02.2017") : QString());
      if (!yes) {
        EXPECT_TRUE(w.LiquidationDateFrame->EDate->hasFocus()) << "the right date is typed next";
      }
      EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
      w.PageControl->setCurrentWidget(w.TSPlan);
      EXPECT_EQ(PlanShown(w).mid(2), yes ? Repeat("0,00 -", 10) : Repeat("1 333,33 e", 9) + Repeat("1 333,37 e", 1));
      EXPECT_EQ(Boxes.Calls.size(), 2u) << "nothing more";
      if (yes) WindowKit::SaveScreenshot(w, "FixedAssetWndSaleTickedAgain");
      w.BCancel->click();
    }));
  }
}

// The van sold 15.02.2017, January and February 2017 booked at 1 333,33:
// its 2017 plan made while in use (1 333,33 a month, December 1 333,37)
// and the sale entered after it, or made while the van stood sold
// (March-December 0,00); in some rows 2018 made while sold too (all 0,00).
// The date cleared by each road: its button, its text deleted and the
// field left, or its text deleted and "Zapisz" pressed at once. Either
// plan then shows March-December 2017 charged as for a van in use, and
// the window names each (13 333,34) and says the booking waits for a
// date; with 2018, that 2018 charges nothing until the sale is undone or
// dated in 2018 or later. Dated 20.05.2018 next, 2018 charges January-May
// as for a van in use (80 000,00 - 28 000,00 - 16 000,00 = 36 000,00
// left, a whole year's 16 000,00: 1 333,33 a month), and names them.
// Saved with no date (Tak to the incomplete data), the months stay
// charged, and opened again the window says nothing and shows the same.
TEST_F(FixedAssetSaleWndTest, AClearedDateNamesTheMonthsItBringsBackAndWhatLaterYearsCharge)
{
  enum class TClear { Button, TextDeleted, TextDeletedThenSaved };
  struct TCase {
    const char* Name;
    bool MadeWhileSold;  // 2017 made after the sale, March-December 0,00
    bool LaterYear;      // 2018 made while sold
    TClear Road;
  };
  const TCase cases[] = {
      {"MadeInUse", false, false, TClear::Button},
      {"MadeInUseWith2018", false, true, TClear::Button},
      {"MadeInUseWith2018Saved", false, true, TClear::TextDeletedThenSaved},
      {"MadeWhileSold", true, false, TClear::Button},
      {"MadeWhileSoldWith2018", true, true, TClear::Button},
      {"MadeWhileSoldWith2018TextDeleted", true, true, TClear::TextDeleted},
      {"MadeWhileSoldWith2018Saved", true, true, TClear::TextDeletedThenSaved},
  };
  std::vector<Currency> inUse(12, Zl(133333));
  inUse[11] = Zl(133337);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->Years->Clear();
    Boxes.Calls.clear();
    TDepreciationYear* year2017 = nullptr;
    if (c.MadeWhileSold) {
      year2017 = MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 2, 15));
    } else {
      MakeVan(*Asset);
      year2017 = AddYear(*Asset, 2017, 133333, 2);
      year2017->Months->FindMonth(12)->Amount = Zl(133337);
      Asset->Liquidated = true;
      Asset->LiquidationDate = EncodeDate(2017, 2, 15);
      Asset->LiquidationReason = QStringLiteral("sprzedaż");
    }
    TDepreciationYear* year2018 = c.LaterYear ? AddYear(*Asset, 2018, 0) : nullptr;
    const QString told = ClearedDateText(c.LaterYear);
    const bool saved = Run([&](TFixedAssetWnd& w) {
      Activate(w);
      w.PageControl->setCurrentWidget(w.TSAsset);
      if (c.Road == TClear::Button) {
        w.LiquidationDateFrame->BClear->click();
      } else {
        w.LiquidationDateFrame->EDate->setFocus();
        QTest::keyClick(w.LiquidationDateFrame->EDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.LiquidationDateFrame->EDate, Qt::Key_Backspace);
        EXPECT_TRUE(w.LiquidationDateFrame->EDate->text().isEmpty());
        if (c.Road == TClear::TextDeletedThenSaved) {
          w.BOK->click();
          return;
        }
        w.ELiquidationReason->setFocus();
      }
      EXPECT_EQ(PlainBoxes(), QStringList{told});
      EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
      w.PageControl->setCurrentWidget(w.TSPlan);
      Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QStringLiteral("2017")));
      EXPECT_EQ(PlanShown(w), Repeat("1 333,33 e", 11) + Repeat("1 333,37 e", 1));
      if (c.LaterYear) {
        EXPECT_EQ(year2018->Months->GetTotal(), Currency());
        w.PageControl->setCurrentWidget(w.TSAsset);
        TypeSaleDate(w, "20.05.2018");
        ASSERT_EQ(Boxes.Calls.size(), 2u);
        EXPECT_EQ(Plain(Boxes.Calls[1].Text), SaleChargedAgainText(SaleMonthsOf(2018, 1, 5), "6 666,65"));
        EXPECT_EQ(year2018->Months->GetTotal(), Zl(666665));
      }
      w.BCancel->click();
    });
    EXPECT_EQ(saved, c.Road == TClear::TextDeletedThenSaved);
    if (!saved) continue;
    // The notice, then Tak to the sale's missing date.
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Plain(Boxes.Calls[0].Text), told);
    EXPECT_EQ(Boxes.Calls[1].Text, Text("NoLiquidationDetails"));
    EXPECT_TRUE(Asset->Liquidated);
    EXPECT_EQ(static_cast<TDateTime>(Asset->LiquidationDate), ZeroDate);
    EXPECT_EQ(Amounts(*year2017), inUse);
    EXPECT_EQ(year2018->Months->GetTotal(), Currency());
    Boxes.Calls.clear();
    EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
      EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
      w.PageControl->setCurrentWidget(w.TSPlan);
      Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QStringLiteral("2017")));
      EXPECT_EQ(PlanShown(w), Repeat("1 333,33 e", 11) + Repeat("1 333,37 e", 1));
      w.BCancel->click();
    }));
    EXPECT_TRUE(BoxTexts().isEmpty()) << "nothing new to tell";
  }
}

// The same plan, the sale date moved to 20.05.2017 as typed: March-May come
// back at 1 333,33 (3 999,99), June-December stay after the sale, and the
// value left is 49 333,34 - 3 999,99 = 45 333,35 at once. The date then
// cleared with its button: the sale waits for its date, June-December come
// back as for a van in use and are named (16 000,00 - 5 x 1 333,33 =
// 9 333,35: six months of 1 333,33, December 1 333,37), and the value left
// counts the booked months alone again, 49 333,34.
TEST_F(FixedAssetSaleWndTest, TheSaleDateMovedLaterOrClearedIsFollowedAtOnce)
{
  MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 2, 15));
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    Activate(w);
    w.PageControl->setCurrentWidget(w.TSAsset);
    TypeSaleDate(w, "20.05.2017");
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    // A date given: nothing said of a booking waiting for one.
    EXPECT_EQ(PlainBoxes().front(), SaleChargedAgainText(SaleMonthsOf(2017, 3, 5), "3 999,99"));
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("45 333,35"));
    w.PageControl->setCurrentWidget(w.TSPlan);
    EXPECT_EQ(PlanShown(w).mid(2), Repeat("1 333,33 e", 3) + Repeat("0,00 -", 7));
    w.PageControl->setCurrentWidget(w.TSAsset);
    w.LiquidationDateFrame->BClear->click();
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Plain(Boxes.Calls[1].Text), SaleChargedAgainText(SaleMonthsOf(2017, 6, 12), "9 333,35", true));
    w.PageControl->setCurrentWidget(w.TSPlan);
    EXPECT_EQ(PlanShown(w).mid(5), Repeat("1 333,33 e", 6) + Repeat("1 333,37 e", 1));
    w.BCancel->click();
  }));
}

// A plan a sale date moved later left short, as an edition before this one
// stored it: the van sold 20.05.2017 with only January and February charged.
// "Przelicz niezaksięgowane" from March charges March-May, and the value left
// follows at once: 49 333,34 - 3 x 1 333,33 = 45 333,35.
TEST_F(FixedAssetSaleWndTest, TheValueLeftFollowsARecalculationAtOnce)
{
  MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 5, 20));
  Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
    Choose(d.CBMonth, 2);
    d.BNext->click();
  });
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("49 333,34"));
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.DepreciationMonthsFrame->BRecalculate->click();
    EXPECT_EQ(PlanShown(w).mid(2), Repeat("1 333,33 e", 3) + Repeat("0,00 -", 7));
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("45 333,35"));
    w.BCancel->click();
  }));
}

// The van's 2017 plan made while in use (January and February booked,
// 1 333,33 a month, December 1 333,37), sold 20.05.2017: March-May charge.
// The date moved to 15.03.2017: April and May no longer charge, and the
// window names them, as every road that changes the months does (2 x
// 1 333,33 = 2 666,66); the value left rises by as much, 45 333,35 +
// 2 666,66 = 48 000,01.
TEST_F(FixedAssetSaleWndTest, ASaleDateMovedEarlierNamesTheMonthsItTakesOut)
{
  MakeVan(*Asset);
  AddYear(*Asset, 2017, 133333, 2)->Months->FindMonth(12)->Amount = Zl(133337);
  Asset->Liquidated = true;
  Asset->LiquidationDate = EncodeDate(2017, 5, 20);
  Asset->LiquidationReason = QStringLiteral("sprzedaż");
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    Activate(w);
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("45 333,35"));
    w.PageControl->setCurrentWidget(w.TSAsset);
    TypeSaleDate(w, "15.03.2017");
    EXPECT_EQ(PlainBoxes(),
              QStringList{QStringLiteral(
                  "Data likwidacji (zbycia) zmieniła się z 20.05.2017 na 15.03.2017: plan amortyzacji nie nalicza już "
                  "niezaksięgowanych odpisów za miesiące po miesiącu likwidacji (zbycia):\n"
                  "kwiecień 2017: 0,00 zł (było 1 333,33 zł)\nmaj 2017: 0,00 zł (było 1 333,33 zł)\n"
                  "Razem 0,00 zł (było 2 666,66 zł).\nZmiana zostanie zachowana po zapisaniu środka "
                  "trwałego („Zapisz”).")});
    EXPECT_EQ(Plain(w.EPendingDepreciationAmount->text()), QStringLiteral("48 000,01"));
    w.PageControl->setCurrentWidget(w.TSPlan);
    EXPECT_EQ(PlanShown(w).mid(2), Repeat("1 333,33 e", 1) + Repeat("0,00 -", 9));
    w.BCancel->click();
  }));
}

// The van sold 15.02.2017 with its 2017 plan made then and 2018 made after
// the sale (all 0,00); the sale unticked (22 months named), then the
// improvement of 5 000,00 typed and "Zapisz". The question names every
// month still at the old value in both years from March 2017; "Przelicz...",
// the month question at "marzec 2017" (offering March 2017 to December
// 2018, each with its year), and the plan follows the new value (85 000,00
// x 20 % = 17 000,00 a year, 1 416,67 a month): the year 2017 16 000,00 x
// 2/12 + 17 000,00 x 10/12 = 16 833,33, March-December 16 833,33 -
// 2 666,66 = 14 166,67, December 14 166,67 - 9 x 1 416,67 = 1 416,64
// (833,33 more than 13 333,34); 2018 17 000,00, December 17 000,00 - 11 x
// 1 416,67 = 1 416,63 (1 000,00 more).
TEST_F(FixedAssetSaleWndTest, AnImprovementAfterAnUndoneSaleChargesEveryYearAtTheNewValue)
{
  TDepreciationYear* year2017 = MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 2, 15));
  TDepreciationYear* year2018 = AddYear(*Asset, 2018, 0);
  std::vector<Currency> expected2017(12, Zl(141667));
  expected2017[0] = expected2017[1] = Zl(133333);
  expected2017[11] = Zl(141664);
  std::vector<Currency> expected2018(12, Zl(141667));
  expected2018[11] = Zl(141663);
  Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
    EXPECT_EQ(d.GetFirstMonth(), 3);
    EXPECT_EQ(d.GetFirstYear(), 2017);
    EXPECT_EQ(d.CBMonth->count(), 10 + 12);
    EXPECT_EQ(d.CBMonth->itemText(0), QStringLiteral("marzec 2017"));
    EXPECT_EQ(d.CBMonth->itemText(21), QString::fromUtf8("grudzień 2018"));
    EXPECT_EQ(d.CBMonth->currentText(), QStringLiteral("marzec 2017"));
    EXPECT_TRUE(d.LImprovement->isVisible());
    d.BNext->click();
  });
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    Activate(w);
    w.PageControl->setCurrentWidget(w.TSAsset);
    w.CBLiquidated->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u) << "the months charged again";
    w.PageControl->setCurrentWidget(w.TSValues);
    w.EImprovementValue->SetValue(Zl(500000));
    Boxes.Answers = {IDYES};
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 3u) << BoxTexts().join(u'\n').toStdString();
  const QString question = Plain(Boxes.Calls[1].Text);
  EXPECT_TRUE(question.contains(QStringLiteral("Po przeliczeniu od miesiąca: marzec 2017 do końca planu byłoby:\n"
                                               "marzec 2017: 1 416,67 zł zamiast 1 333,33 zł\n")))
      << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("grudzień 2017: 1 416,64 zł zamiast 1 333,37 zł\n"
                                               "styczeń 2018: 1 416,67 zł zamiast 1 333,33 zł\n")));
  EXPECT_TRUE(question.contains(QStringLiteral("grudzień 2018: 1 416,63 zł zamiast 1 333,37 zł\n"
                                               "Razem 31 166,67 zł zamiast 29 333,34 zł.\n\n")));
  const QString notice = Plain(Boxes.Calls[2].Text);
  EXPECT_TRUE(notice.startsWith(QStringLiteral("Program przeliczył niezaksięgowane odpisy planu amortyzacji od "
                                               "miesiąca: marzec 2017 do końca planu, według nowej wartości:\n")));
  // 14 166,67 + 17 000,00 = 31 166,67 for 13 333,34 + 16 000,00.
  EXPECT_TRUE(notice.endsWith(QStringLiteral("\nRazem 31 166,67 zł (było 29 333,34 zł).")));
  EXPECT_EQ(Amounts(*year2017), expected2017);
  EXPECT_EQ(Amounts(*year2018), expected2018);
}

// The van's sale of 15.02.2017 undone (2017 made then, 2018 made after it,
// all 0,00), then its value changed to 75 000,00 by two roads, each value
// saved with Zapisz › Przelicz... from the month proposed, "marzec 2017":
// improved by 5 000,00 in one opening and the initial value lowered to
// 70 000,00 in the next, or both typed in one opening. Either way the year
// 2017 is January-February at 80 000,00 (16 000,00 x 2/12 = 2 666,666...)
// and March-December at 75 000,00 (15 000,00 x 10/12 = 12 500,00),
// 15 166,67; March-December take 15 166,67 - 2 666,66 = 12 500,01: nine
// months of 1 250,00 and December 1 250,01. 2018 a whole 15 000,00.
TEST_F(FixedAssetSaleWndTest, AValueReachedInStepsGivesTheYearOfTheValueReachedOnce)
{
  struct TOpening {
    qint64 Initial;      // typed, grosze
    qint64 Improvement;  // typed, grosze
  };
  struct TCase {
    const char* Name;
    std::vector<TOpening> Openings;
  };
  const TCase cases[] = {
      {"ImprovedThenLowered", {{8000000, 500000}, {7000000, 500000}}},
      {"InOneSave", {{7000000, 500000}}},
  };
  std::vector<Currency> expected2017(12, Zl(125000));
  expected2017[0] = expected2017[1] = Zl(133333);
  expected2017[11] = Zl(125001);
  const std::vector<Currency> expected2018(12, Zl(125000));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->Years->Clear();
    Asset->ImprovementValue = Currency();
    TDepreciationYear* year2017 = MakeVanSoldWithItsPlan(*Asset, EncodeDate(2017, 2, 15));
    TDepreciationYear* year2018 = AddYear(*Asset, 2018, 0);
    bool undone = false;
    for (const TOpening& opening : c.Openings) {
      Boxes.Calls.clear();
      Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
        EXPECT_EQ(d.CBMonth->currentText(), QStringLiteral("marzec 2017"));
        d.BNext->click();
      });
      EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
        Activate(w);
        if (!undone) {
          w.PageControl->setCurrentWidget(w.TSAsset);
          w.CBLiquidated->click();
          undone = true;
        }
        w.PageControl->setCurrentWidget(w.TSValues);
        w.EInitialValue->SetValue(Zl(opening.Initial));
        w.EImprovementValue->SetValue(Zl(opening.Improvement));
        Boxes.Answers = {IDYES};
        w.BOK->click();
      }));
      EXPECT_TRUE(BoxTexts().last().startsWith(QStringLiteral("Program przeliczył"))) << BoxTexts().join(u'\n').toStdString();
    }
    EXPECT_EQ(Amounts(*year2017), expected2017);
    EXPECT_EQ(year2017->Months->GetTotal(), Zl(1516667));
    EXPECT_EQ(Amounts(*year2018), expected2018);
    EXPECT_EQ(Asset->GetGrossValue(), Zl(7500000));
  }
}

// The same plan saved by an edition before this one with the sale unticked
// and the improvement typed, both years still at 1 333,33: "Przelicz
// niezaksięgowane..." on either year is not refused. It runs from the month
// after the last booked one, March 2017 (the grid shows 2017), through
// 2018, and names 2018's months too.
TEST_F(FixedAssetSaleWndTest, PrzeliczOnEitherYearRunsThroughThePlan)
{
  for (const int shown : {2017, 2018}) {
    SCOPED_TRACE(shown);
    Asset->Years->Clear();
    MakeVan(*Asset);
    TDepreciationYear* year2017 = AddYear(*Asset, 2017, 133333, 2);
    year2017->Months->FindMonth(12)->Amount = Zl(133337);
    TDepreciationYear* year2018 = AddYear(*Asset, 2018, 133333);
    year2018->Months->FindMonth(12)->Amount = Zl(133337);
    Asset->ImprovementValue = Zl(500000);
    Boxes.Calls.clear();
    Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
      EXPECT_EQ(d.GetFirstMonth(), 3);
      d.BNext->click();
    });
    EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
      w.PageControl->setCurrentWidget(w.TSPlan);
      Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QString::number(shown)));
      w.DepreciationMonthsFrame->BRecalculate->click();
      EXPECT_EQ(w.CBDepreciationYears->currentText(), QStringLiteral("2017"));
      EXPECT_EQ(PlanShown(w).mid(2), Repeat("1 416,67 e", 9) + Repeat("1 416,64 e", 1));
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_TRUE(Plain(Boxes.Calls[0].Text).contains(QStringLiteral("grudzień 2018: 1 416,63 zł (było 1 333,37 zł)")));
      EXPECT_EQ(Asset->Years->FindYear(2018)->Months->GetTotal(), Zl(1700000));
      WindowKit::SaveScreenshot(w, "FixedAssetWndPlanRunRecalculated");
      w.BCancel->click();
    }));
  }
}

// The declining asset: 31 250,00 at 10 % x 2 from January 2018, 2018 booked
// (6 250,00), sold 20.03.2019 with 2019 made then (January-March 416,67
// booked). The sale's date cleared, the sale left ticked: April-December
// 2019 come back at once, named, while the sale waits for its date, and
// "Dodaj kolejny rok..." is refused with the reason (the plan cannot say
// what it charges). Unticked, nothing more changes; 2020 added then starts from
// 31 250,00 - 6 250,00 - 5 000,00 = 20 000,00: x 20 % = 4 000,00, 333,33 a
// month, December 333,37 (not 4 750,00 from the booked charges alone).
TEST_F(FixedAssetSaleWndTest, ADecliningYearAfterAClearedSaleDateStartsFromWhatTheYearBeforeLeaves)
{
  Describe(*Asset, "Wózek widłowy", EncodeDate(2017, 12, 10), EncodeDate(2017, 12, 10), 3125000, 0.1);
  Asset->Method = Zkdataspace::DepreciationMethod::DecliningBalance;
  Asset->RateMultiplier.SetValue(2.0);
  AddYear(*Asset, 2018, 52083, 12)->Months->FindMonth(12)->Amount = Zl(52087);
  TDepreciationYear* year2019 = AddYear(*Asset, 2019, 41667, 3);
  for (quint32 m = 4; m <= 12; ++m) year2019->Months->FindMonth(m)->Amount = Currency();
  Asset->Liquidated = true;
  Asset->LiquidationDate = EncodeDate(2019, 3, 20);
  Asset->LiquidationReason = QStringLiteral("sprzedaż");
  ASSERT_EQ(Asset->Years->FindYear(2018)->Months->GetTotal(), Zl(625000));
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    Activate(w);
    w.PageControl->setCurrentWidget(w.TSAsset);
    w.LiquidationDateFrame->BClear->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u) << "April-December 2019 named";
    EXPECT_TRUE(Plain(Boxes.Calls[0].Text).contains(QStringLiteral("kwiecień 2019: 416,67 zł (było 0,00 zł)")));
    w.PageControl->setCurrentWidget(w.TSPlan);
    const std::size_t runs = Runs.Calls.size();
    w.BAddNextDepreciationYear->click();
    EXPECT_EQ(BoxTexts().mid(1), QStringList{Text("SoldWithoutDateNoNextYear")});
    EXPECT_EQ(Runs.Calls.size(), runs) << "no year dialog";
    EXPECT_EQ(w.CBDepreciationYears->count(), 2) << "2018 and 2019 only";
    w.PageControl->setCurrentWidget(w.TSAsset);
    w.CBLiquidated->click();
    EXPECT_EQ(Boxes.Calls.size(), 2u) << "nothing more";
    // April-December: 5 000,00 - 1 250,01 = 3 749,99, December 3 749,99 -
    // 8 x 416,67 = 416,63.
    w.PageControl->setCurrentWidget(w.TSPlan);
    EXPECT_EQ(PlanShown(w), Repeat("416,67 e", 11) + Repeat("416,63 e", 1));
    w.BOK->click();
  }));
  // Booked, as Amortyzacja... marks them; then the next year.
  for (quint32 m = 4; m <= 12; ++m) year2019->Months->FindMonth(m)->Booked = true;
  Then<TNextDepreciationYearWnd>([](TNextDepreciationYearWnd& d) {
    EXPECT_EQ(d.GetYear(), 2020);
    d.BOK->click();
  });
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.BAddNextDepreciationYear->click();
    EXPECT_EQ(PlanShown(w), Repeat("333,33 e", 11) + Repeat("333,37 e", 1));
    WindowKit::SaveScreenshot(w, "FixedAssetWndDecliningAfterClearedSale");
    w.BOK->click();
  }));
  ASSERT_NE(Asset->Years->FindYear(2020), nullptr);
  EXPECT_EQ(Asset->Years->FindYear(2020)->Months->GetTotal(), Zl(400000));
}

}  // namespace
