// What the printouts of form versions 17 / 11 and 16 / 10 cost: the script's
// Make over the real bodies (every box filled), and Make with both pages
// written to a PDF through the printing service, on a fake A4 printer.
// Limits: 20 ms a Make, 0.5 s a Make with its PDF.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_vat7_forms [runs]
#include "declarations/Vat7.h"
#include "ledger/Company.h"
#include "printing/Printing.h"
#include "printing/PrinterService.h"
#include "printing/vat7/Vat7v16Script.h"
#include "printing/vat7/Vat7v17Script.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Zkdataspace;

namespace {

using TClockType = std::chrono::steady_clock;

// A declaration with a distinct amount in every field, its flags and signer.
void FillDeclaration(TVat7Declaration& declaration)
{
  TVat7DataBase& data = *declaration.Vat7Data;
  declaration.GetCompany()->VatId = QStringLiteral("526-104-08-28");
  declaration.GetCompany()->LastName = QStringLiteral("Wąsowska");
  data.TaxOffice() = QStringLiteral("Pierwszy Urząd Skarbowy w Łodzi");
  data.Month() = 3u;
  data.Year() = 2017u;
  data.SignerFirstName() = QStringLiteral("Łucja");
  data.FillingDate() = EncodeDate(2017, 4, 20);
  std::int64_t units = 1'234'567;
  for (const TVat7FieldPlace& place : Vat7Layout(data.GetVersion())) {
    if (TCurrencyProperty* amount = data.Amount(place.Field))
      *amount = Currency::FromRaw((units += 1111) * 10000);
    else if (TBooleanProperty* flag = data.Flag(place.Field); flag && place.Position >= 10)
      *flag = place.Position % 2 == 0;
  }
}

struct TFigures {
  double Mean = 0;
  double Slowest = 0;
};

TFigures Measure(int runs, const std::function<void()>& work)
{
  TFigures figures;
  for (int run = 0; run < runs; ++run) {
    const auto start = TClockType::now();
    work();
    const double ms = std::chrono::duration<double, std::milli>(TClockType::now() - start).count();
    figures.Mean += ms / runs;
    figures.Slowest = std::max(figures.Slowest, ms);
  }
  return figures;
}

template <class TScript, class TDeclarationClass>
bool Run(const char* name, int runs, const QString& folder)
{
  TDeclarationClass declaration;
  FillDeclaration(declaration);
  QStringList markup;
  const auto make = [&] {
    TScript script;
    script.SetDeclaration(&declaration);
    script.Make(markup);
  };
  const TFigures makeFigures = Measure(runs, make);
  if (markup.join(QString()).contains(QStringLiteral("#10#")))
    return false;
  bool written = true;
  const TFigures pdfFigures = Measure(std::max(1, runs / 20), [&] {
    make();
    TPDFParams params;
    InitPDFParamsFromPrinter(params);
    written = SaveDocumentToPDF(markup, folder + QStringLiteral("/form.pdf"), params, false) && written;
  });
  std::printf("%s: Make mean %.3f ms, slowest %.3f ms (limit 20); Make and PDF of both pages mean %.1f ms, "
              "slowest %.1f ms (limit 500)\n",
              name, makeFigures.Mean, makeFigures.Slowest, pdfFigures.Mean, pdfFigures.Slowest);
  return written;
}

}  // namespace

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Resources::InitResources();
  SetPrinterService(std::make_unique<TFakePrinterService>());
  CreatePrintingWindows();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  QTemporaryDir folder;
  const bool ok = Run<TVat7_v17Script, TVat7_v17>("VAT-7(17)", runs, folder.path()) &&
                  Run<TVat7_v16Script, TVat7_v16>("VAT-7(16)", runs, folder.path());
  if (!ok)
    std::fprintf(stderr, "a printout was not made whole\n");
  return ok ? 0 : 1;
}
