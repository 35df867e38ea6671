/*
 * Finds, adds, changes and removes stored objects by passing each call to the container registered
 * for the object's type number. A type must be registered before its objects can be stored; for an
 * unregistered one, some calls throw an EStorageError and others quietly do nothing. Values are
 * copied between the caller's objects and the stored ones, so the two stay separate. A type may
 * also have a dictionary, which is another registered container whose entries hold object ids in
 * their first property. Linking, bulk deletion and the duplicate search follow those ids back to
 * the type's own container.
 */
#include "storage/DBStorageCore.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DuplicationParams.h"
#include "datacore/SelectRequest.h"
#include "foundation/NumberParsing.h"
#include "platform/Textmorf.h"
#include "storage/StorageErrors.h"
#include "storage/internal/StoredObjects.h"

#include <memory>
#include <utility>

namespace Dbstorage {

namespace {

// Scope 1 of the duplicate parameters: compare only with the objects the
// type's dictionary records.
constexpr std::uint32_t DictionaryScope = 1;

// Refuse throws at the first duplicate, DeleteExisting removes the duplicates found, and
// OverwriteExisting keeps them under their own ids but gives them the new values. With a value
// outside this list the search still runs, but nothing is changed.
enum TDuplicateMode : std::uint32_t { NoCheck = 0, Refuse = 1, DeleteExisting = 2, OverwriteExisting = 3 };

// The id a dictionary entry records: its first property, read leniently.
bool RecordedId(const TBasicDataObject* entry, std::uint32_t& id) {
  // The property count is tested first because an entry type may have no properties; such an entry
  // records no id and callers pass over it.
  const TObjectProperty* first = entry->GetPropertyCount() > 0 ? entry->GetProperty(0) : nullptr;
  if (first == nullptr) {
    return false;
  }
  id = UnsignedValueOf(*first);
  return true;
}

}  // namespace

TDBStorageCore::TDBStorageCore() = default;

TDBStorageCore::~TDBStorageCore() = default;

int TDBStorageCore::GetContainerCount() const { return FContainers.Count(); }

TGlobalContainer* TDBStorageCore::GetContainerAt(int position) const { return FContainers.At(position); }

// Rewrites the lines in place. The result is the number of lines in the list, not the number that
// changed.
int TDBStorageCore::FilterEntities(QStringList& lines) {
  for (QString& line : lines) {
    line = FilterEntitiesIn_2(line, 0);
  }
  return static_cast<int>(lines.size());
}

TGlobalContainer* TDBStorageCore::RegisterContainer(std::uint32_t typeId, const QByteArray& storedSince,
                                                    const QByteArray& fileName, bool dictionary,
                                                    std::uint32_t dictionaryType,
                                                    const TGlobalContainer::TIndexColumns* indexColumns) {
  // Registering a type again returns the container it already has and ignores the other arguments,
  // so the first file name, dictionary and index columns stay in force.
  if (TGlobalContainer* known = FindContainer(typeId)) {
    return known;
  }
  auto container = std::make_unique<TGlobalContainer>(this, typeId, storedSince);
  container->SetFileName(fileName);
  container->SetDictionary(dictionary, dictionaryType);
  if (indexColumns != nullptr) {
    container->SetIndexColumns(*indexColumns);
  }
  // The type index answers lookups by type number, while the list serves walks by position such as
  // ClearAll; a container must be in both.
  FTypeIndex.Set(typeId, container.get());
  FContainers.Add(container.get());
  return container.release();
}

TGlobalContainer* TDBStorageCore::FindContainer(std::uint32_t typeId) const { return FTypeIndex.Get(typeId); }

// For callers that cannot go on without the container: the result is never null, because an
// unregistered type throws instead.
TGlobalContainer* TDBStorageCore::RequireContainer(std::uint32_t typeId) const {
  TGlobalContainer* container = FindContainer(typeId);
  if (container == nullptr) {
    throw EStorageError(ErrorDbQueryFailed);
  }
  return container;
}

// Stores a copy and leaves the caller owning the object passed in, which only receives the new id.
// The return value is the copy's position in the container.
int TDBStorageCore::AddObject(TBasicDataObject* object) {
  TGlobalContainer* container = RequireContainer(object->TypeId);
  std::unique_ptr<TBasicDataObject> copy(CreateStoredCopy(object->TypeId));
  if (copy == nullptr) {
    throw EStorageError(ErrorUnknownObjectType);
  }
  copy->CopyValues(object, false, true);
  const int position = container->AddNewObject(copy.get());
  if (position < 0) {
    // The factory made an object that carries another type number.
    throw EStorageError(ErrorUnknownObjectType);
  }
  // The copy is released only now that the container has accepted it; a throw further up still
  // frees it.
  object->Id = copy.release()->Id;
  return position;
}

void TDBStorageCore::LoadObject(TBasicDataObject* object) {
  const TGlobalContainer* container = RequireContainer(object->TypeId);
  if (const TBasicDataObject* stored = container->FindById(object->Id)) {
    object->CopyValues(stored, false, true);
  } else if (!object->Referential) {
    // A missing object is an error only when the caller's object is not referential; a referential
    // one keeps the values it came with.
    throw EStorageError(ErrorObjectDoesntExist);
  }
}

void TDBStorageCore::TakeStoreColumns(TGlobalContainer* container, TBasicDataObject* stored,
                                      TBasicDataObject* object) {
  // The object leaves the indexes while it still has its old values and is indexed again once it
  // has the new ones. Changing the values first would leave index entries that no longer match the
  // object.
  container->UnindexObject(stored);
  stored->CopyValues(object, true, true);
  container->IndexObject(stored);
}

TBasicDataObject* TDBStorageCore::UpdateStoredObject(TBasicDataObject* object) {
  TGlobalContainer* container = RequireContainer(object->TypeId);
  TBasicDataObject* stored = container->FindById(object->Id);
  if (stored == nullptr) {
    throw EStorageError(ErrorObjectDoesntExist);
  }
  // A stored object marked referential is returned unchanged and without an error, so a successful
  // return does not prove that values were written.
  if (!stored->Referential) {
    TakeStoreColumns(container, stored, object);
  }
  return stored;
}

// False means that the type is known but the id is not; an unregistered type throws.
bool TDBStorageCore::ObjectExists(std::uint32_t typeId, std::uint32_t id) {
  const TGlobalContainer* container = RequireContainer(typeId);
  return container->FindById(id) != nullptr;
}

int TDBStorageCore::GetObjectCount(std::uint32_t typeId) { return RequireContainer(typeId)->GetCount(); }

// The dictionary parameter has no effect here: the count covers the whole container, not just the
// objects the dictionary records.
int TDBStorageCore::GetObjectCountBy(std::uint32_t typeId, const std::uint32_t* /*dictionaryParam*/) {
  return GetObjectCount(typeId);
}

// Only whether the pointer is null matters, as its value is never read: null asks for no entry,
// while a pointer to 0, as the CSV import passes, asks for one. The object must already have its
// stored id, since that is what the entry records. A type without a usable dictionary is skipped
// without an error.
void TDBStorageCore::StoreLinkedObject(TBasicDataObject* object, const std::uint32_t* dictionaryParam) {
  if (dictionaryParam == nullptr) {
    return;
  }
  const TGlobalContainer* container = FindContainer(object->TypeId);
  if (container == nullptr || !container->GetDictionaryFlag() || container->GetDictionaryType() == 0) {
    return;
  }
  TGlobalContainer* dictionary = FindContainer(container->GetDictionaryType());
  if (dictionary == nullptr) {
    return;
  }
  std::unique_ptr<TBasicDataObject> entry(CreateStoredCopy(static_cast<std::uint16_t>(dictionary->GetTypeId())));
  if (entry == nullptr || entry->GetPropertyCount() == 0) {
    return;
  }
  // The id is written as text, so object 42 gives "42", which lets the property convert it to its
  // own type.
  entry->GetProperty(0)->SetAsString(QString::number(object->Id));
  if (dictionary->AddNewObject(entry.get()) >= 0) {
    entry.release();
  }
}

// Without a dictionary type the whole container is emptied. With one, only objects that the
// dictionary records are removed, together with their entries, and objects it does not mention
// stay.
void TDBStorageCore::DeleteLinkedItems(std::uint32_t typeId) {
  TGlobalContainer* container = RequireContainer(typeId);
  if (container->GetDictionaryType() == 0) {
    container->Clear();
    return;
  }
  TGlobalContainer* dictionary = RequireContainer(container->GetDictionaryType());
  // Entries are taken by id, so removing objects while walking never leaves a
  // step on a destroyed entry.
  std::vector<std::uint32_t> entryIds;
  entryIds.reserve(static_cast<std::size_t>(dictionary->GetCount()));
  for (int i = 0; i < dictionary->GetCount(); ++i) {
    entryIds.push_back(dictionary->GetObject(i)->Id);
  }
  for (const std::uint32_t entryId : entryIds) {
    TBasicDataObject* entry = dictionary->FindById(entryId);
    std::uint32_t recordedId = 0;
    // The entry is looked up afresh because an earlier pass may have removed it, for example when
    // the dictionary and the objects share one container.
    if (entry == nullptr || !RecordedId(entry, recordedId)) {
      continue;
    }
    TBasicDataObject* recorded = container->FindById(recordedId);
    if (recorded == nullptr) {
      continue;
    }
    // An entry can record itself when a type is its own dictionary. This is compared before the
    // first removal, since the pointers may not be used afterwards, and it prevents removing the
    // same object twice.
    const bool sameObject = recorded == entry;
    container->RemoveObject(recorded);
    if (!sameObject) {
      dictionary->RemoveObject(entry);
    }
  }
}

// Collects ids and changes nothing, so the caller can remove objects without disturbing these
// walks. In Refuse mode the first match throws.
void TDBStorageCore::FindDuplicates(TBasicDataObject* object, const TDuplicationParams& params,
                                    std::vector<std::uint32_t>& ids) {
  const TGlobalContainer* container = FindContainer(object->TypeId);
  if (container == nullptr) {
    return;
  }
  const auto test = [&](const TBasicDataObject* candidate) {
    // An object with the same id is the object itself, so saving it again does not count as a
    // duplicate.
    if (candidate == nullptr || candidate->Id == object->Id || !object->IsDuplicateOf(candidate)) {
      return;
    }
    if (params.Duplicates == Refuse) {
      throw EStorageError(ErrorDuplicatedObject);
    }
    ids.push_back(candidate->Id);
  };
  // Dictionary scope applies only to types that have a dictionary; for others the search falls
  // through to the whole container.
  if (params.DuplicationParam == DictionaryScope && container->GetDictionaryType() != 0) {
    const TGlobalContainer* dictionary = FindContainer(container->GetDictionaryType());
    if (dictionary == nullptr) {
      return;
    }
    for (int i = 0; i < dictionary->GetCount(); ++i) {
      std::uint32_t recordedId = 0;
      if (RecordedId(dictionary->GetObject(i), recordedId)) {
        test(container->FindById(recordedId));
      }
    }
    return;
  }
  for (int i = 0; i < container->GetCount(); ++i) {
    test(container->GetObject(i));
  }
}

// Returns a nonzero id only after overwriting, which tells the caller that the values already live
// in a stored object. If objects 4 and 9 both match, both are overwritten and the result is the
// first one found.
std::uint32_t TDBStorageCore::CheckDuplicates(TBasicDataObject* object, const TDuplicationParams* params) {
  if (params == nullptr || params->Duplicates == NoCheck) {
    return 0;
  }
  TGlobalContainer* container = FindContainer(object->TypeId);
  if (container == nullptr) {
    return 0;
  }
  std::vector<std::uint32_t> ids;
  FindDuplicates(object, *params, ids);
  switch (params->Duplicates) {
    case DeleteExisting:
      for (const std::uint32_t id : ids) {
        container->RemoveObject(container->FindById(id));
      }
      return 0;
    case OverwriteExisting:
      for (const std::uint32_t id : ids) {
        if (TBasicDataObject* stored = container->FindById(id)) {
          TakeStoreColumns(container, stored, object);
        }
      }
      return ids.empty() ? 0 : ids.front();
    default:
      return 0;
  }
}

void TDBStorageCore::ClearContainer(std::uint32_t typeId) { RequireContainer(typeId)->Clear(); }

// The containers are emptied but stay registered.
void TDBStorageCore::ClearAll() {
  for (int i = 0; i < FContainers.Count(); ++i) {
    FContainers.At(i)->Clear();
  }
}

void TDBStorageCore::ResetAll() {
  for (int i = 0; i < FContainers.Count(); ++i) {
    FContainers.At(i)->Reset();
  }
}

// Puts back a new object of the type under an id that was in use before. With a last id of 10, id
// 7 is accepted if no object has it now, while 0 and 11 are refused.
bool TDBStorageCore::RestoreDefaultObject(std::uint32_t typeId, std::uint32_t id) {
  TGlobalContainer* container = FindContainer(typeId);
  if (container == nullptr || id == 0 || id > container->GetLastId() ||
      std::as_const(*container).FindById(id) != nullptr) {
    return false;
  }
  std::unique_ptr<TBasicDataObject> copy(CreateStoredCopy(static_cast<std::uint16_t>(typeId)));
  if (copy == nullptr) {
    return false;
  }
  // The id is set before the call because RestoreObject files the object under the id it carries,
  // where AddNewObject is for objects that have none yet.
  copy->Id = id;
  if (container->RestoreObject(copy.get()) < 0) {
    return false;
  }
  copy.release();
  return true;
}

// The three lists run in parallel, so each column must add exactly one item to each of them.
void TDBStorageCore::AddResultColumn(TSelectRequest& record, std::uint32_t columnId, std::int32_t typeCode,
                                     const QString& title) {
  record.Symbols.append(QByteArray::number(columnId));
  record.Types.append(QByteArray::number(typeCode));
  record.Aliases.append(title.toUtf8());
}

// Lists the ids of the objects whose indexed property equals the first parameter; further
// parameters are not read. The column is described before the index is looked up, so a missing
// index or an unmatched key still gives a result with one column and no added values.
void TDBStorageCore::ExecuteIndexQuery(TSelectRequest& record, std::uint32_t typeId, std::uint32_t columnId,
                                       std::uint32_t indexedPropertyId) {
  if (record.Params.isEmpty()) {
    throw EStorageError(ErrorInvalidRequest);
  }
  // The unsigned-integer type code of the id column.
  AddResultColumn(record, columnId, 3, GetColumnTitle(columnId));
  const TGlobalContainer* container = RequireContainer(typeId);
  const TGlobalContainer::TIndex* index = container->FindIndexToRead(indexedPropertyId);
  if (index == nullptr) {
    return;
  }
  const auto key = static_cast<std::uint32_t>(SafeStrToInt(record.Params.front()));
  if (const TGlobalContainer::TIndex::TList* objects = index->List(key)) {
    for (const TBasicDataObject* object : *objects) {
      record.Values.append(QByteArray::number(object->Id));
    }
  }
}

void TDBStorageCore::AfterLoad(const TArchiveInformation& /*information*/) {}

void TDBStorageCore::AfterContainerLoaded(TGlobalContainer* /*container*/) {}

QString TDBStorageCore::GetName(std::uint32_t /*number*/) { return {}; }

QString TDBStorageCore::GetQueryTitle(std::uint32_t /*queryId*/) { return {}; }

// ExecuteIndexQuery uses what this returns as the column's alias, so an empty title gives an empty
// alias.
QString TDBStorageCore::GetColumnTitle(std::uint32_t /*propertyId*/) { return {}; }

}  // namespace Dbstorage
