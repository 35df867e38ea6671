#pragma once
// Small file helpers of the settings tests: raw reads and writes that bypass
// the code under test, and a guard that removes an injected save fault.
#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline QByteArray ReadAll(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

inline void WriteRaw(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Makes the atomic writer fail at `step` for the guard's lifetime.
class TFailingSaveStep {
public:
  explicit TFailingSaveStep(Platform::TAtomicStep failing)
  {
    Platform::TAtomicFile::SetFaultHook([failing](Platform::TAtomicStep step, qint64) { return step != failing; });
  }
  ~TFailingSaveStep() { Platform::TAtomicFile::SetFaultHook({}); }
  TFailingSaveStep(const TFailingSaveStep&) = delete;
  TFailingSaveStep& operator=(const TFailingSaveStep&) = delete;
};
