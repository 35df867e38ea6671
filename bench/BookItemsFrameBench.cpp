// What the entries frame costs on a month of 500 entries kept in a large
// company: opening the month (its rows and sums), one edit that renumbers
// the book followed by the book's store update and the atomic save of the
// whole data file, and sorting the month's entries when they stand in
// reverse date order.
//
// The company is the ledger store benchmark's: make it first with
// build/bench/bench_ledger_store FOLDER, then run
// QT_QPA_PLATFORM=offscreen build/bench/bench_book_items_frame FOLDER/zk.dat
// (the file is rewritten in place). A book of one such month is added to it.
// With "pairwise" after the file it also times the sort's exchanges made one
// by one, each scanning the equipment record, as the sort's first form did.
//
// Targets on the reference machine: open under 200 ms, edit + save under
// 300 ms, the sort under 100 ms.
#include "bench/BenchClock.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"
#include "storage/DatabaseClient.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace Zkdataspace;
using TClockType = std::chrono::steady_clock;

constexpr int Entries = 500;

// Times the work once, or the best of 3 rounds each after its untimed
// preparation; a target of 0 is none.
template <class TWork>
void Report(const char* what, double target, TWork work)
{
  const double cpu = Bench::CpuMilliseconds();
  const auto start = TClockType::now();
  work();
  const double wall = std::chrono::duration<double, std::milli>(TClockType::now() - start).count();
  std::printf("%-72s %8.1f ms (cpu %8.1f ms)", what, wall, Bench::CpuMilliseconds() - cpu);
  if (target > 0) std::printf(" target %.0f ms", target);
  std::printf("\n");
}

template <class TPrepare, class TWork>
void Report(const char* what, double target, TPrepare prepare, TWork work)
{
  double best = 1e9;
  double bestCpu = 0;
  for (int round = 0; round < 3; ++round) {
    prepare();
    const double cpu = Bench::CpuMilliseconds();
    const auto start = TClockType::now();
    work(round);
    const double wall = std::chrono::duration<double, std::milli>(TClockType::now() - start).count();
    if (wall < best) {
      best = wall;
      bestCpu = Bench::CpuMilliseconds() - cpu;
    }
  }
  std::printf("%-72s %8.1f ms (cpu %8.1f ms)", what, best, bestCpu);
  if (target > 0) std::printf(" target %.0f ms", target);
  std::printf("\n");
}

class TYesBoxes : public TMessageBoxService {
public:
  int Show(QWidget*, const QString&, const QString&, int) override { return IDYES; }
};

// A book of the year 2030 (so that its months lie ahead of today) whose
// March holds the entries, dated from the 28th down to the 1st.
std::uint32_t AddBook(Dbstorage::TZkDBStorage& store)
{
  TBook book;
  book.Year = 2030;
  TBookMonth* march = book.Months->FindMonth(3);
  march->Status = MonthStatus::Open;
  for (int i = 0; i < Entries; ++i) {
    TBookItem* entry = march->Items->AddNewItem();
    entry->EventDate = EncodeDate(2030, 3, 28 - (i * 28) / Entries);
    entry->DocumentSeqNo = QStringLiteral("FV %1/03/2030").arg(i + 1);
    entry->EventDescription = QStringLiteral("Sprzedaż towarów");
    entry->Account = i % 2 == 0 ? BookAccount::Sales : BookAccount::OtherExpenses;
    entry->Amount = Currency::FromRaw(1234500 + 100 * i);
    entry->Customer->Name = QStringLiteral("Kontrahent %1 sp. z o.o.").arg(i + 1);
    entry->Customer->Address = QStringLiteral("ul. Długa %1\n00-001 Warszawa").arg(i % 200 + 1);
  }
  book.Months->RenumberAllPositions();
  store.SaveObjectTree(&book);
  return book.Id;
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DATAFILE [pairwise] (DATAFILE made by bench_ledger_store FOLDER as FOLDER/zk.dat)\n",
                 argv[0]);
    return 2;
  }
  const bool pairwise = argc > 2 && QByteArray(argv[2]) == "pairwise";
  const QString path = QString::fromLocal8Bit(argv[1]);
  RegisterDataObjectFactory(&ZkDataObjectFactory());
  SetDefaultDataObjectFactory(&ZkDataObjectFactory());
  Dbstorage::TZkDBStorage store;
  store.SetDataSignature(ZkDataSignatures.back());
  store.SetArchiveSignature(Dbstorage::TZkDBStorage::CurrentArchiveSignature);
  store.LoadFromFile(path);
  Network::TZkDBServer server(store);
  Network::SetDirectServer(&server);
  Network::SetRequestClient(&Network::DatabaseClient());
  FrameworkHooks().SaveDataFile = [&store, &path] { store.SaveToFile(path, false); };
  SetMessageBoxService(std::make_unique<TYesBoxes>());
  EnsureEquipmentRecordStored();
  EquipmentRecord().Load(0);
  const std::uint32_t bookId = AddBook(store);

  TBook book;
  TBookItemsFrame frame;
  frame.resize(1300, 500);
  frame.show();
  book.Id = bookId;
  Report("month of 500 entries opened: book load, rows, sums (best of 3)", 200, [] {}, [&](int) {
    frame.SetObjectList(nullptr);
    book.Load(0);
    frame.SetObjectList(book.Months->FindMonth(3)->Items);
    frame.RefreshRows();
    frame.ArrangeRows();
    QApplication::processEvents();
  });
  Report("  of which the book's load (best of 3)", 0, [&] { frame.SetObjectList(nullptr); }, [&](int) { book.Load(0); });
  Report("  of which the rows and sums (best of 3)", 0, [&] { frame.SetObjectList(nullptr); }, [&](int) {
    frame.SetObjectList(book.Months->FindMonth(3)->Items);
    frame.RefreshRows();
    frame.ArrangeRows();
    QApplication::processEvents();
  });
  if (pairwise) {
    // The exchanges made one by one, each scanning the equipment record, for
    // comparison with the frame's sort.
    TBookItemsList& list = *book.Months->FindMonth(3)->Items;
    std::vector<TBookItem*> entries;
    for (int k = 0; k < list.GetCount(); ++k) entries.push_back(list.GetItem(k));
    TEquipmentRecord& record = EquipmentRecord();
    Report("pairwise exchanges one by one (for comparison)", 0, [&] {
      for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
          if (!(static_cast<TDateTime>(entries[j]->EventDate) < static_cast<TDateTime>(entries[i]->EventDate))) continue;
          list.SwapItemValues(entries[i], entries[j]);
          for (int k = 0; k < record.Items->GetCount(); ++k) {
            TEquipmentRecordItem* item = record.Items->GetItem(k);
            if (static_cast<std::uint32_t>(item->BookItemId) == entries[i]->Id) item->BookItemId = entries[j]->Id;
          }
        }
    });
    book.Load(0);
    frame.SetObjectList(book.Months->FindMonth(3)->Items);
    frame.RefreshRows();
  }

  // The edit: the entry becomes an investment purchase, which renumbers the
  // book; the editor's work itself is not counted.
  BookItemsFrameHooks().EditItem = [](TBookItem& item, QWidget*) {
    item.Amount = Currency::FromRaw(999900);
    item.Investment = true;
    return true;
  };
  // Best of 3, as the ledger store benchmark times its saves: the first
  // write of the file also pays for the fresh memory of its stream.
  Report("one edit, renumbering, sums, store update + atomic save (best of 3)", 300, [] {}, [&](int round) {
    frame.EditItem(frame.ListView()->Items()->Items(250 + round));
    frame.SaveBook();
  });
  Report("  of which the edit, renumbering and sums", 0, [] {}, [&](int round) {
    frame.EditItem(frame.ListView()->Items()->Items(260 + round));
  });
  Report("  of which the book's and equipment record's store update", 0, [] {}, [&](int) {
    FrameworkHooks().SaveDataFile = nullptr;
    frame.SaveBook();
    FrameworkHooks().SaveDataFile = [&store, &path] { store.SaveToFile(path, false); };
  });
  Report("  of which the data file's atomic save", 0, [] {}, [&](int) { SaveDataFile(); });

  std::vector<TBookItem*> items;
  for (int i = 0; i < frame.ListView()->Items()->Count(); ++i)
    items.push_back(static_cast<TBookItem*>(frame.ListView()->Items()->Items(i)->Data));
  // Each round starts from the entries in reverse date order.
  const auto reverse = [&items] {
    for (std::size_t i = 0; i < items.size(); ++i)
      items[i]->EventDate = EncodeDate(2030, 3, 28 - static_cast<int>((i * 28) / items.size()));
  };
  Report("sort of 500 entries in reverse date order, with the save (best of 3)", 0, reverse,
         [&](int) { frame.BSortClick(); });
  FrameworkHooks().SaveDataFile = nullptr;
  Report("the same sort, the data file not written (best of 3)", 100, reverse, [&](int) { frame.BSortClick(); });
  bool ascending = true;
  for (std::size_t i = 1; i < items.size(); ++i)
    ascending = ascending && !(static_cast<TDateTime>(items[i]->EventDate) < static_cast<TDateTime>(items[i - 1]->EventDate));
  std::printf("  entries in date order: %s\n", ascending ? "yes" : "NO");
  Network::SetDirectServer(nullptr);
  Network::SetRequestClient(nullptr);
  return ascending ? 0 : 1;
}
