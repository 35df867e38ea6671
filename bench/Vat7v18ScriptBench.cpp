// What the version-18 declaration printout costs: Make of the VAT-7(18) and
// of the VAT-7K(12) body from a declaration with every amount, flag and text
// set (limit 20 ms a Make), and Make with both pages written to a PDF file by
// the renderer (limit 0.5 s).
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_vat7_v18_script [runs]
#include "declarations/Vat7.h"
#include "ledger/Company.h"
#include "printing/Printing.h"
#include "printing/PrinterService.h"
#include "printing/vat7/Vat7v18Script.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace Zkdataspace;

namespace {

using TClockType = std::chrono::steady_clock;

double Since(TClockType::time_point start)
{
  // A floating-point millisecond duration keeps the fraction, so a Make of 0.4 ms is not cut to 0.
  return std::chrono::duration<double, std::milli>(TClockType::now() - start).count();
}

void Fill(TVat7_v18& declaration)
{
  TVat7DataBase& data = *declaration.Vat7Data;
  // One counter runs through amounts and flags alike, so a field's value depends on its place in
  // the layout, and reordering the layout changes the data being timed.
  int step = 1;
  for (const TVat7FieldPlace& place : Vat7Layout(TVat7Version::V18)) {
    // The multiplier makes each amount distinct: 123456789 raw, then 246913578, and so on. The
    // product is taken in 64 bits because from step 18 on (2222222202) it would overflow a 32-bit
    // int.
    if (TCurrencyProperty* amount = data.Amount(place.Field))
      *amount = Currency::FromRaw(qint64(step++) * 123456789);
    // Flags placed before position 63 keep their initial value. From there on an even step gives
    // true and an odd one false, so consecutive flags alternate.
    if (TBooleanProperty* flag = data.Flag(place.Field); flag && place.Position >= 63)
      *flag = step++ % 2 == 0;
  }
  // Month and quarter are both filled, so main can switch between the monthly and the quarterly
  // form by changing Quarterly alone.
  data.Month() = 3u;
  data.Quarter() = 1u;
  data.Year() = 2019u;
  data.TaxOffice() = QStringLiteral("Pierwszy Urząd Skarbowy Łódź-Bałuty");
  *data.Text(TVat7Field::SignerFirstName) = QStringLiteral("Zofia");
  *data.Text(TVat7Field::SignerLastName) = QStringLiteral("Żurawska");
  *data.Text(TVat7Field::SignerEmail) = QStringLiteral("biuro&ksiegowosc@ogrody.pl");
  *data.Text(TVat7Field::SignerPhone) = QStringLiteral("+48 42 123 45 67");
  data.FillingDate() = EncodeDate(2019, 4, 5);
  TCompany& company = *declaration.GetCompany();
  company.VatId = QStringLiteral("526-104-08-28");
  company.Partnership = true;
  company.FullName = QStringLiteral("Ogrody Żurawskich & Syn sp. z o.o.");
  company.Regon = QStringLiteral("012345678");
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  Resources::InitResources();
  SetPrinterService(std::make_unique<TFakePrinterService>());
  // Text that is not a number gives 0 from atoi, which is raised to 1, so the means below never
  // divide by zero.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  QTemporaryDir dir;
  TVat7_v18 declaration;
  Fill(declaration);

  for (const bool quarterly : {false, true}) {
    declaration.Vat7Data->Quarterly() = quarterly;
    const char* form = quarterly ? "VAT-7K(12)" : "VAT-7(18)";
    QStringList output;
    double slowest = 0;
    double total = 0;
    for (int run = 0; run < runs; ++run) {
      TVat7_v18Script script;
      script.SetDeclaration(&declaration);
      // The clock starts after the script is constructed and given its declaration, so this figure
      // covers Make alone.
      const auto start = TClockType::now();
      script.Make(output);
      const double ms = Since(start);
      slowest = std::max(slowest, ms);
      total += ms;
    }
    std::printf("%s Make: mean %.3f ms, slowest %.3f ms (limit 20), %d runs\n", form, total / runs, slowest, runs);

    // A tenth of the runs, at least one: 100 gives 10, and 5 gives 1 instead of 0.
    const int pdfRuns = std::max(1, runs / 10);
    slowest = 0;
    total = 0;
    for (int run = 0; run < pdfRuns; ++run) {
      const QString path = dir.filePath(QStringLiteral("deklaracja%1.pdf").arg(run));
      // Unlike the loop above, this time includes constructing the script, as well as the PDF and
      // the check of its size.
      const auto start = TClockType::now();
      TVat7_v18Script script;
      script.SetDeclaration(&declaration);
      script.Make(output);
      TPDFParams params;
      InitPDFParams(params);
      // A missing file also has size 0 here, so it counts as a failure like an empty one.
      if (!SaveDocumentToPDF(output, path, params, false) || QFileInfo(path).size() == 0) {
        std::fprintf(stderr, "%s: the PDF file was not written\n", form);
        return 1;
      }
      const double ms = Since(start);
      slowest = std::max(slowest, ms);
      total += ms;
    }
    std::printf("%s Make and both pages to PDF: mean %.1f ms, slowest %.1f ms (limit 500), %d runs\n", form,
                total / pdfRuns, slowest, pdfRuns);
  }
  // Times over the limits are only printed and do not affect the exit code.
  return 0;
}
