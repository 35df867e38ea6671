#pragma once
// TAppSettingsBase: the shared base of a settings object that writes itself
// to and reads itself from an INI file, the bytes of one (a memory stream),
// its lines or its text, or a registry key (the per-user registry file of
// TRegistry). A derived class supplies the contents through DoLoad and DoSave;
// the base supplies every round trip around them, the "HEAD" section with the
// creation time, registry reads that fall back to defaults, the range guards
// of integers read from a file and the escaping of texts kept in INI values.
//
// The stream, line and text forms build the INI text in memory: they give
// exactly the bytes that SaveToFile writes into a new file.
//
// Throws: LoadFromFile and SaveToFile pass on EFileError (a file that cannot
// be read, a save that could not be made whole: the old file then stays as
// it was); the registry forms pass on the registry file's errors. Reading
// settings never fails on a value: a bad value becomes a valid one.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TDBSafeMemIniFile;
class TRegistry;
enum class TRegistryRoot;

class TAppSettingsBase {
public:
  // LazyWrite and IncludeHeader on.
  TAppSettingsBase();
  virtual ~TAppSettingsBase() = default;

  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool value) { FLazyWrite = value; }
  bool IncludeHeader() const { return FIncludeHeader; }
  void SetIncludeHeader(bool value) { FIncludeHeader = value; }

  // A missing file changes nothing.
  void LoadFromFile(const QString& path);
  // Whether the bytes can be a settings file at all: text (no zero byte)
  // with at least one section. An empty file, a cut-off head or random bytes
  // are not; a file of another program's sections is.
  static bool IsSettingsText(const QByteArray& bytes);
  // Starts from the file's current content, so sections and keys that DoSave
  // does not write are kept; the file is replaced whole or not at all.
  void SaveToFile(const QString& path);
  // The bytes SaveToFile would write into `path` now, for a writer that
  // stages the settings file beside another file before replacing either.
  QByteArray FileContent(const QString& path);
  void LoadFromStream(const QByteArray& stream);
  // Replaces the stream's whole content by the settings' INI bytes.
  void SaveToStream(QByteArray& stream);
  // A key that does not exist changes nothing.
  void LoadFromRegistry(TRegistryRoot root, const QString& path);
  // Creates the key when it does not exist yet.
  void SaveToRegistry(TRegistryRoot root, const QString& path);
  void AsStrings(QStringList& list);
  void FromStrings(const QStringList& list);
  QString AsString();
  void FromString(const QString& text);

  // Texts kept in INI values: line feed, carriage return, blank and double
  // quote become stand-in characters (U+00FA, U+0171, U+00F7, U+016F), so the
  // value has no line break, no blank at either end and no quote. A stand-in
  // that is really part of the text (and the escape U+E000 itself) is written
  // after the escape U+E000, so every text comes back as it was; texts written
  // before the escape existed read as they always did.
  static QString EncodeSpecialChars(const QString& text);
  static QString DecodeSpecialChars(const QString& text);

  // A value below min or above max becomes min (not the nearer bound).
  static qint32 EnsureIntegralRange(qint32 value, qint32 min, qint32 max);
  static quint32 EnsureIntegralRange(quint32 value, quint32 min, quint32 max);
  // As EnsureIntegralRange, and an odd value becomes min too.
  static qint32 EnsureIntegralExponentialRange(qint32 value, qint32 min, qint32 max);
  static quint32 EnsureIntegralExponentialRange(quint32 value, quint32 min, quint32 max);

protected:
  // For a derived class whose settings carry neither flag.
  TAppSettingsBase(bool lazyWrite, bool includeHeader);

  virtual void DoLoad(const TDBSafeMemIniFile& ini) = 0;
  virtual void DoSave(TDBSafeMemIniFile& ini) = 0;
  // The registry forms raise EAbstractError unless a derived class gives them.
  virtual void DoLoad(TRegistry& registry);
  virtual void DoSave(TRegistry& registry);

  // Registry values, or the default when one is missing or of another kind.
  virtual bool ReadBool(const TRegistry& registry, const QString& name, bool defaultValue) const;
  virtual void WriteBool(TRegistry& registry, const QString& name, bool value);
  virtual QString ReadString(const TRegistry& registry, const QString& name, const QString& defaultValue) const;
  virtual void WriteString(TRegistry& registry, const QString& name, const QString& value);
  virtual qint32 ReadInteger(const TRegistry& registry, const QString& name, qint32 defaultValue) const;
  virtual void WriteInteger(TRegistry& registry, const QString& name, qint32 value);

  // Key "CreationDateTime" of section "HEAD": the current local time.
  virtual void DoWriteHeader(TDBSafeMemIniFile& ini);

private:
  void SaveInto(TDBSafeMemIniFile& ini);

  bool FLazyWrite = false;
  bool FIncludeHeader = false;
};
