/*
 * Puts a set of C-style calls in front of one replaceable backend, with the last error and the
 * buffers handed out kept in one process-wide state. Operations check their pointers and then go
 * through Run, which clears the old error, calls the backend and records a failure. Texts are
 * copied into heap buffers, which the caller returns through RyStorage_FreeMem; FreeRyStorageLib
 * releases those still out. The state has no lock, so calls must not overlap between threads.
 */
#include "platform/RyStorage.h"

#include <cstring>
#include <exception>
#include <set>

namespace {

struct TRyStorageState {
  std::unique_ptr<TRyStorageBackend> Backend;
  unsigned LastError = RyStorageErrorNone;
  QByteArray LastErrorMsg;
  // Every buffer handed out and not yet freed, so that a foreign or doubly
  // freed pointer is recognised and ignored.
  std::set<char*> Buffers;
};

TRyStorageState& State()
{
  static TRyStorageState state;
  return state;
}

void SetError(unsigned code, const QByteArray& message)
{
  State().LastError = code;
  State().LastErrorMsg = message;
}

void ClearError()
{
  SetError(RyStorageErrorNone, QByteArray());
}

// Answers false so that a function returning bool can record the error and leave in one statement;
// the others call it and return their own failure value.
bool InvalidArgument()
{
  SetError(RyStorageErrorInvalidArgument, "Invalid argument");
  return false;
}

// Copies `text` into a new zero-terminated buffer owned by the caller until
// it is handed back to RyStorage_FreeMem.
void GiveOut(const QByteArray& text, char** buffer, unsigned* size)
{
  // One byte more than the text, for the closing zero that the reported size leaves out: "abc"
  // takes 4 bytes and reports 3.
  char* copy = new char[size_t(text.size()) + 1];
  std::memcpy(copy, text.constData(), size_t(text.size()));
  copy[text.size()] = '\0';
  State().Buffers.insert(copy);
  *buffer = copy;
  *size = unsigned(text.size());
}

// Both outputs are reset before the operation runs, so a caller whose operation then fails finds
// null and 0, not an old pointer.
bool OutBufferValid(char** buffer, unsigned* size)
{
  if (buffer == nullptr || size == nullptr) return false;
  *buffer = nullptr;
  *size = 0;
  return true;
}

// Runs one storage operation: fails with RyStorageErrorNoStorage when no
// backend is installed, takes the backend's reason when the result equals
// `failed`, and turns an exception into RyStorageErrorInternal.
template <typename TResult, typename TOperation>
TResult Run(TResult failed, TOperation operation)
{
  // Cleared first, so that after a success the last error reads as none and not as the reason of
  // an earlier call.
  ClearError();
  TRyStorageBackend* backend = State().Backend.get();
  if (backend == nullptr) {
    SetError(RyStorageErrorNoStorage, "The sibling program's storage is not available");
    return failed;
  }
  try {
    const TResult result = operation(*backend);
    if (result == failed) {
      // The backend is asked inside the try block, so an exception thrown while it gives its
      // reason is caught as well. A failure for which it has no code is recorded as
      // RyStorageErrorInternal, so the error is not left at none.
      const unsigned code = backend->LastError();
      SetError(code == RyStorageErrorNone ? RyStorageErrorInternal : code, backend->LastErrorMsg());
    }
    return result;
  } catch (const std::exception& e) {
    SetError(RyStorageErrorInternal, e.what());
  } catch (...) {
    SetError(RyStorageErrorInternal, "Unknown error");
  }
  return failed;
}

// A storage operation that answers a text through an out buffer.
template <typename TOperation>
bool RunWithText(char** buffer, unsigned* size, TOperation operation)
{
  // Checked ahead of Run, so bad output pointers are reported as an invalid argument even when no
  // backend is installed, and the backend is not called.
  if (!OutBufferValid(buffer, size)) return InvalidArgument();
  return Run(false, [&](TRyStorageBackend& backend) {
    QByteArray text;
    // Leaving before GiveOut means that a failed operation allocates no buffer and the caller has
    // nothing to free.
    if (!operation(backend, text)) return false;
    GiveOut(text, buffer, size);
    return true;
  });
}

} // namespace

void InitRyStorageLib(const QString& path) {}

void FreeRyStorageLib()
{
  auto& state = State();
  state.Backend.reset();
  // Pointers still held by callers become invalid here. With the set emptied as well, handing one
  // back to RyStorage_FreeMem afterwards finds no entry and does nothing.
  for (char* buffer : state.Buffers) delete[] buffer;
  state.Buffers.clear();
  ClearError();
}

void SetRyStorageBackend(std::unique_ptr<TRyStorageBackend> backend)
{
  // The previous backend is destroyed at once, and null uninstalls it. Buffers already handed out
  // stay valid, because they are copies that belong to the state.
  State().Backend = std::move(backend);
}

bool RyStorageBackendInstalled()
{
  return State().Backend != nullptr;
}

void RyStorage_SetStoragePath(const char* lpPath)
{
  if (lpPath == nullptr) {
    InvalidArgument();
    return;
  }
  // The backend's method gives no result to judge, so the operation answers true and only a
  // missing backend or an exception is recorded as an error. RyStorage_ResetStorage works the same
  // way.
  Run(false, [&](TRyStorageBackend& backend) {
    backend.SetStoragePath(QByteArray(lpPath));
    return true;
  });
}

bool RyStorage_LoadDatabase()
{
  return Run(false, [](TRyStorageBackend& backend) { return backend.LoadDatabase(); });
}

bool RyStorage_StoreDatabase()
{
  return Run(false, [](TRyStorageBackend& backend) { return backend.StoreDatabase(); });
}

void RyStorage_ResetStorage()
{
  Run(false, [](TRyStorageBackend& backend) {
    backend.ResetStorage();
    return true;
  });
}

bool RyStorage_RetrieveObject(unsigned uObjType, unsigned uObjId, char** lpXmlBuf, unsigned* lpBufSize, unsigned uMode)
{
  return RunWithText(lpXmlBuf, lpBufSize, [&](TRyStorageBackend& backend, QByteArray& xml) {
    return backend.RetrieveObject(uObjType, uObjId, uMode, xml);
  });
}

bool RyStorage_DiscardObject(unsigned uObjType, unsigned uObjId)
{
  return Run(false, [&](TRyStorageBackend& backend) { return backend.DiscardObject(uObjType, uObjId); });
}

unsigned RyStorage_InsertObject(const char* lpXmlBuf, STORLIB_DUPLICATIONINFO* lpDupInfo,
                                STORLIB_DICTSAVEINFO* lpDictSaveInfo)
{
  if (lpXmlBuf == nullptr) {
    InvalidArgument();
    return 0;
  }
  // The 0u sets the result type to unsigned and is also the failure mark, so a 0 from the backend
  // is recorded as an error. The two info pointers are passed on unchecked, null included.
  return Run(0u, [&](TRyStorageBackend& backend) {
    return backend.InsertObject(QByteArray(lpXmlBuf), lpDupInfo, lpDictSaveInfo);
  });
}

bool RyStorage_UpdateObject(const char* lpXmlBuf, bool bDismiss, STORLIB_DUPLICATIONINFO* lpDupInfo)
{
  if (lpXmlBuf == nullptr) return InvalidArgument();
  return Run(false, [&](TRyStorageBackend& backend) {
    return backend.UpdateObject(QByteArray(lpXmlBuf), bDismiss, lpDupInfo);
  });
}

bool RyStorage_DeleteObject(unsigned uObjType, unsigned uObjId)
{
  return Run(false, [&](TRyStorageBackend& backend) { return backend.DeleteObject(uObjType, uObjId); });
}

bool RyStorage_ObjectExists(unsigned uObjType, unsigned uObjId)
{
  return Run(false, [&](TRyStorageBackend& backend) { return backend.ObjectExists(uObjType, uObjId); });
}

bool RyStorage_GetObjectTemplate(unsigned uObjType, char** lpXmlBuf, unsigned* lpBufSize)
{
  return RunWithText(lpXmlBuf, lpBufSize, [&](TRyStorageBackend& backend, QByteArray& xml) {
    return backend.GetObjectTemplate(uObjType, xml);
  });
}

bool RyStorage_ExecuteQuery(unsigned uQueryId, const STORLIB_QUERYPARAMS* lpParams, char** lpXmlBuf,
                            unsigned* lpBufSize)
{
  QList<QByteArray> options;
  // Null parameters or a count of 0 mean a query without options, and the array is then not looked
  // at. Otherwise a single null entry refuses the whole call before the backend sees it.
  if (lpParams != nullptr && lpParams->nOptionsCount != 0) {
    if (lpParams->lpszOptions == nullptr) return InvalidArgument();
    for (unsigned i = 0; i < lpParams->nOptionsCount; ++i) {
      if (lpParams->lpszOptions[i] == nullptr) return InvalidArgument();
      options.append(QByteArray(lpParams->lpszOptions[i]));
    }
  }
  return RunWithText(lpXmlBuf, lpBufSize, [&](TRyStorageBackend& backend, QByteArray& xml) {
    return backend.ExecuteQuery(uQueryId, options, xml);
  });
}

bool RyStorage_GetNextSeqNo(unsigned uDocType, double fpDateOfIssue, const char* lpstrPrefix,
                            const char* lpstrSuffix, unsigned nPadding, char** lpstrSeqNo, unsigned* lpBufSize)
{
  // Only null is refused; an empty prefix or suffix goes through to the backend.
  if (lpstrPrefix == nullptr || lpstrSuffix == nullptr) return InvalidArgument();
  return RunWithText(lpstrSeqNo, lpBufSize, [&](TRyStorageBackend& backend, QByteArray& seqNo) {
    return backend.GetNextSeqNo(uDocType, fpDateOfIssue, QByteArray(lpstrPrefix), QByteArray(lpstrSuffix),
                                nPadding, seqNo);
  });
}

unsigned RyStorage_GetCurrencyId(const char* lpstrISO)
{
  if (lpstrISO == nullptr) {
    InvalidArgument();
    return 0;
  }
  return Run(0u, [&](TRyStorageBackend& backend) { return backend.GetCurrencyId(QByteArray(lpstrISO)); });
}

bool RyStorage_GetCurrencyISO(unsigned uIndex, char** lpstrISO, unsigned* lpBufSize)
{
  return RunWithText(lpstrISO, lpBufSize, [&](TRyStorageBackend& backend, QByteArray& iso) {
    return backend.GetCurrencyISO(uIndex, iso);
  });
}

bool RyStorage_IsApplicationRunning()
{
  // The answer is false without asking the backend; clearing the error lets a caller tell it from
  // a failed call.
  ClearError();
  return false;
}

unsigned RyStorage_GetLastError()
{
  return State().LastError;
}

bool RyStorage_GetLastErrorMsg(char** lpMsgBuf, unsigned* lpBufSize)
{
  // Asking for the message must not replace the error being asked about.
  if (!OutBufferValid(lpMsgBuf, lpBufSize)) return false;
  // The caller gets a copy, which later errors do not change and which must be freed like any
  // other buffer. With no error recorded it is an empty text of size 0, not null.
  GiveOut(State().LastErrorMsg, lpMsgBuf, lpBufSize);
  return true;
}

void RyStorage_FreeMem(char* lpBuf)
{
  auto& buffers = State().Buffers;
  // The pointer is looked up by its address and not read, so null or an address inside a buffer is
  // simply not found.
  const auto it = buffers.find(lpBuf);
  if (it == buffers.end()) return;
  delete[] *it;
  buffers.erase(it);
}

void RyStorage_LoadLanguages() {}
