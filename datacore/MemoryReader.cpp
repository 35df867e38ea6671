/*
 * Serves reads and seeks straight from the held bytes, counting the position in FPos.
 */
#include "datacore/MemoryReader.h"

#include <algorithm>
#include <utility>

namespace StreamIO {

TMemoryReader::TMemoryReader(QByteArray data) : FData(std::move(data)) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool TMemoryReader::seek(qint64 position) {
  // The end itself is allowed; FPos stays put if QIODevice::seek fails.
  if (position < 0 || position > FData.size() || !QIODevice::seek(position)) {
    return false;
  }
  FPos = position;
  return true;
}

qint64 TMemoryReader::readData(char* data, qint64 maxSize) {
  // Cut to what is left: 10 bytes asked with 4 left give 4.
  const qint64 count = std::min(maxSize, FData.size() - FPos);
  if (count <= 0) {
    return 0;
  }
  std::memcpy(data, FData.constData() + FPos, static_cast<std::size_t>(count));
  FPos += count;
  return count;
}

qint64 TMemoryReader::writeData(const char* /*data*/, qint64 /*maxSize*/) { return -1; }

}  // namespace StreamIO
