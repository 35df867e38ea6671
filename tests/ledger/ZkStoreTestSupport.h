#pragma once
// The fixture of the ledger store's tests: the ledger's factory as the
// default, a pinned clock (two saves of one store are byte-identical), a
// fresh store with the current signatures, language texts for titles, and
// helpers that store small ledgers.
#include "foundation/Clock.h"
#include "foundation/TextLookup.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace Zkdataspace {
class TBook;
}

namespace LedgerTest {

inline constexpr const char* CurrentDataSignature = Zkdataspace::ZkDataSignatures.back();

// A store as the start-up prepares it.
std::unique_ptr<Dbstorage::TZkDBStorage> NewStore();
// The whole store as saved.
QByteArray Saved(Dbstorage::TDBStorageCore& store, bool zip = false);
void Load(Dbstorage::TDBStorageCore& store, QByteArray bytes);

class ZkStoreTest : public testing::Test {
protected:
  ZkStoreTest();

  // A customer stored and recorded in the customers' dictionary.
  std::uint32_t AddDictionaryCustomer(const QString& name, const QString& vatId);
  // A book of the year for the company, stored as a whole tree; January
  // holds two entries, each with a customer and a VAT record of one line.
  std::unique_ptr<Zkdataspace::TBook> StoreBook(std::int32_t year, const QString& companyName);

  TPinnedClock Clock;
  TMemoryTextLookup Texts;
  TScopedTextLookup UseTexts{Texts};
  std::unique_ptr<Dbstorage::TZkDBStorage> Store = NewStore();
};

}  // namespace LedgerTest
