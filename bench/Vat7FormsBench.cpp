// What the printouts of every VAT-7 / VAT-7K form version cost: the script's
// Make over the real body of each version and period (every box filled from
// a declaration with a distinct amount in every field, its flags, the signer
// and the taxpayer), and Make with both pages written to a PDF file through
// the printing service, on a fake A4 printer.
// Targets: 20 ms a Make, 0.5 s a Make with its PDF. The figures are reported,
// never judged: the run fails (exit 1) only when a placeholder is left in the
// markup or a PDF is not written.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_vat7_forms [runs]
#include "declarations/Vat7.h"
#include "ledger/Company.h"
#include "printing/Printing.h"
#include "printing/PrinterService.h"
#include "printing/vat7/Vat7Script.h"
#include "printing/vat7/Vat7v15Script.h"
#include "printing/vat7/Vat7v16Script.h"
#include "printing/vat7/Vat7v17Script.h"
#include "printing/vat7/Vat7v18Script.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Zkdataspace;

namespace {

using TClockType = std::chrono::steady_clock;

void FillDeclaration(TVat7Declaration& declaration, bool quarterly)
{
  TVat7DataBase& data = *declaration.Vat7Data;
  data.Quarterly() = quarterly;
  data.Month() = 3u;
  data.Quarter() = 1u;
  data.Year() = 2017u;
  data.TaxOffice() = QStringLiteral("Pierwszy Urząd Skarbowy Łódź-Bałuty");
  std::int64_t units = 1'234'567;
  for (const TVat7FieldPlace& place : Vat7Layout(data.GetVersion())) {
    if (TCurrencyProperty* amount = data.Amount(place.Field))
      *amount = Currency::FromRaw((units += 1111) * 10000 + 4900);
    else if (TBooleanProperty* flag = data.Flag(place.Field); flag && place.Position >= 10)
      *flag = place.Position % 2 == 0;
  }
  *data.Text(TVat7Field::SignerFirstName) = QStringLiteral("Łucja");
  *data.Text(TVat7Field::SignerLastName) = QStringLiteral("Żurawska");
  *data.Text(TVat7Field::SignerPhone) = QStringLiteral("+48 42 123 45 67");
  if (TVarcharProperty* email = data.Text(TVat7Field::SignerEmail))
    *email = QStringLiteral("biuro&ksiegowosc@ogrody.pl");
  data.FillingDate() = EncodeDate(2017, 4, 20);
  TCompany& company = *declaration.GetCompany();
  company.VatId = QStringLiteral("526-104-08-28");
  company.Partnership = true;
  company.FullName = QStringLiteral("Ogrody Żurawskich & Syn sp. z o.o.");
  company.Regon = QStringLiteral("012345678");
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

// Measures one form; false when a placeholder is left in the markup or the
// PDF file was not written.
template <class TScript, class TDeclarationClass>
bool Run(const char* name, bool quarterly, int runs, const QString& folder)
{
  TDeclarationClass declaration;
  FillDeclaration(declaration, quarterly);
  QStringList markup;
  const auto make = [&] {
    TScript script;
    script.SetDeclaration(&declaration);
    script.Make(markup);
  };
  const TFigures makeFigures = Measure(runs, make);
  qsizetype length = 0;
  if (std::any_of(markup.begin(), markup.end(),
                  [&length](const QString& line) { return FindPlaceholder(line, 0, length) >= 0; })) {
    std::fprintf(stderr, "%s: a placeholder is left in the markup\n", name);
    return false;
  }
  const QString pdf = folder + QStringLiteral("/form.pdf");
  bool written = true;
  const int pdfRuns = std::max(1, runs / 20);
  const TFigures pdfFigures = Measure(pdfRuns, [&] {
    make();
    TPDFParams params;
    InitPDFParams(params);
    written = SaveDocumentToPDF(markup, pdf, params, false) && written;
  });
  if (!written || QFileInfo(pdf).size() == 0) {
    std::fprintf(stderr, "%s: the PDF file was not written\n", name);
    return false;
  }
  std::printf("%-10s Make: mean %.3f ms, slowest %.3f ms (limit 20), %d runs; Make and PDF of both pages: "
              "mean %.1f ms, slowest %.1f ms (limit 500), %d runs\n",
              name, makeFigures.Mean, makeFigures.Slowest, runs, pdfFigures.Mean, pdfFigures.Slowest, pdfRuns);
  return true;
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
  const QString path = folder.path();
  const bool ok = Run<TVat7Script, TVat7>("VAT-7(14)", false, runs, path) &&
                  Run<TVat7Script, TVat7>("VAT-7K(8)", true, runs, path) &&
                  Run<TVat7_v15Script, TVat7_v15>("VAT-7(15)", false, runs, path) &&
                  Run<TVat7_v15Script, TVat7_v15>("VAT-7K(9)", true, runs, path) &&
                  Run<TVat7_v16Script, TVat7_v16>("VAT-7(16)", false, runs, path) &&
                  Run<TVat7_v16Script, TVat7_v16>("VAT-7K(10)", true, runs, path) &&
                  Run<TVat7_v17Script, TVat7_v17>("VAT-7(17)", false, runs, path) &&
                  Run<TVat7_v17Script, TVat7_v17>("VAT-7K(11)", true, runs, path) &&
                  Run<TVat7_v18Script, TVat7_v18>("VAT-7(18)", false, runs, path) &&
                  Run<TVat7_v18Script, TVat7_v18>("VAT-7K(12)", true, runs, path);
  return ok ? 0 : 1;
}
