#include "datacore/StreamIO.h"

#include "datacore/MemoryReader.h"
#include "datacore/StorageExceptions.h"
#include "platform/Exception.h"

#include <algorithm>
#include <typeinfo>

namespace StreamIO {

namespace {

// A sequential device cannot tell how much is left; its data is read in steps
// of this size, so a damaged length costs at most one step beyond the data.
constexpr qint64 SequentialStep = qint64(1) << 20;

[[noreturn]] void RaiseTruncated() { throw Dbstorage::ECorruptedStorage(); }

}  // namespace

void WriteBytes(QIODevice* stream, const char* data, qint64 size) {
  if (size == 0) {
    return;
  }
  if (stream->write(data, size) != size) {
    throw EFileError(QStringLiteral("Stream write error: %1").arg(stream->errorString()));
  }
}

void ReadBytes(QIODevice* stream, char* data, qint64 size) {
  if (size == 0) {
    return;
  }
  // The device a file's load reads from: its bytes are taken directly.
  if (typeid(*stream) == typeid(TMemoryReader)) {
    if (!static_cast<TMemoryReader*>(stream)->Take(data, size)) {
      RaiseTruncated();
    }
    return;
  }
  if (stream->read(data, size) != size) {
    RaiseTruncated();
  }
}

QByteArray ReadBlock(QIODevice* stream, quint64 size) {
  if (size == 0) {
    return QByteArray();
  }
  if (!stream->isSequential()) {
    const qint64 left = stream->size() - stream->pos();
    if (left < 0 || size > static_cast<quint64>(left)) {
      RaiseTruncated();
    }
    QByteArray block(static_cast<qsizetype>(size), Qt::Uninitialized);
    ReadBytes(stream, block.data(), block.size());
    return block;
  }
  QByteArray block;
  quint64 done = 0;
  while (done < size) {
    const qint64 step = static_cast<qint64>(std::min<quint64>(size - done, SequentialStep));
    block.resize(static_cast<qsizetype>(done) + step);
    ReadBytes(stream, block.data() + done, step);
    done += static_cast<quint64>(step);
  }
  return block;
}

}  // namespace StreamIO
