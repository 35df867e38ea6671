#pragma once
// The storage module of the sibling invoicing program: it opens that
// program's data file and answers queries and object requests in XML. The
// entry points keep the module's plain calling convention (zero-terminated
// 8-bit texts in, results in buffers the module allocates and the caller
// hands back through `RyStorage_FreeMem`, failures as false or 0 with the
// reason in `RyStorage_GetLastError` and `RyStorage_GetLastErrorMsg`).
//
// The storage itself is a backend installed with `SetRyStorageBackend`; the
// module owns it. Until one is installed, every entry point that needs the
// storage fails with `RyStorageErrorNoStorage`. A backend's exception never
// leaves an entry point: it becomes `RyStorageErrorInternal` with the
// exception's text. Null arguments where a text or an out buffer is required
// fail with `RyStorageErrorInvalidArgument`. No entry point throws; only
// `InitRyStorageLib` could, and it needs nothing from outside.
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

struct STORLIB_QUERYPARAMS {
  char** lpszOptions = nullptr;
  unsigned nOptionsCount = 0;
};

struct STORLIB_DUPLICATIONINFO {
  unsigned nDuplicates = 0;
  unsigned nDuplicationParam = 0;
};

struct STORLIB_DICTSAVEINFO {
  unsigned nDictSaveParam = 0;
};

// Codes of `RyStorage_GetLastError`. A backend adds its own codes above these.
constexpr unsigned RyStorageErrorNone = 0;
constexpr unsigned RyStorageErrorNoStorage = 1;
constexpr unsigned RyStorageErrorInvalidArgument = 2;
constexpr unsigned RyStorageErrorInternal = 3;

// The storage behind the entry points. Each operation answers whether it
// succeeded (or 0 for a failed insert); on failure the entry point takes the
// reason from `LastError` and `LastErrorMsg`. Texts are the 8-bit texts of
// the entry points, without their terminating zero.
class TRyStorageBackend {
public:
  virtual ~TRyStorageBackend() = default;
  virtual void SetStoragePath(const QByteArray& path) = 0;
  virtual bool LoadDatabase() = 0;
  virtual bool StoreDatabase() = 0;
  virtual void ResetStorage() = 0;
  virtual bool RetrieveObject(unsigned objType, unsigned objId, unsigned mode, QByteArray& xml) = 0;
  virtual bool DiscardObject(unsigned objType, unsigned objId) = 0;
  virtual unsigned InsertObject(const QByteArray& xml, STORLIB_DUPLICATIONINFO* dupInfo,
                                STORLIB_DICTSAVEINFO* dictSaveInfo) = 0;
  virtual bool UpdateObject(const QByteArray& xml, bool dismiss, STORLIB_DUPLICATIONINFO* dupInfo) = 0;
  virtual bool DeleteObject(unsigned objType, unsigned objId) = 0;
  virtual bool ObjectExists(unsigned objType, unsigned objId) = 0;
  virtual bool GetObjectTemplate(unsigned objType, QByteArray& xml) = 0;
  virtual bool ExecuteQuery(unsigned queryId, const QList<QByteArray>& options, QByteArray& xml) = 0;
  virtual bool GetNextSeqNo(unsigned docType, double dateOfIssue, const QByteArray& prefix,
                            const QByteArray& suffix, unsigned padding, QByteArray& seqNo) = 0;
  virtual unsigned GetCurrencyId(const QByteArray& iso) = 0;
  virtual bool GetCurrencyISO(unsigned index, QByteArray& iso) = 0;
  virtual unsigned LastError() const = 0;
  virtual QByteArray LastErrorMsg() const = 0;
};

// Makes the module ready; it needs nothing from outside, so it always
// succeeds. The path names the start-up step only.
void InitRyStorageLib(const QString& path);
// Drops the loaded data and the backend, and releases every buffer not yet freed.
void FreeRyStorageLib();
// Installs the storage (null removes it).
void SetRyStorageBackend(std::unique_ptr<TRyStorageBackend> backend);
// Whether a storage is installed.
bool RyStorageBackendInstalled();

void RyStorage_SetStoragePath(const char* lpPath);
bool RyStorage_LoadDatabase();
bool RyStorage_StoreDatabase();
void RyStorage_ResetStorage();
bool RyStorage_RetrieveObject(unsigned uObjType, unsigned uObjId, char** lpXmlBuf, unsigned* lpBufSize, unsigned uMode);
bool RyStorage_DiscardObject(unsigned uObjType, unsigned uObjId);
unsigned RyStorage_InsertObject(const char* lpXmlBuf, STORLIB_DUPLICATIONINFO* lpDupInfo,
                                STORLIB_DICTSAVEINFO* lpDictSaveInfo);
bool RyStorage_UpdateObject(const char* lpXmlBuf, bool bDismiss, STORLIB_DUPLICATIONINFO* lpDupInfo);
bool RyStorage_DeleteObject(unsigned uObjType, unsigned uObjId);
bool RyStorage_ObjectExists(unsigned uObjType, unsigned uObjId);
bool RyStorage_GetObjectTemplate(unsigned uObjType, char** lpXmlBuf, unsigned* lpBufSize);
bool RyStorage_ExecuteQuery(unsigned uQueryId, const STORLIB_QUERYPARAMS* lpParams, char** lpXmlBuf,
                            unsigned* lpBufSize);
bool RyStorage_GetNextSeqNo(unsigned uDocType, double fpDateOfIssue, const char* lpstrPrefix,
                            const char* lpstrSuffix, unsigned nPadding, char** lpstrSeqNo, unsigned* lpBufSize);
unsigned RyStorage_GetCurrencyId(const char* lpstrISO);
bool RyStorage_GetCurrencyISO(unsigned uIndex, char** lpstrISO, unsigned* lpBufSize);
// Whether the sibling program is running beside this one. Nothing can tell
// on this system, so the answer is false.
bool RyStorage_IsApplicationRunning();
unsigned RyStorage_GetLastError();
bool RyStorage_GetLastErrorMsg(char** lpMsgBuf, unsigned* lpBufSize);
// Releases a buffer an entry point returned; any other pointer is ignored.
void RyStorage_FreeMem(char* lpBuf);
// The module keeps no language texts of its own; nothing to load.
void RyStorage_LoadLanguages();
