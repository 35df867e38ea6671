/*
 * Turns numbers and byte arrays into stream bytes and back. The transfers all end in WriteRaw or
 * ReadRaw, which raise an exception when the device moves fewer bytes than asked, so callers have
 * no result to check. Reader and writer must make matching calls in the same order, since nothing
 * in the bytes tells what type a value has.
 */
#include "storage/internal/BlockIO.h"

#include "storage/StorageErrors.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace Dbstorage {

namespace {

void WriteRaw(QIODevice* stream, const char* data, qint64 size) {
  if (stream->write(data, size) != size) {
    throw EFileError(QStringLiteral("Cannot write the data: %1").arg(stream->errorString()));
  }
}

void ReadRaw(QIODevice* stream, char* data, qint64 size) {
  if (stream->read(data, size) != size) {
    throw ECorruptedStorage();
  }
}

}  // namespace

void WriteBytes(QIODevice* stream, const QByteArray& bytes) { WriteRaw(stream, bytes.constData(), bytes.size()); }

void WriteUInt32(QIODevice* stream, std::uint32_t value) {
  const std::uint32_t le = qToLittleEndian(value);
  WriteRaw(stream, reinterpret_cast<const char*>(&le), sizeof le);
}

void WriteDouble(QIODevice* stream, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  bits = qToLittleEndian(bits);
  WriteRaw(stream, reinterpret_cast<const char*>(&bits), sizeof bits);
}

QByteArray ReadExactly(QIODevice* stream, qint64 size) {
  // Checked before the array is allocated, so a damaged length larger than the rest of the stream
  // raises the error without taking memory for it.
  if (size < 0 || stream->bytesAvailable() < size) {
    throw ECorruptedStorage();
  }
  QByteArray bytes(size, Qt::Uninitialized);
  ReadRaw(stream, bytes.data(), size);
  return bytes;
}

std::uint32_t ReadUInt32(QIODevice* stream) {
  std::uint32_t le = 0;
  ReadRaw(stream, reinterpret_cast<char*>(&le), sizeof le);
  return qFromLittleEndian(le);
}

double ReadDouble(QIODevice* stream) {
  std::uint64_t bits = 0;
  ReadRaw(stream, reinterpret_cast<char*>(&bits), sizeof bits);
  bits = qFromLittleEndian(bits);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace Dbstorage
