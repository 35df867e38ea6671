#pragma once
// Calculator programs for the window tests: an executable file stands in for
// a calculator that is there (the windows only look whether it is), and the
// programs go back to their defaults when the test ends.
#include "foundation/Calculators.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace RecordsTest {

class TCalculatorPrograms {
public:
  ~TCalculatorPrograms()
  {
    for (int code = cvtNone; code <= cvtAbroadAllowance; ++code) SetCalcProgram(TCalcType(code), QString());
  }
  // The calculator's program is a file of this folder; `present` makes it.
  QString Put(TCalcType code, const QString& name, bool present)
  {
    const QString path = FFolder.filePath(name);
    SetCalcProgram(code, path);
    QFile file(path);
    if (!present) {
      file.remove();
      return path;
    }
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    return path;
  }

private:
  QTemporaryDir FFolder;
};

}  // namespace RecordsTest
