#pragma once
// Files and folders the system lets no one change: the immutable attribute
// set and cleared for a test (the test machines run the tests as root).
// False where the file system or the user cannot; the test then skips.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace TestSupport {

// Makes a file or folder immutable (nothing may write, rename or replace
// it, nor anything in a folder) or mutable again.
inline bool SetImmutable(const QString& path, bool immutable)
{
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

}  // namespace TestSupport
