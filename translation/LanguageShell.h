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
#include "translation/LangHeader.h"
#include "translation/LanguageSection.h"
#include "translation/LibrarySettings.h"
#include "translation/MemoryStream.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

private:
  const Line* FindText(const QByteArray& section, const QByteArray& key) const;
  bool Accept(const LangHeader& header, const CIniFile& parser);

  LangHeader FHeader;
  SectionContainer FSections;
};

} // namespace Guitalvero
