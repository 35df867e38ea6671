#pragma once
// TMemIniFile: an INI file held in memory, read whole when it is created and
// written whole by UpdateFile (through Platform::TAtomicFile, so a failed save
// leaves the old file as it was).
//
// Reading follows the class library's INI reader the settings files were
// written for: every line is trimmed, empty lines and lines starting with ";"
// are skipped, lines before the first section are ignored, "name=value" lines
// lose the blanks around name and value, and a line without "=" is kept as a
// bare name. Sections and keys keep their order; lookups ignore letter case;
// sections and keys nobody asks for survive a save unchanged. A section that
// appears twice is read as one. Text is UTF-8 (a leading byte-order mark is
// skipped); lines are written with "\n" and a blank line after each section.
//
// Throws EFileError when an existing file cannot be read, is no regular file
// (a FIFO is never waited on) or is larger than MaxFileSize, and when
// UpdateFile cannot write the file; EConvertError when a section or key name
// to be written holds a line break.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TMemIniFile {
public:
  // An empty INI that belongs to no file (UpdateFile then fails).
  TMemIniFile() = default;
  // Reads `fileName` when it exists; a missing file gives an empty INI.
  explicit TMemIniFile(const QString& fileName);
  virtual ~TMemIniFile() = default;
  TMemIniFile(const TMemIniFile&) = default;
  TMemIniFile& operator=(const TMemIniFile&) = default;

  const QString& FileName() const { return FFileName; }

  // Replaces the whole content by the INI text (UTF-8 bytes or text).
  void SetText(const QByteArray& utf8);
  void SetText(const QString& text);
  // The whole content as the file holds it, UTF-8.
  QByteArray GetText() const;
  // Writes the content to FileName, whole or not at all.
  void UpdateFile() const;
  void Clear() { FSections.clear(); }

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& name) const;
  QStringList ReadSections() const;
  // The names of the section's keys, in file order.
  QStringList ReadSection(const QString& section) const;
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& name);

  QString ReadString(const QString& section, const QString& name, const QString& defaultValue) const;
  // A value can hold no line break: CR and LF are written as blanks, so a
  // value can never start a line of its own (a forged section or key). A
  // section or key name with a line break is refused (EConvertError).
  void WriteString(const QString& section, const QString& name, const QString& value);
  // Decimal with an optional sign, or hexadecimal after "$" or "0x"; a text
  // that is no 32-bit integer gives the default.
  qint32 ReadInteger(const QString& section, const QString& name, qint32 defaultValue) const;
  void WriteInteger(const QString& section, const QString& name, qint32 value);
  // Any non-zero integer is true; written as "1" and "0".
  bool ReadBool(const QString& section, const QString& name, bool defaultValue) const;
  void WriteBool(const QString& section, const QString& name, bool value);

  // The integer reading rule of ReadInteger, for other readers of INI-like text.
  static bool TryStrToInt(const QString& text, qint32& value);

  // Settings files are a few kilobytes; anything this large is not one.
  static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

private:
  struct TEntry {
    QString Name;
    QString Value;
    bool HasValue = true; // false: a line without "=", kept as it stood
  };
  struct TSection {
    QString Name;
    std::vector<TEntry> Entries;
  };

  const TSection* FindSection(const QString& section) const;
  TSection* FindSection(const QString& section);
  static const TEntry* FindEntry(const TSection& section, const QString& name);

  QString FFileName;
  std::vector<TSection> FSections;
};

// The INI file every settings round trip uses: floating-point values are
// written and read with "." as the decimal separator and no thousands
// separator, whatever the user's regional settings, so a settings file reads
// the same on every machine.
class TDBSafeMemIniFile : public TMemIniFile {
public:
  using TMemIniFile::TMemIniFile;

  // The trimmed text of the key; the default when it is missing or empty;
  // SafeIniStrToFloat of it otherwise (so a text that is no number gives 0).
  double ReadFloat(const QString& section, const QString& name, double defaultValue) const;
  void WriteFloat(const QString& section, const QString& name, double value);
};

// A number with "." as the decimal separator and an optional exponent; any
// other text (a ",", a thousands separator, "inf") gives 0.
double SafeIniStrToFloat(const QString& text);
// The shortest general form with up to 15 significant digits: 23, 0.5, 1E20.
QString SafeIniFloatToStr(double value);
