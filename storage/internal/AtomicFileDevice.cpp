#include "storage/internal/AtomicFileDevice.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"

namespace Dbstorage {

namespace {

// Small writes are gathered up to a piece of this size; a write of at least
// PassedWhole bytes goes to the file as it is, rather than being copied first.
constexpr qsizetype Piece = qsizetype(1) << 20;
constexpr qsizetype PassedWhole = qsizetype(16) << 10;

}  // namespace

TAtomicFileDevice::TAtomicFileDevice(Platform::TAtomicFile& file) : FFile(file) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TAtomicFileDevice::~TAtomicFileDevice() = default;

bool TAtomicFileDevice::Pass(const char* data, qint64 size) {
  try {
    FFile.Write(data, size);
    return true;
  } catch (const Exception& error) {
    setErrorString(error.Message());
    if (!FFailure) FFailure = std::current_exception();
    return false;
  }
}

void TAtomicFileDevice::RethrowFailure() const {
  if (FFailure) std::rethrow_exception(FFailure);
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
  if ((FPending.size() + size > Piece || size >= PassedWhole) && !Flush()) {
    return -1;
  }
  if (size >= PassedWhole) {
    return Pass(data, size) ? size : -1;
  }
  FPending.append(data, size);
  return size;
}

}  // namespace Dbstorage
