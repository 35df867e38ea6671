#pragma once
// CIniFile: the one parser of language texts (files, resources, memory
// streams and joined multi-part texts). It turns the text into ordered
// sections of ordered name/value pairs and knows nothing of what sections,
// "$include" or the value notation mean. Values leave it exactly as they
// stand after the first "=", untrimmed; names and comments are 8-bit texts
// (see AnsiText.h), values UTF-16.
//
// Reading: a byte-order mark of UTF-8, UTF-16 LE or UTF-16 BE selects that
// encoding, anything else is UTF-8 with malformed sequences as U+FFFD; lines
// end at CR LF, LF or a lone CR; a U+0000 ends the text. Every non-empty line
// but the first must begin with a printable ASCII character or a tab; any
// other line stops the load (false), as does a text without sections or an
// unreadable source. Nothing is thrown; out-of-range reads give defaults.
//
// A file is read only when it is a regular file of at most MaxFileSize bytes
// (a FIFO or a device under the name is refused without waiting on it).
//
// A section line that repeats a name already filed (after folding) re-opens
// that section: the entries below it join the first record, later values
// replacing earlier ones, so a repeated section never loses the texts of
// either block.
#include "translation/MemoryStream.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class CIniFile {
public:
  // The record of one section: entry names as first written, their values
  // (parallel lists) and the comments met while the section was current.
  struct key {
    QList<QByteArray> entryNames;
    QList<QString> entryValues;
    QList<QByteArray> comments;
    // Folded entry name -> index, so filing stays linear in the text size.
    QHash<QByteArray, int> entryIndex;
  };

  // `path` is the file Load reads when it is given no stream (empty for streams).
  explicit CIniFile(const QByteArray& path);
  virtual ~CIniFile();

  // Reads the stream (from its start) or, without one, the file at `path`.
  // True when at least one section was filed; on a rejected line the sections
  // filed before it stay, but callers use the object only after true.
  bool Load(const Guitalvero::TMemoryStream* stream = nullptr);
  const QByteArray& Path() const { return path; }

  // Language texts are a few hundred kilobytes; anything this large is not one.
  static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

  int FindSection(const QByteArray& name) const;
  int FindEntry(int section, const QByteArray& name) const;
  int AddSection(const QByteArray& name);
  int SectionCount() const { return static_cast<int>(sectionNames.size()); }
  QByteArray SectionName(int section) const;
  int EntryCount(int section) const;
  QByteArray EntryName(int section, int entry) const;
  QString EntryValue(int section, int entry, const QString& defaultValue) const;
  QString EntryValue(const QByteArray& section, const QByteArray& entry, const QString& defaultValue) const;
  bool SetEntry(const QByteArray& section, const QByteArray& entry, const QString& value, bool create);
  void AddHeaderComment(const QByteArray& comment);
  bool AddSectionComment(int section, const QByteArray& comment);
  bool AddSectionComment(const QByteArray& section, const QByteArray& comment);
  // ASCII letters A-Z folded to a-z when foldCase is set; every other byte kept.
  QByteArray FoldCase(const QByteArray& name) const;

private:
  bool FileLines(const QString& text);
  // Files one non-empty line; false when its leading character is refused.
  bool FileLine(const QString& line, QByteArray& currentSection, bool& firstLine);

  bool foldCase = true;
  QByteArray path;
  std::vector<key> sectionRecords;
  QList<QByteArray> sectionNames;
  QList<QByteArray> headerComments;
  // Folded section name -> index of the first section of that name.
  QHash<QByteArray, int> sectionIndex;
};
