#pragma once
// LanguageShell: one language held in memory: its header (symbol, name, file)
// and its ordered sections of keys and stored values. Every text lookup,
// window translation and edit works on one shell; the library keeps shells
// in numbered slots and owns them.
//
// Loading (from a file, a resource, a caller's memory stream, or several
// parts of one kind joined into one text): the header is read first, from
// the first part alone, and must hold a non-empty "Symbol" and "Name"; then
// the whole text is parsed. Any failure leaves the shell exactly as it was
// (header and sections) and gives false; a success replaces both, then runs
// the library's shell-loaded handler. Nothing is thrown.
//
// Lookups (section and key ignoring case, "$include" followed) give stored
// values with arguments substituted by FormatArgs; a missing section, key or
// list item is the empty text, a missing position or count -1.
//
// Editing works on sections and values by position; an index out of range
// gives false, -1 or an empty text and changes nothing. Names that a written
// text could not hold so that it reads back are refused: empty or blank
// names, line breaks, and keys with "=", ";", "#" or "[" or beginning with a
// character other than printable ASCII or a tab. The
// shell keeps at most one backup copy of its sections (not of its header),
// which survives loads and is freed with the shell.
#include "translation/LangHeader.h"
#include "translation/LanguageSection.h"
#include "translation/LibrarySettings.h"
#include "translation/MemoryStream.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CIniFile;

namespace Guitalvero {

class TResourceModule;

class LanguageShell {
public:
  LanguageShell();
  virtual ~LanguageShell();
  LanguageShell(const LanguageShell&) = delete;
  LanguageShell& operator=(const LanguageShell&) = delete;

  // The library-wide settings in force (not shell data).
  virtual const FnStreamDecoder& GetStreamDecoder() const;
  virtual const TResourceModule& GetResourceModule() const;

  const LangHeader& Header() const { return FHeader; }
  SectionContainer& Sections() { return FSections; }
  const SectionContainer& Sections() const { return FSections; }

  bool LoadFile(const QByteArray& path);
  bool LoadResource(int id);
  // The decoder, when set, sees the caller's own stream for both parses.
  bool LoadStream(TMemoryStream& stream);
  // Multi-part loads; an empty list gives false. FileName is the first path.
  bool LoadFiles(const QList<QByteArray>& paths);
  bool LoadResources(const QList<int>& ids);
  bool LoadStreams(const QList<TMemoryStream*>& streams);

  // Replaces the sections by the parser's content, values decoded. Entries
  // with an empty name are skipped; a section name met again (in the shell's
  // name rule) adds its keys to the first section of that name.
  void Build(const CIniFile& parser);

  QString GetString(const QByteArray& section, const QByteArray& key, const QStringList& args = {}) const;
  // The string-table text of the resource module (at most 1023 characters), or empty.
  QString LoadResString(int id) const;
  // The string-table text decoded from the text notation, arguments substituted.
  QString GetStringRes(int id, const QStringList& args = {}) const;

  // Lists: the key's text (looked up without arguments) read as items each
  // ended by ";"; text after the last ";" is no item. Positions count from 0.
  QString GetListItem(const QByteArray& section, const QByteArray& key, unsigned index) const;
  // Compared ignoring case; -1 when absent.
  int GetListItemIndex(const QByteArray& section, const QByteArray& key, const QString& item) const;
  // The number of ";" in the stored value of the key in the section at
  // `section` (by position); -1 when the section or the key is missing.
  int GetListItemCount(int section, const QByteArray& key) const;

  // Sections: the index of the first of that name ignoring case, or -1.
  int GetSectionIndex(const QByteArray& name) const;
  bool SetSectionName(unsigned index, const QByteArray& name);
  // Moves the section to `newIndex` (past the end: last); -1 when out of range.
  int SetSectionIndex(unsigned section, unsigned newIndex);
  // Deletes every section of that name, appends a new empty one and returns
  // its index; -1 for a refused name.
  int AddSection(const QByteArray& name);
  bool DeleteSection(unsigned index);

  // Values of a section: the index of the first own line of that key
  // ("$include" not followed), or -1.
  int GetValueIndex(unsigned section, const QByteArray& key) const;
  bool SetValueName(unsigned section, unsigned index, const QByteArray& name);
  int SetValueIndex(unsigned section, unsigned value, unsigned newIndex);
  // Deletes the section's lines of that key and appends the key with `text`
  // stored as it is; the result is its index, -1 when refused.
  int AddValue(unsigned section, const QByteArray& name, const QString& text);
  bool DeleteValue(unsigned section, unsigned index);
  // The stored value in the language-file notation.
  QString GetValue(unsigned section, unsigned value) const;
  // Stores `text` with every lone "%" doubled; an empty "Name" or "Symbol" of
  // [HEAD] is refused.
  bool SetValue(unsigned section, unsigned value, const QString& text);
  // Stores `text` decoded from the language-file notation (the same refusal).
  bool SetValueFromRaw(unsigned section, unsigned value, const QString& text);

  // The shell as a language text: "[name]" and "key=value" lines (values
  // UTF-8 in the language-file notation), two empty lines after each
  // section, every line ended by CR LF, no byte-order mark. A first section
  // with the empty name and some keys (the entries that stood before the
  // first section line) is written without its "[]" line.
  QByteArray SaveText() const;
  // Writes that text as the whole file, atomically: on any failure the old
  // file stays as it was and the result is false. A text that would not load
  // again (no valid header) is refused before the file is touched.
  bool SaveFile(const QByteArray& path) const;
  // Empties the stream and writes the text into it.
  void SaveStream(TMemoryStream& stream) const;

  // Replaces the backup copy with a copy of the current sections.
  void Backup();
  // Replaces the sections with the backup copy and drops it; false without one.
  bool Restore();

private:
  const Line* FindText(const QByteArray& section, const QByteArray& key) const;
  bool Accept(const LangHeader& header, const CIniFile& parser);

  Section* SectionAt(unsigned index) const;

  LangHeader FHeader;
  SectionContainer FSections;
  std::unique_ptr<SectionContainer> FBackup;
};

} // namespace Guitalvero
