#pragma once
// Runs a short python3 script as an outside check: the script reads its
// input from stdin and writes its answer to stdout. Tests use it to compare
// our codecs with an independent implementation.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

inline QByteArray RunPython(const QString& script, const QByteArray& input = QByteArray())
{
  QProcess process;
  process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
  if (!process.waitForStarted()) {
    ADD_FAILURE() << "python3 did not start";
    return QByteArray();
  }
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(30000);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}
