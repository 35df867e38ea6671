// How the ledger's store does with a large company: 10 books of 12 months of
// 400 entries (each entry with its customer and a VAT record of one or two
// lines), 2,000 customers in the dictionary, 200 internal receipts, 50 fixed
// assets of 5 depreciation years and a payroll of 20 employees of 5 years.
//
// Printed: the size of the company, load (plain and packed), save (plain
// and packed), one edit followed by the atomic save of the data file, the
// entries query of a 400-entry month and the building of that month's
// entries, the VAT register of a year when the store answers it, and the
// peak memory of the process.
//
// Targets on the reference machine: load under 1 s, edit + save under
// 300 ms, the month's query under 50 ms.
//
// Run by hand: build/bench/bench_ledger_store [folder]
#include "datacore/DataObjectFactory.h"
#include "datacore/SelectRequest.h"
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
#include "storage/StorageErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace Zkdataspace;
using Dbstorage::TZkDBStorage;

constexpr int Books = 10;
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

using TClock = std::chrono::steady_clock;

template <class TWork>
double Timed(TWork work) {
  const auto start = TClock::now();
  work();
  return std::chrono::duration<double>(TClock::now() - start).count();
}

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
    const std::int32_t year = 2010 + b;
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

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTemporaryDir scratch;
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
  RegisterDataObjectFactory(&ZkDataObjectFactory());
  SetDefaultDataObjectFactory(&ZkDataObjectFactory());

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
  std::printf("company built in %.3f s: %d objects, %d entries\n", build, objects,
              store->GetObjectCount(ZkType::BookItem));

  const QString plainPath = QDir(folder).filePath(QStringLiteral("zk.dat"));
  const QString packedPath = QDir(folder).filePath(QStringLiteral("zk-packed.dat"));
  const double savePlain = Timed([&] { store->SaveToFile(plainPath, false); });
  const double savePacked = Timed([&] { store->SaveToFile(packedPath, true); });
  std::printf("save plain  %6.1f MB  %.3f s\n", QFile(plainPath).size() / 1e6, savePlain);
  std::printf("save packed %6.1f MB  %.3f s\n", QFile(packedPath).size() / 1e6, savePacked);
  store.reset();

  // A load at start-up, into a fresh store, then a packed one.
  auto loaded = NewStore();
  const double loadPlain = Timed([&] { loaded->LoadFromFile(plainPath); });
  std::printf("load plain          %.3f s (target < 1 s)\n", loadPlain);
  {
    auto packed = NewStore();
    const double loadPacked = Timed([&] { packed->LoadFromFile(packedPath); });
    std::printf("load packed         %.3f s\n", loadPacked);
    if (packed->GetObjectCount(ZkType::BookItem) != loaded->GetObjectCount(ZkType::BookItem)) {
      std::fprintf(stderr, "the packed file holds other data\n");
      return 1;
    }
  }

  // One committed change: an entry's amount, then the whole file saved.
  const double edit = Timed([&] {
    TBookItem entry;
    entry.Id = loaded->FindContainer(ZkType::BookItem)->GetObject(1234)->Id;
    loaded->LoadObject(&entry);
    entry.Amount = Currency::FromRaw(999900);
    loaded->UpdateStoredObject(&entry);
    loaded->SaveToFile(plainPath, false);
  });
  std::printf("edit + atomic save  %.3f s (target < 0.3 s)\n", edit);

  const std::uint32_t monthId = SomeMonthId(*loaded);
  TSelectRequest entries;
  entries.QueryId = 20;
  entries.Params = QStringList{QString::number(monthId)};
  const double query = Timed([&] { loaded->ExecuteQuery(entries); });
  std::printf("month entries query %.4f s, %lld rows (target < 0.05 s)\n", query,
              static_cast<long long>(entries.Values.size()));
  const double month = Timed([&] {
    TBookMonth bookMonth;
    bookMonth.Id = monthId;
    loaded->RetrieveObject(&bookMonth);
  });
  std::printf("month with its entries, customers and VAT records built %.4f s\n", month);

  TSelectRequest vat;
  vat.QueryId = 29;
  vat.Params = QStringList{"1", "2019-01-01", "2019-12-31", QString::number(LastBookId(*loaded)), "4095"};
  try {
    const double register_ = Timed([&] { loaded->ExecuteQuery(vat); });
    std::printf("VAT register of a year %.4f s, %lld cells\n", register_, static_cast<long long>(vat.Values.size()));
  } catch (const Dbstorage::EStorageError& error) {
    std::printf("VAT register of a year: not answered by this store (code %u)\n", error.Code());
  }

  std::printf("peak memory %.1f MB\n", PeakKilobytes() / 1024.0);
  return 0;
}
