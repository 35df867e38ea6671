#pragma once
// TRyDBStorage: the sibling program's data held in our own object store, a
// second store beside the ledger's and never mixed with it.
//
// It registers one container for every object type the sibling factory makes
// (and the memo dictionary entries), in type-number order, which is the order
// of the blocks in the data file; every container that an owner's item list
// loads gets its index on the items' owner link. It reads and writes the
// sibling data-format and archive signatures (RySignatures.h) and answers
// these predefined queries:
//
//   35  the documents of given kinds issued in a period. Parameters: the
//       kinds as decimal numbers joined by ";" (an empty text selects
//       nothing), the first and the last day as "yyyy-mm-dd". Columns: the
//       kind (1792), the document's object id (1881) and the issue date
//       (1795); rows by issue date, then by kind and id.
//   the query of every item list of the model (found from the lists the
//       objects make): the ids of the list's items under one owner
//       (parameter 0 its id, parameter 1 its type number where the items
//       keep it), in container order; one column, the id.
//   21, 95  every currency, every interest rate (the model's lists that
//       have no owner); one column, the id.
//
// The factory is given to the constructor and used for the probes made
// there. Every operation that makes objects (a load, storing or retrieving a
// tree) makes them through the process-wide default factory, as the store
// engine does: callers run them inside a TRyFactoryScope of the same factory.
//
// Throws: what the base throws; ExecuteQuery raises EStorageError with
// RyQueryError::QueryDoesntExist for any other query and
// RyQueryError::InvalidQueryParams for missing or unreadable parameters.
// GUI thread only.
#include "storage/DBStorageCore.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class TBasicDataObject;
class TDataObjectFactory;

namespace Rydataspace {

// A new object of the type made by the factory itself (its core types first),
// never by the process-wide default; null for a type it does not make.
std::unique_ptr<TBasicDataObject> NewObjectOf(const TDataObjectFactory& factory, unsigned typeId, bool bare);

namespace RyQueryError {
constexpr std::uint32_t QueryDoesntExist = 22;
constexpr std::uint32_t InvalidQueryParams = 28;
}  // namespace RyQueryError

// The stored query of documents by kind and period, and its id column.
constexpr std::uint32_t DocumentsByKindQuery = 35;
constexpr std::uint32_t DocumentIdColumn = 1881;

class TRyDBStorage : public Dbstorage::TDBStorageCore {
public:
  // Registers the containers; the signatures are the newest sibling ones.
  explicit TRyDBStorage(const TDataObjectFactory& factory);

  void ExecuteQuery(TSelectRequest& record) override;
  // Exactly the sibling archive signatures.
  bool IsValidArchiveSignature(const QByteArray& signature) override;
  // True for an empty stored-since text, false for "TMP"; otherwise whether
  // the archive is not older than the stored-since archive signature.
  bool IsSignatureNotOlder(const QByteArray& storedSince, const QByteArray& archiveSignature) override;

  // The type of the document data that documents of the type link by 1832;
  // 0 when the type is no document.
  std::uint16_t DocumentDataTypeOf(std::uint16_t documentType) const;

private:
  // Where an item list's query finds its items.
  struct TListQuery {
    std::uint32_t ItemType;
    std::uint32_t LinkColumn;        // 0: every item of the type
    std::uint32_t ParentTypeColumn;  // 0: the items do not keep it
  };

  void DocumentsByKind(TSelectRequest& record);
  void ListItems(TSelectRequest& record, const TListQuery& query);

  const TDataObjectFactory& FFactory;
  std::map<std::uint32_t, TListQuery> FListQueries;
};

// What a sibling data file holds for the import, told by its header as the
// store's reader checks it before anything else (an archive signature of the
// sibling program), without loading the data.
enum class TRyDataFileCheck {
  Missing,        // no file of that name
  Signed,         // a file of the sibling program's data
  Empty,          // a file without a byte
  NotSiblingData, // cut short of its header, damaged, or another program's
  Unreadable,     // not a file, or one that cannot be read
};
TRyDataFileCheck CheckRyDataFile(const QString& path);

}  // namespace Rydataspace
