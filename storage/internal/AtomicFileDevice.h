#pragma once
// A write-only device over the atomic writer, for the data file's writers:
// small writes are gathered into pieces of up to a mebibyte, large ones handed
// to the file as they come, so a whole store is written without first
// being built in memory. Used by this folder only.
//
// A write the file refuses makes this write fail (-1) with the file's error
// text as the device's error string; the caller's stream helpers raise
// EFileError from it, and the atomic file, never committed, leaves the old
// file as it was.
#include <QByteArray>
#include <QIODevice>

#include <exception>

namespace Platform {
class TAtomicFile;
}

namespace Dbstorage {

class TAtomicFileDevice : public QIODevice {
public:
  // The device opens itself for writing; the file must outlive it.
  explicit TAtomicFileDevice(Platform::TAtomicFile& file);
  ~TAtomicFileDevice() override;

  // Hands what is gathered to the file; false, with the error string set,
  // when the file refuses it.
  bool Flush();
  // Raises the file's own failure, when it refused a write (it tells the
  // system's reason, which the stream's error text no longer carries);
  // otherwise returns.
  void RethrowFailure() const;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

private:
  bool Pass(const char* data, qint64 size);

  Platform::TAtomicFile& FFile;
  QByteArray FPending;
  std::exception_ptr FFailure;
};

}  // namespace Dbstorage
