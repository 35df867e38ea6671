#pragma once
// TRyDBStorageBackend: the storage behind the sibling storage module's entry
// points (platform/RyStorage.h), made of our own store engine.
//
// LoadDatabase reads the sibling company's data file into a fresh
// TRyDBStorage (never the ledger's store) with the factory given to the
// constructor made the default object factory for that time; the file must
// carry the sibling signatures. A file that is missing, damaged or of another
// program is refused and whatever was loaded before stays as it was.
//
// While data is loaded (from a successful LoadDatabase to ResetStorage or
// the end of the backend), the read-only sibling server (RyDBServer.h) is
// the process-wide object server, so that every Load of a sibling object
// reads the sibling data and every attempt to write raises; the server that
// was installed before comes back when the data is dropped.
//
// The data is read only: StoreDatabase, InsertObject, UpdateObject and
// DeleteObject always fail with RyStorageErrorReadOnly and change nothing.
// RetrieveObject answers the object XML of a stored object's whole tree;
// ExecuteQuery answers the select-result XML of the store's queries
// (TRyDBStorage). Every operation that makes objects runs with the backend's
// factory as the default and puts the previous default back, whatever the
// outcome. Texts in and out are 8-bit (ANSI code page); object and select XML
// hold UTF-8.
//
// Nothing here throws out of an operation but what the store raises beyond
// its own errors (memory). GUI thread only.
#include "platform/RyStorage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class TBasicDataObject;
class TDataObjectFactory;

namespace Rydataspace {

class TRyDBStorage;
class TRyServerScope;

// The backend's error codes (RyStorage.h holds the module's own below them).
constexpr unsigned RyStorageErrorReadOnly = 10;
constexpr unsigned RyStorageErrorNotLoaded = 11;
constexpr unsigned RyStorageErrorCorrupted = 12;
constexpr unsigned RyStorageErrorCannotRead = 13;
constexpr unsigned RyStorageErrorNoObject = 14;
constexpr unsigned RyStorageErrorQueryFailed = 15;
constexpr unsigned RyStorageErrorNotSupported = 16;

class TRyDBStorageBackend : public TRyStorageBackend {
public:
  // The factory must outlive the backend.
  explicit TRyDBStorageBackend(TDataObjectFactory& factory);
  ~TRyDBStorageBackend() override;

  void SetStoragePath(const QByteArray& path) override;
  bool LoadDatabase() override;
  bool StoreDatabase() override;
  void ResetStorage() override;
  // Mode is not read: there is one way to answer an object.
  bool RetrieveObject(unsigned objType, unsigned objId, unsigned mode, QByteArray& xml) override;
  // Nothing is held per object; true while data is loaded.
  bool DiscardObject(unsigned objType, unsigned objId) override;
  unsigned InsertObject(const QByteArray& xml, STORLIB_DUPLICATIONINFO* dupInfo,
                        STORLIB_DICTSAVEINFO* dictSaveInfo) override;
  bool UpdateObject(const QByteArray& xml, bool dismiss, STORLIB_DUPLICATIONINFO* dupInfo) override;
  bool DeleteObject(unsigned objType, unsigned objId) override;
  bool ObjectExists(unsigned objType, unsigned objId) override;
  // The object XML of a new object of the type; needs no loaded data.
  bool GetObjectTemplate(unsigned objType, QByteArray& xml) override;
  bool ExecuteQuery(unsigned queryId, const QList<QByteArray>& options, QByteArray& xml) override;
  // Numbering new documents and the currency dictionary belong to issuing
  // documents, which this storage does not do: they fail with
  // RyStorageErrorNotSupported.
  bool GetNextSeqNo(unsigned docType, double dateOfIssue, const QByteArray& prefix, const QByteArray& suffix,
                    unsigned padding, QByteArray& seqNo) override;
  unsigned GetCurrencyId(const QByteArray& iso) override;
  bool GetCurrencyISO(unsigned index, QByteArray& iso) override;
  unsigned LastError() const override { return FLastError; }
  QByteArray LastErrorMsg() const override { return FLastErrorMsg; }

  // The loaded data; null when none is loaded.
  TRyDBStorage* GetStorage() const { return FStorage.get(); }

private:
  bool Fail(unsigned code, const QByteArray& message);
  // False (with RyStorageErrorNotLoaded) when no data is loaded.
  bool RequireLoaded();
  bool ReadOnly();
  // The object tree's XML as UTF-8.
  static QByteArray ObjectXml(const TBasicDataObject& object);

  TDataObjectFactory& FFactory;
  QString FPath;
  // The server scope ends before the data it reads.
  std::unique_ptr<TRyDBStorage> FStorage;
  std::unique_ptr<TRyServerScope> FServerScope;
  unsigned FLastError = RyStorageErrorNone;
  QByteArray FLastErrorMsg;
};

}  // namespace Rydataspace
