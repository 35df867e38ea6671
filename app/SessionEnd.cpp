#include "app/SessionEnd.h"

#include "app/AppSaving.h"
#include "app/CompanyFiles.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <exception>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

int FSignalPipe[2] = {-1, -1};
bool FInstalled = false;
// The end has begun: its save is done and the end action ran.
bool FEnding = false;

// Any event loop that code on the way out still opens gives the process
// this long before it ends anyway; the work is saved by then.
constexpr int LastWordMs = 5000;

void EndEventLoops()
{
  QCoreApplication::exit(0);
  QTimer::singleShot(LastWordMs, QCoreApplication::instance(), [] { std::_Exit(0); });
}

TSessionEndAction& EndAction()
{
  static TSessionEndAction action = &EndEventLoops;
  return action;
}

extern "C" void OnEndSignal(int signal)
{
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  // A full pipe already holds an end request: nothing is lost.
  [[maybe_unused]] const ssize_t written = ::write(FSignalPipe[1], &byte, 1);
  errno = saved;
}

void EndOnSignal()
{
  char bytes[16];
  while (::read(FSignalPipe[0], bytes, sizeof bytes) > 0) {
  }
  if (FEnding) return;
  FEnding = true;
  SaveCommittedWork();
  if (const TSessionEndAction& action = EndAction()) action();
}

void CatchSignal(int signal)
{
  struct sigaction handler {};
  handler.sa_handler = &OnEndSignal;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = SA_RESTART;
  ::sigaction(signal, &handler, nullptr);
}

}  // namespace

bool SaveCommittedWork()
{
  if (MainWindow == nullptr) return false;
  bool written = false;
  // Nobody may be there to tell of a failure: the files keep what they held.
  // Beside another copy, what changed goes aside, where this copy said before.
  const QString dataPath = CurrentDataFilePath();
  TCompanyFiles& files = CompanyFiles();
  if (!IsDataFileProtected() &&
      (files.CompanyFileAccess(dataPath) == TCompanyFileAccess::Write || files.DataChangedInThisCopy(dataPath))) {
    try {
      SaveData();
      written = true;
    } catch (const std::exception&) {
    }
  }
  try {
    SaveSettings(true);
  } catch (const std::exception&) {
  }
  return written;
}

TSessionEndAction SetSessionEndAction(TSessionEndAction action)
{
  TSessionEndAction previous = std::move(EndAction());
  EndAction() = std::move(action);
  return previous;
}

void InstallSessionEnd(QGuiApplication& application)
{
  if (FInstalled) return;
  FInstalled = true;
  if (::pipe2(FSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    auto* notifier = new QSocketNotifier(FSignalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] { EndOnSignal(); });
    CatchSignal(SIGTERM);
    CatchSignal(SIGHUP);
  }
#ifndef QT_NO_SESSIONMANAGER
  // The session manager may end the program right after this: save now,
  // and ask nothing (no interaction is requested).
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                   [](QSessionManager&) { SaveCommittedWork(); });
#endif
  // The main window's closing saved already; any other way out saves here.
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &application, [] {
    if (!FEnding && !ClosedWithSave()) SaveCommittedWork();
  });
}
