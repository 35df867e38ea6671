/*
 * Holds a binary value as one byte array and converts it to and from hexadecimal text, Base64,
 * stored records, streams and files. PutTo lays out the stored form, a length followed by the
 * bytes; AppendTo makes room for it and ReadFromStream takes it back. Methods that change the
 * value call ValueChanged last, when the new bytes are in place.
 */
#include "datacore/BlobProperty.h"

#include "datacore/StreamIO.h"
#include "foundation/StorageTexts.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/Textmorf.h"

#include <QBuffer>
#include <QFile>

#include <cstring>
#include <limits>

TBlobProperty::TBlobProperty(TBasicDataObject* owner, QIODevice* /*initialValue*/, unsigned columnId,
                             const QByteArray& version, const QByteArray& secondMetaText)
    : TAsciiTextProperty(owner, columnId, 11, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

QString TBlobProperty::AsString() const {
  // QBuffer needs a non-const array, which this const method cannot offer from the member; the
  // copy shares its data.
  QByteArray bytes = FBytes;
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  return QString::fromLatin1(StreamToHex(stream));
}

void TBlobProperty::SetAsString(const QString& value) {
  QBuffer stream(&FBytes);
  HexToStream(value.toLatin1(), stream);
  ValueChanged();
}

void TBlobProperty::WriteToStream(QIODevice* stream) const { WriteAppended(stream); }

void TBlobProperty::AppendTo(QByteArray& bytes) const {
  const qsizetype start = bytes.size();
  // The exact room is made first, so PutTo cannot run short: 3 bytes appended to 10 give 17. The
  // pointers are taken afterwards because resizing may move the data.
  bytes.resize(start + 4 + FBytes.size());
  PutTo(bytes.data() + start, bytes.data() + bytes.size());
}

char* TBlobProperty::PutTo(char* out, char* end) const {
  // This limit keeps the cast to 32 bits below lossless.
  if (static_cast<quint64>(FBytes.size()) > std::numeric_limits<std::uint32_t>::max()) {
    throw EFileError(QStringLiteral("A binary value of %1 bytes does not fit a stored record.").arg(FBytes.size()));
  }
  // Too little room gives null before anything is written: a 3-byte value needs 7.
  if (end - out < 4 + FBytes.size()) {
    return nullptr;
  }
  out = StreamIO::PutLittleEndian(out, static_cast<std::uint32_t>(FBytes.size()));
  std::memcpy(out, FBytes.constData(), static_cast<std::size_t>(FBytes.size()));
  return out + FBytes.size();
}

void TBlobProperty::ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) {
  // A property absent from the signature keeps its value and consumes nothing from the stream.
  if (!IsPresentIn(dataSignature)) {
    return;
  }
  const std::uint32_t size = StreamIO::ReadLittleEndian<std::uint32_t>(stream);
  FBytes = StreamIO::ReadBlock(stream, size);
  ValueChanged();
}

void TBlobProperty::Assign(const TObjectProperty& other) {
  // Another blob hands over its bytes directly, without a detour through text.
  if (const auto* blob = dynamic_cast<const TBlobProperty*>(&other)) {
    FBytes = blob->FBytes;
    ValueChanged();
  } else {
    TObjectProperty::Assign(other);
  }
}

void TBlobProperty::Clear() {
  FBytes.clear();
  ValueChanged();
}

std::int64_t TBlobProperty::GetSize() const { return FBytes.size(); }

void TBlobProperty::SetFromBase64(const QByteArray& text) {
  FBytes = Textmorf_Base64Decode_2(text);
  ValueChanged();
}

QByteArray TBlobProperty::AsBase64() const { return Textmorf_Base64Encode_2(FBytes); }

void TBlobProperty::SaveToStream(QIODevice* stream) const {
  StreamIO::WriteBytes(stream, FBytes.constData(), FBytes.size());
}

void TBlobProperty::LoadFromStream(QIODevice* stream) {
  // A sequential device cannot seek, so it is read from where it stands.
  if (!stream->isSequential()) {
    stream->seek(0);
  }
  FBytes = stream->readAll();
  ValueChanged();
}

void TBlobProperty::SaveToFile(const QByteArray& fileName) const {
  Platform::TAtomicFile::WriteAll(Platform::AnsiToUnicode(fileName), FBytes);
}

void TBlobProperty::LoadFromFile(const QByteArray& fileName) {
  QFile file(Platform::AnsiToUnicode(fileName));
  if (!file.open(QIODevice::ReadOnly)) {
    throw EFileError(QStringLiteral("Cannot open %1: %2").arg(file.fileName(), file.errorString()));
  }
  QByteArray bytes = file.readAll();
  // The size comparison also catches a short read that set no error. FBytes is replaced only after
  // this check, so a failed load keeps the old value.
  if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
    throw EFileError(QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString()));
  }
  FBytes = std::move(bytes);
  ValueChanged();
}
