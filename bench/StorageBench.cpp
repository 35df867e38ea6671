// How fast the whole store goes to and comes back from its data file: a
// store of 200,000 ledger-entry-sized objects (18 properties, indexed by their
// month) in 500 months is saved and loaded, plain and packed. For scale, the
// time a plain write and fsync of the same number of bytes takes is printed
// beside each save. A load's time is mostly the building of its objects; the
// first one also pays for mapping their fresh memory.
//
// Run by hand: build/bench/bench_storage [count] [folder]
#include "bench/BenchEntry.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/SelectRequest.h"
#include "storage/DBStorageCore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Bench::TBenchEntry;

constexpr std::uint16_t EntryType = 18;
constexpr std::uint16_t MonthType = 20;

class TBenchMonth : public TBasicDataObject {
public:
  TBenchMonth() : TBasicDataObject(MonthType, nullptr, 0, false, true), BookId(this, 1, 282), Number(this, 1, 283) {}
  TUnsignedIntegerProperty BookId;
  TByteProperty Number;
};

class TBenchFactory : public TDataObjectFactory {
public:
  TBasicDataObject* CreateObject(std::uint16_t typeId, bool) const override {
    switch (typeId) {
      case EntryType:
        return new TBenchEntry();
      case MonthType:
        return new TBenchMonth();
      default:
        return nullptr;
    }
  }
  // One data format: every column is in it.
  bool IsSignatureNotOlder(const QByteArray&, const QByteArray&) const override { return true; }
  bool IsKnownSignature(const QByteArray& signature) const override { return signature == "ZK630KRV19"; }
};

class TBenchStorage : public Dbstorage::TDBStorageCore {
public:
  TBenchStorage() {
    SetDataSignature("ZK630KRV19");
    SetArchiveSignature("ZK120KRV13_BCK");
    RegisterContainer(EntryType, {}, "Data\\bookitems.dat", false, 0, nullptr)->AddIndex(232);
    RegisterContainer(MonthType, {}, "Data\\bookmonths.dat", false, 0, nullptr)->AddIndex(282);
  }
  void ExecuteQuery(TSelectRequest&) override {}
  bool IsValidArchiveSignature(const QByteArray& signature) override { return signature == "ZK120KRV13_BCK"; }
  bool IsSignatureNotOlder(const QByteArray&, const QByteArray&) override { return true; }
};

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

template <class TWork>
double Timed(TWork work) {
  const auto start = TClock::now();
  work();
  return SecondsSince(start);
}

// The time a plain write and fsync of size bytes takes, for comparison.
double PlainWrite(const QString& path, qint64 size) {
  const QByteArray bytes(size, 'x');
  return Timed([&] {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != size ||
        ::fsync(file.handle()) != 0) {
      std::fprintf(stderr, "plain write failed\n");
      std::exit(1);
    }
  });
}

void Fill(TBenchStorage& store, int count) {
  const int months = (count + 399) / 400;
  for (int m = 0; m < months; ++m) {
    TBenchMonth month;
    month.Number = static_cast<std::uint8_t>(1 + m % 12);
    store.AddObject(&month);
  }
  TBenchEntry entry;
  for (int i = 0; i < count; ++i) {
    Bench::Fill(entry, static_cast<unsigned>(i));
    store.AddObject(&entry);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
  QTemporaryDir scratch;
  const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();

  static TBenchFactory factory;
  RegisterDataObjectFactory(&factory);
  SetDefaultDataObjectFactory(&factory);

  TBenchStorage store;
  const double fill = Timed([&] { Fill(store, count); });
  std::printf("store of %d objects built in %.3f s\n", count, fill);

  QString paths[2];
  for (const bool zip : {false, true}) {
    const QString path = QDir(folder).filePath(zip ? QStringLiteral("zk-packed.dat") : QStringLiteral("zk.dat"));
    paths[zip] = path;
    const double save = Timed([&] { store.SaveToFile(path, zip); });
    const qint64 size = QFile(path).size();
    const double plain = PlainWrite(QDir(folder).filePath(QStringLiteral("plain.bin")), size);
    std::printf("save %-6s %6.1f MB  %.3f s (plain write + fsync of as many bytes %.3f s, ratio %.1f)\n",
                zip ? "packed" : "plain", size / 1e6, save, plain, save / plain);
  }
  // The first load maps fresh memory for every object, as at start-up; the
  // later ones reuse what the one before gave back, as at a company switch.
  const struct {
    const char* Name;
    bool Zip;
  } loads[] = {{"plain, fresh memory", false}, {"packed", true}, {"plain", false}};
  for (const auto& run : loads) {
    TBenchStorage loaded;
    const double load = Timed([&] { loaded.LoadFromFile(paths[run.Zip]); });
    if (loaded.GetObjectCount(EntryType) != count) {
      std::fprintf(stderr, "loaded %d objects, not %d\n", loaded.GetObjectCount(EntryType), count);
      return 1;
    }
    std::printf("load %-20s %.3f s\n", run.Name, load);
  }
  return 0;
}
