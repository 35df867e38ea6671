#pragma once
// TZkDBServer: the ledger's request server, the one TDBServerCore of the
// program, serving the ledger store.
//
// The core answers every standard action; this class adds action 51, whose
// key "exaction" selects one of the ledger's operations on documents
// (internal and cost-update receipts) and on the equipment record: the next
// number of a numbering template, the last number of a document kind, the
// issue-date range and count of each receipt family, the check and removal
// of other documents carrying the same number, the release of booking marks,
// and the refresh of the equipment record's links to ledger entries.
//
// The delete action (8) answers "OK" and, on lines of their own, what the
// removal did to the booked depreciation marks of the ledger entries that
// left with it (Zkdataspace::MarksDecisionsText), so that the window whose
// save deleted entries asks and tells from the very decisions that cleared
// the marks.
//
// Each handler reads its keys from the parsed request and writes exactly one
// answer. A missing "exaction", or a value naming no operation, is refused
// with code 13; a missing required key with code 7, before anything is read
// or changed. Store error codes (a missing container: 5; a query's codes)
// become the core's "FAIL" answer. The handlers that change the store change
// only the memory; the window that asked saves the data file.
//
// Ownership: the store is the caller's and outlives the server. GUI thread
// only; not re-entrant.
#include "storage/DBServerCore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Dbstorage {
class TDBStorageCore;
}

namespace Network {

// The request keys of the ledger's extended operations.
inline constexpr char KeyDocumentType[] = "documenttype";
inline constexpr char KeyDocumentDate[] = "documentdate";
inline constexpr char KeySeqNoPrefix[] = "seqnoprefix";
inline constexpr char KeySeqNoSuffix[] = "seqnosuffix";
inline constexpr char KeySeqNoPadding[] = "seqnopadding";
inline constexpr char KeyReferentialSeqNo[] = "referentialseqno";
inline constexpr char KeyReferentialDocumentId[] = "referentialdocumentid";
inline constexpr char KeyReferentialObjectType[] = "referentialobjecttype";

// The operations of action 51, by their "exaction" value.
namespace ExAction {
constexpr std::int32_t NextSeqNo = 1;
constexpr std::int32_t InternalReceiptsDateRange = 2;
constexpr std::int32_t HasReferences = 3;
constexpr std::int32_t DeleteReferencedDocuments = 4;
constexpr std::int32_t CountInternalReceipts = 5;
constexpr std::int32_t DocumentTypeQuery = 6;
constexpr std::int32_t UnlinkInternalReceipts = 7;
constexpr std::int32_t RefreshEquipmentRecordLinks = 8;
constexpr std::int32_t CountCostUpdateReceipts = 10;
constexpr std::int32_t CostUpdateReceiptsDateRange = 11;
}  // namespace ExAction

class TZkDBServer : public TDBServerCore {
public:
  // Where one stored object is found.
  struct TObjectCoordinates {
    std::uint32_t TypeId = 0;
    std::uint32_t Id = 0;
  };

  explicit TZkDBServer(Dbstorage::TDBStorageCore& storage);

  // No texts beyond the core's own.
  QString GetErrorTextEx(std::uint32_t code) override;
  // Deletes as the core does, as one removal of the ledger store, and
  // answers its decisions on depreciation marks after "OK".
  void ServeDelete() override;
  // Runs the operation named by "exaction".
  void ServeExtended() override;

  // 1: the next number of the numbering templates for the document date, or
  // "NULL" for a kind without receipts.
  virtual void GetNextSeqNo();
  // 2 and 11: the first and the last issue date of the family's documents,
  // one a line; both the empty date when there is none.
  virtual void GetInternalReceiptsDateRange();
  virtual void GetCostUpdateReceiptsDateRange();
  // 3: "YES" when another document carries the number, else "NO".
  virtual void HasReferences();
  // 4: deletes every other document carrying the number; "OK".
  virtual void DeleteReferencedDocuments();
  // The document data (type 32) of every stored document with the number
  // (exact comparison), except the checked document's own data. The type
  // must be a receipt type (35 or 51), else code 7; a document id that names
  // no stored document is a new document, which has no data of its own yet.
  virtual void FindReferences(std::uint32_t documentId, std::uint32_t typeId, const QString& seqNo,
                              std::vector<TObjectCoordinates>& coordinates);
  // The receipt (internal first, then cost-update) whose document data is
  // the given one; both outputs 0 when none is.
  virtual void FindDocumentOfData(std::uint32_t dataId, std::uint32_t& typeId, std::uint32_t& id);
  // 5 and 10: the number of documents of the family.
  virtual void CountInternalReceipts();
  virtual void CountCostUpdateReceipts();
  // 6: the number of the last stored document of the kind, or "NULL".
  virtual void RunDocumentTypeQuery();
  // 7: clears the booking mark of every internal receipt marked with "id";
  // "OK".
  virtual void UnlinkInternalReceipts();
  // 8: every equipment item's link to a ledger entry is brought up to date:
  // the entry's current position, or no link when the entry is gone; "OK".
  virtual void RefreshEquipmentRecordLinks();

private:
  // The issue-date range of the documents whose kind the family holds.
  void WriteDateRange(bool (*family)(std::uint32_t kind));
  // The number of documents whose kind the family holds.
  void WriteCount(bool (*family)(std::uint32_t kind));
  // Runs a store query that answers values without columns; the first value,
  // or "NULL" when there is none.
  void WriteFirstValueOf(std::uint32_t queryId, const QStringList& params);
  // FindReferences for the document the request names.
  void FindRequestedReferences(std::vector<TObjectCoordinates>& coordinates);
};

// The program's server, over the program's store.
TZkDBServer& ZkDBServer();

}  // namespace Network
