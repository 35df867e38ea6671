// How the ledger's store does with a large company: by default 10 books of 12
// months of 400 entries (each entry with its customer and a VAT record of one
// or two lines), 2,000 customers in the dictionary, 200 internal receipts, 50
// fixed assets of 5 depreciation years and a payroll of 20 employees of 5
// years. The number of books is the first argument: 40 gives a company four
// times as large.
//
// Printed, each line naming the work it times: the size of the company;
// the first plain save of the company just built (every record built) and
// saves with nothing changed since; the first packed save (every container
// deflated) and packed saves with nothing changed; an edit followed by a
// packed save (the edited container deflated again); the local backup's
// archive information and restore; load (plain and packed); the first edit
// followed by the atomic save of the data file after a load, and later
// ones; the entries query of a 400-entry month and the building of that
// month's entries, the VAT register of the last book's year, and the peak
// memory of each process.
//
// Targets on the reference machine (10 books): load under 1 s, edit + save
// under 300 ms, the month's query under 50 ms, the books list under 50 ms.
//
// Each save is timed beside its own floor, taken right after it: for a plain
// save and an edit + save, the same bytes written to a file and fsync'ed
// through the atomic writer with nothing to build (target 1.5 times the
// floor); for a packed save, a plain save (target twice; after an edit, the
// same edit and a plain save). Work done once is timed once; work repeated
// alike is the best of three rounds, printed with its floor and the ratios
// of all three pairs.
//
// Each load runs in a process of its own and reports that process's own peak
// memory (its high-water mark, read in the process itself: the resource
// usage counters would carry the parent's over the fork).
//
// Checks, and the program fails (exit 1) when one does not hold, whatever
// the figures: the plain file holds the store's stream, each load finds
// every entry, the edits are in the file a fresh load reads, the books list
// equals a plain walk of every book's tree, the VAT register of the last
// book's year is not empty.
//
// Run by hand: build/bench/bench_ledger_store [books] [folder]
// (bench_ledger_store load FILE BOOKS times one load of a data file alone;
// bench_ledger_store edit FILE loads it, saves it once and then times three
// edits with their saves, for a profiler: EditAndSave is the edit + save;
// bench_ledger_store memory FILE loads it and shows where the memory of an
// object goes; bench_ledger_store packed BOOKS ROUNDS FOLDER repeats a packed
// save and its load in a fresh process, checking each, to hunt a fault that
// shows now and then.)
#include "backup/ArchiveRestore.h"
#include "bench/BenchSaveFloor.h"
#include "datacore/CompactBytes.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/SelectRequest.h"
#include "datacore/StringProperties.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/FixedAsset.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"
#include "ledger/ZkObjectTypes.h"
#include "platform/ZipArchive.h"
#include "storage/MultiIndex.h"
#include "storage/SimpleIndex.h"
#include "storage/StorageErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace Zkdataspace;
using Dbstorage::TZkDBStorage;

// The number of books: 10 unless the first argument says otherwise.
int Books = 10;
// The books' years, one a book from this one on.
constexpr int FirstBookYear = 2010;
int LastBookYear() { return FirstBookYear + Books - 1; }
constexpr int EntriesPerMonth = 400;
constexpr int Customers = 2000;
constexpr int Receipts = 200;
constexpr int Assets = 50;
constexpr int Employees = 20;
constexpr int Years = 5;

const char* const Descriptions[] = {
    "Sprzedaż towarów", "Zakup materiałów biurowych", "Usługa transportowa - przewóz towaru do klienta",
    "Czynsz za lokal", "Paliwo",
};

using Bench::LastCpu;
using Bench::Timed;

std::unique_ptr<TZkDBStorage> NewStore() {
  auto store = std::make_unique<TZkDBStorage>();
  store->SetDataSignature(ZkDataSignatures.back());
  store->SetArchiveSignature(TZkDBStorage::CurrentArchiveSignature);
  return store;
}

void AddCustomers(TZkDBStorage& store) {
  const std::uint32_t dictionary = 1;
  for (int i = 0; i < Customers; ++i) {
    TCustomer customer;
    customer.Name = QStringLiteral("Kontrahent %1 sp. z o.o.").arg(i + 1);
    customer.Address = QStringLiteral("ul. Długa %1\n00-%2 Warszawa").arg(i % 200 + 1).arg(i % 1000, 3, 10, QChar('0'));
    customer.VatId = QStringLiteral("526%1").arg(1000000 + i);
    store.AddObject(&customer);
    store.StoreLinkedObject(&customer, &dictionary);
  }
}

void FillEntry(TBookItem& entry, std::int32_t year, int month, int i) {
  entry.EventDate = EncodeDate(year, month, i % 28 + 1);
  entry.DocumentSeqNo = QStringLiteral("FV %1/%2/%3").arg(i + 1).arg(month).arg(year);
  entry.EventDescription = QString::fromUtf8(Descriptions[i % 5]);
  const bool sale = i % 2 == 0;
  entry.Account = sale ? BookAccount::Sales : BookAccount::OtherExpenses;
  entry.Amount = Currency::FromRaw(1234500 + 100 * i);
  entry.Customer->Name = QStringLiteral("Kontrahent %1 sp. z o.o.").arg(i % Customers + 1);
  entry.Customer->Address = QStringLiteral("ul. Długa %1\n00-001 Warszawa").arg(i % 200 + 1);
  entry.Customer->VatId = QStringLiteral("526%1").arg(1000000 + i % Customers);
  TVatRecord& vat = *entry.VatRecord;
  vat.InvoiceDate = static_cast<TDateTime>(entry.EventDate);
  vat.VatDate = static_cast<TDateTime>(entry.EventDate);
  vat.Qualification = sale ? VatQualification::Domestic : VatQualification::OtherAcquisitions;
  for (int line = 0; line < 1 + i % 2; ++line) {
    TVatItem* item = vat.Items->AddNewItem();
    item->Net = Currency::FromRaw(1000000 + 100 * i);
    item->Rate.SetValue(line == 0 ? 23.0 : 8.0);
    item->Recalculate(TVatItem::FromNet);
  }
}

void AddBooks(TZkDBStorage& store) {
  for (int b = 0; b < Books; ++b) {
    TBook book;
    const std::int32_t year = FirstBookYear + b;
    book.Year = year;
    book.Company->FullName = QStringLiteral("Przedsiębiorstwo Handlowe");
    for (int month = 1; month <= 12; ++month) {
      TBookMonth* bookMonth = book.Months->FindMonth(month);
      for (int i = 0; i < EntriesPerMonth; ++i) {
        FillEntry(*bookMonth->Items->AddNewItem(), year, month, i);
      }
    }
    store.SaveObjectTree(&book);
  }
}

void AddReceipts(TZkDBStorage& store) {
  for (int i = 0; i < Receipts; ++i) {
    TInternalReceipt receipt;
    receipt.DocumentData->DocumentType = 1 + i % 2;
    receipt.DocumentData->SeqNo = QStringLiteral("DW/%1/2019").arg(i + 1);
    receipt.DocumentData->IssueDate = EncodeDate(2019, i % 12 + 1, i % 28 + 1);
    receipt.ReceiptData->Title = QStringLiteral("Zakup drobnych materiałów");
    receipt.ReceiptData->Amount = Currency::FromRaw(250000 + i);
    store.SaveObjectTree(&receipt);
  }
}

void AddAssets(TZkDBStorage& store) {
  TFixedAssetsRecord record;
  for (int i = 0; i < Assets; ++i) {
    TFixedAsset* asset = record.Assets->AddNewItem();
    for (int y = 0; y < Years; ++y) {
      TDepreciationYear* year = asset->Years->AddNewItem();
      year->Year = static_cast<std::uint32_t>(2015 + y);
      for (int m = 0; m < year->Months->GetCount(); ++m) {
        year->Months->GetItem(m)->Amount = Currency::FromRaw(1000000 + i);
      }
    }
  }
  store.SaveObjectTree(&record);
}

void AddPayroll(TZkDBStorage& store) {
  TPayroll payroll;
  for (int i = 0; i < Employees; ++i) {
    TEmployee* employee = payroll.Employees->AddNewItem();
    employee->FirstName = QStringLiteral("Anna");
    employee->LastName = QStringLiteral("Nowak %1").arg(i + 1);
    for (int y = 0; y < Years; ++y) {
      TEmployeeContributionYear* year = employee->Salary->Years->AddNewItem();
      year->Year = static_cast<std::uint32_t>(2015 + y);
      for (std::uint32_t m = static_cast<std::uint32_t>(year->Months->GetCount()) + 1; m <= 12; ++m) {
        year->Months->AddNewItem()->MonthNo = m;
      }
    }
  }
  store.SaveObjectTree(&payroll);
}

// One figure: the wall time and the CPU time it took.
void Report(const char* what, double wall) { std::printf("%-58s %8.4f s (CPU %.4f s)\n", what, wall, LastCpu); }

// The books list as a plain walk gives it: every book built with its whole
// tree and its months summed entry by entry.
QByteArrayList BooksByPlainWalk(TZkDBStorage& store) {
  QByteArrayList cells;
  const Dbstorage::TGlobalContainer* books = store.FindContainer(ZkType::Book);
  const auto amount = [](Currency value) { return QByteArray::number(value.ToDouble(), 'g', 17); };
  for (int i = 0; i < books->GetCount(); ++i) {
    TBook book;
    book.Id = books->GetObject(i)->Id;
    store.RetrieveObject(&book);
    cells << QByteArray::number(book.Id) << book.Company->FullName.AsUTF8() << book.Year.AsUTF8()
          << amount(book.Months->GetAnnualSales()) << amount(book.Months->GetAnnualOtherRevenues())
          << amount(book.Months->GetAnnualTotalRevenues()) << amount(book.Months->GetAnnualTotalCosts())
          << amount(book.Months->GetAnnualIncome());
  }
  return cells;
}

// The query's amounts read back as numbers, so that the check does not
// depend on how the query spells them.
QByteArrayList Normalised(const QByteArrayList& cells) {
  QByteArrayList out;
  for (int i = 0; i < cells.size(); ++i) {
    out << (i % 8 >= 3 ? QByteArray::number(cells[i].toDouble(), 'g', 17) : cells[i]);
  }
  return out;
}

// Whether the file holds the bytes the store's in-memory stream gives, the
// save time in the header aside: the file is written piece by piece, the
// stream whole. A packed file is compared by its content.
bool SameBytesAsTheStream(TZkDBStorage& store, const QString& path, bool packed = false) {
  constexpr qsizetype SaveTimeEnd = TZkDBStorage::ArchiveSignatureLength + 8;
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  QByteArray written = file.readAll();
  if (packed) {
    try {
      written = Platform::UnzipFirstEntry(written);
    } catch (const Platform::EZipError& error) {
      std::fprintf(stderr, "%s does not unpack: %s\n", qPrintable(path), error.what());
      return false;
    }
  }
  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  store.SaveToStream(&stream, false);
  const QByteArray& streamed = stream.data();
  return written.size() == streamed.size() && written.first(TZkDBStorage::ArchiveSignatureLength) ==
                                                  streamed.first(TZkDBStorage::ArchiveSignatureLength) &&
         written.sliced(SaveTimeEnd) == streamed.sliced(SaveTimeEnd);
}

// This process's own peak resident memory (its high-water mark). The
// resource usage counters would not do for a load child: they keep the mark
// the parent had reached when it forked.
long PeakKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return 0;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) {
      return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
  }
  return 0;
}

// The first month of the last book, as its entries list finds it.
std::uint32_t SomeMonthId(const TZkDBStorage& store) {
  const Dbstorage::TGlobalContainer* months = store.FindContainer(ZkType::BookMonth);
  return months->GetObject(months->GetCount() - 12)->Id;
}

std::uint32_t LastBookId(const TZkDBStorage& store) {
  const Dbstorage::TGlobalContainer* books = store.FindContainer(ZkType::Book);
  return books->GetObject(books->GetCount() - 1)->Id;
}

// The amount an edit round gives its entry.
Currency EditedAmount(int round) { return Currency::FromRaw(999900 + round); }

// An entry's amount changed in the store, as a window stores it; returns the
// entry's id.
std::uint32_t EditEntry(TZkDBStorage& store, int round) {
  TBookItem entry;
  entry.Id = store.FindContainer(ZkType::BookItem)->GetObject(1234 + round)->Id;
  store.LoadObject(&entry);
  entry.Amount = EditedAmount(round);
  // The store takes only the columns an update names, as a window's does.
  entry.StoreColumns.Include(entry.Amount.ColumnId);
  store.UpdateStoredObject(&entry);
  return entry.Id;
}

// One committed change: an entry's amount, then the whole file saved. The
// entries edited are noted in `edited`, in the order of the rounds.
__attribute__((noinline)) void EditAndSave(TZkDBStorage& store, const QString& path, int round,
                                           std::vector<std::uint32_t>* edited = nullptr) {
  const std::uint32_t id = EditEntry(store, round);
  store.SaveToFile(path, false);
  if (edited != nullptr) {
    edited->push_back(id);
  }
}

// Whether a fresh load of the file finds the amount of every edit round.
bool EditsInTheFile(const QString& path, const std::vector<std::uint32_t>& edited) {
  auto store = NewStore();
  store->LoadFromFile(path);
  for (std::size_t round = 0; round < edited.size(); ++round) {
    TBookItem entry;
    entry.Id = edited[round];
    store->LoadObject(&entry);
    if (static_cast<Currency>(entry.Amount) != EditedAmount(static_cast<int>(round))) {
      return false;
    }
  }
  return !edited.empty();
}

int EditOnly(const QString& path) {
  auto store = NewStore();
  store->LoadFromFile(path);
  store->SaveToFile(path, false);
  for (int i = 0; i < 3; ++i) {
    Report("edit + atomic save", Timed([&] { EditAndSave(*store, path, i); }));
  }
  return 0;
}

// The child's part: one load of the data file into a fresh process. A load
// that raises says why on stderr and exits 3; a load that finds another
// number of entries says how many and exits 1.
int LoadOnly(const QString& path) {
  auto store = NewStore();
  double load = 0;
  try {
    load = Timed([&] { store->LoadFromFile(path); });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "loading %s raised: %s\n", qPrintable(path), error.what());
    return 3;
  }
  const QByteArray what = "load " + QFileInfo(path).fileName().toLocal8Bit() + " (target < 1 s)";
  Report(what.constData(), load);
  const long peak = PeakKilobytes();
  std::printf("  %d entries, peak memory of this load's process %.1f MB\n", store->GetObjectCount(ZkType::BookItem), peak / 1024.0);
  // For scale: what merely touching as much fresh memory costs here, page by
  // page, as the load does when it makes its objects.
  const std::size_t size = static_cast<std::size_t>(peak) * 1024;
  std::unique_ptr<char[]> fresh;
  const double touch = Timed([&] {
    fresh.reset(new char[size]);
    for (std::size_t i = 0; i < size; i += 4096) {
      fresh[i] = 1;
    }
  });
  std::printf("  touching %.1f MB of fresh memory alone takes %.3f s\n", peak / 1024.0, touch);
  if (store->GetObjectCount(ZkType::BookItem) != Books * 12 * EntriesPerMonth) {
    std::fprintf(stderr, "the load of %s found %d entries, not %d\n", qPrintable(path),
                 store->GetObjectCount(ZkType::BookItem), Books * 12 * EntriesPerMonth);
    return 1;
  }
  return 0;
}

// The program to start a child of this one from: this very program, even
// when a build has replaced its file since it started (a child started from
// the file's name would then run the new program, or fail to start while the
// linker writes it). The system names it /proc/self/exe, where it can.
QString ThisProgram() {
  const QString running = QStringLiteral("/proc/self/exe");
  return QFileInfo::exists(running) ? running : QCoreApplication::applicationFilePath();
}

// Loads the data file in a process of its own (LoadOnly), its output passed
// on. When the load fails, says how: whether the child started, its exit
// code or the signal that ended it, and what it wrote on stderr.
bool LoadsInAFreshProcess(const QString& path) {
  std::fflush(stdout);
  QProcess load;
  load.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  load.start(ThisProgram(), {QStringLiteral("load"), path, QString::number(Books)});
  const bool finished = load.waitForFinished(-1);
  const QByteArray errors = load.readAllStandardError();
  std::fputs(errors.constData(), stderr);
  if (finished && load.exitStatus() == QProcess::NormalExit && load.exitCode() == 0) {
    return true;
  }
  std::fprintf(stderr, "the load of %s failed: ", qPrintable(path));
  if (load.error() == QProcess::FailedToStart) {
    std::fprintf(stderr, "the child did not start (%s)\n", qPrintable(load.errorString()));
  } else if (load.exitStatus() == QProcess::CrashExit) {
    // The exit code of a process that crashed is the signal that ended it.
    std::fprintf(stderr, "the child was ended by signal %d; its stderr: %s\n", load.exitCode(),
                 errors.isEmpty() ? "(empty)" : "above");
  } else if (!finished) {
    std::fprintf(stderr, "the child was lost (%s)\n", qPrintable(load.errorString()));
  } else {
    std::fprintf(stderr, "the child exited with %d; its stderr: %s\n", load.exitCode(),
                 errors.isEmpty() ? "(empty)" : "above");
  }
  return false;
}

// The heap chunk of a block of `size` bytes asked for: the allocator's
// 8-byte header, rounded up to 16 bytes, at least 32.
std::size_t ChunkOf(std::size_t size) { return std::max<std::size_t>(32, (size + 8 + 15) / 16 * 16); }

// Small blocks and the large ones the allocator maps on their own.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Where the memory of a loaded company goes, per stored object: the heap a
// load takes, then its parts as the allocator counts them (the objects'
// blocks, their property lists, the texts too long to live in their
// property, the indexes, the containers' places), what the allocator adds to
// each block, and what is left unexplained.
int MemoryOnly(const QString& path) {
  const std::size_t before = HeapInUse();
  auto store = NewStore();
  store->LoadFromFile(path);
  const std::size_t loaded = HeapInUse() - before;
  // The data file's content, kept as the records of the blocks that a save
  // would build alike.
  std::size_t keptFile = 0;
  for (int c = 0; c < store->GetContainerCount(); ++c) {
    const Dbstorage::TGlobalContainer* container = store->GetContainerAt(c);
    keptFile += container->IsMarkedChanged() ? 0 : static_cast<std::size_t>(container->GetRecords().size());
  }
  std::size_t objects = 0;
  std::size_t properties = 0;
  std::size_t objectChunks = 0;
  std::size_t listChunks = 0;
  std::size_t strings = 0;
  std::size_t stringChunks = 0;
  std::size_t inlineStrings = 0;
  std::size_t blocks = 0;
  std::size_t requested = 0;  // of the lists and texts, whose sizes are known
  std::size_t places = 0;
  for (int c = 0; c < store->GetContainerCount(); ++c) {
    // Taken changeable, as the allocator asks for: the records kept above
    // are counted already.
    Dbstorage::TGlobalContainer* container = store->GetContainerAt(c);
    places += static_cast<std::size_t>(container->GetCount());
    for (int i = 0; i < container->GetCount(); ++i) {
      TBasicDataObject* object = container->GetObject(i);
      ++objects;
      objectChunks += malloc_usable_size(object) + 8;
      const auto count = static_cast<std::size_t>(object->GetPropertyCount());
      properties += count;
      listChunks += ChunkOf(8 * count);
      requested += 8 * count;
      blocks += 2;
      for (int p = 0; p < object->GetPropertyCount(); ++p) {
        if (const auto* text = dynamic_cast<const TStringProperty*>(object->GetProperty(p))) {
          const auto size = static_cast<std::size_t>(text->AsUTF8().size());
          ++strings;
          if (size > TCompactBytes::InlineCapacity) {
            stringChunks += ChunkOf(size + 1);
            requested += size + 1;
            ++blocks;
          } else {
            ++inlineStrings;
          }
        }
      }
    }
  }
  // The indexes, as much as building the same ones once more takes: an id
  // index a container, and a secondary index on each indexed property.
  std::size_t indexes[2] = {0, 0};
  {
    std::vector<std::unique_ptr<Dbstorage::TSimpleIndex<const TBasicDataObject>>> ids;
    std::vector<std::unique_ptr<Dbstorage::TMultiIndex<const TBasicDataObject>>> links;
    std::size_t held = HeapInUse();
    for (int c = 0; c < store->GetContainerCount(); ++c) {
      const Dbstorage::TGlobalContainer* container = store->GetContainerAt(c);
      ids.push_back(std::make_unique<Dbstorage::TSimpleIndex<const TBasicDataObject>>());
      ids.back()->Reserve(static_cast<std::size_t>(container->GetCount()));
      for (int i = 0; i < container->GetCount(); ++i) {
        const TBasicDataObject* object = container->GetObject(i);
        ids.back()->Set(object->Id, object);
      }
    }
    indexes[0] = HeapInUse() - held;
    held = HeapInUse();
    for (int c = 0; c < store->GetContainerCount(); ++c) {
      const Dbstorage::TGlobalContainer* container = store->GetContainerAt(c);
      for (int x = 0; x < container->GetIndexCount(); ++x) {
        const std::uint32_t column = container->GetIndexAt(x)->GetPropertyId();
        links.push_back(std::make_unique<Dbstorage::TMultiIndex<const TBasicDataObject>>(column));
        for (int i = 0; i < container->GetCount(); ++i) {
          const TBasicDataObject* object = container->GetObject(i);
          if (const TObjectProperty* link = object->FindProperty(column)) {
            links.back()->Add(link->AsString().toUInt(), object);
          }
        }
      }
    }
    indexes[1] = HeapInUse() - held;
  }
  const double n = static_cast<double>(objects);
  const std::size_t headers = 8 * blocks;
  const std::size_t listAndTextRounding = listChunks + stringChunks - requested - 8 * (blocks - objects);
  const std::size_t explained =
      objectChunks + listChunks + stringChunks + indexes[0] + indexes[1] + 16 * places + keptFile;
  std::printf("%zu objects, %.1f properties an object, %zu texts (%zu inline)\n", objects,
              static_cast<double>(properties) / n, strings, inlineStrings);
  std::printf("heap taken by the load                      %8.1f bytes an object (%.1f MB)\n", loaded / n,
              loaded / 1e6);
  std::printf("  the objects (TBasicDataObject itself %zu bytes, the rest their property values)\n",
              sizeof(TBasicDataObject));
  std::printf("    their heap blocks                        %8.1f\n", objectChunks / n);
  std::printf("  property lists (a pointer a property)      %8.1f\n", listChunks / n);
  std::printf("  texts longer than %zu bytes, on the heap    %8.1f\n", TCompactBytes::InlineCapacity,
              stringChunks / n);
  std::printf("  id index                                   %8.1f\n", indexes[0] / n);
  std::printf("  secondary indexes                          %8.1f\n", indexes[1] / n);
  std::printf("  container places                           %8.1f\n", 16 * places / n);
  std::printf("  the data file's content kept as records    %8.1f\n", keptFile / n);
  std::printf("  unexplained                                %8.1f\n",
              (static_cast<double>(loaded) - static_cast<double>(explained)) / n);
  std::printf("  of the above, the allocator's headers       %8.1f and rounding of lists and texts %.1f\n",
              headers / n, listAndTextRounding / n);
  return 0;
}

// The packed save and its fresh load, again and again: each round changes
// the company (every other round marks every container changed, so that
// every record is deflated again on all threads; the others edit one
// entry), saves it packed, compares the file's content with the store's
// stream and loads the file in a process of its own. The first round that
// fails keeps its file beside as failed-<round>.dat and ends the program.
int PackedRounds(int rounds, const QString& folder) {
  auto store = NewStore();
  AddCustomers(*store);
  AddBooks(*store);
  AddReceipts(*store);
  AddAssets(*store);
  AddPayroll(*store);
  const QString packedPath = QDir(folder).filePath(QStringLiteral("zk-packed.dat"));
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      for (int i = 0; i < store->GetContainerCount(); ++i) {
        store->GetContainerAt(i)->MarkChanged();
      }
    } else {
      EditEntry(*store, round);
    }
    store->SaveToFile(packedPath, true);
    const bool same = SameBytesAsTheStream(*store, packedPath, true);
    if (!same) {
      std::fprintf(stderr, "round %d: the packed file's content differs from the store's stream\n", round);
    }
    if (!same || !LoadsInAFreshProcess(packedPath)) {
      const QString kept = QDir(folder).filePath(QStringLiteral("failed-%1.dat").arg(round));
      QFile::remove(kept);
      QFile::copy(packedPath, kept);
      std::fprintf(stderr, "round %d failed; its file is kept as %s\n", round, qPrintable(kept));
      return 1;
    }
  }
  std::printf("%d rounds of a packed save and its fresh load, every one read back\n", rounds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  RegisterDataObjectFactory(&ZkDataObjectFactory());
  SetDefaultDataObjectFactory(&ZkDataObjectFactory());
  if (argc == 4 && std::strcmp(argv[1], "load") == 0) {
    Books = std::atoi(argv[3]);
    return LoadOnly(QString::fromLocal8Bit(argv[2]));
  }
  if (argc == 5 && std::strcmp(argv[1], "packed") == 0) {
    Books = std::atoi(argv[2]);
    return PackedRounds(std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]));
  }
  if (argc == 3 && std::strcmp(argv[1], "memory") == 0) {
    return MemoryOnly(QString::fromLocal8Bit(argv[2]));
  }
  if (argc == 3 && std::strcmp(argv[1], "edit") == 0) {
    return EditOnly(QString::fromLocal8Bit(argv[2]));
  }
  // [books] [folder]: a first argument that is a number is the books.
  int next = 1;
  if (argc > next) {
    bool number = false;
    const int books = QByteArray(argv[next]).toInt(&number);
    if (number) {
      if (books < 1) {
        std::fprintf(stderr, "usage: %s [books] [folder]\n", argv[0]);
        return 2;
      }
      Books = books;
      ++next;
    }
  }
  QTemporaryDir scratch;
  const QString folder = argc > next ? QString::fromLocal8Bit(argv[next]) : scratch.path();

  auto store = NewStore();
  const double build = Timed([&] {
    AddCustomers(*store);
    AddBooks(*store);
    AddReceipts(*store);
    AddAssets(*store);
    AddPayroll(*store);
  });
  int objects = 0;
  for (int i = 0; i < store->GetContainerCount(); ++i) {
    objects += store->GetContainerAt(i)->GetCount();
  }
  Report("company built", build);
  std::printf("  %d books, %d objects, %d entries\n", Books, objects, store->GetObjectCount(ZkType::BookItem));

  const QString plainPath = QDir(folder).filePath(QStringLiteral("zk.dat"));
  const QString packedPath = QDir(folder).filePath(QStringLiteral("zk-packed.dat"));
  // The first save of each kind builds (or deflates) every container, as a
  // company's first save does; the later ones find nothing changed and write
  // what the first kept, as a save with nothing to do does.
  const auto plain = [&] { store->SaveToFile(plainPath, false); };
  const auto packed = [&] { store->SaveToFile(packedPath, true); };
  const auto plainFloor = [&] { return Bench::WriteFloor(plainPath); };
  const auto plainSave = [&] { return Timed(plain); };
  Bench::TimedAgainstFloor("plain save of the company just built, every record built", 1.5, 1, plain, plainFloor);
  Bench::TimedAgainstFloor("plain save with nothing changed since the last", 1.5, 3, plain, plainFloor);
  std::printf("  %.1f MB\n", QFile(plainPath).size() / 1e6);
  if (!SameBytesAsTheStream(*store, plainPath)) {
    std::fprintf(stderr, "the plain file differs from the store's stream\n");
    return 1;
  }
  std::printf("  the same bytes as the store's stream\n");
  Bench::TimedAgainstFloor("packed save, every container deflated, against a plain save", 2.0, 1, packed,
                           plainSave);
  Bench::TimedAgainstFloor("packed save with nothing changed since the last, against a plain save", 2.0, 3,
                           packed, plainSave);
  std::printf("  %.1f MB\n", QFile(packedPath).size() / 1e6);
  // A packed save deflates again only the containers changed since the last
  // one: after an edit of an entry, the largest.
  {
    int round = 100;
    Bench::TimedAgainstFloor(
        "edit + packed save, against edit + plain save", 2.0, 3,
        [&] {
          EditEntry(*store, round++);
          store->SaveToFile(packedPath, true);
        },
        [&] {
          return Timed([&] {
            EditEntry(*store, round++);
            store->SaveToFile(plainPath, false);
          });
        });
  }
  // The local backup window on this company: its zipped backup is the packed
  // save above (target 1 s); recognising a chosen backup reads its head
  // alone (target 50 ms); a restore checks the whole archive, copies the
  // live data file aside and swaps the store (target 2 s).
  Report("backup: archive information of the packed file (target 0.05 s)",
         Timed([&] { Backup::ReadArchiveHead(*store, packedPath); }));
  {
    const QString live = QDir(folder).filePath(QStringLiteral("zk-live.dat"));
    QFile::remove(live);
    QFile::copy(plainPath, live);
    Report("backup: restore from the packed file (target 2 s)", Timed([&] {
             Backup::RestoreDatabase(*store, Backup::ReadArchiveFile(packedPath), live, {});
           }));
  }
  store.reset();

  // Loads as at start-up: each in a process of its own, whose objects are
  // made in fresh memory, as the program's are.
  for (const QString& path : {packedPath, plainPath}) {
    if (!LoadsInAFreshProcess(path)) {
      return 1;
    }
  }
  auto loaded = NewStore();
  loaded->LoadFromFile(plainPath);

  // The user's first committed change after start builds the records of
  // the containers the load could not keep; every later one rebuilds only
  // what it changed.
  std::vector<std::uint32_t> edited;
  const auto editAndSave = [&] { EditAndSave(*loaded, plainPath, static_cast<int>(edited.size()), &edited); };
  Bench::TimedAgainstFloor("first edit + atomic save after a load", 1.5, 1, editAndSave, plainFloor);
  Bench::TimedAgainstFloor("later edit + atomic save", 1.5, 3, editAndSave, plainFloor);
  if (!EditsInTheFile(plainPath, edited)) {
    std::fprintf(stderr, "an edit is missing from the saved file\n");
    return 1;
  }
  std::printf("  every edit found by a fresh load of the file\n");

  const std::uint32_t monthId = SomeMonthId(*loaded);
  TSelectRequest entries;
  entries.QueryId = 20;
  entries.Params = QStringList{QString::number(monthId)};
  Report("month entries query (target < 0.05 s)", Timed([&] { loaded->ExecuteQuery(entries); }));
  std::printf("  %lld rows\n", static_cast<long long>(entries.Values.size()));
  Report("month built with its entries, customers and VAT records", Timed([&] {
           TBookMonth bookMonth;
           bookMonth.Id = monthId;
           loaded->RetrieveObject(&bookMonth);
         }));

  TSelectRequest books;
  books.QueryId = 26;
  double list = 1e9;
  for (int i = 0; i < 3; ++i) {
    books = TSelectRequest();
    books.QueryId = 26;
    list = std::min(list, Timed([&] { loaded->ExecuteQuery(books); }));
  }
  Report("books list with yearly totals (best of 3; target < 0.05 s)", list);
  QByteArrayList walked;
  Report("  the same by a plain walk of every book's tree", Timed([&] { walked = BooksByPlainWalk(*loaded); }));
  if (Normalised(books.Values) != walked) {
    std::fprintf(stderr, "the books list differs from the plain walk\n");
    return 1;
  }
  std::printf("  %lld rows, equal to the plain walk\n", static_cast<long long>(books.Values.size() / 8));

  // The year of the last book, which holds the entries of that year.
  TSelectRequest vat;
  vat.QueryId = 29;
  const QString year = QString::number(LastBookYear());
  vat.Params = QStringList{"1", year + "-01-01", year + "-12-31", QString::number(LastBookId(*loaded)), "4095"};
  try {
    Report("VAT register of a year", Timed([&] { loaded->ExecuteQuery(vat); }));
    std::printf("  %lld cells of %s\n", static_cast<long long>(vat.Values.size()), qPrintable(year));
  } catch (const Dbstorage::EStorageError& error) {
    std::printf("VAT register of a year: not answered by this store (code %u)\n", error.Code());
  }
  if (vat.Values.isEmpty()) {
    std::fprintf(stderr, "the VAT register of the last book's year is empty\n");
    return 1;
  }

  std::printf("peak memory of this process (company built, saved and loaded) %.1f MB\n", PeakKilobytes() / 1024.0);
  return 0;
}
