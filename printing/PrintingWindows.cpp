/*
 * Connects the printing module to the rest of the program in one call: windows, service, book
 * printouts, then the ledger hooks. The hooks are lambdas without captures that build a script
 * object per call, so nothing is carried from one printout to the next.
 */
#include "printing/PrintingWindows.h"

#include "foundation/MySettings.h"
#include "gui/ledger/LedgerHooks.h"
#include "ledger/BookSummary.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/InternalReceipt.h"
#include "printing/BookSummaryScript.h"
#include "printing/BookWndPrintouts.h"
#include "printing/Printing.h"
#include "printing/PrintingService.h"
#include "printing/ReceiptScripts.h"

namespace {

void InstallLedgerPrintouts()
{
  TLedgerHooks& hooks = LedgerHooks();
  hooks.WriteReceiptScript = [](Zkdataspace::TBasicDocument& receipt, QStringList& output) {
    // The receipt's dynamic type picks the script; for any other kind the output stays untouched.
    if (auto* internal = dynamic_cast<Zkdataspace::TInternalReceipt*>(&receipt)) {
      TInternalReceiptScript script;
      script.Receipt = internal;
      // The layout has to be loaded before Make, which applies it while generating.
      script.LoadPageLayout(*Settings());
      script.Make(output);
    } else if (auto* costUpdate = dynamic_cast<Zkdataspace::TCostUpdateReceipt*>(&receipt)) {
      TCostUpdateReceiptScript script;
      script.Receipt = costUpdate;
      script.LoadPageLayout(*Settings());
      script.Make(output);
    }
  };
  hooks.WriteBookSummaryScript = [](Zkdataspace::TBookSummary& summary, const QString& note, QStringList& lines) {
    TBookSummaryScript script;
    script.LoadPageLayout(*Settings());
    // Borrowed for this call only; the script ends with the lambda.
    script.Summary = &summary;
    script.OpeningStockNote = note;
    script.Make(lines);
  };
}

}  // namespace

void InstallPrintingWindows()
{
  CreatePrintingWindows();
  InstallPrintingService();
  InstallBookWndPrintouts();
  InstallLedgerPrintouts();
}
