// Entry point of every test executable: one Qt application object for the
// whole run, then GoogleTest. ZK_GUI_TESTS selects a widget application.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <ctime>

#ifdef ZK_GUI_TESTS
#include "foundation/MessageBoxes.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
using TTestApplication = QApplication;

namespace {

// A message box that no test scripted fails the test that met it, naming its
// text, and is answered as Enter would answer it: offscreen, the standard box
// would wait for a click that never comes until CTest's time-out.
class TUnscriptedMessageBoxes : public TMessageBoxService {
public:
  int Show(QWidget*, const QString& text, const QString& caption, int flags) override
  {
    ADD_FAILURE() << "a message box no test scripted: \"" << caption.toStdString() << "\": " << text.toStdString();
    return TestSupport::TScriptedMessageBoxes::DefaultButton(flags);
  }
};

} // namespace
#else
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
  // The environment the tests are written for, the same whether CTest, test
  // discovery or a person starts the executable: Warsaw time and the C
  // locale with UTF-8, set before anything reads them.
  qputenv("TZ", "Europe/Warsaw");
  ::tzset();
  qputenv("LANG", "C.UTF-8");
  qputenv("LC_ALL", "C.UTF-8");
  // Every save that writes the records a container kept from the last one
  // compares them with a fresh build of its objects, so a change that did
  // not mark its container stops the test that saves after it.
  qputenv("ZK_CHECK_SAVED_RECORDS", "1");
  // A runtime folder of the program's own (0700, removed at the end): the
  // lock that tells which running copy of the program owns a company's files
  // lives there, and the test programs CTest runs side by side are no copies
  // of one program working on one company.
  QTemporaryDir runtime;
  if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  testing::InitGoogleTest(&argc, argv);
#ifdef ZK_GUI_TESTS
  // Without a display the window system plugin would abort before any test
  // is listed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  TTestApplication app(argc, argv);
#ifdef ZK_GUI_TESTS
  SetMessageBoxService(std::make_unique<TUnscriptedMessageBoxes>());
#endif
  // The source, fixture and picture folders are compiled in relative to the
  // executable's own folder, where CTest starts it; run by hand from anywhere,
  // it finds them the same.
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  return RUN_ALL_TESTS();
}
