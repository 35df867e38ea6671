#pragma once
// The register of the languages loaded into the translation library's shells
// (a shell is one loaded language in one of the library's numbered slots).
// GUI languages label the windows and messages; document languages are meant
// for printouts. A language record names its language file or resource (or
// several of them, loaded as one language), the program's language code, the
// shell that holds it and the symbol and name read from its header.
//
// Everything here goes through the translation client's entry points, so the
// library must be bound (foundation/GuiTalvero.h) before a record loads or
// activates anything. Failures are results; nothing here throws. GUI thread
// only: activating a shell changes what every later text lookup reads.
#include "foundation/CommonContainer.h"
#include "platform/Object.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class TLanguageRecord : public TObject {
public:
  TLanguageRecord() = default;
  ~TLanguageRecord() override;
  TLanguageRecord(const TLanguageRecord&) = delete;
  TLanguageRecord& operator=(const TLanguageRecord&) = delete;

  // The language file path (empty for a resource language) and the RCDATA id (0: none).
  virtual QByteArray GetFileName() const;
  virtual int32_t GetResID() const;
  // Makes the record's shell the library's active shell.
  virtual bool Activate();
  // Loads the language into the library's active shell and takes over its
  // header (symbol, name, and the file name when the language is a file).
  // A failed load changes no field.
  virtual bool Load();
  // Reads only the header of the language (no shell is touched).
  virtual bool LoadHeader();

  void SetFileName(const QByteArray& fileName) { FFileName = fileName; }
  void SetResID(int32_t resID) { FResID = resID; }
  int32_t GetCode() const { return FCode; }
  void SetCode(int32_t code) { FCode = code; }
  uint32_t GetDLLIndex() const { return FDLLIndex; }
  void SetDLLIndex(uint32_t index) { FDLLIndex = index; }
  const QByteArray& GetISOCode() const { return FISOCode; }
  const QString& GetName() const { return FName; }

protected:
  // Takes the active shell's header after a load; on success the record's
  // name and symbol (and file name, for a file language) follow it.
  bool TakeLoadedHeader(bool loaded);

  QByteArray FFileName;
  int32_t FResID = 0;
  int32_t FCode = 0;
  uint32_t FDLLIndex = 0;
  QByteArray FISOCode;
  QString FName;
};

// A language made of several files or resources, joined in order into one
// shell; its header comes from the first part.
class TComplexLanguageRecord : public TLanguageRecord {
public:
  QByteArray GetFileName() const override;
  int32_t GetResID() const override;
  bool Load() override;

  // The part at a position from 0; the caller stays within the counts.
  QByteArray GetFileNames(int index) const { return FFileNames.at(index); }
  int32_t GetResIDs(int index) const { return FResIDs.at(index); }
  int GetFileNameCount() const { return static_cast<int>(FFileNames.size()); }
  int GetResIDCount() const { return static_cast<int>(FResIDs.size()); }
  void AddFileName(const QByteArray& path) { FFileNames.append(path); }
  void AddResID(int32_t id) { FResIDs.append(id); }

private:
  QList<QByteArray> FFileNames;
  QList<int32_t> FResIDs;
};

// An owning list of language records with searches by the library's active
// shell, by code and by shell index. The typed accessors raise EInvalidCast
// for an entry that is no language record (possible only through the base's Add).
class TLanguageContainer : public TCommonContainer {
public:
  TLanguageRecord* getPointer(int index) const override;
  TLanguageRecord* getFirst() const override;
  TLanguageRecord* getLast() const override;

  // The first record whose shell is the library's active shell, or none.
  TLanguageRecord* GetActive() const;
  TLanguageRecord* FindByCode(int32_t code) const;
  // A negative index finds nothing.
  TLanguageRecord* FindByDLLIndex(int32_t index) const;
};

// The two process-wide registers, made on first use.
TLanguageContainer& GUILanguages();
TLanguageContainer& DocLanguages();

// Activate the record of a code; false when no record has it.
bool ActivateGUILang(int32_t code);
bool ActivateDocLang(int32_t code);

// Registers a GUI language from one resource or from resources joined in
// order: its header is read and it is given shell 0; no text is loaded and
// the active shell does not change.
void LoadEmbeddedGUILang(int32_t code, int32_t resID);
void LoadEmbeddedGUILang(int32_t code, const QList<int32_t>& resIDs);
// Registers a document language in a new shell, activates and loads it; the
// result is that of the load, and the new language stays active.
bool LoadEmbeddedDocLang(int32_t code, int32_t resID);
bool LoadEmbeddedDocLang(int32_t code, const QList<int32_t>& resIDs);

// Remembers the active document language and activates the GUI language of
// the code; false, remembering nothing, when no document language is active.
bool SwitchToGUILang(int32_t code);
// Goes back to the remembered document language, if any.
void BackToDocLang();

// Brings the target language's sections and keys in line with the
// reference's: missing sections and keys are added with the reference's
// texts, surplus ones deleted; texts both have stay as the target has them.
// True when anything changed. The active shell is the same afterwards.
bool VerifyResource(const TLanguageRecord& reference, const TLanguageRecord& target);

// The two-letter symbol of a language code: 0 "PL", 1 "EN", 2 "DE", 3 "IT",
// 4 "SE", 5 "NL", 6 "ES"; empty for any other code.
QByteArray LanguageCodeToString(uint32_t code);
