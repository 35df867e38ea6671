/*
 * Builds the stores and small ledgers that the store tests work on, and moves whole stores to and
 * from bytes in memory. The fixture holds one store, which its helpers fill; a test can save that
 * store and load the bytes into another one from the same maker.
 */
#include "tests/ledger/ZkStoreTestSupport.h"

#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <QBuffer>

namespace LedgerTest {

using namespace Zkdataspace;

// Members are built before this body runs, so the fixture's store already exists when the ledger
// factory is put in place.
ZkStoreTest::ZkStoreTest() : Clock(EncodeDateTime(2019, 10, 1, 18, 30, 15, 0)) { UseLedgerFactory(); }

std::unique_ptr<Dbstorage::TZkDBStorage> NewStore() {
  auto store = std::make_unique<Dbstorage::TZkDBStorage>();
  store->SetDataSignature(CurrentDataSignature);
  store->SetArchiveSignature(Dbstorage::TZkDBStorage::CurrentArchiveSignature);
  return store;
}

QByteArray Saved(Dbstorage::TDBStorageCore& store, bool zip) {
  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  store.SaveToStream(&stream, zip);
  return stream.data();
}

// The bytes are taken by value because the buffer works on this local array, which must outlive
// the load.
void Load(Dbstorage::TDBStorageCore& store, QByteArray bytes) {
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  store.LoadFromStream(&stream);
}

std::uint32_t ZkStoreTest::AddDictionaryCustomer(const QString& name, const QString& vatId) {
  TCustomer customer;
  customer.Name = name;
  customer.Address = QStringLiteral("ul. Polna 1\n00-001 Warszawa");
  customer.VatId = vatId;
  Store->AddObject(&customer);
  const std::uint32_t dictionary = 1;
  Store->StoreLinkedObject(&customer, &dictionary);
  // The id is read only after the customer was stored; the local object itself ends here.
  return customer.Id;
}

std::unique_ptr<TBook> ZkStoreTest::StoreBook(std::int32_t year, const QString& companyName) {
  auto book = std::make_unique<TBook>();
  book->Year = year;
  book->Company->FullName = companyName;
  TBookMonth* january = book->Months->FindMonth(1);
  // Entry 1 falls on 10 January with its invoice on the 9th and a raw amount of 1000000; entry 2
  // on the 20th, the 19th and 2000000.
  for (int i = 1; i <= 2; ++i) {
    TBookItem* entry = january->Items->AddNewItem();
    entry->EventDate = EncodeDate(year, 1, 10 * i);
    entry->EventDescription = QStringLiteral("Sprzedaż %1").arg(i);
    entry->Account = BookAccount::Sales;
    entry->Amount = Currency::FromRaw(1000000 * i);
    entry->Customer->Name = QStringLiteral("Odbiorca %1").arg(i);
    entry->VatRecord->InvoiceDate = EncodeDate(year, 1, 10 * i - 1);
    TVatItem* line = entry->VatRecord->Items->AddNewItem();
    line->Net = Currency::FromRaw(1000000 * i);
    line->Rate.SetValue(23.0);
    // Runs last, since it starts from the net amount and needs the rate set too.
    line->Recalculate(TVatItem::FromNet);
  }
  // The store gets a plain pointer; the caller ends up owning the book.
  Store->SaveObjectTree(book.get());
  return book;
}

}  // namespace LedgerTest
