// The program zk. There are no command-line options. This is the one file
// that brings every subsystem together: it registers the modules above the
// shell, whose windows the start-up makes.
#include "app/CsvWnd.h"
#include "app/MainCommands.h"
#include "app/Program.h"
#include "app/ReceiptCalls.h"
#include "app/SettingsPageMakers.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "foundation/MySettings.h"
#include "gui/backup/BackupWindows.h"
#include "gui/ledger/AnnualReportRun.h"
#include "gui/ledger/BookItemTemplatesListWnd.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BooksListWnd.h"
#include "gui/ledger/CostUpdateReceiptsListWnd.h"
#include "gui/ledger/CustomersListWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"
#include "gui/ledger/LedgerWindows.h"
#include "gui/ledger/ReceiptBaseWnd.h"
#include "gui/records/RecordsWindows.h"
#include "gui/siblingimport/SettingsPageRy.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/InternalReceipt.h"
#include "platform/RyStorage.h"
#include "printing/BookSummaryScript.h"
#include "printing/BookWndPrintouts.h"
#include "printing/Printing.h"
#include "printing/PrintingService.h"
#include "printing/ReceiptScripts.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/RyStorageBackend.h"
#include "gui/siblingimport/SiblingImportWindows.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The window system cannot be reached (a display named but not there): say
// so and end, instead of the platform plugin's abort.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
  // Each message raised while this handler is installed goes to the error output, and only a fatal
  // one ends the program.
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
    // Qt aborts the process once a handler returns from a fatal message, so the program has to end
    // in here. _Exit runs no static destructors or exit handlers, which would otherwise meet an
    // application object that is still being constructed.
    std::_Exit(ExitNoDisplay);
  }
}

// The receipt printouts for the receipt editors, and the main window's
// receipt commands.
void RegisterReceiptCommands()
{
  // The receipt's dynamic type chooses the script. A receipt of neither type leaves the output as
  // it was. Each script lives for one call and borrows the receipt, and the page layout is read
  // from the settings each time, so a layout changed between two printouts takes effect.
  SetReceiptScriptWriter([](Zkdataspace::TBasicDocument& receipt, QStringList& output) {
    if (auto* internal = dynamic_cast<Zkdataspace::TInternalReceipt*>(&receipt)) {
      TInternalReceiptScript script;
      script.Receipt = internal;
      script.LoadPageLayout(*Settings());
      script.Make(output);
    } else if (auto* costUpdate = dynamic_cast<Zkdataspace::TCostUpdateReceipt*>(&receipt)) {
      TCostUpdateReceiptScript script;
      script.Receipt = costUpdate;
      script.LoadPageLayout(*Settings());
      script.Make(output);
    }
  });
  // Turns a receipt kind into a command handler: internal(2) gives a handler that calls
  // NewInternalReceipt(2, &window). The kind is captured by value because the parameter is gone by
  // the time the command runs.
  const auto internal = [](std::uint32_t kind) {
    return [kind](TZK630KRV19& window) { ClientCalls::NewInternalReceipt(kind, &window); };
  };
  const auto costUpdate = [](std::uint32_t kind) {
    return [kind](TZK630KRV19& window) { ClientCalls::NewCostUpdateReceipt(kind, &window, 0, 0); };
  };
  RegisterMainCommand(QStringLiteral("ANewInternalPurchaseReceipt"), internal(1));
  RegisterMainCommand(QStringLiteral("ANewInternalSalesReceipt"), internal(2));
  RegisterMainCommand(QStringLiteral("AInternalReceiptsList"), [](TZK630KRV19&) { ShowInternalReceiptsList(); });
  // Kinds 1 and 2 went to the internal receipts above; the cost updates continue with 3, 4 and 5.
  // Each number must stay with its command name, as nothing else here tells the commands apart.
  RegisterMainCommand(QStringLiteral("ANewCostDecreaseReceipt24d"), costUpdate(3));
  RegisterMainCommand(QStringLiteral("ANewCostIncreaseReceipt24d"), costUpdate(4));
  RegisterMainCommand(QStringLiteral("ANewCostDecreaseReceipt22p"), costUpdate(5));
  RegisterMainCommand(QStringLiteral("ACostUpdateReceiptsList"), [](TZK630KRV19&) { ShowCostUpdateReceiptsList(); });
}

}  // namespace

int main(int argc, char** argv)
{
  // This has to come before the application object is made, because Qt ends the process itself
  // when its constructor finds no usable platform plugin.
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
    return ExitNoDisplay;
  }
  // The handler covers the constructor alone. If it stayed installed, a later fatal message of
  // whatever cause would be reported as a missing display.
  const QtMessageHandler previous = qInstallMessageHandler(&StartUpMessages);
  // The object stands on main's stack, so it outlives WinMain() and whatever runs inside it.
  TZkApplication application(argc, argv);
  qInstallMessageHandler(previous);
  RegisterProgramModule(CreateCsvWindow);
  // The three calls form one module, which keeps them together and in this order.
  RegisterProgramModule([] {
    CreatePrintingWindows();
    InstallPrintingService();
    InstallBookWndPrintouts();
  });
  RegisterProgramModule(&CreateLedgerWindows);
  RegisterProgramModule(&CreateSiblingImportWindows);
  InstallBackupWindows();
  InstallRecordsWindows();
  RegisterMainCommand(QStringLiteral("ABooks"), [](TZK630KRV19&) { ShowBooksList(); });
  // The script only borrows the summary for this call. Layout and summary must both be set before
  // Make, which fills the lines.
  SetBookSummaryPrintout([](Zkdataspace::TBookSummary& summary, QStringList& lines) {
    TBookSummaryScript script;
    script.LoadPageLayout(*Settings());
    script.Summary = &summary;
    script.Make(lines);
  });
  // The windows are looked up when the command runs, not when it is registered. If either of them
  // does not exist, the command does nothing.
  RegisterMainCommand(QStringLiteral("AAnnualReport"), [](TZK630KRV19&) {
    if (AnnualReportParamsWnd() != nullptr && AnnualBookReportWnd() != nullptr)
      RunAnnualReport(*AnnualReportParamsWnd(), *AnnualBookReportWnd(), nullptr);
  });
  RegisterReceiptCommands();
  RegisterMainCommand(QStringLiteral("ACustomers"), [](TZK630KRV19&) { ShowCustomersList(); });
  RegisterMainCommand(QStringLiteral("ABookItemTemplates"), [](TZK630KRV19&) { ShowBookItemTemplatesList(); });
  // Ownership of the backend passes on with the unique_ptr; main keeps no pointer to it.
  SetRyStorageBackend(std::make_unique<Rydataspace::TRyDBStorageBackend>(Rydataspace::RyDataObjectFactory()));
  RegisterSettingsPage([](QWidget* parent) { return new TSettingsPageRy(parent); });
  // Comes last so that the commands, modules and pages above are registered before the program
  // runs. Its result is the exit code.
  return WinMain();
}
