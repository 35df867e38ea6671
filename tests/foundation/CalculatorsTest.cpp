// The calculator launcher: a calculator that cannot start, one that runs, and
// closing them all.
#include "foundation/Calculators.h"
#include "foundation/MyApplication.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using TestSupport::TScriptedMessageBoxes;

// Puts the calculators' programs back to their defaults when a test ends.
struct TCalcProgramsGuard {
  ~TCalcProgramsGuard()
  {
    // Runs on every way out of a test, a failed ASSERT included, so a calculator started by the
    // test is shut down even then.
    ShutDownAllCalcs();
    // Counts through the enum by number: a calculator placed after cvtAbroadAllowance would carry
    // its override into the next test.
    for (int code = cvtNone; code <= cvtAbroadAllowance; ++code) SetCalcProgram(TCalcType(code), QString());
  }
};

TEST(CalculatorsTest, ProgramsDefaultToTheirFilesInTheProgramFolder)
{
  TCalcProgramsGuard guard;
  EXPECT_EQ(CalcProgram(cvtLSalary), MyApp()->Directory() + QStringLiteral("pxn230krv19_ls"));
  EXPECT_EQ(CalcProgram(cvtAbroadAllowance), MyApp()->Directory() + QStringLiteral("pxn230krv19_aa"));
  // cvtNone has no file name of its own, so its path is the bare program folder.
  EXPECT_EQ(CalcProgram(cvtNone), MyApp()->Directory());
  SetCalcProgram(cvtMileage, QStringLiteral("/opt/kalkulatory/kilometrowka"));
  EXPECT_EQ(CalcProgram(cvtMileage), QStringLiteral("/opt/kalkulatory/kilometrowka"));
}

TEST(CalculatorsTest, OnlyAnExecutableFileCountsAsInstalled)
{
  TCalcProgramsGuard guard;
  QTemporaryDir folder;
  const QString plain = folder.filePath(QStringLiteral("kursy"));
  QFile file(plain);
  // Opening for writing creates the file, empty and without the execute permission that the later
  // steps turn on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  SetCalcProgram(cvtCurrencies, QStringLiteral("/nonexistent/kursy"));
  EXPECT_FALSE(IsCalcInstalled(cvtCurrencies));
  SetCalcProgram(cvtCurrencies, plain);
  EXPECT_FALSE(IsCalcInstalled(cvtCurrencies));
  // A folder normally carries execute permission too, so testing the permission alone would accept
  // it.
  SetCalcProgram(cvtCurrencies, folder.path());
  EXPECT_FALSE(IsCalcInstalled(cvtCurrencies));
  ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
  SetCalcProgram(cvtCurrencies, plain);
  EXPECT_TRUE(IsCalcInstalled(cvtCurrencies));
  EXPECT_FALSE(IsCalcInstalled(cvtNone));
}

TEST(CalculatorsTest, ACalculatorThatCannotStartShowsTheTranslatedError)
{
  WindowTest::TBuiltinTexts texts;
  TScriptedMessageBoxes boxes;
  TCalcProgramsGuard guard;
  SetCalcProgram(cvtCurrencies, QStringLiteral("/nonexistent/kursy"));
  EXPECT_FALSE(RunCalc(cvtCurrencies));
  EXPECT_FALSE(IsCalcRunning(cvtCurrencies));
  // Asserted rather than expected, because the lines below index the first call.
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Nie można uruchomić programu /nonexistent/kursy."));
  EXPECT_EQ(boxes.Calls[0].Flags, MB_ICONERROR | MB_OK);
  EXPECT_EQ(boxes.Calls[0].Caption, MyApp()->Title());
}

TEST(CalculatorsTest, ARunningCalculatorIsBroughtForwardNotStartedAgain)
{
  TScriptedMessageBoxes boxes;
  TCalcProgramsGuard guard;
  QTemporaryDir folder;
  const QString program = folder.filePath(QStringLiteral("calc.sh"));
  const QString starts = folder.filePath(QStringLiteral("starts"));
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // Each start appends one line, which makes starts countable from outside. The exec turns the
  // shell into the sleep, so the process launched is the one that has to be ended, and 60 seconds
  // outlast the waits of 10 seconds below.
  script.write("#!/bin/sh\necho started >> '" + starts.toUtf8() + "'\nexec sleep 60\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetCalcProgram(cvtDepreciation, program);

  EXPECT_FALSE(IsCalcRunning(cvtDepreciation));
  EXPECT_FALSE(ActivateCalc(cvtDepreciation));
  ASSERT_TRUE(RunCalc(cvtDepreciation));
  EXPECT_TRUE(IsCalcRunning(cvtDepreciation));
  EXPECT_FALSE(IsCalcRunning(cvtLSalary));
  // The second run also reports success, but must start nothing; the count of 1 at the end proves
  // it.
  EXPECT_TRUE(RunCalc(cvtDepreciation));
  EXPECT_TRUE(boxes.Calls.empty());

  // The shell creates the file before it writes the line: wait for the line
  // itself, or the shutdown below could stop the script in between.
  const auto startCount = [&] {
    QFile started(starts);
    // Until the script has created the file, opening fails and the count is 0, so the wait simply
    // goes on.
    return started.open(QIODevice::ReadOnly) ? started.readAll().count('\n') : 0;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return startCount() > 0; }, 10000));
  ShutDownAllCalcs();
  // The program may take a moment to end after the shutdown call, so its state is polled instead
  // of checked once.
  EXPECT_TRUE(QTest::qWaitFor([] { return !IsCalcRunning(cvtDepreciation); }, 10000));
  EXPECT_EQ(startCount(), 1);
}

// Shutting down must be harmless without a running program, even for cvtNone, and must show no
// message.
TEST(CalculatorsTest, ShuttingDownWithNothingRunningDoesNothing)
{
  TScriptedMessageBoxes boxes;
  ShutDownAllCalcs();
  ShutDownCalc(cvtNone);
  EXPECT_FALSE(IsCalcRunning(cvtNone));
  EXPECT_TRUE(boxes.Calls.empty());
}

} // namespace
