// The program as a process: started where there is no display it says so
// and ends with a failure code instead of crashing.
#include "app/StartUp.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

TEST(ProgramTest, WithoutADisplayItSaysSoAndFails)
{
  struct TCase {
    const char* Name;
    const char* Display;  // null: no display named at all
  };
  // A display that is named but not there must end the same way.
  const TCase cases[] = {{"NoDisplay", nullptr}, {"UnreachableDisplay", ":99987"}};
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QLatin1String(name));
    if (row.Display != nullptr) environment.insert(QStringLiteral("DISPLAY"), QLatin1String(row.Display));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZK_PROGRAM_FILE), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash";
    EXPECT_EQ(program.exitCode(), ExitNoDisplay);
    const QString message = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(message.contains(QStringLiteral("no graphical display is available"))) << message.toStdString();
  }
}

}  // namespace
