// The program zk. There are no command-line options.
#include "app/Program.h"
#include "app/ProgramWiring.h"
#include "app/SessionEnd.h"
#include "app/StartUp.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The window system cannot be reached (a display named but not there): say
// so and end, instead of the platform plugin's abort.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
    std::_Exit(ExitNoDisplay);
  }
}

}  // namespace

int main(int argc, char** argv)
{
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
    return ExitNoDisplay;
  }
  const QtMessageHandler previous = qInstallMessageHandler(&StartUpMessages);
  TZkApplication application(argc, argv);
  qInstallMessageHandler(previous);
  InstallSessionEnd(application);
  return WinMain(&InstallProgramWindows);
}
