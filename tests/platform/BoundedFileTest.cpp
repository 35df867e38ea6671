#include "platform/BoundedFile.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using Platform::ReadBoundedFile;
using Platform::TBoundedRead;

// Each kind of entry ends at once with its own result; only a regular file
// within the limit is read, and a refused one leaves nothing behind.
TEST(BoundedFile, ReadsOnlyRegularFilesWithinTheLimit)
{
  constexpr qint64 Limit = 1000;
  QTemporaryDir dir;
  const auto write = [&](const char* name, qint64 size) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
  };
  write("limit", Limit);
  write("over", Limit + 1);
  write("empty", 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  ASSERT_TRUE(QFile::link(dir.filePath("limit"), dir.filePath("link")));

  const struct {
    const char* Name;
    TBoundedRead Result;
    qsizetype Size;
  } cases[] = {
    {"limit", TBoundedRead::Read, Limit},
    {"link", TBoundedRead::Read, Limit},
    {"empty", TBoundedRead::Read, 0},
    {"over", TBoundedRead::TooLarge, 0},
    {"fifo", TBoundedRead::NotRegular, 0},
    {"folder", TBoundedRead::NotRegular, 0},
    {"missing", TBoundedRead::Missing, 0},
    {"missing/below", TBoundedRead::Missing, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    QByteArray bytes("stale");
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(ReadBoundedFile(dir.filePath(row.Name), Limit, bytes), row.Result);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(bytes.size(), row.Size);
  }
  QByteArray bytes;
  EXPECT_EQ(ReadBoundedFile(QString(), Limit, bytes), TBoundedRead::Missing);
}
