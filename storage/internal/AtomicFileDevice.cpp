#include "storage/internal/AtomicFileDevice.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"

namespace Dbstorage {

namespace {

// Pieces of this size go to the file as they are; smaller writes are gathered
// up to it.
constexpr qsizetype Piece = qsizetype(1) << 20;

}  // namespace

TAtomicFileDevice::TAtomicFileDevice(Platform::TAtomicFile& file) : FFile(file) {
  FPending.reserve(Piece);
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TAtomicFileDevice::~TAtomicFileDevice() = default;

bool TAtomicFileDevice::Pass(const char* data, qint64 size) {
  try {
    FFile.Write(data, size);
    return true;
  } catch (const Exception& error) {
    setErrorString(error.Message());
    return false;
  }
}

bool TAtomicFileDevice::Flush() {
  if (FPending.isEmpty()) {
    return true;
  }
  const bool passed = Pass(FPending.constData(), FPending.size());
  FPending.resize(0);
  return passed;
}

qint64 TAtomicFileDevice::readData(char* /*data*/, qint64 /*maxSize*/) { return -1; }

qint64 TAtomicFileDevice::writeData(const char* data, qint64 size) {
  if (FPending.size() + size > Piece && !Flush()) {
    return -1;
  }
  if (size >= Piece) {
    return Pass(data, size) ? size : -1;
  }
  FPending.append(data, size);
  return size;
}

}  // namespace Dbstorage
