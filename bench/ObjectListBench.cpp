// Object lists under load, through a stand-in server:
// - a list of 2,000 ledger-sized entries reloaded through its query 100
//   times: the entries alive and the process's resident memory must stay
//   flat (every reload releases the entries of the one before);
// - dropping many items at once (DeleteAllItems of new items, Clear, and
//   saving a list whose stored items are all marked deleted) for doubling
//   item counts: each time must grow about twice, not four times.
//
//   bench_object_list [items] [reloads]
#include "bench/BenchEntry.h"
#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/ServerInterfaces.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

int Alive = 0;

class TCountedEntry : public Bench::TBenchEntry {
public:
  TCountedEntry() { ++Alive; }
  ~TCountedEntry() override { --Alive; }
};

class TBenchFactory : public TDataObjectFactory {
public:
  TBasicDataObject* CreateObject(std::uint16_t typeId, bool /*referential*/) const override {
    return typeId == 18 ? new TCountedEntry() : nullptr;
  }
  bool IsSignatureNotOlder(const QByteArray&, const QByteArray&) const override { return true; }
  bool IsKnownSignature(const QByteArray&) const override { return true; }
};

// Answers the list's query with ids 1 .. Rows, fills each entry it loads, and
// takes every request (the deletes) with "OK".
class TBenchServer : public Network::TDirectServer, public Network::TRequestClient {
public:
  void DirectLoad(TBasicDataObject* object) override {
    Bench::Fill(*static_cast<Bench::TBenchEntry*>(object), object->Id - 1);
  }
  std::uint32_t DirectInsert(TBasicDataObject* object, const TDuplicationParams*, const std::uint32_t*) override {
    return object->Id;
  }
  void DirectUpdate(TBasicDataObject*, const TDuplicationParams*) override {}
  void DirectSelect(TSelectRequest* request) override {
    request->Symbols = {"0"};
    request->Aliases = {"Id"};
    request->Types = {"3"};
    for (int id = 1; id <= Rows; ++id) {
      request->Values.append(QByteArray::number(id));
    }
  }
  void ClearRequest() override {}
  void AddToRequest(const QByteArray&, const QString&) override {}
  void Exchange(QByteArray& answer) override { answer = "OK\r\n"; }
  void Execute(QStringList& lines) override { lines = QStringList{QStringLiteral("OK")}; }
  QByteArray ExecuteText() override { return "OK"; }

  int Rows = 0;
};

long ResidentKiB() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
      resident = 0;
    }
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Reloads(TBenchServer& server, int items, int reloads) {
  server.Rows = items;
  TBasicDataObject month(20, nullptr, 0, false);
  month.Id = 1;
  auto* entries = new TBasicObjectList(18, &month, 232, 0);
  entries->Query->SetQueryId(20);
  QElapsedTimer timer;
  timer.start();
  for (int i = 1; i <= reloads; ++i) {
    entries->Load(0);
    if (i == 1 || i == 10 || i == reloads) {
      std::printf("reload %3d: %d entries in the list, %d alive, %ld KiB resident\n", i, entries->GetCount(), Alive,
                  ResidentKiB());
    }
  }
  std::printf("%d reloads of %d entries: %lld ms\n\n", reloads, items, static_cast<long long>(timer.elapsed()));
}

// Milliseconds the step takes on a list of n entries made by fill.
template <class TFill, class TStep>
long long Timed(int n, TFill fill, TStep step) {
  TBasicObjectList list(18, nullptr, 0, 0);
  for (int i = 0; i < n; ++i) {
    TBasicDataObject* item = list.AddNewItem();
    fill(item, i);
  }
  QElapsedTimer timer;
  timer.start();
  step(list);
  return timer.elapsed();
}

void ManyRemovals(int smallest) {
  std::printf("%8s %18s %10s %22s\n", "items", "DeleteAllItems ms", "Clear ms", "save all deleted ms");
  for (int n = smallest; n <= smallest * 8; n *= 2) {
    const auto newItem = [](TBasicDataObject* item, int) { item->Inserted = true; };
    const auto storedItem = [](TBasicDataObject* item, int i) {
      item->Id = static_cast<std::uint32_t>(i + 1);
      item->Deleted = true;
    };
    const long long deleteAll = Timed(n, newItem, [](TBasicObjectList& list) { list.DeleteAllItems(); });
    const long long clear = Timed(n, storedItem, [](TBasicObjectList& list) { list.Clear(); });
    const long long save = Timed(n, storedItem, [](TBasicObjectList& list) { list.Update(false, nullptr); });
    std::printf("%8d %18lld %10lld %22lld\n", n, deleteAll, clear, save);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int reloads = argc > 2 ? std::atoi(argv[2]) : 100;
  static TBenchFactory factory;
  RegisterDataObjectFactory(&factory);
  TBenchServer server;
  Network::SetDirectServer(&server);
  Network::SetRequestClient(&server);

  Reloads(server, items, reloads);
  ManyRemovals(25000);

  Network::SetDirectServer(nullptr);
  Network::SetRequestClient(nullptr);
  return 0;
}
