/*
 * Keeps the sibling data in one container per type and answers stored queries from them. The
 * constructor does the set-up: it probes the factory for the types it makes, registers their
 * containers, and learns from the item lists of sample objects which query finds which items.
 * ExecuteQuery then only looks a query up in that map, except for DocumentsByKindQuery, which has
 * code of its own. CheckRyDataFile uses a short-lived storage to read a file's header alone.
 */
#include "siblingimport/RyDBStorage.h"

#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/MemoDictItem.h"
#include "datacore/SelectRequest.h"
#include "datacore/StorageExceptions.h"
#include "foundation/StorageTexts.h"
#include "platform/Exception.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/RySignatures.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyDocumentKinds.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "storage/GlobalContainer.h"
#include "storage/StorageErrors.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace Rydataspace {

namespace {

// The type numbers the sibling factory may make.
constexpr std::uint16_t FirstRyType = 16;
constexpr std::uint16_t LastRyType = 112;
constexpr unsigned LastDocumentKind = 25;

constexpr std::uint32_t KindColumn = 1792;
constexpr std::uint32_t IssueDateColumn = 1795;
constexpr std::uint32_t DocumentDataColumn = 1832;
constexpr std::int32_t UnsignedColumnType = 3;
constexpr std::int32_t DateColumnType = 8;
// The queries of the model's lists that have no owner.
constexpr std::uint32_t CurrenciesQuery = 21;
constexpr std::uint32_t InterestRatesQuery = 95;

// The place of an archive signature among the sibling ones, 1 the oldest; 0
// for any other text.
unsigned ArchiveOrder(const QByteArray& signature) {
  const auto found = std::find(RyArchiveSignatures.begin(), RyArchiveSignatures.end(), signature);
  // The first signature in the list has offset 0 and so gives 1, which leaves 0 free to mean "not
  // found".
  return found != RyArchiveSignatures.end() ? unsigned(found - RyArchiveSignatures.begin()) + 1 : 0;
}

// Reads a number through the property's text. A missing property and a text that is no number both
// give 0, so callers cannot tell these from a stored 0.
std::uint32_t UnsignedOf(const TBasicDataObject& object, std::uint32_t column) {
  const TObjectProperty* property = object.FindProperty(column);
  return property != nullptr ? property->AsString().toUInt() : 0;
}

// The kinds of the first query parameter; false for a text that is not a
// list of kinds.
bool ReadKinds(const QString& text, std::set<unsigned>& kinds) {
  // An empty text succeeds and leaves the set empty, so DocumentsByKind answers with its columns
  // and no rows.
  if (text.trimmed().isEmpty()) {
    return true;
  }
  // "1; 3;3" gives the kinds 1 and 3, while "1;" fails because the empty part after the last
  // separator is not a number. On failure the set may already hold the earlier kinds.
  for (const QString& part : text.split(u';')) {
    bool ok = false;
    const unsigned kind = part.trimmed().toUInt(&ok);
    if (!ok || kind == 0 || kind > LastDocumentKind) {
      return false;
    }
    kinds.insert(kind);
  }
  return true;
}

}  // namespace

std::unique_ptr<TBasicDataObject> NewObjectOf(const TDataObjectFactory& factory, unsigned typeId, bool bare) {
  // Without this test the cast below would cut a larger number down to another type: 65552 would
  // become 16.
  if (typeId > std::numeric_limits<std::uint16_t>::max()) {
    return nullptr;
  }
  const auto type = static_cast<std::uint16_t>(typeId);
  TBasicDataObject* object = factory.CreateCoreObject(type, bare);
  return std::unique_ptr<TBasicDataObject>(object != nullptr ? object : factory.CreateObject(type, bare));
}

TRyDBStorage::TRyDBStorage(const TDataObjectFactory& factory) : FFactory(factory) {
  SetDataSignature(QByteArray(RyCurrentDataSignature));
  SetArchiveSignature(QByteArray(RyCurrentArchiveSignature));
  // The memo entry's number, 11, is below the probed range, so it goes in first to keep the list
  // ascending. Containers are registered in this order, which has to match the order of the blocks
  // in the data file.
  std::vector<std::uint16_t> types{TMemoDictItem::TypeNumber};
  for (std::uint16_t type = FirstRyType; type <= LastRyType; ++type) {
    // A bare object is enough to learn whether the factory makes the type; it is deleted at once.
    if (NewObjectOf(factory, type, true) != nullptr) {
      types.push_back(type);
    }
  }
  for (const std::uint16_t type : types) {
    RegisterContainer(type, QByteArray(), "Data\\" + QByteArray::number(type) + ".dat", false, 0, nullptr);
  }
  // The lists without an owner.
  FListQueries.emplace(CurrenciesQuery, TListQuery{RyType::Currency, 0, 0});
  FListQueries.emplace(InterestRatesQuery, TListQuery{RyType::InterestRate, 0, 0});
  // The owner links and queries of the item lists, from a complete object of
  // each type.
  for (const std::uint16_t type : types) {
    // This needs a second loop, after every container is registered: an owner's list may hold
    // items of a higher type number, whose container would not be found yet and whose index and
    // query would be left out.
    const std::unique_ptr<TBasicDataObject> complete = NewObjectOf(factory, type, false);
    for (int i = 0; i < complete->GetSubObjectCount(); ++i) {
      const auto* list = dynamic_cast<const TBasicObjectList*>(complete->GetSubObject(i));
      if (list == nullptr || list->LinkColumn == 0) {
        continue;
      }
      Dbstorage::TGlobalContainer* items = FindContainer(list->TypeId);
      if (items == nullptr) {
        continue;
      }
      // Lists of different owner types may hold the same item type under the same link column; the
      // index is added once.
      if (items->FindIndex(list->LinkColumn) == nullptr) {
        items->AddIndex(list->LinkColumn);
      }
      if (const std::uint32_t query = list->GetQuery()->GetQueryId(); query != 0) {
        // emplace keeps the first entry of a query number, so a later list with the same query
        // changes nothing.
        FListQueries.emplace(query, TListQuery{list->TypeId, list->LinkColumn, list->ParentTypeColumn});
      }
    }
  }
}

bool TRyDBStorage::IsValidArchiveSignature(const QByteArray& signature) { return ArchiveOrder(signature) != 0; }

bool TRyDBStorage::IsSignatureNotOlder(const QByteArray& storedSince, const QByteArray& archiveSignature) {
  // This has to come before the comparison: a text that is not in the signature list ranks 0, and
  // every archive's rank is at least 0, so it would count as not newer. For listed signatures, an
  // archive of rank 2 against a stored-since of rank 3 gives false.
  if (storedSince == "TMP") {
    return false;
  }
  return storedSince.isEmpty() || ArchiveOrder(archiveSignature) >= ArchiveOrder(storedSince);
}

std::uint16_t TRyDBStorage::DocumentDataTypeOf(std::uint16_t documentType) const {
  // The probe is a complete object because a bare one may lack the document data this method looks
  // for.
  const std::unique_ptr<TBasicDataObject> probe = NewObjectOf(FFactory, documentType, false);
  const auto* document = dynamic_cast<const TBasicDocument*>(probe.get());
  if (document == nullptr || document->GetDocumentData() == nullptr) {
    return 0;
  }
  return document->GetDocumentData()->TypeId;
}

void TRyDBStorage::ExecuteQuery(TSelectRequest& record) {
  if (record.QueryId == DocumentsByKindQuery) {
    DocumentsByKind(record);
    return;
  }
  const auto list = FListQueries.find(record.QueryId);
  if (list == FListQueries.end()) {
    throw Dbstorage::EStorageError(RyQueryError::QueryDoesntExist);
  }
  ListItems(record, list->second);
}

void TRyDBStorage::ListItems(TSelectRequest& record, const TListQuery& query) {
  const Dbstorage::TGlobalContainer* items = FindContainer(query.ItemType);
  if (items == nullptr) {
    throw Dbstorage::EStorageError(Dbstorage::ErrorDbQueryFailed);
  }
  std::uint32_t owner = 0;
  std::uint32_t ownerType = 0;
  if (query.LinkColumn != 0) {
    // Both parameters have to be present and numeric, even where the items keep no owner type and
    // the second is not compared. Once one step fails, ok stays false and the rest is not read.
    bool ok = record.Params.size() >= 2;
    owner = ok ? record.Params[0].toUInt(&ok) : 0;
    ownerType = ok ? record.Params[1].toUInt(&ok) : 0;
    if (!ok) {
      throw Dbstorage::EStorageError(RyQueryError::InvalidQueryParams);
    }
  }
  AddResultColumn(record, 0, UnsignedColumnType, QString());
  const auto add = [&](const TBasicDataObject* item) {
    // The index knows only the owner's id, and owners of different types may share one: items of
    // owner 7 of one type and owner 7 of another stand in the same list, and only this column
    // separates them.
    if (query.ParentTypeColumn == 0 || UnsignedOf(*item, query.ParentTypeColumn) == ownerType) {
      record.Values.append(QByteArray::number(item->Id));
    }
  };
  if (query.LinkColumn == 0) {
    for (int i = 0; i < items->GetCount(); ++i) {
      add(items->GetObject(i));
    }
    return;
  }
  // The constructor gave every owner link its index.
  if (const Dbstorage::TGlobalContainer::TIndex::TList* linked = items->FindIndexToRead(query.LinkColumn)->List(owner)) {
    for (const TBasicDataObject* item : *linked) {
      add(item);
    }
  }
}

void TRyDBStorage::DocumentsByKind(TSelectRequest& record) {
  std::set<unsigned> kinds;
  if (record.Params.size() < 3 || !ReadKinds(record.Params[0], kinds)) {
    throw Dbstorage::EStorageError(RyQueryError::InvalidQueryParams);
  }
  const TDateTime first = DbStrToDate(record.Params[1]);
  const TDateTime last = DbStrToDate(record.Params[2]);
  if (first == 0 || last == 0) {
    throw Dbstorage::EStorageError(RyQueryError::InvalidQueryParams);
  }

  struct TRow {
    TDateTime IssueDate;
    unsigned Kind;
    std::uint32_t Id;
    QByteArray IssueDateText;
  };
  std::vector<TRow> rows;
  // Several kinds may belong to one document type. The set makes each container be scanned once; a
  // scan per kind would add the same documents again.
  std::set<std::uint16_t> documentTypes;
  for (const unsigned kind : kinds) {
    documentTypes.insert(TypeIdOfDocumentKind(kind));
  }
  for (const std::uint16_t documentType : documentTypes) {
    const Dbstorage::TGlobalContainer* documents = FindContainer(documentType);
    const Dbstorage::TGlobalContainer* data = FindContainer(DocumentDataTypeOf(documentType));
    if (documents == nullptr || data == nullptr) {
      continue;
    }
    for (int i = 0; i < documents->GetCount(); ++i) {
      const TBasicDataObject* document = documents->GetObject(i);
      // Kind and issue date are stored in the linked document data, not in the document, so a
      // document whose data is not found is left out.
      const TBasicDataObject* documentData = data->FindById(UnsignedOf(*document, DocumentDataColumn));
      if (documentData == nullptr) {
        continue;
      }
      const unsigned kind = UnsignedOf(*documentData, KindColumn);
      const TObjectProperty* issueDate = documentData->FindProperty(IssueDateColumn);
      // A container may hold documents of kinds that were not asked for, so the stored kind is
      // tested for each one. It must also lead back to the type being scanned.
      if (kinds.count(kind) == 0 || TypeIdOfDocumentKind(kind) != documentType || issueDate == nullptr) {
        continue;
      }
      const TDateTime day = DbStrToDate(QString::fromUtf8(issueDate->AsUTF8()));
      // Both ends belong to the period: for 2024-03-01 to 2024-03-31, documents issued on either
      // of those days are kept.
      if (day < first || day > last) {
        continue;
      }
      rows.push_back(TRow{day, kind, document->Id, issueDate->AsUTF8()});
    }
  }
  std::sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
    return std::tie(a.IssueDate, a.Kind, a.Id) < std::tie(b.IssueDate, b.Kind, b.Id);
  });

  AddResultColumn(record, KindColumn, UnsignedColumnType, QString());
  AddResultColumn(record, DocumentIdColumn, UnsignedColumnType, QString());
  AddResultColumn(record, IssueDateColumn, DateColumnType, QString());
  // Values are one flat run, three to a row, in the order of the columns added above; two
  // documents give six values. The date goes out as the text that was stored.
  for (const TRow& row : rows) {
    record.Values.append(QByteArray::number(row.Kind));
    record.Values.append(QByteArray::number(row.Id));
    record.Values.append(row.IssueDateText);
  }
}

TRyDataFileCheck CheckRyDataFile(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) {
    return TRyDataFileCheck::Missing;
  }
  // Zero length is tested before the reader sees the file, so that it is not reported as damaged.
  // The isFile test leaves directories, whose size may also be 0, to the reader.
  if (file.isFile() && file.size() == 0) {
    return TRyDataFileCheck::Empty;
  }
  TRyDBStorage storage(RyDataObjectFactory());
  Dbstorage::TArchiveInformation information;
  try {
    storage.ReadFileArchiveInformation(path, information);
  } catch (const Dbstorage::ECorruptedStorage&) {
    return TRyDataFileCheck::NotSiblingData;
  } catch (const Exception&) {
    return TRyDataFileCheck::Unreadable;
  }
  return TRyDataFileCheck::Signed;
}

}  // namespace Rydataspace
