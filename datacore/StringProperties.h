#pragma once
// The text kinds: TStringProperty, their common base, with TVarcharProperty
// (code 6) and TTextProperty (code 10).
//
// The value is held as UTF-8 bytes, not as UTF-16 text: stored data and the
// object XML carry the bytes as they lie, and AsString decodes them when asked.
// Stored data holds at most 255 bytes of a varchar value (after a one-byte
// length) and 65535 of a text value (after a two-byte little-endian length).
//
// Limits count UTF-8 bytes. Setting a value (from text or from UTF-8) cuts it
// to the limit at the last whole character that fits, so a long Polish text
// loses its tail, never its last letters before the cut and never half a
// character. Constructing and Assign keep every byte; a value longer than the
// limit is written as its longest prefix of whole characters that fits, with
// that prefix's length, so what is written always reads back as valid UTF-8.
//
// A varchar value turns each CR LF pair into one space whenever it is set from
// text or UTF-8 and at construction (a lone CR or LF stays); Assign copies the
// bytes of any text kind as they are, line breaks included.
//
// Raises: ERangeError from CharAt outside 1 .. Length; the stream errors of
// StreamIO.h (a record that ends inside the length or the bytes is
// Dbstorage::ECorruptedStorage).
#include "datacore/CompactBytes.h"
#include "datacore/ObjectProperty.h"
#include "foundation/MultiVar.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QVariant>

#include <cstddef>

class TStringProperty : public TObjectProperty {
public:
  QString AsString() const override;
  // The stored bytes (the XML form is these bytes through the entity filter).
  QByteArray AsUTF8() const override;
  // Any text kind's bytes as they are; other kinds through their storage text.
  void Assign(const TObjectProperty& other) override;
  void Clear() override;

  // Locale-aware case conversions of AsString.
  virtual QString LowerCase() const;
  virtual QString UpperCase() const;
  // AsString without the leading and trailing characters up to code 32.
  virtual QString Trimmed() const;
  // No stored bytes.
  virtual bool IsEmpty() const;
  // Nothing but characters up to code 32 (an empty value is blank).
  virtual bool IsBlank() const;
  // UTF-16 units of AsString.
  virtual int Length() const;
  // The UTF-16 unit at a 1-based index of AsString.
  virtual QChar CharAt(int index) const;

  operator QString() const { return AsString(); }
  // AsString in the system's 8-bit code page.
  QByteArray ToAnsiString() const;
  QVariant ToVariant() const { return QVariant(AsString()); }
  TMultiVar ToMultiVar() const;
  // The text's UTF-8 encoding against the stored bytes, byte for byte.
  bool operator==(const QString& text) const;
  bool operator!=(const QString& text) const { return !(*this == text); }

protected:
  // The owner only names the declaring class; the concrete kinds register the
  // property with it.
  TStringProperty(const TBasicDataObject* owner, unsigned columnId, std::int32_t typeCode, const QByteArray& version,
                  const QByteArray& secondMetaText);

  // Stores the bytes cut to `limit` at a character boundary.
  void StoreLimited(QByteArrayView bytes, std::size_t limit);
  // The stored form: the length in `lengthBytes` little-endian bytes, then
  // the bytes; a longer value gives its longest prefix of whole characters
  // that the length can say.
  void AppendCounted(QByteArray& bytes, int lengthBytes) const;
  // The same form put at `out` (see PutTo).
  char* PutCounted(char* out, char* end, int lengthBytes) const;
  void ReadCounted(QIODevice* stream, const QByteArray& dataSignature, int lengthBytes);

  TCompactBytes FValue;
};

// A text kind stored as a little-endian length of LengthBytes bytes and that
// many bytes; its limit is the largest length those bytes can say.
template <std::int32_t Code, int LengthBytes>
class TCountedStringProperty : public TStringProperty {
public:
  static constexpr std::size_t MaxBytes = LengthBytes == 1 ? 0xFF : 0xFFFF;

  void WriteToStream(QIODevice* stream) const override { WriteAppended(stream); }
  void AppendTo(QByteArray& bytes) const override { AppendCounted(bytes, LengthBytes); }
  char* PutTo(char* out, char* end) const override { return PutCounted(out, end, LengthBytes); }
  void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) override {
    ReadCounted(stream, dataSignature, LengthBytes);
  }

protected:
  TCountedStringProperty(const TBasicDataObject* owner, unsigned columnId, const QByteArray& version,
                         const QByteArray& secondMetaText)
      : TStringProperty(owner, columnId, Code, version, secondMetaText) {}
};

class TVarcharProperty : public TCountedStringProperty<6, 1> {
public:
  TVarcharProperty(TBasicDataObject* owner, const QString& value, unsigned columnId, const QByteArray& version = {},
                   const QByteArray& secondMetaText = {});

  void SetAsString(const QString& value) override;
  void SetAsUTF8(const QByteArray& value) override;

  TVarcharProperty& operator=(const QString& value) {
    SetAsString(value);
    return *this;
  }
  QString operator+(const QString& text) const { return AsString() + text; }
};

class TTextProperty : public TCountedStringProperty<10, 2> {
public:
  TTextProperty(TBasicDataObject* owner, const QString& value, unsigned columnId, const QByteArray& version = {},
                const QByteArray& secondMetaText = {});

  void SetAsString(const QString& value) override;
  void SetAsUTF8(const QByteArray& value) override;

  TTextProperty& operator=(const QString& value) {
    SetAsString(value);
    return *this;
  }
};
