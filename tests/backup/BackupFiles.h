#pragma once
// Files of the backup tests: a file's bytes (empty when it cannot be read)
// and a file written whole with the given bytes.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace BackupTest {

inline QByteArray FileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void PutBytes(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace BackupTest
