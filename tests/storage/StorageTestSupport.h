#pragma once
// The fixture of the store's tests: the test factory as the default, a fresh
// test store, a pinned clock (so two saves of one store are byte-identical)
// and helpers that store small trees.
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "storage/StorageErrors.h"
#include "tests/storage/StorageTestModel.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace StorageTest {

// Every saved object's values by type and id, as text.
inline std::vector<QString> StoredValues(const Dbstorage::TDBStorageCore& store) {
  std::vector<QString> values;
  for (int i = 0; i < store.GetContainerCount(); ++i) {
    const Dbstorage::TGlobalContainer* container = store.GetContainerAt(i);
    if (container->GetFileName().isEmpty()) {
      continue;
    }
    for (int j = 0; j < container->GetCount(); ++j) {
      const TBasicDataObject* object = container->GetObject(j);
      QString line = QStringLiteral("%1/%2:").arg(container->GetTypeId()).arg(object->Id);
      for (int k = 0; k < object->GetPropertyCount(); ++k) {
        line += object->GetProperty(k)->AsString() + QLatin1Char('|');
      }
      values.push_back(line);
    }
  }
  return values;
}

class StoreTest : public testing::Test {
protected:
  StoreTest() : Clock(EncodeDateTime(2019, 10, 1, 18, 30, 15, 0)) { InstallStorageTestFactory(); }

  Dbstorage::TGlobalContainer* Container(std::uint16_t type) const { return Store->FindContainer(type); }
  int Count(std::uint16_t type) const { return Container(type)->GetCount(); }

  std::uint32_t AddCustomer(const QString& name, const QString& vatId = {}) {
    TCustomer customer;
    customer.Name = name;
    customer.VatId = vatId;
    Store->AddObject(&customer);
    return customer.Id;
  }

  // A book of 2019 with its company, two months of two entries each (each
  // entry with a VAT record of two items, and the customer given), and a note.
  std::unique_ptr<TBook> MakeBook(std::uint32_t customerId = 0) {
    auto book = std::make_unique<TBook>();
    book->Company->Name = QStringLiteral("Firma");
    for (int m = 1; m <= 2; ++m) {
      auto* month = new TMonth();
      book->Months->AddItem(month);
      month->Number = static_cast<std::uint8_t>(m);
      for (int e = 1; e <= 2; ++e) {
        auto* entry = new TEntry();
        month->Entries->AddItem(entry);
        entry->Description = QStringLiteral("entry %1.%2").arg(m).arg(e);
        entry->Amount = Currency::FromRaw(10000 * (10 * m + e));
        entry->Customer->Id = customerId;  // the stored customer it refers to
        for (int v = 1; v <= 2; ++v) {
          auto* item = new TVatItem();
          entry->VatRecord->Items->AddItem(item);
          item->Net = Currency::FromRaw(100 * v);
        }
      }
    }
    auto* note = new TNote();
    book->Notes->AddItem(note);
    note->Text = QStringLiteral("book note");
    return book;
  }

  // The whole store as saved, plain.
  QByteArray Saved(Dbstorage::TDBStorageCore& store, bool zip = false) const {
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    store.SaveToStream(&stream, zip);
    return stream.data();
  }
  QByteArray Saved() const { return Saved(*Store); }

  // Saves the store into the file, loads the file into a fresh store and
  // expects that store to hold the values of this one; returns them.
  std::vector<QString> SavedAndReloaded(const QString& path) const {
    Store->SaveToFile(path, false);
    TTestStorage loaded;
    loaded.LoadFromFile(path);
    std::vector<QString> values = StoredValues(*Store);
    EXPECT_EQ(StoredValues(loaded), values);
    return values;
  }

  void Load(Dbstorage::TDBStorageCore& store, QByteArray bytes) const {
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    store.LoadFromStream(&stream);
  }

  TPinnedClock Clock;
  std::unique_ptr<TTestStorage> Store = std::make_unique<TTestStorage>();
};

// Writes data files byte by byte, so a test shows the fault it builds. The
// test store's blocks stand in this order: customers 16, directory 17,
// entries 18, VAT items 19, months 20, books 21, companies 22, VAT records
// 43, notes 41 (since "ZK110KRV13_BCK"), all kinds 40 (since "ZK120KRV13_BCK").
class TDataFileBuilder {
public:
  TDataFileBuilder& Header(const QByteArray& archive = CurrentArchive) {
    Bytes += archive;
    return Double(43739.5);
  }
  TDataFileBuilder& Block(std::uint32_t count, std::uint32_t lastId, const QByteArray& signature = CurrentData) {
    Bytes += signature;
    return UInt32(count).UInt32(lastId);
  }
  TDataFileBuilder& EmptyBlocks(int n) {
    for (int i = 0; i < n; ++i) {
      Block(0, 0);
    }
    return *this;
  }
  TDataFileBuilder& UInt32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      Bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return *this;
  }
  TDataFileBuilder& Double(double value) {
    char raw[8];
    std::memcpy(raw, &value, 8);
    Bytes += QByteArray(raw, 8);
    return *this;
  }
  TDataFileBuilder& Varchar(const QByteArray& text) {
    Bytes += static_cast<char>(text.size());
    Bytes += text;
    return *this;
  }
  // A customer record: id, name, VAT id.
  TDataFileBuilder& Customer(std::uint32_t id, const QByteArray& name) { return UInt32(id).Varchar(name).Varchar({}); }
  TDataFileBuilder& Raw(const QByteArray& bytes) {
    Bytes += bytes;
    return *this;
  }

  QByteArray Bytes;
};

// Runs the statement and expects the store error with the code.
#define EXPECT_STORE_ERROR(statement, code)                          \
  do {                                                               \
    try {                                                            \
      statement;                                                     \
      ADD_FAILURE() << "no store error " << (code);                  \
    } catch (const Dbstorage::EStorageError& error) {                \
      EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(code));     \
    }                                                                \
  } while (false)

}  // namespace StorageTest
