// The VAT-7 road on a large company: two VAT payers' books of 2019 with
// 20,000 entries each (every entry with a VAT record) in the ledger store,
// reached through the database client as the program reaches it.
//
// Timed, three runs of the whole road:
//  - from "Utwórz deklarację >>>" in the creation dialog (March 2019, both
//    books ticked) to the declaration window shown: the books loaded in full,
//    the declaration computed and filled, the window's five pages shown
//    (best of 3; target 1 s);
//  - one keystroke in an amount edit of the input tax page, with the
//    refresh of every other page and the window's repaint (best of 50;
//    target 16 ms);
//  - "Podgląd" in the declaration window to the print preview shown with its
//    first page drawn, on a 600 dpi A4 printer (target 1 s);
//  - "PDF" in the declaration window to the file of page images written and
//    closed, the save dialog answered at once (targets 2 s and 1 MB).
// The first run includes loading the fonts. Besides the wall time the
// processor time of the process is shown: on a busy machine the wall time
// mostly shows how long the process waited for a processor.
//
// The figures are reported against their targets, never judged: the run
// fails (exit 1) only when a result is wrong: the window not shown, the typed
// amount not read back, no tax payable, a preview without its two pages or
// a PDF not written.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_vat7_road [folder]
// (the declaration's PDF and the preview's first page, as shown, are left in
// the folder when one is given)
#include "bench/BenchPrinting.h"
#include "bench/BenchTools.h"
#include "declarations/Vat7.h"
#include "gui/declarations/Vat7AmountFrames.h"
#include "gui/declarations/Vat7CreateWnd.h"
#include "gui/declarations/Vat7Road.h"
#include "gui/declarations/Vat7Wnd.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "printing/Printing.h"
#include "printing/PrintPreviewWnd.h"
#include "printing/PrinterService.h"
#include "printing/PrintingService.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Zkdataspace;

namespace {

constexpr int Books = 2;
constexpr int EntriesPerBook = 20000;

void AddBooks(Dbstorage::TZkDBStorage& store)
{
  for (int b = 0; b < Books; ++b) {
    TBook book;
    book.Year = 2019;
    book.VatTaxable = true;
    for (int month = 1; month <= 12; ++month) {
      TBookMonth* bookMonth = book.Months->FindMonth(month);
      bookMonth->Status = MonthStatus::Open;
      const int count = EntriesPerBook / 12 + (month <= EntriesPerBook % 12 ? 1 : 0);
      for (int i = 0; i < count; ++i) {
        TBookItem* entry = bookMonth->Items->AddNewItem();
        const bool sale = i % 2 == 0;
        entry->EventDate = EncodeDate(2019, month, i % 28 + 1);
        entry->DocumentSeqNo = QStringLiteral("FV %1/%2/2019").arg(i + 1).arg(month);
        entry->EventDescription = sale ? QStringLiteral("Sprzedaż usług") : QStringLiteral("Zakup materiałów");
        entry->Account = sale ? BookAccount::Sales : BookAccount::OtherExpenses;
        entry->Amount = Currency::FromRaw(1234500 + 100 * i);
        TVatRecord& record = *entry->VatRecord;
        record.Qualification = sale ? VatQualification::Domestic : 1024u;
        record.VatDate = EncodeDate(2019, month, i % 28 + 1);
        TVatItem* item = record.Items->AddNewItem();
        item->Net = Currency::FromRaw(1234500 + 100 * i);
        item->Rate.SetValue(i % 3 == 0 ? 8.0 : 23.0);
        item->Vat = Currency::FromRaw((1234500 + 100 * i) / 100 * (i % 3 == 0 ? 8 : 23));
      }
    }
    store.SaveObjectTree(&book);
  }
}

// A wall and a processor clock started together.
struct TStopwatch {
  void Start()
  {
    Cpu = Bench::CpuSeconds();
    Wall.start();
  }
  // Wall and processor seconds since Start.
  std::pair<double, double> Read() const { return {Wall.nsecsElapsed() / 1e9, Bench::CpuSeconds() - Cpu}; }
  QElapsedTimer Wall;
  double Cpu = 0;
};

// The benchmarks' printing, keeping the path of the PDF it did not open.
class TBenchPrinting : public Bench::TPrintingWithoutViewer {
public:
  void OpenFile(const QString& path) override { Opened = path; }
  QString Opened;
};

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  TestSupport::TCompanyFixture company;
  QElapsedTimer build;
  build.start();
  AddBooks(company.Store());
  std::printf("company of %d books of %d entries built in %.3f s\n", Books, EntriesPerBook, build.nsecsElapsed() / 1e9);

  // What the program sets up at its start, with a 600 dpi A4 printer.
  SetPrinterService(std::make_unique<TFakePrinterService>(210.0, 297.0, 600));
  CreatePrintingWindows();
  auto installed = std::make_unique<TBenchPrinting>();
  TBenchPrinting& printing = *installed;
  SetDocumentPrinting(std::move(installed));
  QTemporaryDir folder;
  const QDir kept(argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.path());
  const QString pdf = kept.filePath(QStringLiteral("deklaracja.pdf"));
  SetFileDialogService(std::make_unique<Bench::TPathAnswer>(pdf));

  TestSupport::TScriptedModalRuns runs;
  bool outputsRight = true;
  double bestRoad = 1e9;
  double bestKey = 1e9;
  int shown = 0;
  QString payable;
  bool typed = false;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer timer;
    runs.Actions.push_back([&](TBaseForm& form) {
      auto& create = static_cast<TVat7CreateWnd&>(form);
      TTaxationPeriodFrame& period = *create.GetPeriodFrame();
      period.RBMonth->setChecked(true);
      period.CBMonth->setCurrentIndex(2);
      timer.start();
      create.BCreate->click();
    });
    runs.Actions.push_back([&](TBaseForm& form) {
      bestRoad = std::min(bestRoad, timer.nsecsElapsed() / 1e9);
      auto& window = static_cast<TVat7WndBase&>(form);
      window.PGC->setCurrentWidget(window.TSInputTax);
      QLineEdit* edit =
          window.InputTaxFrame->Edit(Vat7Position(window.Version(), TVat7Field::OtherAcquisitionsTax));
      edit->setFocus();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_1);
      for (int key = 0; key < 50; ++key) {
        QElapsedTimer keystroke;
        keystroke.start();
        QTest::keyClick(edit, key % 2 ? Qt::Key_Backspace : Qt::Key_5);
        // Painted whether or not the window system has exposed it yet.
        window.grab();
        bestKey = std::min(bestKey, keystroke.nsecsElapsed() / 1e9);
      }
      typed = edit->text() == QStringLiteral("1") &&
              window.Declaration()->Vat7Data->AmountOf(TVat7Field::OtherAcquisitionsTax) == Currency(1.0);
      payable = window.PayableTaxFrame->Edit(Vat7DerivedPosition(window.Version(), TVat7Derived::TaxPayable))->text();

      TStopwatch stopwatch;
      std::pair<double, double> preview{-1, -1};
      int previewPages = 0;
      runs.Actions.push_back([&](TBaseForm& shownPreview) {
        shownPreview.grab();
        preview = stopwatch.Read();
        auto& previewWnd = static_cast<TPrintPreviewWnd&>(shownPreview);
        previewPages = int(Folivar_GetPageCount(previewWnd.RendObj()));
        previewWnd.PagePicture().save(kept.filePath(QStringLiteral("podglad.png")));
        shownPreview.reject();
      });
      stopwatch.Start();
      window.BPreview->click();
      std::printf("run %d: \"Podgląd\" to the preview shown, %d pages (target 1 s): %7.3f s (processor %7.3f s)\n",
                  run + 1, previewPages, preview.first, preview.second);
      outputsRight = outputsRight && previewPages == 2;

      QFile::remove(pdf);
      printing.Opened.clear();
      stopwatch.Start();
      window.BPDF->click();
      const auto written = stopwatch.Read();
      const qint64 bytes = QFileInfo(pdf).size();
      std::printf("run %d: \"PDF\" to the file written (targets 2 s, 1 MB): %7.3f s (processor %7.3f s), %.3f MB\n",
                  run + 1, written.first, written.second, bytes / 1e6);
      outputsRight = outputsRight && bytes > 0 && printing.Opened == pdf;
      window.reject();
    });
    Vat7Command();
    shown += static_cast<int>(runs.Calls.size());
    runs.Calls.clear();
  }
  std::printf("\"Utwórz deklarację >>>\" to the window shown (best of 3; target 1 s)  %8.4f s\n", bestRoad);
  std::printf("one keystroke in an amount with every page refreshed (best of 50; target 16 ms) %8.4f ms\n",
              bestKey * 1e3);
  std::printf("tax payable shown: %s; typed amount read back: %s\n", qPrintable(payable), typed ? "yes" : "no");
  // Per run: the creation dialog, the declaration window and the preview.
  const bool right = typed && shown == 9 && outputsRight && payable != QStringLiteral("0");
  std::printf("%s\n", right ? "results right" : "A RESULT IS WRONG");
  SetDocumentPrinting(nullptr);
  return right ? 0 : 1;
}
