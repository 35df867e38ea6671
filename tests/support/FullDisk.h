#pragma once
// A folder on a full disk: a small tmpfs mounted for the test over a new
// temporary folder and filled to its last block by one filler file, so that
// writing a file there fails as on a real full disk (ENOSPC). Mounting needs
// the right to mount (the test machines run the tests as root); without it
// Mounted() is false and the test skips (SKIP_WITHOUT_FULL_DISK). The file
// system is unmounted, with what is left on it, when the object goes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace TestSupport {

class TFullDisk {
public:
  TFullDisk()
  {
    if (!FMountPoint.isValid()) return;
    const QByteArray point = QFile::encodeName(FMountPoint.path());
    if (::mount("tmpfs", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=128k,mode=0700") != 0) return;
    FMounted = true;
    Fill();
  }
  ~TFullDisk()
  {
    if (FMounted) ::umount2(QFile::encodeName(FMountPoint.path()).constData(), MNT_DETACH);
  }
  TFullDisk(const TFullDisk&) = delete;
  TFullDisk& operator=(const TFullDisk&) = delete;

  bool Mounted() const { return FMounted; }
  QString Path() const { return FMountPoint.path(); }
  QString FilePath(const QString& name) const { return FMountPoint.filePath(name); }
  // Every file on the disk but the filler, hidden ones included.
  QStringList Files() const
  {
    QStringList names = QDir(Path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QLatin1String(FillerName));
    return names;
  }

private:
  static constexpr char FillerName[] = "filler";

  void Fill()
  {
    const int fd = ::open(QFile::encodeName(FilePath(QLatin1String(FillerName))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {
    }
    // The last partial block too, a byte at a time.
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
  }

  QTemporaryDir FMountPoint;
  bool FMounted = false;
};

}  // namespace TestSupport

#define SKIP_WITHOUT_FULL_DISK(disk) \
  if (!(disk).Mounted()) GTEST_SKIP() << "no small file system can be mounted here to be filled"
