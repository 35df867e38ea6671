// How fast the whole store goes to and comes back from its data file: a
// store of 200,000 ledger-entry-sized objects (18 properties, indexed by their
// month) in 500 months is saved and loaded, plain and packed. Each save is
// timed beside its own floor, taken right after it: a plain save against the
// same bytes written and fsync'ed through the atomic writer, a packed one
// against a plain save. The first save of each kind, which builds every
// container, is a line of its own; the saves with nothing changed are the
// best of three rounds, with the ratio of every round.
// A load's time is mostly the building of its objects; the
// first one also pays for mapping their fresh memory.
//
// Run by hand: build/bench/bench_storage [count] [folder]
#include "bench/BenchEntry.h"
#include "bench/BenchSaveFloor.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/SelectRequest.h"
#include "storage/DBStorageCore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

using Bench::Timed;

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

  // Each save beside its own floor, taken right after it: the plain save
  // against the same bytes written through the atomic writer, the packed
  // one against a plain save.
  QString paths[2];
  paths[0] = QDir(folder).filePath(QStringLiteral("zk.dat"));
  paths[1] = QDir(folder).filePath(QStringLiteral("zk-packed.dat"));
  // The first save of each kind builds (and deflates) every container; the
  // later ones find nothing changed and write what the first kept.
  const auto plain = [&] { store.SaveToFile(paths[0], false); };
  const auto packed = [&] { store.SaveToFile(paths[1], true); };
  const auto plainFloor = [&] { return Bench::WriteFloor(paths[0]); };
  const auto plainSave = [&] { return Timed(plain); };
  Bench::TimedAgainstFloor("plain save of the store just built, every record built", 1.5, 1, plain, plainFloor);
  Bench::TimedAgainstFloor("plain save with nothing changed since the last", 1.5, 3, plain, plainFloor);
  std::printf("  %.1f MB\n", QFile(paths[0]).size() / 1e6);
  Bench::TimedAgainstFloor("packed save, every container deflated, against a plain save", 2.0, 1, packed,
                           plainSave);
  Bench::TimedAgainstFloor("packed save with nothing changed since the last, against a plain save", 2.0, 3,
                           packed, plainSave);
  std::printf("  %.1f MB\n", QFile(paths[1]).size() / 1e6);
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
