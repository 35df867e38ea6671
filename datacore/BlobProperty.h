#pragma once
// TBlobProperty (code 11): an opaque byte sequence, the content of a memory
// stream owned by the property.
//
// The value is the stream's content; its position is no part of it, so the
// property keeps the bytes alone and every operation takes them whole from the
// start. It starts empty whatever initial value its declaration names, and
// Clear empties it.
//
//   storage text   two upper-case hexadecimal digits per byte (empty: "")
//   stored data    the size as unsigned 32-bit little-endian, then the bytes
//
// Reading checks the size against the bytes the stream still holds before it
// makes room for them, so a damaged size is Dbstorage::ECorruptedStorage and
// never a huge allocation. A blob of 4 GiB or more cannot be written.
//
// Raises: the stream errors of StreamIO.h; EFileError from SaveToFile and
// LoadFromFile when the file cannot be written or read whole.
#include "datacore/ValueProperty.h"

#include <QByteArray>

#include <cstdint>

class QIODevice;

class TBlobProperty : public TAsciiTextProperty {
public:
  // initialValue is not used: a blob always starts empty.
  TBlobProperty(TBasicDataObject* owner, QIODevice* initialValue, unsigned columnId, const QByteArray& version = {},
                const QByteArray& secondMetaText = {});

  QString AsString() const override;
  // Text that is no whole hexadecimal byte sequence leaves the blob empty.
  void SetAsString(const QString& value) override;
  void WriteToStream(QIODevice* stream) const override;
  void AppendTo(QByteArray& bytes) const override;
  char* PutTo(char* out, char* end) const override;
  void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) override;
  void Assign(const TObjectProperty& other) override;
  void Clear() override;

  virtual std::int64_t GetSize() const;
  // The decoded bytes replace the content; text that is no Base64 empties it.
  virtual void SetFromBase64(const QByteArray& text);
  virtual QByteArray AsBase64() const;
  // Writes the whole content to the stream at its present position.
  virtual void SaveToStream(QIODevice* stream) const;
  // The whole content of the stream, from its start, replaces the content.
  virtual void LoadFromStream(QIODevice* stream);
  // File names are 8-bit texts in the system code page. The file is written
  // whole or not at all.
  virtual void SaveToFile(const QByteArray& fileName) const;
  virtual void LoadFromFile(const QByteArray& fileName);

private:
  QByteArray FBytes;
};
