// Persistence of business objects through the object server: loading,
// inserting, updating, deleting, locking and the existence test, on the direct
// road (the object handed to the server) and on the request road (name/value
// requests of the database client).
#include "datacore/BasicDataObject.h"

#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectRequests.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/NumberParsing.h"
#include "foundation/StrUtils.h"
#include "foundation/XmlHelpers.h"
#include "platform/XmlDom.h"

#include <algorithm>

namespace {

constexpr int ActionInsert = 4;
constexpr int ActionUpdate = 5;
constexpr int ActionGetObject = 6;
constexpr int ActionLock = 7;
constexpr int ActionDelete = 8;
constexpr int ActionIsLocked = 10;
constexpr int ActionExists = 11;

bool IsObjectList(const TBasicDataObject* object) {
  return dynamic_cast<const TBasicObjectList*>(object) != nullptr;
}

void AddItem(const char* name, const QString& value) {
  Network::RequestClient().AddToRequest(QByteArray(name), value);
}

// Clears the client's request and starts it with the action and the type.
void StartRequest(int action, unsigned typeId) {
  Network::RequestClient().ClearRequest();
  AddItem("action", QString::number(action));
  AddItem("objecttype", QString::number(typeId));
}

// What one insertion of an object tree has changed in the store and in the
// objects, so that a failure partway can take it back. The outermost Insert
// opens the journal; the Inserts it calls (sub-objects, list items) write into
// the same one. Everything runs on one thread, one insertion at a time.
class TInsertJournal {
public:
  TInsertJournal() : FOwner(Open == nullptr) {
    if (FOwner) {
      Open = this;
    }
  }
  ~TInsertJournal() {
    if (FOwner) {
      Open = nullptr;
    }
  }
  TInsertJournal(const TInsertJournal&) = delete;
  TInsertJournal& operator=(const TInsertJournal&) = delete;

  // The store added the object under its present Id.
  static void ObjectAdded(TBasicDataObject* object, std::uint32_t previousId, bool previousInserted) {
    Open->FSteps.push_back(TStep{object, object->TypeId, object->Id, previousId, previousInserted, nullptr, {}});
  }
  // A link property is about to take a new sub-object's id.
  static void LinkSet(TObjectProperty* property) {
    Open->FSteps.push_back(TStep{nullptr, 0, 0, 0, false, property, property->AsString()});
  }

  // Newest first: deletes every added object again and puts back its id and
  // Inserted flag and the link properties' texts. Only the outermost journal
  // acts. A failure of the clean-up itself does not stop it and is dropped:
  // the caller is to see the error that made the insertion fail.
  void RollBack() {
    if (!FOwner) {
      return;
    }
    for (auto step = FSteps.rbegin(); step != FSteps.rend(); ++step) {
      if (step->Object != nullptr) {
        try {
          DeleteDataObjects(step->TypeId, &step->AddedId, 1);
        } catch (const Exception&) {
        }
        step->Object->Id = step->PreviousId;
        step->Object->Inserted = step->PreviousInserted;
      } else {
        try {
          step->Link->SetAsString(step->PreviousText);
        } catch (const Exception&) {
        }
      }
    }
    FSteps.clear();
  }

private:
  struct TStep {
    TBasicDataObject* Object;  // an added object, or null for a link step
    std::uint16_t TypeId;
    std::uint32_t AddedId;
    std::uint32_t PreviousId;
    bool PreviousInserted;
    TObjectProperty* Link;
    QString PreviousText;
  };

  std::vector<TStep> FSteps;
  bool FOwner;
  static inline TInsertJournal* Open = nullptr;
};

// One of the column collections over an object tree: the object's columns
// that the set lets through (an empty set: all) and the exclusions do not,
// unless its type was collected already; then each sub-object's collection.
using TCollectColumns = void (TBasicDataObject::*)(std::vector<std::uint32_t>&, std::vector<std::uint32_t>&) const;

void CollectOverTree(const TBasicDataObject& object, const TSmartColsRange& wanted, const TSmartColsRange& excluded,
                     TCollectColumns collect, std::vector<std::uint32_t>& columns, std::vector<std::uint32_t>& types) {
  if (std::find(types.begin(), types.end(), object.TypeId) != types.end()) {
    return;
  }
  types.push_back(object.TypeId);
  for (int i = 0; i < object.GetPropertyCount(); ++i) {
    const unsigned column = object.GetProperty(i)->ColumnId;
    if ((wanted.IsEmpty() || wanted.Contains(column)) && !excluded.Contains(column)) {
      columns.push_back(column);
    }
  }
  for (int i = 0; i < object.GetSubObjectCount(); ++i) {
    (object.GetSubObject(i)->*collect)(columns, types);
  }
}

// The id in an insert answer's first line "id=...". Anything but a number
// there is a conversion error.
std::uint32_t InsertedIdOf(const QStringList& answer) {
  const QString text = GetPairValue(answer.isEmpty() ? QString() : answer.first());
  bool ok = false;
  const std::uint32_t id = text.toUInt(&ok);
  if (!ok) {
    throw EConvertError(QStringLiteral("'%1' is not a valid object id").arg(text));
  }
  return id;
}

}  // namespace

// ---- Values as column/value pairs --------------------------------------------------

void TBasicDataObject::GetDBFields(std::vector<TDBField>& result) const {
  const int count = GetPropertyCount();
  result.reserve(result.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const TObjectProperty* property = GetProperty(i);
    result.push_back(TDBField{property->ColumnId, property->AsString(), 0});
  }
}

// ---- Requests ---------------------------------------------------------------------

void TBasicDataObject::BuildInsertRequest(const TDuplicationParams* duplication,
                                          const std::uint32_t* dictionaryParam) const {
  std::vector<TDBField> fields;
  GetDBFields(fields);
  StartRequest(ActionInsert, TypeId);
  if (duplication != nullptr) {
    AddItem("duplicates", QString::number(duplication->Duplicates));
    AddItem("duplicationparam", QString::number(duplication->DuplicationParam));
    std::vector<std::uint32_t> columns;
    const bool all = StoreColumns.Contains(0);
    for (const TDBField& field : fields) {
      if (all || StoreColumns.Contains(static_cast<unsigned>(field.Column))) {
        columns.push_back(static_cast<std::uint32_t>(field.Column));
      }
    }
    AddItem("duplicationcolumns", JoinIntegers(columns, u';'));
  }
  if (dictionaryParam != nullptr) {
    AddItem("savetodictionary", QString());
    AddItem("dictsaveparam", QString::number(*dictionaryParam));
  }
  for (const TDBField& field : fields) {
    Network::RequestClient().AddToRequest(QByteArray::number(field.Column), field.Value);
  }
}

void TBasicDataObject::BuildUpdateRequest(bool dismiss, const TDuplicationParams* duplication) const {
  std::vector<TDBField> fields;
  GetDBFields(fields);
  StartRequest(ActionUpdate, TypeId);
  AddItem("id", QString::number(Id));
  if (duplication != nullptr) {
    AddItem("duplicates", QString::number(duplication->Duplicates));
    AddItem("duplicationparam", QString::number(duplication->DuplicationParam));
  }
  if (dismiss) {
    AddItem("dismiss", QString());
  }
  const bool all = StoreColumns.Contains(0);
  for (const TDBField& field : fields) {
    const auto column = static_cast<unsigned>(field.Column);
    if ((all || StoreColumns.Contains(column)) && !StoreExclusions.Contains(column)) {
      Network::RequestClient().AddToRequest(QByteArray::number(field.Column), field.Value);
    }
  }
}

QStringList DeleteDataObjects(unsigned typeId, const std::uint32_t* ids, int count) {
  std::vector<std::uint32_t> list(ids, ids + (count > 0 ? count : 0));
  StartRequest(ActionDelete, typeId);
  AddItem("id", JoinIntegers(list, u';'));
  QStringList answer;
  Network::RequestClient().Execute(answer);
  return answer;
}

bool DataObjectExists(unsigned typeId, std::uint32_t id) {
  StartRequest(ActionExists, typeId);
  AddItem("id", QString::number(id));
  return Network::RequestClient().ExecuteText().compare("YES", Qt::CaseInsensitive) == 0;
}

// ---- Sub-object links ------------------------------------------------------------------

TObjectProperty* TBasicDataObject::LinkPropertyOf(const TBasicDataObject* subObject) const {
  TObjectProperty* property = FindProperty(subObject->LinkColumn);
  if (property == nullptr) {
    // A class that declares a plain sub-object without the property that
    // links it is wrong; nothing is read from or written to a missing one.
    throw Exception(QStringLiteral("Object type %1 declares no property for the link column %2 of a sub-object.")
                        .arg(TypeId)
                        .arg(subObject->LinkColumn));
  }
  return property;
}

void TBasicDataObject::TakeSubObjectId(TBasicDataObject* subObject) const {
  subObject->Id = static_cast<std::uint32_t>(SafeStrToInt(LinkPropertyOf(subObject)->AsString()));
}

// ---- Loading -----------------------------------------------------------------------

void TBasicDataObject::Load(std::uint32_t mode) {
  if (GetPropertyCount() > 0) {
    Network::DirectServer().DirectLoad(this);
  } else {
    StartRequest(ActionGetObject, TypeId);
    AddItem("mode", QString::number(mode));
    AddItem("id", QString::number(Id));
    if ((!RetrieveColumns.IsEmpty() && !RetrieveColumns.Contains(0)) || !RetrieveExclusions.IsEmpty()) {
      std::vector<std::uint32_t> columns;
      std::vector<std::uint32_t> types;
      CollectRetrieveColumns(columns, types);
      AddItem("columns", JoinDistinctIntegers(columns, u';'));
    }
    QByteArray answer;
    Network::RequestClient().Exchange(answer);
    ReadLoadAnswer(answer);
  }
  for (int i = 0; i < GetSubObjectCount(); ++i) {
    TBasicDataObject* subObject = GetSubObject(i);
    if (!IsObjectList(subObject)) {
      TakeSubObjectId(subObject);
    }
    subObject->Load(mode);
  }
}

void TBasicDataObject::ReadLoadAnswer(const QByteArray& answer) {
  Platform::TXmlDocument document;
  if (!document.Parse(answer)) {
    Network::RaiseInvalidResponse(QString::fromUtf8(answer));
  }
  std::vector<TDBField> fields;
  for (Platform::TXmlElement record = document.Root().FirstChildElement(); record;
       record = record.NextSiblingElement()) {
    if (XmlElementName(record) != "record") {
      continue;
    }
    for (Platform::TXmlElement field = record.FirstChildElement(); field; field = field.NextSiblingElement()) {
      if (XmlElementName(field) == "fld") {
        TakeField(field, fields);
      }
    }
  }
  SetDBFields(fields);
}

void TBasicDataObject::CollectRetrieveColumns(std::vector<std::uint32_t>& columns,
                                              std::vector<std::uint32_t>& types) const {
  CollectOverTree(*this, RetrieveColumns, RetrieveExclusions, &TBasicDataObject::CollectRetrieveColumns, columns,
                  types);
}

void TBasicDataObject::CollectStoreColumns(std::vector<std::uint32_t>& columns,
                                           std::vector<std::uint32_t>& types) const {
  CollectOverTree(*this, StoreColumns, StoreExclusions, &TBasicDataObject::CollectStoreColumns, columns, types);
}

// ---- Inserting and updating -----------------------------------------------------------

std::uint32_t TBasicDataObject::Insert(const TDuplicationParams* duplication, const std::uint32_t* dictionaryParam) {
  TInsertJournal journal;
  try {
    return InsertTree(duplication, dictionaryParam);
  } catch (...) {
    journal.RollBack();
    throw;
  }
}

std::uint32_t TBasicDataObject::InsertTree(const TDuplicationParams* duplication,
                                           const std::uint32_t* dictionaryParam) {
  // Plain sub-objects first, so that their new ids can be stored with this object.
  for (int i = 0; i < GetSubObjectCount(); ++i) {
    TBasicDataObject* subObject = GetSubObject(i);
    if (IsObjectList(subObject) || subObject->Referential) {
      continue;
    }
    TObjectProperty* link = LinkPropertyOf(subObject);
    const std::uint32_t id = subObject->Insert(nullptr, nullptr);
    TInsertJournal::LinkSet(link);
    link->SetAsString(QString::number(id));
  }

  const std::uint32_t previousId = Id;
  const bool previousInserted = Inserted;
  if (GetPropertyCount() > 0) {
    const std::uint32_t id = Network::DirectServer().DirectInsert(this, duplication, dictionaryParam);
    // With duplication parameters the server may answer with a stored
    // duplicate's id instead of adding this object; only an object the store
    // has given the id is one this insertion added.
    const bool added = duplication == nullptr || (Id == id && previousId != id);
    Id = id;
    if (added) {
      TInsertJournal::ObjectAdded(this, previousId, previousInserted);
    }
  } else {
    BuildInsertRequest(duplication, dictionaryParam);
    QStringList answer;
    Network::RequestClient().Execute(answer);
    Id = InsertedIdOf(answer);
    if (duplication == nullptr) {
      TInsertJournal::ObjectAdded(this, previousId, previousInserted);
    }
  }

  // Object lists last: they write this object's new id into their items.
  for (int i = 0; i < GetSubObjectCount(); ++i) {
    TBasicDataObject* subObject = GetSubObject(i);
    if (IsObjectList(subObject)) {
      subObject->Insert(nullptr, nullptr);
    }
  }
  return Id;
}

void TBasicDataObject::Update(bool dismiss, const TDuplicationParams* duplication) {
  if (Referential) {
    return;
  }
  if (GetPropertyCount() > 0) {
    Network::DirectServer().DirectUpdate(this, duplication);
  } else {
    BuildUpdateRequest(dismiss, duplication);
    QStringList answer;
    Network::RequestClient().Execute(answer);
  }
  for (int i = 0; i < GetSubObjectCount(); ++i) {
    TBasicDataObject* subObject = GetSubObject(i);
    if (!IsObjectList(subObject) && !subObject->Referential) {
      TakeSubObjectId(subObject);
      subObject->Update(true, nullptr);
    }
  }
  for (int i = 0; i < GetSubObjectCount(); ++i) {
    TBasicDataObject* subObject = GetSubObject(i);
    if (IsObjectList(subObject)) {
      subObject->Update(true, nullptr);
    }
  }
}

// ---- Deleting, locking, existence ----------------------------------------------------

void TBasicDataObject::Delete() {
  if (Referential) {
    return;
  }
  StartRequest(ActionDelete, TypeId);
  AddItem("id", QString::number(Id));
  Network::RequestClient().ExecuteText();
}

void TBasicDataObject::Lock() {
  StartRequest(ActionLock, TypeId);
  AddItem("id", QString::number(Id));
  Network::RequestClient().ExecuteText();
  for (int i = 0; i < GetSubObjectCount(); ++i) {
    GetSubObject(i)->Lock();
  }
}

bool TBasicDataObject::IsLocked() const {
  if (Referential) {
    return false;
  }
  StartRequest(ActionIsLocked, TypeId);
  AddItem("id", QString::number(Id));
  QStringList answer;
  Network::RequestClient().Execute(answer);
  return answer.join(QStringLiteral("\r\n")).trimmed().toUpper() != QStringLiteral("NO");
}

bool TBasicDataObject::ExistsInDatabase() const {
  return DataObjectExists(TypeId, Id);
}
