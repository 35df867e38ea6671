#include "platform/BoundedFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Closes the descriptor on every way out.
class TDescriptor {
public:
  explicit TDescriptor(int fd) : FFd(fd) {}
  ~TDescriptor()
  {
    if (FFd >= 0) ::close(FFd);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return FFd; }

private:
  int FFd;
};

} // namespace

TBoundedRead ReadBoundedFile(const QString& path, qint64 maxSize, QByteArray& bytes)
{
  bytes.clear();
  if (path.isEmpty()) return TBoundedRead::Missing;
  // Non-blocking, so that opening a FIFO without a writer returns at once;
  // the type test below then refuses it.
  const TDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) return errno == ENOENT || errno == ENOTDIR ? TBoundedRead::Missing : TBoundedRead::Unreadable;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return TBoundedRead::Unreadable;
  if (!S_ISREG(info.st_mode)) return TBoundedRead::NotRegular;
  if (info.st_size > maxSize) return TBoundedRead::TooLarge;

  QByteArray data;
  data.resize(static_cast<qsizetype>(info.st_size));
  qint64 total = 0;
  for (;;) {
    // The file may grow while it is read: read one byte past the limit to see it.
    if (total == data.size()) {
      if (total > maxSize) return TBoundedRead::TooLarge;
      data.resize(static_cast<qsizetype>(std::min<qint64>(maxSize + 1, total + 65536)));
    }
    const ssize_t n = ::read(fd.Get(), data.data() + total, static_cast<size_t>(data.size() - total));
    if (n < 0) {
      if (errno == EINTR) continue;
      return TBoundedRead::Unreadable;
    }
    if (n == 0) break;
    total += n;
  }
  if (total > maxSize) return TBoundedRead::TooLarge;
  data.truncate(static_cast<qsizetype>(total));
  bytes = std::move(data);
  return TBoundedRead::Read;
}

} // namespace Platform

EFileReadError FileReadFailure(const QString& message, const QString& path, int errorNumber)
{
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode))
    return EFileReadError(message, path, Platform::TBoundedRead::NotRegular, 0);
  return EFileReadError(message, path, Platform::TBoundedRead::Unreadable, errorNumber != 0 ? errorNumber : EIO);
}
