/*
 * Answers the storage module's calls from a store read from the sibling's data file. A load fills
 * a new store first and only then replaces the old one together with its server scope. Retrievals
 * and queries check that a store is present, work under a temporary factory scope and hand back
 * XML. Refusals go through one helper that records a code and a text for the caller to read
 * afterwards.
 */
#include "siblingimport/RyStorageBackend.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/SelectRequest.h"
#include "datacore/SelectResult.h"
#include "datacore/StorageExceptions.h"
#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"
#include "siblingimport/RyDBServer.h"
#include "siblingimport/RyDBStorage.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "storage/StorageErrors.h"

#include <QStringList>

namespace Rydataspace {

TRyDBStorageBackend::TRyDBStorageBackend(TDataObjectFactory& factory) : FFactory(factory) {}

TRyDBStorageBackend::~TRyDBStorageBackend() { ResetStorage(); }

// Success never clears these fields, so LastError tells something only straight after a call that
// failed.
bool TRyDBStorageBackend::Fail(unsigned code, const QByteArray& message) {
  FLastError = code;
  FLastErrorMsg = message;
  return false;
}

bool TRyDBStorageBackend::RequireLoaded() {
  return FStorage != nullptr || Fail(RyStorageErrorNotLoaded, "No sibling data is loaded.");
}

bool TRyDBStorageBackend::ReadOnly() { return Fail(RyStorageErrorReadOnly, "The sibling program's data is read only."); }

QByteArray TRyDBStorageBackend::ObjectXml(const TBasicDataObject& object) {
  QStringList lines;
  object.WriteXml(lines, true, false);
  return lines.join(QStringLiteral("\r\n")).toUtf8();
}

// Only remembers the name; data already loaded stays in use until the next successful LoadDatabase
// or a reset.
void TRyDBStorageBackend::SetStoragePath(const QByteArray& path) { FPath = Platform::AnsiToUnicode(path); }

bool TRyDBStorageBackend::LoadDatabase() {
  if (FPath.isEmpty()) {
    return Fail(RyStorageErrorCannotRead, "No sibling data file is named.");
  }
  auto storage = std::make_unique<TRyDBStorage>(FFactory);
  try {
    const TRyFactoryScope sibling(FFactory);
    storage->LoadFromFile(FPath);
  } catch (const Dbstorage::ECorruptedStorage&) {
    return Fail(RyStorageErrorCorrupted, "The sibling data file is damaged or belongs to another program.");
  } catch (const Exception& e) {
    return Fail(RyStorageErrorCannotRead, e.Message().toUtf8());
  }
  // The old scope must end before the new one starts; otherwise the new scope would take the old
  // sibling server as the one to bring back, although its store is about to go.
  ResetStorage();
  FStorage = std::move(storage);
  FServerScope = std::make_unique<TRyServerScope>(*FStorage);
  return true;
}

bool TRyDBStorageBackend::StoreDatabase() { return ReadOnly(); }

void TRyDBStorageBackend::ResetStorage() {
  FServerScope.reset();
  FStorage.reset();
}

bool TRyDBStorageBackend::RetrieveObject(unsigned objType, unsigned objId, unsigned /*mode*/, QByteArray& xml) {
  if (!RequireLoaded()) {
    return false;
  }
  // Declared before the object, so the object is destroyed while the sibling factory is still the
  // default.
  const TRyFactoryScope sibling(FFactory);
  std::unique_ptr<TBasicDataObject> object = NewObjectOf(FFactory, objType, false);
  // The order matters: ObjectExists is asked only about a type that the factory can make and the
  // store has a container for. All three refusals give the same error.
  if (object == nullptr || FStorage->FindContainer(objType) == nullptr || !FStorage->ObjectExists(objType, objId)) {
    return Fail(RyStorageErrorNoObject, "The sibling data holds no such object.");
  }
  // The store is handed only the object, so this Id is what says which stored object to read into
  // it.
  object->Id = objId;
  FStorage->RetrieveObject(object.get());
  xml = ObjectXml(*object);
  return true;
}

bool TRyDBStorageBackend::DiscardObject(unsigned /*objType*/, unsigned /*objId*/) { return RequireLoaded(); }

unsigned TRyDBStorageBackend::InsertObject(const QByteArray& /*xml*/, STORLIB_DUPLICATIONINFO* /*dupInfo*/,
                                           STORLIB_DICTSAVEINFO* /*dictSaveInfo*/) {
  ReadOnly();
  return 0;
}

bool TRyDBStorageBackend::UpdateObject(const QByteArray& /*xml*/, bool /*dismiss*/,
                                       STORLIB_DUPLICATIONINFO* /*dupInfo*/) {
  return ReadOnly();
}

bool TRyDBStorageBackend::DeleteObject(unsigned /*objType*/, unsigned /*objId*/) { return ReadOnly(); }

bool TRyDBStorageBackend::ObjectExists(unsigned objType, unsigned objId) {
  if (!RequireLoaded()) {
    return false;
  }
  // A plain absence also records an error, so false has two meanings: code 11 for no data loaded,
  // 14 for no such object.
  if (FStorage->FindContainer(objType) == nullptr || !FStorage->ObjectExists(objType, objId)) {
    return Fail(RyStorageErrorNoObject, "The sibling data holds no such object.");
  }
  return true;
}

bool TRyDBStorageBackend::GetObjectTemplate(unsigned objType, QByteArray& xml) {
  const TRyFactoryScope sibling(FFactory);
  const std::unique_ptr<TBasicDataObject> object = NewObjectOf(FFactory, objType, false);
  if (object == nullptr) {
    return Fail(RyStorageErrorNoObject, "The sibling program has no such object type.");
  }
  xml = ObjectXml(*object);
  return true;
}

bool TRyDBStorageBackend::ExecuteQuery(unsigned queryId, const QList<QByteArray>& options, QByteArray& xml) {
  if (!RequireLoaded()) {
    return false;
  }
  // One record carries the question in and the answer out: the store works on it, then the result
  // is built from its lists. Params keep the order of the options.
  TSelectRequest record;
  record.QueryId = queryId;
  for (const QByteArray& option : options) {
    record.Params.append(Platform::AnsiToUnicode(option));
  }
  TSelectResult result;
  try {
    const TRyFactoryScope sibling(FFactory);
    FStorage->ExecuteQuery(record);
    result.LoadFromLists(&record);
  } catch (const Dbstorage::EStorageError& e) {
    // The factory scope has already ended here, and xml is still as the caller passed it.
    return Fail(RyStorageErrorQueryFailed, "The sibling data cannot answer the query (code " +
                                               QByteArray::number(e.Code()) + ").");
  }
  QStringList lines;
  result.SaveToXml(lines);
  xml = Platform::UnicodeToAnsi(lines.join(QStringLiteral("\r\n")));
  return true;
}

bool TRyDBStorageBackend::GetNextSeqNo(unsigned, double, const QByteArray&, const QByteArray&, unsigned,
                                       QByteArray&) {
  return Fail(RyStorageErrorNotSupported, "Numbering new documents is not available.");
}

unsigned TRyDBStorageBackend::GetCurrencyId(const QByteArray&) {
  // The answer is an id, not a bool, so 0 marks the failure and Fail keeps the reason.
  Fail(RyStorageErrorNotSupported, "The currency dictionary is not available.");
  return 0;
}

bool TRyDBStorageBackend::GetCurrencyISO(unsigned, QByteArray&) {
  return Fail(RyStorageErrorNotSupported, "The currency dictionary is not available.");
}

}  // namespace Rydataspace
