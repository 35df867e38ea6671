/*
 * Launches separate calculator programs and tracks the processes it started, using two static
 * tables indexed by calculator code: configured paths and running processes. RunCalc resolves the
 * path through CalcProgram, starts a process and records it only once it has started. The running
 * check and the shutdown functions all look it up again through RunningProcess. Finished processes
 * delete themselves, which empties their table entry.
 */
#include "foundation/Calculators.h"

#include "foundation/MessageBoxes.h"
#include "foundation/MyApplication.h"
#include "foundation/internal/LangText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

#include <array>

namespace {

// One more than the last code, so 10 + 1 = 11 entries; a code added after cvtAbroadAllowance must
// replace it here, and the file names must follow the enum's order.
constexpr int CalcCount = cvtAbroadAllowance + 1;

// File names of the calculators in the program folder, by code.
constexpr std::array<const char*, CalcCount> CalcFileNames = {
  "",
  "pxn230krv19_ls",
  "pxn230krv19_cs",
  "pxn230krv19_ti",
  "pxn230krv19_ci",
  "pxn230krv19_de",
  "pxn230krv19_vf",
  "pxn230krv19_cr",
  "pxn230krv19_ml",
  "pxn230krv19_da",
  "pxn230krv19_aa",
};

std::array<QString, CalcCount>& ConfiguredPrograms()
{
  static std::array<QString, CalcCount> programs;
  return programs;
}

// The processes this launcher started; an entry empties itself when its
// process object goes.
std::array<QPointer<QProcess>, CalcCount>& Processes()
{
  static std::array<QPointer<QProcess>, CalcCount> processes;
  return processes;
}

bool IsValid(TCalcType code)
{
  // Guards the array indexing, since a cast can put any integer into the enum.
  return code >= cvtNone && code < CalcCount;
}

QProcess* RunningProcess(TCalcType code)
{
  if (!IsValid(code)) return nullptr;
  QProcess* process = Processes()[code];
  // A process still starting counts as running; one that has finished but awaits deletion does
  // not.
  return process != nullptr && process->state() != QProcess::NotRunning ? process : nullptr;
}

} // namespace

QString CalcProgram(TCalcType code)
{
  if (!IsValid(code)) return QString();
  const QString& configured = ConfiguredPrograms()[code];
  if (!configured.isEmpty()) return configured;
  return MyApp()->Directory() + QLatin1String(CalcFileNames[code]);
}

void SetCalcProgram(TCalcType code, const QString& path)
{
  if (IsValid(code)) ConfiguredPrograms()[code] = path;
}

bool IsCalcInstalled(TCalcType code)
{
  // cvtNone passes IsValid but has no program of its own, so it is ruled out separately.
  if (code == cvtNone || !IsValid(code)) return false;
  const QFileInfo program(CalcProgram(code));
  return program.isFile() && program.isExecutable();
}

QString CalcMissingText(TCalcType code)
{
  if (IsCalcInstalled(code)) return QString();
  return LangText("CALCULATORS", "NotInstalled", {});
}

bool IsCalcRunning(TCalcType code)
{
  return code != cvtNone && RunningProcess(code) != nullptr;
}

bool ActivateCalc(TCalcType code)
{
  return IsCalcRunning(code);
}

void ShutDownCalc(TCalcType code)
{
  if (code == cvtNone) return;
  // Returns without waiting, so the calculator may still count as running just afterwards.
  if (QProcess* process = RunningProcess(code)) process->terminate();
}

void ShutDownAllCalcs()
{
  for (TCalcType code : {cvtCSalary, cvtLSalary, cvtCInterest, cvtTInterest, cvtDepreciation, cvtIdentifiers,
                         cvtCurrencies, cvtMileage, cvtDomesticAllowance, cvtAbroadAllowance})
    ShutDownCalc(code);
}

bool RunCalc(TCalcType code)
{
  if (IsCalcRunning(code)) return ActivateCalc(code);
  const QString path = CalcProgram(code);
  // Owned by the application, so a calculator still running at the end of
  // the program is ended with it.
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(path);
  process->start();
  // Blocks until the process starts or fails, for at most Qt's default 30 seconds.
  if (!process->waitForStarted()) {
    delete process;
    ErrorMsg(LangText("CALCULATORS", "ErrorCannotRun", {path}));
    return false;
  }
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  if (IsValid(code)) Processes()[code] = process;
  return true;
}
