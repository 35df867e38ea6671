// A page range chosen in the printer set-up of a window that stays on screen
// serves that window's own print only: the printout of a window opened over
// it (an asset's card over the fixed-assets register, a receipt over the
// receipts list, the book summary over the book window) comes out whole, and
// the owner's print after it still takes the range. Real windows, the
// program's printing service and a fake printer whose set-up chooses page 2.
#include "app/ShellHooks.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookPrintouts.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/records/FixedAssetPrintSettingsWnd.h"
#include "gui/records/FixedAssetWnd.h"
#include "gui/records/FixedAssetsFrame.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "printing/Printing.h"
#include "printing/PrintingService.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Zkdataspace::TFixedAsset;

const TDateTime October2 = EncodeDate(2019, 10, 2);

// The book window's month printout of three pages; the exports are not used.
class TThreePageMonth : public TBookPrintouts {
public:
  bool PaperHoldsA4() const override { return true; }
  void MakeMonthScript(Zkdataspace::TBookMonth&, QStringList& output) override
  {
    output << PagesDocument(3, QStringLiteral("Księga"));
  }
  bool MakeTable(const TBookExportTable&, TBookExportForm, QStringList&) override { return false; }
  QString MonthTitle(const Zkdataspace::TBookMonth&) const override { return QStringLiteral("Księga"); }
};

class PageRangeOwnerTest : public testing::Test, protected ReceiptTest::TReceiptFixture {
protected:
  PageRangeOwnerTest()
  {
    CreatePrintingWindows();
    FPreviousPrinting = SetDocumentPrinting(std::make_unique<TPrintingService>());
    FPreviousReceipts = LedgerHooks().WriteReceiptScript.Function();
    FPreviousSummary = LedgerHooks().WriteBookSummaryScript.Function();
    LedgerHooks().WriteReceiptScript = [](Zkdataspace::TBasicDocument&, QStringList& lines) {
      lines << PagesDocument(3, QStringLiteral("Dowód"));
    };
    LedgerHooks().WriteBookSummaryScript = [](Zkdataspace::TBookSummary&, const QString&, QStringList& lines) {
      lines << PagesDocument(3, QStringLiteral("Zestawienie roczne"));
    };
    ShellHooks().InternalReceiptWnd = &Receipt;
    SetBookPrintouts(std::make_unique<TThreePageMonth>());
    const std::initializer_list<QWidget*> windows{
        FixedAssetsRecordWnd(), FixedAssetsRecordWnd()->PrintSettingsWnd(), FixedAssetWnd(),
        FixedAssetWnd()->FixedAssetPrintSettingsWnd(), &Receipt, &Book, &Summary};
    for (QWidget* window : windows) Texts.Translate(window);
    Boxes.DefaultAnswer = IDYES;
    // Every set-up of the rows is confirmed with page 2 chosen.
    Printer.Fake->SetupDialogAnswer = true;
    Printer.Fake->SetupDialogPages = std::vector<TPageRun>{{2, 2}};
  }
  ~PageRangeOwnerTest() override
  {
    SetBookPrintouts(nullptr);
    ShellHooks().InternalReceiptWnd = nullptr;
    LedgerHooks().WriteReceiptScript = FPreviousReceipts;
    LedgerHooks().WriteBookSummaryScript = FPreviousSummary;
    SetDocumentPrinting(std::move(FPreviousPrinting));
  }

  // The register holds a machine with a plan of 2019 and sixty more assets:
  // its printout has 2 pages, the machine's card with the plan 1.
  void StoreRegister()
  {
    Zkdataspace::EnsureFixedAssetsRecordStored();
    Zkdataspace::TFixedAssetsRecord record;
    record.Id = 1;
    record.Load(0);
    for (int i = 0; i <= 60; ++i) {
      TFixedAsset* asset = record.Assets->AddNewItem();
      asset->Inserted = true;
      asset->Name = i == 0 ? QStringLiteral("Tokarka uniwersalna") : QStringLiteral("Regał magazynowy nr %1").arg(i);
      asset->KstSymbol = QStringLiteral("491");
      asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
      asset->Frequency = 1u;
      asset->Rate.SetValue(0.2);
      asset->RateMultiplier.SetValue(1.0);
      asset->InitialValue = Currency::FromRaw(120000000);
      asset->UseDate = EncodeDate(2019, 1, 10);
      asset->EntryDate = EncodeDate(2019, 1, 10);
    }
    auto* machine = static_cast<TFixedAsset*>(record.Assets->GetItem(0));
    Zkdataspace::TDepreciationYear* year = machine->Years->AddNewItem();
    year->Inserted = true;
    year->Year = 2019u;
    for (quint32 m = 2; m <= 12; ++m) year->Months->FindMonth(m)->Amount = Currency::FromRaw(2000000);
    TSmartColsRange all;
    all.Include(0);
    record.SetStoreColumns(all);
    record.Update(false, nullptr);
  }
  // The register's print: its settings window goes on with every asset.
  void PrintRegister(TFixedAssetsRecordWnd& w)
  {
    Runs.Actions.push_front(
        [](TBaseForm& form) { static_cast<TFixedAssetsRecordPrintSettingsWnd&>(form).BNext->click(); });
    w.BPrint->click();
  }
  // The first asset's card, opened from the register by a click on its name
  // and printed with its plan of 2019.
  void PrintCardFromRegister(TFixedAssetsRecordWnd& w)
  {
    Runs.Actions.push_front([this](TBaseForm& form) {
      auto& card = static_cast<TFixedAssetWnd&>(form);
      Runs.Actions.push_front([](TBaseForm& settings) {
        auto& s = static_cast<TFixedAssetPrintSettingsWnd&>(settings);
        s.RBIncludeSchedule->click();
        s.BNext->click();
      });
      card.BPrint->click();
      card.BCancel->click();
    });
    TSmartListView* list = w.FixedAssetsFrame->ListView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 2)).center());
  }
  void OpenRegister(std::function<void(TFixedAssetsRecordWnd&)> action)
  {
    Runs.Actions.push_front([action](TBaseForm& form) {
      auto& w = static_cast<TFixedAssetsRecordWnd&>(form);
      action(w);
      w.BSave->click();
    });
    OpenFixedAssetsRecord();
  }
  // The receipts list on screen, with one receipt of the company's month.
  void OpenReceiptsList()
  {
    const std::uint32_t id = AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
    List = std::make_unique<TInternalReceiptsListWnd>();
    Texts.Translate(List.get());
    List->ExecuteQuery();
    List->ShowQueryResult();
    WindowKit::ShowForTest(*List);
    ASSERT_EQ(List->SelectResultFrame->GetRecordCount(), 1);
    List->SelectResultFrame->SelectRowById(static_cast<std::int32_t>(id));
  }
  // The receipt the list opens, printed from its own window.
  void PrintReceiptFromList()
  {
    Runs.Actions.push_back([](TBaseForm& form) {
      auto& receipt = static_cast<TInternalReceiptWnd&>(form);
      receipt.BPrint->click();
      receipt.BCancel->click();
    });
    List->AOpen->trigger();
  }
  // The book window on screen, a book of 2019 with March open.
  void OpenBook()
  {
    Zkdataspace::TBook book;
    book.Year = 2019;
    book.Months->FindMonth(3)->Status = Zkdataspace::MonthStatus::Open;
    Company.Store().SaveObjectTree(&book);
    Book.FObjectId = book.Id;
    Book.SetMode(1);
    WindowKit::ShowForTest(Book);
    Book.BookMonthsFrame->CBMonths->setCurrentIndex(2);
    emit Book.BookMonthsFrame->CBMonths->activated(2);
  }
  // The book summary, shown over the book window as its command shows it,
  // printed from its own window.
  void PrintSummaryOverBook()
  {
    Runs.Actions.push_back([](TBaseForm& form) {
      auto& summary = static_cast<TBookSummaryWnd&>(form);
      summary.BPrint->click();
      summary.BClose->click();
    });
    Zkdataspace::TBook book;
    book.Year = 2019;
    ShowBookSummary(Summary, book);
  }
  std::vector<int> PrintedPages() const
  {
    std::vector<int> pages;
    for (const auto& document : Printer.Fake->Documents) pages.push_back(int(document.Pages.size()));
    return pages;
  }

  TFakePrinterInPlace Printer;
  TInternalReceiptWnd Receipt;
  std::unique_ptr<TInternalReceiptsListWnd> List;
  TBookWnd Book;
  TBookSummaryWnd Summary;

private:
  std::unique_ptr<TDocumentPrinting> FPreviousPrinting;
  TReceiptScriptWriter::TFunction FPreviousReceipts;
  TBookSummaryPrintout::TFunction FPreviousSummary;
};

// Each row chooses page 2 in the set-up of the window that stays on screen,
// prints from a window opened over it, then (where stated) prints from the
// owner itself; the pages of every printed document in order.
TEST_F(PageRangeOwnerTest, ARangeServesTheWindowWhoseSetUpChoseItNotOneOpenedOverIt)
{
  const struct {
    const char* Name;
    std::function<void()> Steps;
    std::vector<int> Pages;
  } rows[] = {
      // The card's 1 page (taken by the range it would be "nothing
      // printed"), then page 2 of the register's 2.
      {"the register's set-up, a card printed from the register, then the register",
       [&] {
         StoreRegister();
         OpenRegister([&](TFixedAssetsRecordWnd& w) {
           w.BPrinter->click();
           PrintCardFromRegister(w);
           PrintRegister(w);
         });
       },
       {1, 1}},
      // The receipt's 3 pages (taken, the range would give 1).
      {"the receipts list's set-up, a receipt opened from the list",
       [&] {
         OpenReceiptsList();
         List->APrinter->trigger();
         PrintReceiptFromList();
       },
       {3}},
      // The summary's 3 pages, then page 2 of the month's 3.
      {"the book window's set-up, the book summary over it, then the book",
       [&] {
         OpenBook();
         Book.BPrinter->click();
         PrintSummaryOverBook();
         Book.BPrint->click();
       },
       {3, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Printer.Fake->Documents.clear();
    Printer.Fake->Pages.clear();
    const int setUps = Printer.Fake->SetupDialogCalls;
    row.Steps();
    EXPECT_EQ(Printer.Fake->SetupDialogCalls, setUps + 1);
    EXPECT_EQ(PrintedPages(), row.Pages);
    // With the windows closed, the next print has every page of its 3.
    if (List) List->hide();
    Book.hide();
    ASSERT_TRUE(PrintDocument(PagesDocument(3), false));
    EXPECT_EQ(Printer.Fake->Documents.back().Pages.size(), 3u);
  }
}

}  // namespace
