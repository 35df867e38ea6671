// The program zk. There are no command-line options. This is the one file
// that brings every subsystem together: it registers the modules above the
// shell, whose windows the start-up makes.
#include "app/CsvWnd.h"
#include "app/Program.h"
#include "app/MainCommands.h"
#include "app/StartUp.h"
#include "foundation/MySettings.h"
#include "gui/ledger/AnnualReportRun.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BooksListWnd.h"
#include "gui/ledger/LedgerWindows.h"
#include "printing/BookSummaryScript.h"
#include "printing/BookWndPrintouts.h"
#include "printing/Printing.h"
#include "printing/PrintingService.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace {

// The window system cannot be reached (a display named but not there): say
// so and end, instead of the platform plugin's abort.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
    std::_Exit(ExitNoDisplay);
  }
}

}  // namespace

int main(int argc, char** argv)
{
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
    return ExitNoDisplay;
  }
  const QtMessageHandler previous = qInstallMessageHandler(&StartUpMessages);
  TZkApplication application(argc, argv);
  qInstallMessageHandler(previous);
  RegisterProgramModule(CreateCsvWindow);
  RegisterProgramModule([] {
    CreatePrintingWindows();
    InstallPrintingService();
    InstallBookWndPrintouts();
  });
  RegisterProgramModule(&CreateLedgerWindows);
  RegisterMainCommand(QStringLiteral("ABooks"), [](TZK630KRV19&) { ShowBooksList(); });
  SetBookSummaryPrintout([](Zkdataspace::TBookSummary& summary, QStringList& lines) {
    TBookSummaryScript script;
    script.LoadPageLayout(*Settings());
    script.Summary = &summary;
    script.Make(lines);
  });
  RegisterMainCommand(QStringLiteral("AAnnualReport"), [](TZK630KRV19&) {
    if (AnnualReportParamsWnd() != nullptr && AnnualBookReportWnd() != nullptr)
      RunAnnualReport(*AnnualReportParamsWnd(), *AnnualBookReportWnd(), nullptr);
  });
  return WinMain();
}
