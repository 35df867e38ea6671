// What the book window's month output costs, through the window's own
// commands with the program's printing, printouts and language texts:
//   - the month's PDF of 1,000 entries (PDF... to the file written);
//     targets: at most 2 s and at most 2 MB;
//   - the month's print preview of 13 entries (Podgląd... to the preview
//     window shown with its first page drawn); target: at most 0.5 s.
// Each is run 3 times; the first run includes loading the fonts. Besides the
// wall time the processor time of the process is shown: on a busy machine
// the wall time mostly shows how long the process waited for a processor.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_book_wnd_output [entries]
#include "bench/BenchTools.h"
#include "bench/BenchPrinting.h"
#include "bench/BenchWindows.h"
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWnd.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "printing/BookWndPrintouts.h"
#include "printing/Printing.h"
#include "resources/Resources.h"
#include "tests/support/CompanyFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace Zkdataspace;

// Shows the preview window, has its page drawn, notes the time and closes it.
class TShownPreview : public TModalRunService {
public:
  int Run(TBaseForm& form) override
  {
    form.show();
    form.grab();
    Seconds = Timer.nsecsElapsed() / 1e9;
    Cpu = Bench::CpuSeconds() - CpuStart;
    form.hide();
    return mrCancel;
  }
  QElapsedTimer Timer;
  double CpuStart = 0;
  double Seconds = 0;
  double Cpu = 0;
};

void SelectMonth(TBookWnd& window, int month)
{
  window.BookMonthsFrame->CBMonths->setCurrentIndex(month - 1);
  window.BookMonthsFrame->CBMonths->activated(month - 1);
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  const int entries = argc > 1 ? std::atoi(argv[1]) : 1000;
  Bench::LoadProgramTexts(QStringLiteral(ZK_PROGRAM_FOLDER "/libtalvero.so"));
  TFormatSettings polish;
  polish.DecimalSeparator = u',';
  polish.ThousandSeparator = QChar(0xa0);
  TScopedFormatSettings format(polish);

  // What the program sets up at its start.
  CreatePrintingWindows();
  SetDocumentPrinting(std::make_unique<Bench::TPrintingWithoutViewer>());
  InstallBookWndPrintouts();
  TestSupport::TCompanyFixture company;
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("miesiac.pdf"));
  SetFileDialogService(std::make_unique<Bench::TPathAnswer>(pdf));
  auto preview = std::make_unique<TShownPreview>();
  TShownPreview* shown = preview.get();
  SetModalRunService(std::move(preview));

  TBook book;
  book.Year = 2019;
  book.Company->FullName = QStringLiteral("Przedsiębiorstwo Handlowe");
  book.Company->VatId = QStringLiteral("5260250274");
  for (int month : {3, 4}) book.Months->FindMonth(month)->Status = MonthStatus::Open;
  Bench::AddMonthEntries(*book.Months->FindMonth(3), entries, 2019);
  Bench::AddMonthEntries(*book.Months->FindMonth(4), 13, 2019);
  book.Months->RenumberAllPositions();
  company.Store().SaveObjectTree(&book);

  TBookWnd window;
  VRT_UpdateMe(&window);
  window.FObjectId = book.Id;
  window.SetMode(1);
  window.show();

  // Checks (exit 1 when one fails): each preview shows, each PDF is written.
  // The times and sizes are reported against their targets whatever they are.
  bool ok = true;
  bool withinTargets = true;
  // The preview first: the user's first printout of the run, fonts not yet loaded.
  SelectMonth(window, 4);
  for (int run = 1; run <= 3; ++run) {
    shown->Seconds = -1;
    shown->CpuStart = Bench::CpuSeconds();
    shown->Timer.start();
    window.BPreview->click();
    std::printf("month preview of 13 entries shown, run %d (target <= 0.5 s): %7.3f s (processor %7.3f s)\n", run,
                shown->Seconds, shown->Cpu);
    ok = ok && shown->Seconds >= 0;
    withinTargets = withinTargets && shown->Seconds <= 0.5;
  }
  SelectMonth(window, 3);
  for (int run = 1; run <= 3; ++run) {
    QFile::remove(pdf);
    QElapsedTimer timer;
    const double cpu = Bench::CpuSeconds();
    timer.start();
    window.BPdf->click();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 bytes = QFileInfo(pdf).size();
    std::printf("month PDF of %d entries, run %d (targets <= 2 s, <= 2 MB): %7.3f s (processor %7.3f s), %8.3f MB\n",
                entries, run, seconds, Bench::CpuSeconds() - cpu, bytes / 1e6);
    ok = ok && bytes > 0;
    withinTargets = withinTargets && seconds <= 2.0 && bytes <= 2000000;
  }
  window.hide();
  SetBookPrintouts(nullptr);
  std::printf("%s\n", withinTargets ? "within the targets" : "outside the targets");
  return ok ? 0 : 1;
}
