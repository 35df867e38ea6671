// The standard actions of the request server and its direct entries: each
// handler reads its keys, works on the store and writes one answer.
#include "storage/DBServerCore.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "foundation/StrUtils.h"
#include "platform/Textmorf.h"
#include "storage/DBStorageCore.h"
#include "storage/DatabaseClient.h"
#include "storage/ProtocolKeys.h"
#include "storage/StorageErrors.h"

#include <limits>
#include <vector>

namespace Network {

namespace {

// The first and last column ids a column set can hold.
constexpr std::uint32_t FirstColumnId = 1;
// Upper end, inclusive, of the scan in ServeIndexColumns. Id 0 stays outside that scan because
// AllColumns uses it as the mark for every column.
constexpr std::uint32_t LastColumnId = 4096;

// Type codes of the text property kinds: their values may hold line breaks.
constexpr int VarcharTypeCode = 6;
constexpr int TextTypeCode = 10;

// UTF-8 bytes made safe for an XML attribute value. Each byte passes the
// entity filter as one character; the filter leaves characters of 0x80 and
// above alone, so multi-byte characters come back unchanged, and it writes CR,
// LF and TAB as character references, so a value never breaks its line.
QByteArray XmlValue(const QByteArray& utf8)
{
  return FilterEntitiesIn_2(QString::fromLatin1(utf8), 0).toLatin1();
}

QByteArray DecimalKey(std::uint32_t number)
{
  return QByteArray::number(number);
}

// The select answer's lines after the XML declaration.
QByteArray SelectAnswer(const TSelectRequest& request)
{
  QByteArray text = "<select>\r\n<columns>\r\n";
  const qsizetype columns = request.Symbols.size();
  std::vector<bool> multiLine(static_cast<std::size_t>(columns));
  for (qsizetype c = 0; c < columns; ++c) {
    // value(c) gives an empty array when Types is shorter than Symbols; toInt then yields 0, so
    // such a column counts as single-line and is written with an empty type.
    const QByteArray type = request.Types.value(c);
    const int typeCode = type.toInt();
    multiLine[static_cast<std::size_t>(c)] = typeCode == VarcharTypeCode || typeCode == TextTypeCode;
    text += "<column symbol=\"" + XmlValue(request.Symbols[c]) + "\" type=\"" + XmlValue(type) + "\" alias=\"" +
            XmlValue(request.Aliases.value(c)) + "\" />\r\n";
  }
  text += "</columns>\r\n";
  if (columns > 0) {
    // Values is one flat list, row after row. With 3 columns and 7 values there are 7 / 3 = 2
    // rows, the last cell read is index 1 * 3 + 2 = 5, and the incomplete third row is left out.
    // The check on columns above also prevents a division by zero.
    const qsizetype rows = request.Values.size() / columns;
    for (qsizetype r = 0; r < rows; ++r) {
      text += "<record>";
      for (qsizetype c = 0; c < columns; ++c) {
        QByteArray value = request.Values[r * columns + c];
        // This has to happen before XmlValue, which turns CR and LF into character references and
        // leaves no raw line breaks to find.
        if (multiLine[static_cast<std::size_t>(c)]) {
          FixLoneLF(value);
          FixLoneCR(value);
        }
        text += "<fld value=\"" + XmlValue(value) + "\" />";
      }
      text += "</record>\r\n";
    }
  }
  // The CR LF here is followed by the one WriteResponse adds, so an empty line precedes the
  // digest. The object answer ends without a line break of its own.
  text += "</select>\r\n";
  return text;
}

// The object answer's lines after the XML declaration.
QByteArray ObjectAnswer(const TBasicDataObject& object)
{
  QByteArray text = "<object>\r\n<record>\r\n";
  for (int i = 0; i < object.GetPropertyCount(); ++i) {
    const TObjectProperty* property = object.GetProperty(i);
    // The value does not pass through XmlValue, so it relies on AsXmlUTF8 to return text already
    // fit for an attribute.
    text += "<fld column=\"" + DecimalKey(property->ColumnId) + "\" value=\"" + property->AsXmlUTF8() + "\" />\r\n";
  }
  text += "</record>\r\n</object>";
  return text;
}

// The column set that stands for every column.
TSmartColsRange AllColumns()
{
  TSmartColsRange columns;
  columns.Include(0);
  return columns;
}

}  // namespace

std::unique_ptr<TBasicDataObject> TDBServerCore::CreateRequestObject(std::uint32_t typeId) const
{
  // The range check must come before the cast to 16 bits: 65537 would otherwise wrap to 1 and
  // create an object of a different type.
  if (typeId > std::numeric_limits<std::uint16_t>::max()) throw Dbstorage::EStorageError(Dbstorage::ErrorUnknownObjectType);
  std::unique_ptr<TBasicDataObject> object(CreateDataObject(static_cast<std::uint16_t>(typeId), true));
  if (object == nullptr) throw Dbstorage::EStorageError(Dbstorage::ErrorUnknownObjectType);
  // The request's own object: what it names must be stored, so a missing
  // copy is an error even where the factory marks its objects referential.
  object->Referential = false;
  return object;
}

void TDBServerCore::RequireKeys(std::initializer_list<const char*> keys) const
{
  // Tests presence, not content, and stops at the first key that is missing. Handlers call it
  // before they read the keys, so a refused request has not touched the store.
  for (const char* key : keys)
    if (!FParams.HasKey(key)) throw Dbstorage::EStorageError(Dbstorage::ErrorInvalidRequest);
}

bool TDBServerCore::ReadDuplicationParams(TDuplicationParams& params) const
{
  // With just one of the two keys the request counts as having no duplicate parameters: params
  // stays untouched and the caller goes on without the check.
  if (!FParams.HasKey(KeyDuplicates) || !FParams.HasKey(KeyDuplicationParam)) return false;
  params.Duplicates = static_cast<std::uint32_t>(FParams.GetInteger(KeyDuplicates));
  params.DuplicationParam = static_cast<std::uint32_t>(FParams.GetInteger(KeyDuplicationParam));
  return true;
}

void TDBServerCore::ServeSelect()
{
  RequireKeys({KeyQuery});
  TSelectRequest request;
  request.QueryId = static_cast<std::uint32_t>(FParams.GetInteger(KeyQuery));
  request.Ascending = FParams.HasKey(KeyAscending) ? FParams.GetInteger(KeyAscending) != 0 : true;
  // Query parameters travel under the keys "0", "1", "2" and so on. The loop ends at the first
  // gap, so keys 0, 1 and 3 give two parameters and the last is ignored.
  for (std::uint32_t n = 0; FParams.HasKey(DecimalKey(n)); ++n) request.Params.append(FParams.GetString(DecimalKey(n)));
  FStorage.ExecuteQuery(request);
  // The answer already holds UTF-8 bytes, so each byte becomes one character here and one byte
  // again in WriteResponse. Passing true would encode twice: the bytes C3 A9 would go out as C3 83
  // C2 A9.
  WriteXmlResponse(QString::fromLatin1(SelectAnswer(request)), false);
}

void TDBServerCore::ServeGetObject()
{
  RequireKeys({KeyObjectType, KeyId});
  std::unique_ptr<TBasicDataObject> object = CreateRequestObject(FParams.GetUnsigned(KeyObjectType));
  object->Id = FParams.GetUnsigned(KeyId);
  FStorage.LoadObject(object.get());
  WriteXmlResponse(QString::fromLatin1(ObjectAnswer(*object)), false);
}

void TDBServerCore::ServeInsert()
{
  RequireKeys({KeyObjectType});
  std::unique_ptr<TBasicDataObject> object = CreateRequestObject(FParams.GetUnsigned(KeyObjectType));
  for (int i = 0; i < object->GetPropertyCount(); ++i) {
    TObjectProperty* property = object->GetProperty(i);
    const QByteArray key = DecimalKey(property->ColumnId);
    // An insert must carry every property of the type, whereas ServeUpdate accepts a part of them.
    // A missing one ends the request here, before anything is stored.
    RequireKeys({key.constData()});
    property->SetAsUTF8(FParams.GetRawString(key));
  }
  TDuplicationParams duplication;
  if (ReadDuplicationParams(duplication)) {
    // StoreColumns must be filled before CheckDuplicates runs. A list such as "3;7" includes
    // columns 3 and 7; without a list the set gets the mark for every column.
    if (FParams.HasKey(KeyDuplicationColumns)) {
      std::vector<std::int32_t> columns;
      SplitIntegers(u';', FParams.GetString(KeyDuplicationColumns), columns);
      for (const std::int32_t column : columns) object->StoreColumns.Include(static_cast<std::uint32_t>(column));
    } else {
      object->SetStoreColumns(AllColumns());
    }
    const std::uint32_t duplicate = FStorage.CheckDuplicates(object.get(), &duplication);
    // A match ends the request with the existing object's id: nothing is added and the dictionary
    // step is skipped. The answer has the same "id=" form as for a new object, so it does not tell
    // the client which case occurred.
    if (duplicate != 0) {
      WriteResponse(QStringLiteral("id=") + QString::number(duplicate), true);
      return;
    }
  }
  FStorage.AddObject(object.get());
  // The presence of KeySaveToDictionary is enough, its value is not read. The step follows
  // AddObject, so a duplicate found above never gets here.
  if (FParams.HasKey(KeySaveToDictionary) && FParams.HasKey(KeyDictSaveParam)) {
    const std::uint32_t dictionaryParam = static_cast<std::uint32_t>(FParams.GetInteger(KeyDictSaveParam));
    FStorage.StoreLinkedObject(object.get(), &dictionaryParam);
  }
  // The handler does not assign Id itself, so the answer depends on AddObject having set it.
  WriteResponse(QStringLiteral("id=") + QString::number(object->Id), true);
}

void TDBServerCore::ServeUpdate()
{
  RequireKeys({KeyObjectType, KeyId});
  std::unique_ptr<TBasicDataObject> object = CreateRequestObject(FParams.GetUnsigned(KeyObjectType));
  for (int i = 0; i < object->GetPropertyCount(); ++i) {
    TObjectProperty* property = object->GetProperty(i);
    const QByteArray key = DecimalKey(property->ColumnId);
    // A property without a key keeps the bare object's initial value and stays out of
    // StoreColumns, which is how the store learns which columns the request really sent.
    if (!FParams.HasKey(key)) continue;
    object->StoreColumns.Include(property->ColumnId);
    property->SetAsString(FParams.GetString(key));
  }
  object->Id = FParams.GetUnsigned(KeyId);
  TDuplicationParams duplication;
  // The id returned by the check is not used here; only an exception from it keeps
  // UpdateStoredObject from running.
  if (ReadDuplicationParams(duplication)) FStorage.CheckDuplicates(object.get(), &duplication);
  FStorage.UpdateStoredObject(object.get());
  WriteOK();
}

void TDBServerCore::ServeDelete()
{
  RequireKeys({KeyObjectType, KeyId});
  const std::uint32_t typeId = FParams.GetUnsigned(KeyObjectType);
  std::vector<std::int32_t> ids;
  // One request can name several objects: "12;15" becomes two ids, handed to the store in a single
  // call.
  SplitIntegers(u';', FParams.GetString(KeyId), ids);
  FStorage.DeleteObjects(typeId, std::vector<std::uint32_t>(ids.begin(), ids.end()));
  WriteOK();
}

void TDBServerCore::ServeClearType()
{
  RequireKeys({KeyObjectType});
  FStorage.ClearContainer(FParams.GetUnsigned(KeyObjectType));
  WriteOK();
}

void TDBServerCore::ServeIsLocked()
{
  RequireKeys({KeyObjectType, KeyId});
  // The answer does not depend on the object, because no lock is recorded: ServeLock likewise just
  // checks its keys and answers OK.
  WriteNo();
}

void TDBServerCore::ServeExists()
{
  RequireKeys({KeyObjectType, KeyId});
  if (FStorage.ObjectExists(FParams.GetUnsigned(KeyObjectType), FParams.GetUnsigned(KeyId)))
    WriteYes();
  else
    WriteNo();
}

void TDBServerCore::ServeCount()
{
  RequireKeys({KeyObjectType});
  WriteResponse(QString::number(FStorage.GetObjectCount(FParams.GetUnsigned(KeyObjectType))), true);
}

void TDBServerCore::ServeLock()
{
  RequireKeys({KeyObjectType, KeyId});
  WriteOK();
}

void TDBServerCore::ServeIndexColumns()
{
  RequireKeys({KeyObjectType});
  const Dbstorage::TGlobalContainer* container = FStorage.FindContainer(FParams.GetUnsigned(KeyObjectType));
  // A type without a container is reported as a failed query, not as an unknown object type as in
  // CreateRequestObject.
  if (container == nullptr) throw Dbstorage::EStorageError(Dbstorage::ErrorDbQueryFailed);
  std::vector<std::uint32_t> columns;
  // Scanning upwards puts the ids in ascending order; the upper bound is included, so column 4096
  // is tested too.
  for (std::uint32_t column = FirstColumnId; column <= LastColumnId; ++column)
    if (container->GetIndexColumns().Contains(column)) columns.push_back(column);
  // A type without index columns gets the plain OK answer instead of an empty body, so a client
  // has to tell OK from a list such as "2;5".
  if (columns.empty())
    WriteOK();
  else
    WriteResponse(JoinDistinctIntegers(columns, u';'), true);
}

void TDBServerCore::DirectSelect(TSelectRequest* request)
{
  // The request record is filled in place, with no text answer and no use of FParams or FAnswer.
  // Only store errors are translated; other exceptions pass through unchanged.
  try {
    FStorage.ExecuteQuery(*request);
  } catch (const Dbstorage::EStorageError& error) {
    RaiseDatabaseError(error.Code());
  }
}

void TDBServerCore::DirectLoad(TBasicDataObject* object)
{
  try {
    FStorage.LoadObject(object);
  } catch (const Dbstorage::EStorageError& error) {
    RaiseDatabaseError(error.Code());
  }
}

void TDBServerCore::DirectUpdate(TBasicDataObject* object, const TDuplicationParams* duplication)
{
  try {
    if (duplication != nullptr) FStorage.CheckDuplicates(object, duplication);
    FStorage.UpdateStoredObject(object);
  } catch (const Dbstorage::EStorageError& error) {
    RaiseDatabaseError(error.Code());
  }
}

std::uint32_t TDBServerCore::DirectInsert(TBasicDataObject* object, const TDuplicationParams* duplication,
                                          const std::uint32_t* dictionaryParam)
{
  try {
    if (duplication != nullptr) {
      // A column set chosen by the caller is kept; the mark for every column goes in only when the
      // set is empty, and it stays in the caller's object afterwards.
      if (object->StoreColumns.IsEmpty()) object->SetStoreColumns(AllColumns());
      const std::uint32_t duplicate = FStorage.CheckDuplicates(object, duplication);
      // The caller gets an id in both cases. For a duplicate it is the stored object's, and
      // neither AddObject nor StoreLinkedObject runs.
      if (duplicate != 0) return duplicate;
    }
    FStorage.AddObject(object);
    if (dictionaryParam != nullptr) FStorage.StoreLinkedObject(object, dictionaryParam);
    return object->Id;
  } catch (const Dbstorage::EStorageError& error) {
    // RaiseDatabaseError does not return, which is why no value is returned after the handler.
    RaiseDatabaseError(error.Code());
  }
}

void TDBServerCore::RaiseDatabaseError(std::uint32_t code)
{
  // The code is stored before the throw, so whoever catches EDatabaseError can already read it
  // from the client; the exception itself is given just the text.
  DatabaseClient().SetLastErrorCode(static_cast<std::int32_t>(code));
  throw EDatabaseError(GetErrorText(code));
}

}  // namespace Network
