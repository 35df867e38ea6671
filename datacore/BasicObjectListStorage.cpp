// TBasicObjectList: loading the items through the list's query and saving
// them through the object server, each by its flags.
#include "datacore/BasicObjectList.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/DataObjectRequests.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/NumberParsing.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <memory>

void TBasicObjectList::Lock() {
  for (int i = 0; i < Items.Count(); ++i) {
    Items.At(i)->Lock();
  }
}

// Referential items are left out of the request, and if no others remain none is sent. The flags
// play no part in the choice.
void TBasicObjectList::Delete() {
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < Items.Count(); ++i) {
    if (!Items.At(i)->Referential) {
      ids.push_back(Items.At(i)->Id);
    }
  }
  if (!ids.empty()) {
    DeleteDataObjects(TypeId, ids.data(), static_cast<int>(ids.size()));
  }
}

void TBasicObjectList::Load(std::uint32_t mode) {
  if (Parent != nullptr) {
    const QStringList params{QString::number(Parent->Id), QString::number(Parent->TypeId)};
    Query->SetParams(&params);
  }
  if (Query->GetQueryId() != 0) {
    // The query runs before the list is cleared, so if it throws, the former items are still
    // there.
    Query->ExecuteDefault();
    Clear();
    const TSelectResult& result = *Query->Result;
    for (int row = 0; row < result.GetRecordCount(); ++row) {
      TBasicDataObject* item = AddItemToLoad();
      const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(row));
      if (item != nullptr && record->Count() > 0) {
        // Ids are set for all rows before any item loads itself: rows starting with 17 and 23
        // first give two items with those ids, and the loop below then loads them. A row without
        // cells leaves the new item's id as it was made.
        item->Id = static_cast<std::uint32_t>(SafeStrToInt(record->GetValue(0)));
      }
    }
  }
  for (int i = 0; i < Items.Count(); ++i) {
    Items.At(i)->Load(mode);
  }
}

void TBasicObjectList::CollectRetrieveColumns(std::vector<std::uint32_t>& columns,
                                              std::vector<std::uint32_t>& types) const {
  // A type already listed has been collected. This also ends the recursion when an item holds a
  // list of its own type, so the type is entered before the sub-objects are visited.
  if (std::find(types.begin(), types.end(), TypeId) != types.end()) {
    return;
  }
  types.push_back(TypeId);
  // The columns come from a throwaway object, so they can be collected while the list is still
  // empty.
  const std::unique_ptr<TBasicDataObject> prototype(CreateItemObject());
  if (!prototype) {
    return;
  }
  for (int i = 0; i < prototype->GetPropertyCount(); ++i) {
    const unsigned column = prototype->GetProperty(i)->ColumnId;
    // An empty set sets no limit, and exclusions win: with columns {3, 5} and exclusion {5}, only
    // 3 is added.
    if ((RetrieveColumns.IsEmpty() || RetrieveColumns.Contains(column)) &&
        (RetrieveExclusions.IsEmpty() || !RetrieveExclusions.Contains(column))) {
      columns.push_back(column);
    }
  }
  if (!RetrieveColumns.IsEmpty()) {
    prototype->SetRetrieveColumns(RetrieveColumns);
  }
  if (!RetrieveExclusions.IsEmpty()) {
    prototype->SetRetrieveExclusions(RetrieveExclusions);
  }
  for (int i = 0; i < prototype->GetSubObjectCount(); ++i) {
    prototype->GetSubObject(i)->CollectRetrieveColumns(columns, types);
  }
}

void TBasicObjectList::CollectStoreColumns(std::vector<std::uint32_t>& columns,
                                           std::vector<std::uint32_t>& types) const {
  const std::unique_ptr<TBasicDataObject> prototype(CreateItemObject());
  if (prototype) {
    prototype->SetStoreColumns(StoreColumns);
    prototype->CollectStoreColumns(columns, types);
  }
}

// The links are written before the insertion so that they are stored with the item; the parent
// must therefore have its final id by now. With parent id 42 the link property becomes "42". An
// item without such a property is inserted without it. If Insert throws, Inserted stays set and a
// later save tries the item again.
void TBasicObjectList::StoreNewItem(TBasicDataObject* item, const TDuplicationParams* duplication,
                                    const std::uint32_t* dictionaryParam) {
  if (Parent != nullptr && LinkColumn != 0) {
    if (TObjectProperty* link = item->FindProperty(LinkColumn)) {
      link->SetAsString(QString::number(Parent->Id));
    }
  }
  if (Parent != nullptr && ParentTypeColumn != 0) {
    if (TObjectProperty* link = item->FindProperty(ParentTypeColumn)) {
      link->SetAsString(QString::number(Parent->TypeId));
    }
  }
  item->Insert(duplication, dictionaryParam);
  item->Inserted = false;
}

// The value returned is the list's own id, not that of an inserted item.
std::uint32_t TBasicObjectList::Insert(const TDuplicationParams* duplication, const std::uint32_t* dictionaryParam) {
  for (int i = 0; i < Items.Count(); ++i) {
    TBasicDataObject* item = Items.At(i);
    if (item->Inserted) {
      StoreNewItem(item, duplication, dictionaryParam);
    }
  }
  return Id;
}

void TBasicObjectList::Update(bool dismiss, const TDuplicationParams* duplication) {
  // Items deleted from the store are gone for good: they leave the list, so
  // that no later reset of the flags makes them active items again. They are
  // released after the walk, which must not see the list change under it.
  std::unordered_set<const TBasicDataObject*> deleted;
  try {
    for (int i = 0; i < Items.Count(); ++i) {
      TBasicDataObject* item = Items.At(i);
      // The flags are tested in this order and only one branch runs, so a new item that is also
      // Changed is inserted and not updated as well. Items without a flag cost no request from
      // here.
      if (item->Inserted) {
        StoreNewItem(item, duplication, nullptr);
      } else if (item->Deleted) {
        item->Delete();
        // Noted only after Delete has returned: an item whose deletion throws stays in the list
        // with its flag.
        deleted.insert(item);
      } else if (item->Changed) {
        item->Update(dismiss, duplication);
      }
    }
  } catch (...) {
    DestroyItems(deleted);
    throw;
  }
  DestroyItems(deleted);
}

bool TBasicObjectList::IsLocked() const {
  std::vector<std::uint32_t> ids;
  ids.reserve(static_cast<std::size_t>(Items.Count()));
  for (int i = 0; i < Items.Count(); ++i) {
    ids.push_back(Items.At(i)->Id);
  }
  Network::TRequestClient& client = Network::RequestClient();
  // The client is obtained from a common accessor, so parameters of an earlier request are cleared
  // first.
  client.ClearRequest();
  client.AddToRequest("action", QStringLiteral("10"));
  client.AddToRequest("objecttype", QString::number(TypeId));
  client.AddToRequest("id", JoinIntegers(ids, u';'));
  QStringList answer;
  client.Execute(answer);
  // Case and surrounding blanks do not matter, so " no " counts as NO. Anything else, an empty
  // answer included, is taken as locked.
  return answer.join(QStringLiteral("\r\n")).trimmed().toUpper() != QStringLiteral("NO");
}
