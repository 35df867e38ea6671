/*
 * Answers the ledger's own requests on top of the core server, working on the store that
 * GetStorage gives. ServeExtended picks a handler by the action key; the handler checks the keys
 * it needs, reads or changes the store and writes one answer. Date ranges and counts walk the
 * document data with a test for one family of receipts. The check for references and their
 * deletion start from the same search, so both act on the same documents. Two further handlers
 * mend links between objects, one stored column at a time.
 */
#include "ledger/ZkDBServer.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/SelectRequest.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "ledger/BasicDocument.h"
#include "ledger/BookItem.h"
#include "ledger/Classifiers.h"
#include "ledger/DepreciationEntries.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"
#include "storage/ProtocolKeys.h"
#include "storage/StorageErrors.h"

#include <memory>

namespace Network {

namespace {

using namespace Zkdataspace;
using Dbstorage::EStorageError;
using Dbstorage::TGlobalContainer;

// The store's queries this server runs.
constexpr std::uint32_t NextSeqNoQuery = 30;
constexpr std::uint32_t NumberedDocumentsQuery = 32;
constexpr std::uint32_t LastSeqNoQuery = 36;
// Query 32 gives four values a document: receipt type, data id, kind, number.
constexpr qsizetype NumberedDocumentValues = 4;

// The core's code for an action the server does not know.
constexpr std::uint32_t UnknownActionCode = 13;

// Takes a document's kind, not a type id. It and the next function are handed to WriteDateRange
// and WriteCount as the family to keep.
bool IsInternalReceiptKind(std::uint32_t kind) {
  return ReceiptTypeIdOfDocumentKind(kind) == ZkType::InternalReceipt;
}

bool IsCostUpdateReceiptKind(std::uint32_t kind) {
  return ReceiptTypeIdOfDocumentKind(kind) == ZkType::CostUpdateReceipt;
}

// Takes a type id, unlike the two tests above; a document's kind has to go through
// ReceiptTypeIdOfDocumentKind first.
bool IsReceiptType(std::uint32_t typeId) {
  return typeId == ZkType::InternalReceipt || typeId == ZkType::CostUpdateReceipt;
}

// Throws where the store has no container of the type, so callers can use the reference without a
// check. FindDocumentOfData asks FindContainer itself, because there a missing container just
// means nothing to search.
TGlobalContainer& RequireContainer(const Dbstorage::TDBStorageCore& storage, std::uint16_t typeId) {
  TGlobalContainer* container = storage.FindContainer(typeId);
  if (container == nullptr) {
    throw EStorageError(Dbstorage::ErrorDbQueryFailed);
  }
  return *container;
}

// The ids of the container's objects, in store order, taken before a walk
// that writes into the store.
std::vector<std::uint32_t> StoredIds(const TGlobalContainer& container) {
  std::vector<std::uint32_t> ids;
  ids.reserve(static_cast<std::size_t>(container.GetCount()));
  for (int i = 0; i < container.GetCount(); ++i) {
    ids.push_back(container.GetObject(i)->Id);
  }
  return ids;
}

// Writes one column of the object back into its stored copy.
void WriteBackColumn(Dbstorage::TDBStorageCore& storage, TBasicDataObject& object, unsigned columnId) {
  TSmartColsRange columns;
  columns.Include(columnId);
  object.SetStoreColumns(columns);
  storage.UpdateStoredObject(&object);
}

}  // namespace

TZkDBServer::TZkDBServer(Dbstorage::TDBStorageCore& storage) : TDBServerCore(storage) {}

// Gives an empty text whatever the code.
QString TZkDBServer::GetErrorTextEx(std::uint32_t) { return QString(); }

// Deletes a list of objects of one type and answers OK followed by the text of the decisions made
// on the way. This needs the ledger's own storage class; over another storage the core's deletion
// serves the request, and the answer has no decisions.
void TZkDBServer::ServeDelete() {
  auto* store = dynamic_cast<Dbstorage::TZkDBStorage*>(&GetStorage());
  if (store == nullptr) {
    TDBServerCore::ServeDelete();
    return;
  }
  RequireKeys({KeyObjectType, KeyId});
  std::vector<std::int32_t> read;
  // The key holds a list: "4;7;9" becomes three ids, deleted in a single call rather than one by
  // one.
  SplitIntegers(u';', FParams.GetString(KeyId), read);
  // Has to exist before the deletion, which is given it, and to outlive it, since its decisions
  // are read for the answer afterwards.
  Zkdataspace::TEntriesLeaving leaving(*store);
  store->DeleteObjects(FParams.GetUnsigned(KeyObjectType), std::vector<std::uint32_t>(read.begin(), read.end()),
                       leaving);
  QStringList lines{QLatin1String(AnswerOK)};
  lines << Zkdataspace::MarksDecisionsText(leaving.Decisions());
  WriteResponse(lines.join(QLatin1String("\r\n")), true);
}

// Sends the request to its handler. A request without an action and one with an unknown action get
// the same error code, and neither touches the store.
void TZkDBServer::ServeExtended() {
  if (!FParams.HasKey(KeyExAction)) {
    WriteError(UnknownActionCode);
    return;
  }
  switch (FParams.GetInteger(KeyExAction)) {
    case ExAction::NextSeqNo: GetNextSeqNo(); return;
    case ExAction::InternalReceiptsDateRange: GetInternalReceiptsDateRange(); return;
    case ExAction::HasReferences: HasReferences(); return;
    case ExAction::DeleteReferencedDocuments: DeleteReferencedDocuments(); return;
    case ExAction::CountInternalReceipts: CountInternalReceipts(); return;
    case ExAction::DocumentTypeQuery: RunDocumentTypeQuery(); return;
    case ExAction::UnlinkInternalReceipts: UnlinkInternalReceipts(); return;
    case ExAction::RefreshEquipmentRecordLinks: RefreshEquipmentRecordLinks(); return;
    case ExAction::CountCostUpdateReceipts: CountCostUpdateReceipts(); return;
    case ExAction::CostUpdateReceiptsDateRange: GetCostUpdateReceiptsDateRange(); return;
    default: WriteError(UnknownActionCode); return;
  }
}

// Runs a query for a single value: the first one is the answer and further ones are ignored. No
// value at all is answered as null, which the client can tell from an empty text.
void TZkDBServer::WriteFirstValueOf(std::uint32_t queryId, const QStringList& params) {
  TSelectRequest record;
  record.QueryId = queryId;
  record.Params = params;
  GetStorage().ExecuteQuery(record);
  if (record.Values.isEmpty()) {
    WriteNull();
  } else {
    WriteResponse(QString::fromUtf8(record.Values.first()), true);
  }
}

void TZkDBServer::GetNextSeqNo() {
  RequireKeys({KeyDocumentType, KeyDocumentDate, KeySeqNoPrefix, KeySeqNoSuffix, KeySeqNoPadding});
  // The query takes its parameters by place, so this order has to stay as it is: type, date,
  // prefix, suffix, padding.
  WriteFirstValueOf(NextSeqNoQuery,
                    {FParams.GetString(KeyDocumentType), FParams.GetString(KeyDocumentDate),
                     FParams.GetString(KeySeqNoPrefix), FParams.GetString(KeySeqNoSuffix),
                     FParams.GetString(KeySeqNoPadding)});
}

void TZkDBServer::RunDocumentTypeQuery() {
  RequireKeys({KeyDocumentType});
  WriteFirstValueOf(LastSeqNoQuery, {FParams.GetString(KeyDocumentType)});
}

// Finds the earliest and latest issue date of the family in one walk and answers them as two
// lines. The value 0.0 stands for no date yet, so the first document found sets both ends: dates
// 45010, 45003 and 45020 end as 45003 and 45020. With no document of the family, both lines are
// the text of the date 0.0.
void TZkDBServer::WriteDateRange(bool (*family)(std::uint32_t kind)) {
  const TGlobalContainer& documents = RequireContainer(GetStorage(), ZkType::BasicDocumentData);
  TDateTime first = 0.0;
  TDateTime last = 0.0;
  for (int i = 0; i < documents.GetCount(); ++i) {
    const auto* data = dynamic_cast<const TBasicDocumentData*>(documents.GetObject(i));
    if (data == nullptr || !family(data->DocumentType)) {
      continue;
    }
    const TDateTime issued = data->IssueDate;
    if (issued < first || first == 0.0) {
      first = issued;
    }
    if (issued > last || last == 0.0) {
      last = issued;
    }
  }
  WriteResponse(QString::fromLatin1(DateToDbStr(first) + "\r\n" + DateToDbStr(last)), true);
}

void TZkDBServer::GetInternalReceiptsDateRange() { WriteDateRange(IsInternalReceiptKind); }

void TZkDBServer::GetCostUpdateReceiptsDateRange() { WriteDateRange(IsCostUpdateReceiptKind); }

// Counts document data, not receipts, by the kind stored with it. None found is answered as 0,
// while a store without the container throws.
void TZkDBServer::WriteCount(bool (*family)(std::uint32_t kind)) {
  const TGlobalContainer& documents = RequireContainer(GetStorage(), ZkType::BasicDocumentData);
  std::uint32_t count = 0;
  for (int i = 0; i < documents.GetCount(); ++i) {
    const auto* data = dynamic_cast<const TBasicDocumentData*>(documents.GetObject(i));
    if (data != nullptr && family(data->DocumentType)) {
      ++count;
    }
  }
  WriteResponse(QString::number(count), true);
}

void TZkDBServer::CountInternalReceipts() { WriteCount(IsInternalReceiptKind); }

void TZkDBServer::CountCostUpdateReceipts() { WriteCount(IsCostUpdateReceiptKind); }

// Collects the data of the other documents that bear the same number, leaving out the document
// asked about. Results are added to the caller's list, which is not cleared first. A type that is
// no receipt throws instead of giving an empty list.
void TZkDBServer::FindReferences(std::uint32_t documentId, std::uint32_t typeId, const QString& seqNo,
                                 std::vector<TObjectCoordinates>& coordinates) {
  TSelectRequest numbered;
  numbered.QueryId = NumberedDocumentsQuery;
  GetStorage().ExecuteQuery(numbered);

  // Only receipts carry document data: for any other type there is nothing
  // to leave out, and a removal would hit every document of the number.
  if (!IsReceiptType(typeId)) {
    throw EStorageError(Dbstorage::ErrorInvalidRequest);
  }
  std::unique_ptr<TBasicDataObject> object(CreateDataObject(static_cast<std::uint16_t>(typeId), false));
  auto* document = dynamic_cast<TBasicDocument*>(object.get());
  if (document == nullptr || document->DocumentData == nullptr) {
    throw EStorageError(Dbstorage::ErrorUnknownObjectType);
  }
  // The id tells RetrieveObject which object to load, so it is set first. The data id read
  // afterwards is what keeps the document from being found as a reference to itself.
  document->Id = documentId;
  GetStorage().RetrieveObject(document);
  const std::uint32_t ownDataId = document->DocumentData->Id;

  const QByteArrayList& values = numbered.Values;
  // Steps over whole groups of four values. With 8 values it reads the groups at 0 and 4; with 10
  // the last two are left, so no index runs past the end.
  for (qsizetype i = 0; i + NumberedDocumentValues <= values.size(); i += NumberedDocumentValues) {
    // The number is compared as exact text: "7" and "07" differ.
    if (QString::fromUtf8(values[i + 3]) != seqNo) {
      continue;
    }
    const std::uint32_t dataId = values[i + 1].toUInt();
    if (dataId == ownDataId) {
      continue;
    }
    // The coordinates name the document data, not the receipt that owns it; a deletion has to look
    // the owner up with FindDocumentOfData.
    coordinates.push_back({ZkType::BasicDocumentData, dataId});
  }
}

void TZkDBServer::FindRequestedReferences(std::vector<TObjectCoordinates>& coordinates) {
  RequireKeys({KeyReferentialSeqNo, KeyReferentialObjectType, KeyReferentialDocumentId});
  FindReferences(FParams.GetUnsigned(KeyReferentialDocumentId), FParams.GetUnsigned(KeyReferentialObjectType),
                 FParams.GetString(KeyReferentialSeqNo), coordinates);
}

void TZkDBServer::HasReferences() {
  std::vector<TObjectCoordinates> coordinates;
  FindRequestedReferences(coordinates);
  if (coordinates.empty()) {
    WriteNo();
  } else {
    WriteYes();
  }
}

// Finds the receipt that owns the data by walking the internal receipts, then the cost update
// receipts, and stops at the first match. Both results are zeroed at the start, so a pair of zeros
// means no owner was found.
void TZkDBServer::FindDocumentOfData(std::uint32_t dataId, std::uint32_t& typeId, std::uint32_t& id) {
  typeId = 0;
  id = 0;
  for (const std::uint16_t receiptType : {ZkType::InternalReceipt, ZkType::CostUpdateReceipt}) {
    const TGlobalContainer* receipts = GetStorage().FindContainer(receiptType);
    if (receipts == nullptr) {
      continue;
    }
    for (int i = 0; i < receipts->GetCount(); ++i) {
      const auto* receipt = dynamic_cast<const TBasicDocument*>(receipts->GetObject(i));
      if (receipt != nullptr && receipt->DocumentDataId == dataId) {
        typeId = receiptType;
        id = receipt->Id;
        return;
      }
    }
  }
}

// The search is complete before the first deletion, so removing a receipt cannot disturb the list
// being walked. Data without an owning receipt is passed over, and the answer is OK even when
// nothing was deleted.
void TZkDBServer::DeleteReferencedDocuments() {
  std::vector<TObjectCoordinates> coordinates;
  FindRequestedReferences(coordinates);
  for (const TObjectCoordinates& data : coordinates) {
    std::uint32_t typeId = 0;
    std::uint32_t id = 0;
    FindDocumentOfData(data.Id, typeId, id);
    if (typeId != 0 && id != 0) {
      GetStorage().DeleteObject(typeId, id);
    }
  }
  WriteOK();
}

void TZkDBServer::UnlinkInternalReceipts() {
  RequireKeys({KeyId});
  const std::uint32_t mark = FParams.GetUnsigned(KeyId);
  // 0 means no entry. Without this return, each receipt that is linked to nothing would match the
  // mark and be written back for no change.
  if (mark == 0) {
    WriteOK();
    return;
  }
  const TGlobalContainer& receipts = RequireContainer(GetStorage(), ZkType::InternalReceipt);
  for (const std::uint32_t id : StoredIds(receipts)) {
    TInternalReceipt receipt;
    receipt.Id = id;
    GetStorage().RetrieveObject(&receipt);
    TBasicDocumentData* data = receipt.DocumentData;
    // Data with an id of 0 has no stored copy to write back to, so it is left out.
    if (data != nullptr && data->Id != 0 && data->BookItem == mark) {
      data->BookItem = 0;
      WriteBackColumn(GetStorage(), *data, 665);
    }
  }
  WriteOK();
}

// Brings the equipment items' links in line with the book: a link to an entry that is gone is
// cleared, and a position that differs from the entry's is copied over. Items without a link are
// passed over, and so are those already right, so a second run straight after writes nothing.
void TZkDBServer::RefreshEquipmentRecordLinks() {
  const TGlobalContainer& items = RequireContainer(GetStorage(), ZkType::EquipmentRecordItem);
  const TGlobalContainer& entries = RequireContainer(GetStorage(), ZkType::BookItem);
  for (const std::uint32_t id : StoredIds(items)) {
    TEquipmentRecordItem item;
    item.Id = id;
    GetStorage().RetrieveObject(&item);
    const std::uint32_t entryId = item.BookItemId;
    if (entryId == 0) {
      continue;
    }
    const auto* entry = dynamic_cast<const TBookItem*>(entries.FindById(entryId));
    // Only the link is cleared here; the position stored with the item stays, and with the link at
    // 0 the next run skips the item.
    if (entry == nullptr) {
      item.BookItemId = 0;
      WriteBackColumn(GetStorage(), item, 451);
      continue;
    }
    // The position is brought to the unsigned type of the item's own field, so that the comparison
    // and the assignment use the same value.
    const auto position = static_cast<std::uint32_t>(static_cast<std::int32_t>(entry->ItemPos));
    if (position != static_cast<std::uint32_t>(item.BookItemPos)) {
      item.BookItemPos = position;
      WriteBackColumn(GetStorage(), item, 446);
    }
  }
  WriteOK();
}

// The one server of the process, made at the first call over the storage that ZkDBStorage gives;
// later calls return the same object.
TZkDBServer& ZkDBServer() {
  static TZkDBServer server(Dbstorage::ZkDBStorage());
  return server;
}

}  // namespace Network
