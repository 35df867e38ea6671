// Builds a schema document of 100,000 rows of 40 values each (the shape of a
// large JPK_VAT sales register: number, counterparty, document, two dates and
// 33 amounts), checks it and writes it to a file, reporting the time of each
// step and the peak memory against the size of the written file. The floor
// of the write is the same bytes written and fsync'ed through the atomic
// file in one piece, measured after the peak. The build's processor time
// and its page faults (first touches of fresh memory) are shown beside its
// wall time: on a busy machine the wall time mostly shows how long the
// process waited for a processor.
//
//   bench_xsd_document [rows] [output file]
#include "bench/BenchClock.h"
#include "xsd/EDeclarationTypes.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdStructure.h"
#include "xsd/XsdValue.h"
#include "xsd/XsdValueFactory.h"

#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int ValuesPerRow = 40;
constexpr int AmountsPerRow = ValuesPerRow - 7;

class TBenchStructure : public TXsdStructure {
public:
  TXsdElementsList* Rows = nullptr;

  TXsdValueFactory* CreateFactories() override
  {
    auto* head = new TXsdValueFactory;
    head->AddFactory(new eDElem_v4_0E::TeDElemValueFactory);
    return head;
  }

  TXsdDocument* CreateRoot() override
  {
    auto* root = new TXsdDocument(QStringLiteral("JPK"), this);
    root->FNamespaces = {QStringLiteral(R"(xmlns="http://jpk.mf.gov.pl/wzor/2017/11/13/1113/")"),
                         QStringLiteral(R"(xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/")")};
    Rows = new TXsdElementsList(root, QStringLiteral("SprzedazWiersz"));
    Rows->FNoWrapper = true;
    return root;
  }
};

long PeakKilobytes()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long PageFaults()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// The names of the 40 children of a row, made once and shared by every row.
struct TRowNames {
  QString Lp = QStringLiteral("LpSprzedazy");
  QString Nr = QStringLiteral("NrKontrahenta");
  QString Nazwa = QStringLiteral("NazwaKontrahenta");
  QString Adres = QStringLiteral("AdresKontrahenta");
  QString Dowod = QStringLiteral("DowodSprzedazy");
  QString Wystawienia = QStringLiteral("DataWystawienia");
  QString Sprzedazy = QStringLiteral("DataSprzedazy");
  QString Row = QStringLiteral("SprzedazWiersz");
  QString Amounts[AmountsPerRow];
  TRowNames()
  {
    for (int i = 0; i < AmountsPerRow; ++i)
      Amounts[i] = QStringLiteral("K_%1").arg(10 + i);
  }
};

void AddRow(TXsdElementsList* rows, const TRowNames& names, int number)
{
  auto* row = TXsdAtom::Make<TXsdElement>(rows, names.Row, 0);
  TMultiVar value;
  value.SetInt64(number);
  TXsdAtom::Make<TXsdElement>(row, names.Lp, 133)->GetValue()->SetValue(value);
  value.SetString(QStringLiteral("PL%1").arg(5260000000LL + number));
  TXsdAtom::Make<TXsdElement>(row, names.Nr, 150)->GetValue()->SetValue(value);
  value.SetString(QStringLiteral("Kontrahent %1 Sp. z o.o.").arg(number % 997));
  TXsdAtom::Make<TXsdElement>(row, names.Nazwa, 129)->GetValue()->SetValue(value);
  value.SetString(QStringLiteral("ul. Długa %1, 00-950 Warszawa").arg(number % 211));
  TXsdAtom::Make<TXsdElement>(row, names.Adres, 129)->GetValue()->SetValue(value);
  value.SetString(QStringLiteral("FV/%1/2019").arg(number));
  TXsdAtom::Make<TXsdElement>(row, names.Dowod, 129)->GetValue()->SetValue(value);
  value.SetDateTime(EncodeDate(2019, 1 + number % 12, 1 + number % 28));
  TXsdAtom::Make<TXsdElement>(row, names.Wystawienia, 139)->GetValue()->SetValue(value);
  TXsdAtom::Make<TXsdElement>(row, names.Sprzedazy, 139)->GetValue()->SetValue(value);
  for (int i = 0; i < AmountsPerRow; ++i) {
    auto* amount = TXsdAtom::Make<TXsdElement>(row, names.Amounts[i], 134);
    value.SetCurrency(Currency::FromRaw(qint64(number) * 1237 + i * 10000));
    amount->GetValue()->SetValue(value);
  }
}

} // namespace

int main(int argc, char** argv)
{
  const int rowCount = argc > 1 ? std::atoi(argv[1]) : 100000;
  const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::temp().filePath(QStringLiteral("bench_xsd_document.xml"));
  const long baseline = PeakKilobytes();

  const long faultsBefore = PageFaults();
  const double cpuBefore = Bench::CpuSeconds();
  QElapsedTimer timer;
  timer.start();
  TBenchStructure structure;
  structure.Initialize();
  const TRowNames names;
  for (int i = 1; i <= rowCount; ++i)
    AddRow(structure.Rows, names, i);
  const qint64 buildMs = timer.restart();
  const double buildCpu = Bench::CpuSeconds() - cpuBefore;
  const long buildFaults = PageFaults() - faultsBefore;
  const long afterBuild = PeakKilobytes();

  const bool valid = structure.CheckValues();
  const qint64 checkMs = timer.restart();

  structure.GetRoot()->SaveToFile(path);
  const qint64 writeMs = timer.restart();
  const long peak = PeakKilobytes();
  const double outputMb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
  const double treeMb = double(afterBuild - baseline) / 1024.0;
  const double peakMb = double(peak) / 1024.0;

  QFile written(path);
  written.open(QIODevice::ReadOnly);
  const QByteArray bytes = written.readAll();
  written.close();
  const QString floorPath = path + QStringLiteral(".floor");
  timer.restart();
  Platform::TAtomicFile::WriteAll(floorPath, bytes);
  const qint64 floorMs = timer.elapsed();
  QFile::remove(floorPath);

  std::printf("rows %d, values %lld\n", rowCount, static_cast<long long>(rowCount) * ValuesPerRow);
  std::printf("build %lld ms, check %lld ms (%s), write %lld ms\n", static_cast<long long>(buildMs),
              static_cast<long long>(checkMs), valid ? "valid" : "reports", static_cast<long long>(writeMs));
  std::printf("build: processor %.3f s, page faults %ld\n", buildCpu, buildFaults);
  std::printf("write floor (same bytes written and fsync'ed) %lld ms\n", static_cast<long long>(floorMs));
  std::printf("output %.1f MB, tree %.1f MB, peak %.1f MB, peak / output %.2f\n", outputMb, treeMb, peakMb,
              peakMb / outputMb);
  if (argc <= 2)
    QFile::remove(path);
  return valid ? 0 : 1;
}
