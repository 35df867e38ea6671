#pragma once
// TDBServerCore: the request server that runs inside the process.
//
// Text road: Process takes the lines of one request (as TRequest writes them),
// reads the "action" code, runs that action's handler against the object store
// and writes exactly one framed answer into the caller's stream: the body, CR
// LF, and the MD5 of the body (leading and trailing bytes of value 32 or below
// left out) as 32 lower-case hexadecimal digits. A refused request is the
// three-line body "FAIL", the code, the code's text from the language section
// "DBSERVER"; an error text always stays on its one line (its line breaks
// travel as "%0D%0A"), so the client always recognises the failure.
//
// Direct road: the four Direct* entries (the data core's TDirectServer) hand
// business objects and select records to the store without request text; a
// store error code is kept as the database client's last error code and
// raised as EDatabaseError with the code's text.
//
// Objects a handler creates for a request are bare (no owned sub-objects or
// item lists) and freed when the handler ends, whatever the outcome. A type
// that the object factory cannot create is refused with code 12.
//
// The ledger's server derives from this class: it supplies the texts of codes
// the core does not know and the extended actions (action 51).
//
// Ownership: the store is the caller's and must outlive the server; the
// answer stream belongs to the caller of Process and is used only during
// that call.
//
// Throws: Process answers "FAIL" for a bad request and for every store error
// code; other exceptions (memory, conversion errors) pass to its caller. The
// Direct* entries raise EDatabaseError for store error codes and let the
// rest pass. GUI thread only; not re-entrant.
#include "datacore/ServerInterfaces.h"
#include "storage/PostArray.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class QIODevice;
class TBasicDataObject;

namespace Dbstorage {
class TDBStorageCore;
}

namespace Network {

// A note of the CSV import on one line of the file, for the user.
struct TCsvNote {
  int Line = 0;
  QString Text;
};
using TCsvNotes = std::vector<TCsvNote>;

// The CSV settings of one import, as the server read them from the request;
// handed to the import hooks.

struct TCsvImportSettings {
  char FieldSeparator = ',';
  char DecimalSeparator = ',';
  bool IncludesHeaders = false;
  // Where the date format holds "YY", "MM" and "DD", counted from 1; 0 when
  // it does not hold them.
  std::int32_t YearPos = 0;
  std::int32_t MonthPos = 0;
  std::int32_t DayPos = 0;
  std::int32_t YearLength = 2;  // 4 when the format holds "YYYY"
};

class TDBServerCore : public TDirectServer {
public:
  explicit TDBServerCore(Dbstorage::TDBStorageCore& storage);
  TDBServerCore(const TDBServerCore&) = delete;
  TDBServerCore& operator=(const TDBServerCore&) = delete;
  ~TDBServerCore() override;

  // The text of a code that GetErrorText does not know.
  virtual QString GetErrorTextEx(std::uint32_t code) = 0;
  // The translated text of an error code (section "DBSERVER").
  virtual QString GetErrorText(std::uint32_t code);
  // Answers "FAIL", the code and its text.
  virtual void WriteError(std::uint32_t code);
  // The error with a detail after its text, such as where in a file it was
  // found.
  void WriteError(std::uint32_t code, const QString& detail);
  // Frames the body and writes it: the text as UTF-8 when utf8 is set,
  // otherwise each character taken as one byte (for bodies that already hold
  // UTF-8 bytes).
  virtual void WriteResponse(const QString& text, bool utf8);
  // WriteResponse of the XML declaration line and the text.
  virtual void WriteXmlResponse(const QString& text, bool utf8);
  virtual void WriteOK();
  virtual void WriteYes();
  virtual void WriteNo();
  virtual void WriteNull();
  virtual void WriteFail();
  // Writes the bytes to the answer stream at its position.
  virtual void WriteRaw(const QByteArray& bytes);
  // The standard actions: 3 select, 6 get object, 4 insert, 5 update,
  // 8 delete, (none) clear type, 10 is locked, 11 exists, 14 count, 7 lock.
  virtual void ServeSelect();
  virtual void ServeGetObject();
  virtual void ServeInsert();
  virtual void ServeUpdate();
  virtual void ServeDelete();
  virtual void ServeClearType();
  virtual void ServeIsLocked();
  virtual void ServeExists();
  virtual void ServeCount();
  virtual void ServeLock();
  // Hooks of the CSV import, called while each object is built from its
  // record; empty here. ConvertCsvValue may convert a value itself and set
  // handled, so that the standard conversion is skipped.
  virtual void ConvertCsvValue(TBasicDataObject* object, std::uint32_t propertyId, QString& value,
                               const TCsvImportSettings& settings, bool& handled);
  virtual void BeforeCsvRecord(TBasicDataObject* object, const std::vector<std::int32_t>& columns,
                               const QStringList& values, const TCsvImportSettings& settings);
  virtual void AfterCsvValue(TBasicDataObject* object, std::uint32_t propertyId);
  virtual void AfterCsvRecord(TBasicDataObject* object, const std::vector<std::int32_t>& columns);
  // Action 15: imports the records of a CSV text into the dictionary of a
  // type, answering the number of objects added or updated. Every check of
  // the text completes before the store is touched, and a store failure puts
  // the type's containers back as they were: an import stores all or nothing.
  virtual void ServeCsvImport();
  // Action 16: the type's index columns.
  virtual void ServeIndexColumns();
  // Action 51: the data model's extended actions.
  virtual void ServeExtended() = 0;
  // Parses the request lines and writes the one answer into the stream.
  virtual void Process(const QByteArrayList& lines, QIODevice* answer);
  void DirectSelect(TSelectRequest* request) override;
  void DirectLoad(TBasicDataObject* object) override;
  void DirectUpdate(TBasicDataObject* object, const TDuplicationParams* duplication) override;
  std::uint32_t DirectInsert(TBasicDataObject* object, const TDuplicationParams* duplication,
                             const std::uint32_t* dictionaryParam) override;

protected:
  Dbstorage::TDBStorageCore& GetStorage() const { return FStorage; }
  // A new bare object of the type for one request, owned by the caller; the
  // store error 12 when the object factory cannot create the type.
  std::unique_ptr<TBasicDataObject> CreateRequestObject(std::uint32_t typeId) const;
  // The store error 7 unless the request carries every key.
  void RequireKeys(std::initializer_list<const char*> keys) const;
  // The duplicate parameters of the request, when it carries both keys.
  bool ReadDuplicationParams(TDuplicationParams& params) const;

  TPostArray FParams;            // the request being served
  QIODevice* FAnswer = nullptr;  // its answer stream, not owned

private:
  // Calls the handler of the action code; false for a code without one.
  bool Dispatch(std::int32_t action);
  // The store phase of the CSV import: the objects of the type (built from
  // the file's columns) stored by the import mode; returns how many objects
  // were added or updated, and notes each object left out, by its line of
  // the file (`lines`, one per object).
  int StoreCsvObjects(std::uint16_t typeId, const std::vector<std::unique_ptr<TBasicDataObject>>& objects,
                      const std::vector<std::int32_t>& columns, std::int32_t mode, const std::vector<int>& lines,
                      TCsvNotes& notes);
  // Keeps the code as the client's last error and raises EDatabaseError.
  [[noreturn]] void RaiseDatabaseError(std::uint32_t code);

  Dbstorage::TDBStorageCore& FStorage;
};

}  // namespace Network
