#pragma once
// TZkDBStorage: the ledger's object store, the one concrete TDBStorageCore of
// the program.
//
// It fixes which object types are stored and in which order their blocks
// stand in the data file (the registration order of the constructor), which
// containers appeared only with a later archive format, the secondary index
// of every container whose objects an owner's item list loads, the dictionary
// of the customers, the archive signatures it reads and how they are ordered,
// the titles of its queries and columns, and how data written before the VAT
// record knew its sale and reception dates is brought up to date after a load.
// The predefined queries are ExecuteQuery (ZkPredefinedQueries.h).
//
// Everything else (containers, indexes, the data file, trees, references) is
// the base's. The program reaches its one store through ZkDBStorage(); tests
// may make stores of their own.
//
// Throws: what the base throws; ExecuteQuery raises EStorageError with the
// query codes of ZkPredefinedQueries.h. The migration itself never fails.
// GUI thread only.
#include "storage/DBStorageCore.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace Zkdataspace {
class TEntriesLeaving;
}

namespace Dbstorage {

class TZkDBStorage : public TDBStorageCore {
public:
  // The archive signature every save writes.
  static constexpr char CurrentArchiveSignature[] = "ZK120KRV13_BCK";
  // VAT records written under an older data format lack their sale date
  // (899) and reception date (900).
  static constexpr char VatDatesDataSignature[] = "ZK500KRV18";

  // Registers the 31 containers in the order of their blocks, each with its
  // secondary index.
  TZkDBStorage();

  // Completes the VAT-record migration that AfterContainerLoaded found
  // necessary: every VAT record takes the event date of the ledger entry that
  // owns it as its sale date.
  // Also puts back a single record (equipment record, fixed-assets record,
  // payroll) missing under id 1 in a file whose ids went past it.
  void AfterLoad(const TArchiveInformation& information) override;
  // On the VAT records of an old block: reception date := issue date, sale
  // date := the empty date, and the migration is marked pending.
  void AfterContainerLoaded(TGlobalContainer* container) override;
  // Deletes as the base does, as one removal of the store: the ledger
  // entries leaving with the objects (and their whole trees) take the
  // booked depreciation marks they held with them, decided together once
  // all of them have left (DepreciationEntries.h, TEntriesLeaving).
  void DeleteObject(std::uint32_t typeId, std::uint32_t id) override;
  void DeleteObjects(std::uint32_t typeId, const std::vector<std::uint32_t>& ids) override;
  // The same removal, noting and deciding into the caller's `leaving`,
  // whose decisions the caller reads afterwards. When a tree fails to go,
  // the entries that left before it are decided all the same and the error
  // goes on.
  void DeleteObjects(std::uint32_t typeId, const std::vector<std::uint32_t>& ids,
                     Zkdataspace::TEntriesLeaving& leaving);
  // The predefined queries.
  void ExecuteQuery(TSelectRequest& record) override;
  // Clears a pending migration, then loads as the base does.
  void LoadFromStream(QIODevice* stream) override;
  QString GetName(std::uint32_t number) override;
  // The customers query's title from section "QUERYALIASES"; otherwise empty.
  QString GetQueryTitle(std::uint32_t queryId) override;
  // The property's title from section "DBALIASES"; empty for a property that
  // has none.
  QString GetColumnTitle(std::uint32_t propertyId) override;
  // Exactly the three archive signatures of ZkArchiveSignatures.
  bool IsValidArchiveSignature(const QByteArray& signature) override;
  // False for "TMP" first; otherwise whether the archive's order is not below
  // the stored-since signature's (an unknown text has order 0).
  bool IsSignatureNotOlder(const QByteArray& storedSince, const QByteArray& archiveSignature) override;
  // A signature of the program's family later than every one it knows
  // (Zkdataspace::IsLaterZkSignature).
  bool IsLaterSignature(const QByteArray& signature) override;

  // The place of an archive signature among the known ones, 1 the oldest; 0
  // for any other text.
  static unsigned ArchiveSignatureOrder(const QByteArray& signature);
  // The "DBALIASES" key of a property's title, or null when it has none.
  static const char* ColumnTitleKey(std::uint32_t propertyId);

private:
  void RestoreSingleRecords();

  bool FMigrationPending = false;
};

// The program's store, made at the first call and kept for the whole run.
TZkDBStorage& ZkDBStorage();

// Called by the start-up right after the data file was loaded; nothing to do.
void AfterDatabaseLoaded();

}  // namespace Dbstorage
