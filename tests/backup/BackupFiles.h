#pragma once
// Files of the backup tests: a file's bytes (empty when it cannot be read),
// a file written whole with the given bytes, and a store's whole image.
#include "storage/DBStorageCore.h"

#include <QBuffer>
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

inline QByteArray Image(Dbstorage::TDBStorageCore& store, bool zip)
{
  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  store.SaveToStream(&stream, zip);
  return stream.data();
}

}  // namespace BackupTest
