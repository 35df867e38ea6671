// What the printouts of the base form version (VAT-7(14) / VAT-7K(8)) and of
// version 15 (VAT-7(15) / VAT-7K(9)) cost: Make of each real body filled from
// a declaration with an amount in every box, and Make with both pages written
// as a PDF file through the printing subsystem, on a fake A4 printer.
// Limits: 20 ms a Make; 0.5 s a Make with its PDF.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_vat7_v14_v15 [runs]
#include "declarations/Vat7.h"
#include "ledger/Company.h"
#include "printing/Printing.h"
#include "printing/PrinterService.h"
#include "printing/vat7/Vat7Script.h"
#include "printing/vat7/Vat7v15Script.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

using namespace Zkdataspace;

namespace {

using TBenchClock = std::chrono::steady_clock;

double MillisecondsSince(TBenchClock::time_point start)
{
  return std::chrono::duration<double, std::milli>(TBenchClock::now() - start).count();
}

// A declaration with a distinct amount in every field, the signer and the
// taxpayer filled.
template <class TDeclarationClass>
void Fill(TDeclarationClass& declaration, bool quarterly)
{
  TVat7DataBase& data = *declaration.Vat7Data;
  data.Quarterly() = quarterly;
  data.Quarter() = 1u;
  data.Month() = 3u;
  data.Year() = 2015u;
  data.TaxOffice() = QStringLiteral("Urząd Skarbowy Łódź-Bałuty");
  int k = 1;
  for (const TVat7FieldPlace& place : Vat7Layout(data.GetVersion())) {
    if (TCurrencyProperty* amount = data.Amount(place.Field))
      *amount = Currency(1234.49 * k++);
  }
  data.SignerFirstName() = QStringLiteral("Czesław");
  data.SignerLastName() = QStringLiteral("Bąk");
  data.FillingDate() = EncodeDate(2015, 3, 5);
  TCompany& company = *declaration.GetCompany();
  company.Partnership = true;
  company.FullName = QStringLiteral("Ogrody & Syn Sp. j.");
  company.VatId = QStringLiteral("525-000-12-34");
}

template <class TDeclarationClass, class TScript>
bool Measure(const char* form, bool quarterly, int runs, const QString& pdf)
{
  TDeclarationClass declaration;
  Fill(declaration, quarterly);
  QStringList output;
  bool written = true;
  // Mean and slowest of `count` runs of Make, each followed by the PDF when
  // asked.
  const auto time = [&](int count, bool withPdf) {
    double total = 0;
    double slowest = 0;
    for (int run = 0; run < count; ++run) {
      TScript script;
      script.SetDeclaration(&declaration);
      const auto start = TBenchClock::now();
      script.Make(output);
      if (withPdf) {
        TPDFParams params;
        InitPDFParams(params);
        written = SaveDocumentToPDF(output, pdf, params, false) && written;
      }
      const double ms = MillisecondsSince(start);
      total += ms;
      slowest = std::max(slowest, ms);
    }
    return std::pair{total / count, slowest};
  };
  const int pdfRuns = std::max(1, runs / 20);
  const auto [make, slowest] = time(runs, false);
  const auto [withPdf, slowestPdf] = time(pdfRuns, true);
  if (!written) {
    std::fprintf(stderr, "%s: the PDF was not written\n", form);
    return false;
  }
  std::printf("%-10s Make: mean %.3f ms, slowest %.3f ms (limit 20), %d runs; Make and PDF: mean %.1f ms, "
              "slowest %.1f ms (limit 500), %d runs\n",
              form, make, slowest, runs, withPdf, slowestPdf, pdfRuns);
  // No placeholder is left.
  qsizetype length = 0;
  return std::all_of(output.begin(), output.end(),
                     [&length](const QString& line) { return FindPlaceholder(line, 0, length) < 0; });
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  Resources::InitResources();
  SetPrinterService(std::make_unique<TFakePrinterService>());
  CreatePrintingWindows();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("deklaracja.pdf"));
  const bool ok = Measure<TVat7_v15, TVat7_v15Script>("VAT-7(15)", false, runs, pdf) &&
                  Measure<TVat7_v15, TVat7_v15Script>("VAT-7K(9)", true, runs, pdf) &&
                  Measure<TVat7, TVat7Script>("VAT-7(14)", false, runs, pdf) &&
                  Measure<TVat7, TVat7Script>("VAT-7K(8)", true, runs, pdf);
  if (!ok) {
    std::fprintf(stderr, "a document is not the expected one\n");
    return 1;
  }
  return 0;
}
