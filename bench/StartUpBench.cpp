// How long the program takes to start with a large company: from the start
// of the process to the main window shown, with a data file the ledger store
// benchmark writes (10 books of 12 months of 400 entries, about 225,000
// objects). The start is the program's own (WinMain), over a scratch data
// root; the event loop ends as soon as the main window is on screen.
//
// Target: 1.5 s.
//
// Run by hand:
//   build/bench/bench_ledger_store /tmp/big        (writes /tmp/big/zk.dat)
//   QT_QPA_PLATFORM=offscreen build/bench/bench_start_up /tmp/big/zk.dat
// ("-" in place of the data file: a new company, without data.)
#include "app/Program.h"
#include "app/ProgramWiring.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "foundation/MyApplication.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkObjectTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Seconds since the process started, from the kernel's record of its start.
double SecondsSinceProcessStart()
{
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  // Field 22 (start time in clock ticks since boot), counted after the
  // command name's closing bracket.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;
  const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - started;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_start_up DATAFILE\n");
    return 2;
  }
  const QString dataFile = QString::fromLocal8Bit(argv[1]);
  TZkApplication application(argc, argv);
  QTemporaryDir home;
  const QString root = home.filePath(QStringLiteral("Korvane Zorbika"));
  QDir().mkpath(root);
  // "-" starts a new company, for the start's own share of the time.
  if (dataFile != QStringLiteral("-") && !QFile::copy(dataFile, root + QStringLiteral("/zk.dat"))) {
    std::fprintf(stderr, "cannot copy %s\n", argv[1]);
    return 2;
  }
  MyApp()->SetDataDirectory(root);
  SetProgramFolder(QStringLiteral(ZK_PROGRAM_FOLDER));
  const auto before = std::chrono::steady_clock::now();
  double shown = 0;
  // Start-up lets events through while it loads (the splash stays live):
  // the watch goes on until the event loop runs with the main window shown.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (MainWindow == nullptr || !MainWindow->isVisible()) return;
    shown = SecondsSinceProcessStart();
    watch.stop();
    QCoreApplication::exit(0);
  });
  watch.start(0);
  const int code = WinMain(&InstallProgramWindows);
  const double inWinMain = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  std::printf("%-58s %8.4f s (target <= 1.5 s)\n", "process start to main window shown", shown);
  std::printf("%-58s %8.4f s\n", "of which the start (WinMain up to the event loop's end)", inWinMain);
  std::printf("  %d objects of %d ledger entries loaded\n", [] {
    int objects = 0;
    Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
    for (int i = 0; i < store.GetContainerCount(); ++i) objects += store.GetContainerAt(i)->GetCount();
    return objects;
  }(), Dbstorage::ZkDBStorage().GetObjectCount(Zkdataspace::ZkType::BookItem));
  // For scale: the data file's load alone, once more in the same process.
  if (dataFile == QStringLiteral("-")) return code;
  Dbstorage::ZkDBStorage().ClearAll();
  const auto load = std::chrono::steady_clock::now();
  Dbstorage::ZkDBStorage().LoadFromFile(root + QStringLiteral("/zk.dat"));
  std::printf("%-58s %8.4f s\n", "the data file's load alone, again",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - load).count());
  // The figure is reported against its target; only a start that did not
  // reach the main window fails.
  return code == 0 && shown > 0 ? 0 : 1;
}
