/*
 * Moves exact byte counts between a stream and memory and turns a short transfer into an
 * exception, so callers need not compare counts.
 */
#include "datacore/RecordStream.h"

#include "platform/Exception.h"

void ReadRecordBytes(QIODevice* stream, void* target, qint64 length) {
  // A length of 0 leaves stream and target untouched.
  if (length > 0 && stream->read(static_cast<char*>(target), length) != length) {
    throw Dbstorage::ECorruptedStorage();
  }
}

void ReadRecordString(QIODevice* stream, QByteArray& value, qint64 length) {
  // Checked before the value grows: a damaged length must not allocate.
  if (length < 0 || length > stream->bytesAvailable()) {
    throw Dbstorage::ECorruptedStorage();
  }
  value.resize(length);
  ReadRecordBytes(stream, value.data(), length);
}

void WriteRecordBytes(QIODevice* stream, const void* source, qint64 length) {
  // Bytes the stream took before a short write stay in it.
  if (length > 0 && stream->write(static_cast<const char*>(source), length) != length) {
    throw EFileError(QStringLiteral("Cannot write a stored record: %1").arg(stream->errorString()));
  }
}
