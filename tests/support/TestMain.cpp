// Entry point of every test executable: one Qt application object for the
// whole run, then GoogleTest. ZK_GUI_TESTS selects a widget application.
#include <gtest/gtest.h>

#ifdef ZK_GUI_TESTS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
#ifdef ZK_GUI_TESTS
  // Test discovery runs the executable outside CTest's environment; without a
  // display the window system plugin would abort before any test is listed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  TTestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
