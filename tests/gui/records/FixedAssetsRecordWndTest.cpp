// The fixed-assets register: its rows as a bookkeeper reads them, the
// search, the discard question, saving into the data file, and the outputs
// with the paper check made before anything is stored.
#include "gui/records/FixedAssetsRecordWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/records/FixedAssetWnd.h"
#include "gui/records/FixedAssetsFrame.h"
#include "datacore/DataObjectRequests.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkObjectTypes.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "storage/DatabaseClient.h"
#include "tests/foundation/TestSettings.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/gui/records/SavedCompany.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace {

using Zkdataspace::TFixedAsset;
using Zkdataspace::TFixedAssetsRecord;

Currency Zl(qint64 grosze)
{
  return Currency::FromRaw(grosze * 100);
}

class FixedAssetsRecordWndTest : public testing::Test {
protected:
  FixedAssetsRecordWndTest()
  {
    Texts.Translate(FixedAssetsRecordWnd());
    Texts.Translate(FixedAssetsRecordWnd()->PrintSettingsWnd());
    Texts.Translate(FixedAssetWnd());
  }
  ~FixedAssetsRecordWndTest() override { SetDocumentPrinting(std::move(FPrevious)); }

  std::unique_ptr<TFixedAssetsRecord> StoredRecord()
  {
    auto record = std::make_unique<TFixedAssetsRecord>();
    record->Id = 1;
    record->Load(0);
    return record;
  }
  // Stores three assets: one-off, straight-line monthly, and liquidated.
  void StoreAssets()
  {
    Zkdataspace::EnsureFixedAssetsRecordStored();
    auto record = StoredRecord();
    TFixedAsset* oneOff = record->Assets->AddNewItem();
    oneOff->Name = QStringLiteral("Laptop Vero 14");
    oneOff->KstSymbol = QStringLiteral("491");
    oneOff->Method = Zkdataspace::DepreciationMethod::OneOff;
    oneOff->Frequency = 1u;
    oneOff->InitialValue = Zl(450000);
    TFixedAsset* linear = record->Assets->AddNewItem();
    linear->Name = QStringLiteral("Tokarka uniwersalna");
    linear->KstSymbol = QStringLiteral("KŚT-401");
    linear->Method = Zkdataspace::DepreciationMethod::StraightLine;
    linear->Frequency = 1u;
    linear->Rate.SetValue(0.2);
    linear->RateMultiplier.SetValue(1.0);
    linear->InitialValue = Zl(1200000);
    linear->UseDate = EncodeDate(2020, 5, 4);
    TFixedAsset* gone = record->Assets->AddNewItem();
    gone->Name = QStringLiteral("Samochód dostawczy");
    gone->KstSymbol = QStringLiteral("742");
    gone->Method = Zkdataspace::DepreciationMethod::DecliningBalance;
    gone->Frequency = 2u;
    gone->Rate.SetValue(0.2);
    gone->RateMultiplier.SetValue(2.0);
    gone->InitialValue = Zl(8000000);
    gone->Liquidated = true;
    gone->LiquidationDate = EncodeDate(2021, 2, 10);
    for (int i = 0; i < record->Assets->GetCount(); ++i) record->Assets->GetItem(i)->Inserted = true;
    TSmartColsRange all;
    all.Include(0);
    record->SetStoreColumns(all);
    record->Update(false, nullptr);
  }
  // Stores a computer of 4 000,00 at 30 % entered in April 2015: 4 000,00 x
  // 30 % / 12 = 100,00 a month from May 2015 through 2016, sold on 15 June
  // 2016; the months `booked` answers for are marked booked.
  void StoreSoldComputer(const std::function<bool(std::uint32_t, std::uint32_t)>& booked)
  {
    Zkdataspace::EnsureFixedAssetsRecordStored();
    auto record = StoredRecord();
    TFixedAsset* computer = record->Assets->AddNewItem();
    computer->Inserted = true;
    computer->Name = QStringLiteral("Komputer");
    computer->KstSymbol = QStringLiteral("491");
    computer->InitialValue = Zl(400000);
    computer->Rate.SetValue(0.3);
    computer->EntryDate = EncodeDate(2015, 4, 20);
    computer->UseDate = EncodeDate(2015, 4, 20);
    computer->Liquidated = true;
    computer->LiquidationDate = EncodeDate(2016, 6, 15);
    for (std::uint32_t number : {2015u, 2016u}) {
      Zkdataspace::TDepreciationYear* year = computer->Years->AddNewItem();
      year->Inserted = true;
      year->Year = number;
      for (std::uint32_t m = 1; m <= 12; ++m) {
        const bool charged = number == 2016 || m >= 5;
        year->Months->FindMonth(m)->Amount = charged ? Zl(10000) : Currency();
        year->Months->FindMonth(m)->Booked = charged && booked(number, m);
      }
    }
    TSmartColsRange all;
    all.Include(0);
    record->SetStoreColumns(all);
    record->Update(false, nullptr);
  }
  // Opens the register of the sold computer (StoreSoldComputer) with a 2016
  // book: the window shows 1 400,00 marked and 2 600,00 with the note under
  // the grid; its picture is saved; then a PDF of 2016 is made and the
  // window left. The PDF's markup, its no-break spaces made plain.
  QString SoldComputerNamedInTheRegister(const QString& note, const QString& picture)
  {
    Zkdataspace::TBook book;
    book.Year = 2016;
    Company.Store().SaveObjectTree(&book);
    TFakePrinterScope a4(210, 297, 300);
    Boxes.DefaultAnswer = IDYES;
    Runs.Actions.push_back([](TBaseForm& form) {
      auto& settings = dynamic_cast<TFixedAssetsRecordPrintSettingsWnd&>(form);
      EXPECT_EQ(settings.UDYear->value(), 2016);
      settings.BNext->click();
    });
    Open([&](TFixedAssetsRecordWnd& w) {
      const TFixedAssetsFrame& grid = *w.FixedAssetsFrame;
      EXPECT_EQ(Cell(grid, 0, 8), QStringLiteral("1 400,00 *"));
      EXPECT_EQ(Cell(grid, 0, 9), QStringLiteral("2 600,00"));
      EXPECT_TRUE(w.LNotes->isVisible());
      EXPECT_EQ(QString(w.LNotes->text()).replace(QChar(0xA0), u' '), note);
      WindowKit::SaveScreenshot(w, picture);
      WindowKit::ExpectFitsSmallScreen(w);
      w.BPdf->click();
      w.reject();
    });
    const QString markup = Printing->Saved.join(u'\n').replace(QChar(0xA0), u' ');
    EXPECT_TRUE(markup.contains(QStringLiteral("<p>") + note + QStringLiteral("</p>"))) << markup.toStdString();
    return markup;
  }
  static QString Cell(const TFixedAssetsFrame& frame, int row, int column)
  {
    return frame.ListView()->Items()->Items(row)->Values(column).AsString().replace(QChar(0xA0), u' ');
  }
  // Opens the register with the action queued first; the result of its run.
  int Open(std::function<void(TFixedAssetsRecordWnd&)> action)
  {
    Runs.Actions.push_front([action](TBaseForm& form) { action(dynamic_cast<TFixedAssetsRecordWnd&>(form)); });
    OpenFixedAssetsRecord();
    return Runs.Calls.empty() ? mrNone : Runs.Calls.back().Result;
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TKeptPrinting* Printing = new TKeptPrinting;
  std::unique_ptr<TDocumentPrinting> FPrevious = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing));
};

TEST_F(FixedAssetsRecordWndTest, RowsShowMethodRateRemainderAndLiquidation)
{
  StoreAssets();
  Open([&](TFixedAssetsRecordWnd& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ewidencja środków trwałych oraz wartości niematerialnych i prawnych"));
    WindowKit::SaveScreenshot(w);
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    WindowTest::ExpectKeysNameComponents(w, "FIXEDASSETSRECORDWND");
    WindowTest::ExpectKeysNameComponents(*w.PrintSettingsWnd(), "FIXEDASSETSRECORDPRINTSETTINGSWND");
    const TFixedAssetsFrame& grid = *w.FixedAssetsFrame;
    ASSERT_EQ(grid.ListView()->Items()->Count(), 3);
    struct TRow {
      int Row;
      QString Number, Method, Rate, Remaining, Liquidation;
    } rows[] = {
        {0, "1", "jednorazowa", "n/d", "4 500,00", "n/d"},
        {1, "2", "liniowa / miesięcznie", "20,0000%", "12 000,00", "n/d"},
        // Sold with no plan: nothing was charged, its whole value is left.
        {2, "3", "degresywna / kwartalnie", "40,0000%", "80 000,00", DateToScreenStr(EncodeDate(2021, 2, 10))},
    };
    for (const TRow& r : rows) {
      SCOPED_TRACE(r.Row);
      EXPECT_EQ(Cell(grid, r.Row, 1), r.Number);
      EXPECT_EQ(Cell(grid, r.Row, 6), r.Method);
      EXPECT_EQ(Cell(grid, r.Row, 7), r.Rate);
      EXPECT_EQ(Cell(grid, r.Row, 9), r.Remaining);
      EXPECT_EQ(Cell(grid, r.Row, 10), r.Liquidation);
    }
    EXPECT_EQ(Cell(grid, 1, 4), DateToScreenStr(EncodeDate(2020, 5, 4)));
    EXPECT_EQ(Cell(grid, 2, 5), QStringLiteral("80 000,00"));

    // The search: name and symbol, any case, anywhere in the text.
    bool match = false;
    w.MatchesSearch(nullptr, w.Record()->Assets->GetItem(1), 826, QStringLiteral("kśt-4"), match);
    EXPECT_TRUE(match);
    w.MatchesSearch(nullptr, w.Record()->Assets->GetItem(1), 825, QStringLiteral("UNIWERS"), match);
    EXPECT_TRUE(match);
    w.MatchesSearch(nullptr, w.Record()->Assets->GetItem(0), 826, QStringLiteral("kśt"), match);
    EXPECT_FALSE(match);

    // Deleting a ticked row (after the question) numbers the rest again.
    Boxes.Answers = {IDYES, IDYES};
    w.FixedAssetsFrame->ListView()->Items()->Items(0)->SetChecked(true);
    w.FixedAssetsFrame->DeleteChecked();
    ASSERT_EQ(grid.ListView()->Items()->Count(), 2);
    EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(grid, 0, 2), QStringLiteral("Tokarka uniwersalna"));
    w.reject();
  });
}

// A van of 80 000,00 charged at 20 % in 2016 (1 333,33 a month, booked) and
// lowered to 10 % from 2017 (666,67): the grid shows the rate now, marked,
// and under it the plan's rates by years with the article; so for a laptop
// lowered twice before the years are in its plan, each year's rate to come;
// read back from the data file. The register of 2016 printed as PDF shows 2016's 20 % and
// says from when 10 % counts.
TEST_F(FixedAssetsRecordWndTest, ARateLoweredIsShownWithTheYearItCountsFromAndItsArticle)
{
  Zkdataspace::EnsureFixedAssetsRecordStored();
  {
    auto record = StoredRecord();
    // A straight-line asset and a year of its plan stored with its rate.
    const auto asset = [&record](const char* name, double rate, qint64 grosze) {
      TFixedAsset* added = record->Assets->AddNewItem();
      added->Inserted = true;
      added->Name = QString::fromUtf8(name);
      added->Method = Zkdataspace::DepreciationMethod::StraightLine;
      added->Frequency = 1u;
      added->Rate.SetValue(rate);
      added->RateMultiplier.SetValue(1.0);
      added->InitialValue = Zl(grosze);
      return added;
    };
    const auto year = [](TFixedAsset& owner, std::uint32_t number, double rate, qint64 monthGrosze, bool booked) {
      Zkdataspace::TDepreciationYear* added = owner.Years->AddNewItem();
      added->Inserted = true;
      added->Year = number;
      added->Rate.SetValue(rate);
      added->RateMultiplier.SetValue(1.0);
      added->GrossValue = owner.GetGrossValue();
      for (std::uint32_t m = 1; m <= 12; ++m) {
        added->Months->FindMonth(m)->Amount = Zl(monthGrosze);
        added->Months->FindMonth(m)->Booked = booked;
      }
    };
    TFixedAsset* van = asset("Furgonetka", 0.1, 8000000);
    van->KstSymbol = QStringLiteral("742");
    year(*van, 2016, 0.2, 133333, true);
    year(*van, 2017, 0.1, 66667, false);
    // The laptop, 2017 and 2018 at 30 %, lowered to 20 % from 2019 and to
    // 15 % from 2020 before either year was added.
    TFixedAsset* laptop = asset("Laptop", 0.15, 480000);
    year(*laptop, 2017, 0.3, 12000, false);
    year(*laptop, 2018, 0.3, 12000, false);
    Zkdataspace::RecordRateChange(*laptop, {0.3, 1.0}, {0.2, 1.0}, 2019);
    Zkdataspace::RecordRateChange(*laptop, {0.2, 1.0}, {0.15, 1.0}, 2020);
    TSmartColsRange all;
    all.Include(0);
    record->SetStoreColumns(all);
    record->Update(false, nullptr);
  }
  Zkdataspace::TBook book;
  book.Year = 2016;
  Company.Store().SaveObjectTree(&book);
  const QString article = QString::fromUtf8("obniżenie stawki (art. 22i ust. 5 ustawy o podatku dochodowym od osób fizycznych)");
  TFakePrinterScope a4(210, 297, 300);
  Boxes.DefaultAnswer = IDYES;
  Runs.Actions.push_back([](TBaseForm& form) {
    dynamic_cast<TFixedAssetsRecordPrintSettingsWnd&>(form).BNext->click();
  });
  Open([&](TFixedAssetsRecordWnd& w) {
    const TFixedAssetsFrame& grid = *w.FixedAssetsFrame;
    EXPECT_EQ(Cell(grid, 0, 7), QStringLiteral("10,0000% *"));
    EXPECT_TRUE(w.LNotes->isVisible());
    EXPECT_EQ(Cell(grid, 1, 7), QStringLiteral("15,0000% *"));
    EXPECT_EQ(QString(w.LNotes->text()).replace(QChar(0xA0), u' '),
              QString::fromUtf8("* 1. Furgonetka: stawki w latach planu: 2016: 20,0000%; 2017: 10,0000% – ") + article +
                  QString::fromUtf8(".\n* 2. Laptop: stawki w latach planu: 2017–2018: 30,0000%; 2019 (rok dodany do "
                                    "planu później): 20,0000% – ") +
                  article + QString::fromUtf8("; od 2020 (lata dodane do planu później): 15,0000% – ") + article + u'.');
    WindowKit::SaveScreenshot(w, QStringLiteral("FixedAssetsRecordWnd-RateLowered"));
    WindowKit::ExpectFitsSmallScreen(w);
    w.BPdf->click();
    w.reject();
  });
  const QString markup = Printing->Saved.join(u'\n').replace(QChar(0xA0), u' ');
  // The register of 2016 speaks of 2016 only: its rate, no note of the
  // change counting from 2017 (that year's register names it).
  EXPECT_TRUE(markup.contains(QStringLiteral("<tcell>20,0000%</tcell>"))) << markup.toStdString();
  EXPECT_FALSE(markup.contains(QString::fromUtf8("od roku 2017"))) << markup.toStdString();
}

TEST_F(FixedAssetsRecordWndTest, AClickOnARowsBoxTicksItAndAClickOnItsNameOpensTheAsset)
{
  StoreAssets();
  Runs.Actions.push_back([](TBaseForm& form) { dynamic_cast<TFixedAssetWnd&>(form).BCancel->click(); });
  Open([&](TFixedAssetsRecordWnd& w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TSmartListView* list = w.FixedAssetsFrame->ListView();
    const auto click = [list](int row, int column) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, column)).center());
    };
    click(1, 0);
    EXPECT_TRUE(list->Items()->Items(1)->Checked());
    EXPECT_TRUE(Runs.Calls.empty()) << "ticking a row opens no asset";
    click(1, 2);
    ASSERT_EQ(Runs.Calls.size(), 1u);
    EXPECT_EQ(Runs.Calls.back().Window, QStringLiteral("FixedAssetWnd"));
    Boxes.DefaultAnswer = IDYES;
    w.reject();
  });
}

TEST_F(FixedAssetsRecordWndTest, CloseAsksOnlyAfterAChangeAndZapiszWritesTheDataFile)
{
  StoreAssets();
  {
    // The straight-line asset gets a plan of two years.
    auto record = StoredRecord();
    TFixedAsset& linear = *record->Assets->GetItem(1);
    linear.AcquisitionDocument = QStringLiteral("FV 5/2020");
    linear.EntryDate = EncodeDate(2020, 5, 4);
    linear.DepreciationStartDate = EncodeDate(2020, 6, 30);
    for (std::uint32_t number : {2020u, 2021u}) {
      Zkdataspace::TDepreciationYear* year = linear.Years->AddNewItem();
      year->Inserted = true;
      year->Year = number;
      for (std::uint32_t m = 1; m <= 12; ++m) year->Months->FindMonth(m)->Amount = Zl(20000);
    }
    TSmartColsRange all;
    all.Include(0);
    record->SetStoreColumns(all);
    record->Update(false, nullptr);
  }
  // Opening an asset and looking through the years of its plan, left by
  // "Zapisz" and by "Anuluj", changes nothing: the register closes at once.
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "Zapisz" : "Anuluj");
    Runs.Actions.push_back([save](TBaseForm& form) {
      auto& asset = dynamic_cast<TFixedAssetWnd&>(form);
      asset.CBDepreciationYears->setCurrentIndex(0);
      emit asset.CBDepreciationYears->activated(0);
      (save ? asset.BOK : asset.BCancel)->click();
    });
    EXPECT_EQ(Open([&](TFixedAssetsRecordWnd& w) {
                w.FixedAssetsFrame->OpenItem(w.FixedAssetsFrame->ListView()->Items()->Items(1));
                w.close();
                EXPECT_FALSE(w.isVisible());
              }),
              mrCancel);
    EXPECT_EQ(Runs.Calls.size(), save ? 2u : 4u);
    EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
  }

  // A new asset is a change: No keeps the window; then "Zapisz".
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& asset = dynamic_cast<TFixedAssetWnd&>(form);
    asset.EName->setText(QStringLiteral("Wiertarka stołowa"));
    asset.ESymbol->setText(QStringLiteral("4"));
    asset.EDocument->setText(QStringLiteral("FV 1/2021"));
    asset.BOK->click();
  });
  Boxes.DefaultAnswer = IDYES;
  EXPECT_EQ(Open([&](TFixedAssetsRecordWnd& w) {
              w.FixedAssetsFrame->BAdd->click();
              EXPECT_EQ(w.FixedAssetsFrame->ListView()->Items()->Count(), 4);
              w.close();
              ASSERT_EQ(Boxes.Calls.size(), 1u);
              EXPECT_EQ(Boxes.Calls.front().Text, QStringLiteral("Na pewno odrzucić zmiany?"));
              // Enter keeps the window: No is the default.
              EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls.front().Flags), IDNO);
              w.BSave->click();
            }),
            mrOk);
  EXPECT_EQ(Company.Saves, 1);

  const TSavedCompany saved(Company.LastSaved);
  auto record = StoredRecord();
  ASSERT_EQ(record->Assets->GetCount(), 4);
  EXPECT_EQ(record->Assets->GetItem(3)->Name.AsString(), QStringLiteral("Wiertarka stołowa"));
}

// The plan of the straight-line asset: 200,00 a month in 2021, January to
// September booked, September by the entry "Amortyzacja 09.2021" of the
// book of 2021. The entry deleted clears September's mark; Amortyzacja…
// books it again (the record marked and stored as the booking stores it).
// Each time the asset window lists January to December in calendar order,
// with September's mark as stored; a month written alone once came after
// December (1-8, 10, 11, 12, 9) until the data file was read again.
TEST_F(FixedAssetsRecordWndTest, ThePlanKeepsCalendarOrderAfterAMarkIsClearedOrSetAgain)
{
  StoreAssets();
  {
    auto record = StoredRecord();
    Zkdataspace::TDepreciationYear* year = record->Assets->GetItem(1)->Years->AddNewItem();
    year->Inserted = true;
    year->Year = 2021u;
    for (std::uint32_t m = 1; m <= 12; ++m) {
      year->Months->FindMonth(m)->Amount = Zl(20000);
      year->Months->FindMonth(m)->Booked = m <= 9;
    }
    TSmartColsRange all;
    all.Include(0);
    record->SetStoreColumns(all);
    record->Update(false, nullptr);
  }
  Zkdataspace::TBook book;
  book.Year = 2021;
  Zkdataspace::TBookItem* entry = book.Months->FindMonth(9)->Items->AddNewItem();
  entry->EventDate = EncodeDate(2021, 9, 30);
  entry->DocumentSeqNo = QStringLiteral("Tabela amortyzacyjna 09/2021");
  entry->EventDescription = QStringLiteral("Amortyzacja 09.2021");
  entry->Account = Zkdataspace::BookAccount::OtherExpenses;
  entry->Amount = Zl(20000);
  Company.Store().SaveObjectTree(&book);

  // The months as the window lists them: the number, "+" when booked.
  const auto planShown = [this]() {
    QStringList shown;
    Runs.Actions.push_back([&shown](TBaseForm& form) {
      auto& asset = dynamic_cast<TFixedAssetWnd&>(form);
      EXPECT_EQ(asset.CBDepreciationYears->currentText(), QStringLiteral("2021"));
      TSmartListItems* rows = asset.DepreciationMonthsFrame->ListView()->Items();
      for (int row = 0; row < rows->Count(); ++row)
        shown << rows->Items(row)->Values(0).AsString() + (rows->Items(row)->Values(2) == true ? "+" : "");
      asset.BCancel->click();
    });
    Open([](TFixedAssetsRecordWnd& w) {
      w.FixedAssetsFrame->OpenItem(w.FixedAssetsFrame->ListView()->Items()->Items(1));
      w.reject();
    });
    return shown.join(u' ').toStdString();
  };
  const std::string upToAugust = "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8+ 9 10 11 12";
  const std::string upToSeptember = "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8+ 9+ 10 11 12";
  ASSERT_EQ(planShown(), upToSeptember);

  const std::uint32_t id = entry->Id;
  DeleteDataObjects(Zkdataspace::ZkType::BookItem, &id, 1);
  EXPECT_EQ(planShown(), upToAugust) << "cleared";

  {
    auto record = StoredRecord();
    record->MarkMonthDepreciationBooked(2021, 9);
    TSmartColsRange all;
    all.Include(0);
    record->SetStoreColumns(all);
    record->Update(false, nullptr);
  }
  EXPECT_EQ(planShown(), upToSeptember) << "booked again";
}

// A computer of 4 000,00 at 30 % entered in April 2015: 4 000,00 x 30 % / 12
// = 100,00 a month from May 2015, sold on 15 June 2016. May to December 2015
// (8 x 100,00 = 800,00) and January to May 2016 (500,00) were booked by the
// month's booking; June's 100,00 by a hand entry, so the plan does not mark
// it. The book holds 800,00 + 600,00 = 1 400,00; the sale leaves 4 000,00 -
// 1 400,00 = 2 600,00 undepreciated. The window and the 2016 printout show
// 1 400,00 and 2 600,00 (which add up to 4 000,00) and 600,00 for 2016, the
// depreciation marked, and name June under the grid and under the table.
TEST_F(FixedAssetsRecordWndTest, SaleBookedPartlyByHandAddsUpAndNamesTheMonth)
{
  StoreSoldComputer([](std::uint32_t year, std::uint32_t month) { return year == 2015 || month <= 5; });
  const QString note = QStringLiteral(
      "* 1. Komputer: umorzenie obejmuje odpisy planu do miesiąca zbycia, których plan nie oznacza jako "
      "zaksięgowanych (w księdze są z wpisu ręcznego albo trzeba je zaksięgować): 06.2016 – 100,00.");
  const QString markup = SoldComputerNamedInTheRegister(note, QStringLiteral("FixedAssetsRecordWnd-SaleBookedByHand"));
  EXPECT_TRUE(markup.contains(QStringLiteral("<tcell>600,00 *</tcell><tcell>1 400,00 *</tcell></trow>"))) << markup.toStdString();
}

// The same computer with every month through July 2016 marked booked: July's
// 100,00 was booked after the month of the sale, so the register counts
// 800,00 + 600,00 = 1 400,00 and leaves 2 600,00, marks the depreciation and
// names July under the grid, as the asset's card warns of it. A PDF of the
// register as it was loaded stores nothing and says nothing of saving.
TEST_F(FixedAssetsRecordWndTest, ChargeBookedAfterTheSaleIsNamedAndAnUnchangedOutputSavesNothing)
{
  StoreSoldComputer([](std::uint32_t year, std::uint32_t month) { return year == 2015 || month <= 7; });
  const QString note = QStringLiteral(
      "* 1. Komputer: umorzenie nie obejmuje odpisów zaksięgowanych za miesiące po miesiącu zbycia (06.2016), bo po "
      "zbyciu odpisów się nie nalicza; te odpisy należy skorygować w księdze: 07.2016 – 100,00.");
  const QString markup = SoldComputerNamedInTheRegister(note, QStringLiteral("FixedAssetsRecordWnd-BookedAfterSale"));
  EXPECT_TRUE(markup.contains(QStringLiteral("<tcell>600,00 *</tcell><tcell>1 400,00 *</tcell></trow>"))) << markup.toStdString();
  for (const auto& call : Boxes.Calls)
    EXPECT_NE(call.Text, Texts.GetText("FIXEDASSETSRECORDMESSAGES", "SavedBeforeOutput"));
  EXPECT_EQ(Company.Saves, 0) << "nothing changed, nothing written";
}

// The van as the data file holds it: 80 000,00 at 20 % from April 2015,
// 1 333,33 a month (December 1 333,36 in 2015, 1 333,37 in 2016), 2015 and
// 2016 booked; sold 15.02.2017 with 2017 made then (January and February
// booked, March-December 0,00) and 2018 added after it (all 0,00). In the
// register the van is opened, its sale date cleared, the sale unticked,
// "Zapisz", then the register's "Zapisz": read back from the data file, the
// sale is gone, 2017 charges 1 333,33 from March (December 1 333,37) and
// 2018 16 000,00 (1 333,33 a month, December 1 333,37), the marks of
// January and February 2017 kept; the register shows 49 333,34 left
// (80 000,00 - 28 000,00 - 2 666,66).
TEST_F(FixedAssetsRecordWndTest, ASaleClearedThenUntickedStaysChargedInEveryYearWhenReadAgain)
{
  Zkdataspace::EnsureFixedAssetsRecordStored();
  {
    auto record = StoredRecord();
    TFixedAsset* van = record->Assets->AddNewItem();
    van->Inserted = true;
    van->Name = QStringLiteral("Samochód dostawczy");
    van->KstSymbol = QStringLiteral("742");
    van->AcquisitionDocument = QStringLiteral("FV 3/2015");
    van->Method = Zkdataspace::DepreciationMethod::StraightLine;
    van->Frequency = 1u;
    van->Rate.SetValue(0.2);
    van->RateMultiplier.SetValue(1.0);
    van->InitialValue = Zl(8000000);
    van->UseDate = EncodeDate(2015, 3, 10);
    van->EntryDate = EncodeDate(2015, 3, 10);
    van->DepreciationStartDate = EncodeDate(2015, 4, 30);
    van->Liquidated = true;
    van->LiquidationDate = EncodeDate(2017, 2, 15);
    van->LiquidationReason = QStringLiteral("sprzedaż");
    for (std::uint32_t number : {2015u, 2016u, 2017u, 2018u}) {
      Zkdataspace::TDepreciationYear* year = van->Years->AddNewItem();
      year->Inserted = true;
      year->Year = number;
      for (std::uint32_t m = 1; m <= 12; ++m) {
        const bool charged = (number == 2015 && m >= 4) || number == 2016 || (number == 2017 && m <= 2);
        year->Months->FindMonth(m)->Amount = charged ? Zl(133333) : Currency();
        year->Months->FindMonth(m)->Booked = charged;
      }
    }
    van->Years->FindYear(2015)->Months->FindMonth(12)->Amount = Zl(133336);
    van->Years->FindYear(2016)->Months->FindMonth(12)->Amount = Zl(133337);
    TSmartColsRange all;
    all.Include(0);
    record->SetStoreColumns(all);
    record->Update(false, nullptr);
  }
  Boxes.DefaultAnswer = IDYES;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& asset = dynamic_cast<TFixedAssetWnd&>(form);
    asset.LiquidationDateFrame->BClear->click();
    asset.CBLiquidated->click();
    asset.BOK->click();
  });
  EXPECT_EQ(Open([&](TFixedAssetsRecordWnd& w) {
              w.FixedAssetsFrame->OpenItem(w.FixedAssetsFrame->ListView()->Items()->Items(0));
              EXPECT_EQ(Cell(*w.FixedAssetsFrame, 0, 9), QStringLiteral("49 333,34"));
              w.BSave->click();
            }),
            mrOk);
  // 2017 as the date is cleared (the sale waits for it), 2018 as the sale
  // is unticked: each month named once.
  ASSERT_EQ(Boxes.Calls.size(), 2u) << "the months charged again";
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("marzec 2017")));
  EXPECT_FALSE(Boxes.Calls[0].Text.contains(QStringLiteral("styczeń 2018")));
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("styczeń 2018")));
  EXPECT_FALSE(Boxes.Calls[1].Text.contains(QStringLiteral("marzec 2017")));

  const TSavedCompany saved(Company.LastSaved);
  auto record = StoredRecord();
  ASSERT_EQ(record->Assets->GetCount(), 1);
  const TFixedAsset& van = *record->Assets->GetItem(0);
  EXPECT_FALSE(van.Liquidated);
  const Zkdataspace::TDepreciationYear* year2017 = van.Years->FindYear(2017);
  const Zkdataspace::TDepreciationYear* year2018 = van.Years->FindYear(2018);
  ASSERT_NE(year2017, nullptr);
  ASSERT_NE(year2018, nullptr);
  for (std::uint32_t m = 1; m <= 12; ++m) {
    const Currency month = m == 12 ? Zl(133337) : Zl(133333);
    EXPECT_EQ(static_cast<Currency>(year2017->Months->FindMonth(m)->Amount), month) << "2017 month " << m;
    EXPECT_EQ(static_cast<bool>(year2017->Months->FindMonth(m)->Booked), m <= 2) << "2017 month " << m;
    EXPECT_EQ(static_cast<Currency>(year2018->Months->FindMonth(m)->Amount), month) << "2018 month " << m;
  }
  EXPECT_EQ(year2018->Months->GetTotal(), Zl(1600000));
}

TEST_F(FixedAssetsRecordWndTest, PaperSmallerThanA4StopsEveryOutputBeforeAnythingIsStored)
{
  StoreAssets();
  TFakePrinterScope a5(148, 210, 300);
  Boxes.DefaultAnswer = IDYES;
  for (int output = 0; output < 3; ++output) {
    SCOPED_TRACE(output);
    Runs.Calls.clear();
    Boxes.Calls.clear();
    Runs.Actions.clear();
    Runs.Actions.push_back([](TBaseForm& form) { dynamic_cast<TFixedAssetsRecordPrintSettingsWnd&>(form).BNext->click(); });
    Open([&](TFixedAssetsRecordWnd& w) {
      w.Record()->Assets->GetItem(0)->Name = QStringLiteral("zmieniona");
      (output == 0 ? w.BPrint : output == 1 ? w.BPdf : w.BPreview)->click();
      w.reject();
    });
    ASSERT_GE(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls.front().Text.startsWith(QStringLiteral("Aby wydrukować lub zapisać do PDF ewidencję")));
    EXPECT_EQ(StoredRecord()->Assets->GetItem(0)->Name.AsString(), QStringLiteral("Laptop Vero 14"));
  }
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_TRUE(Printing->Saved.isEmpty());
  EXPECT_TRUE(Printing->Previewed.isEmpty());
  EXPECT_EQ(Company.Saves, 0);
}

TEST_F(FixedAssetsRecordWndTest, PdfStoresWritesTheDataFileAndPrintsOnlyTickedRows)
{
  StoreAssets();
  // The company keeps the books of 2017 and 2021; it is 2019: the printout
  // proposes the year of the 2017 book.
  for (const int year : {2017, 2021}) {
    Zkdataspace::TBook book;
    book.Year = year;
    Company.Store().SaveObjectTree(&book);
  }
  TFakePrinterScope a4(210, 297, 300);
  Boxes.DefaultAnswer = IDYES;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& settings = dynamic_cast<TFixedAssetsRecordPrintSettingsWnd&>(form);
    EXPECT_EQ(settings.windowTitle(), QStringLiteral("Wydruk ewidencji"));
    EXPECT_EQ(settings.LYear->text(), QStringLiteral("Rok księgowy:"));
    EXPECT_EQ(settings.UDYear->value(), 2017);
    WindowKit::SaveScreenshot(settings);
    WindowKit::ExpectNoCutText(settings);
    settings.RBSelected->click();
    settings.BNext->click();
  });
  Open([&](TFixedAssetsRecordWnd& w) {
    w.Record()->Assets->GetItem(1)->Name = QStringLiteral("Tokarka po remoncie");
    w.BPdf->click();
    w.BSave->click();
  });
  EXPECT_FALSE(Printing->AsGraphics) << "the register goes to PDF as vector pages";
  const QString pdf = Printing->Saved.join(u'\n');
  EXPECT_FALSE(pdf.isEmpty());
  // No row ticked: the selection is empty.
  for (const char* name : {"Laptop Vero 14", "Tokarka po remoncie", "Samochód dostawczy"})
    EXPECT_FALSE(pdf.contains(QString::fromUtf8(name))) << name;
  ASSERT_GE(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls.front().Text, Texts.GetText("FIXEDASSETSRECORDMESSAGES", "SavedBeforeOutput"));
  EXPECT_EQ(Company.Saves, 2) << "once for the PDF's store, once for Zapisz";
  FixedAssetsRecordWnd()->PrintSettingsWnd()->RBAll->setChecked(true);
}

}  // namespace
