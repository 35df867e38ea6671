// What a declaration printout's Make costs: a synthetic body of 300 lines
// with 100 placeholders (resource 19101, written by the build) and the base
// version's class sheet, filled from 100 pairs whose values need escaping and
// hold Polish letters, on a fake A4 printer. Limit: 20 ms a Make.
//
// Run by hand: build/bench/bench_vat7_script [runs]
#include "bench/BenchClock.h"
#include "printing/PrinterService.h"
#include "printing/vat7/DeclarationScript.h"
#include "resources/Resources.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using TClockType = std::chrono::steady_clock;

class TSyntheticDeclarationScript : public TDeclarationScript {
public:
  TSyntheticDeclarationScript()
  {
    FBodyResId = 19101;
    FClassSheetResId = 11002;
    FTitle = QStringLiteral("Deklaracja VAT-7");
  }

  void BuildValues() override
  {
    for (int box = 1; box <= 100; ++box) {
      const QString value = box % 10 == 6 ? QStringLiteral("Pierwszy Urząd Skarbowy & \"Łódź\" <%1>").arg(box)
                                          : WholeAmountText(Currency::FromRaw(qint64(box) * 123456789));
      AddValue(QStringLiteral("#%1#").arg(box), value);
    }
  }
};

}  // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  Resources::InitResources();
  SetPrinterService(std::make_unique<TFakePrinterService>());
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

  QStringList output;
  double slowest = 0;
  double fastest = 1e9;
  double total = 0;
  const double cpuStart = Bench::CpuMilliseconds();
  for (int run = 0; run < runs; ++run) {
    TSyntheticDeclarationScript script;
    const auto start = TClockType::now();
    script.Make(output);
    const double ms = std::chrono::duration<double, std::milli>(TClockType::now() - start).count();
    slowest = std::max(slowest, ms);
    fastest = std::min(fastest, ms);
    total += ms;
  }
  const double cpu = Bench::CpuMilliseconds() - cpuStart;
  if (output.size() != 300 + 19 + 5 || output.join(QString()).contains(QStringLiteral("#50#"))) {
    std::fprintf(stderr, "the document is not the expected one (%lld lines)\n", static_cast<long long>(output.size()));
    return 1;
  }
  std::printf("Make of 300 lines, 100 placeholders: mean %.3f ms, fastest %.3f ms, slowest %.3f ms, "
              "processor %.3f ms a run (limit 20), %d runs\n",
              total / runs, fastest, slowest, cpu / runs, runs);
  return 0;
}
