/*
 * Starts the program, runs its event loop and turns exceptions into message boxes. WinMain calls
 * StartProgram, which loads the application, sets the framework hooks, creates the global windows
 * and then translates them; after that the main window is shown and the event loop begins. Hidden
 * windows wait in one queue, which PrepareWindowsAhead fills and PrepareNextWindow empties through
 * zero-delay timers. Errors inside event handlers end in TZkApplication::notify, errors during the
 * start in WinMain, and both go to ShowException.
 */
#include "app/Program.h"

#include "app/AppSaving.h"
#include "app/FixedTexts.h"
#include "app/StartUp.h"
#include "app/ToolbarIcons.h"
#include "app/ZK630KRV19.h"
#include "foundation/AboutWnd.h"
#include "foundation/BaseForm.h"
#include "foundation/CalendarWnd.h"
#include "foundation/Currency.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/HTMLTipWnd.h"
#include "foundation/LicenceWnd.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Mnemonics.h"
#include "foundation/MySettings.h"
#include "foundation/SplashWnd.h"
#include "gui/framework/dialogs/CertificatePasswordWnd.h"
#include "gui/framework/dialogs/DigitalSignatureWnd.h"
#include "gui/framework/dialogs/ValueWnd.h"
#include "gui/framework/grid/SmartListCalendarWnd.h"
#include "gui/framework/grid/SmartListTimeCalendarWnd.h"
#include "gui/framework/frames/DictionaryComboFrm.h"
#include "gui/framework/items/MultiLingualDictionaryEditWnd.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "gui/framework/xdi/XDI.h"
#include "platform/KeptFiles.h"
#include "storage/KeptCompanyFiles.h"
#include "storage/MultiStorage.h"

#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <deque>
#include <exception>

TZkApplication::TZkApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TZkApplication::notify(QObject* receiver, QEvent* event)
{
  // Qt does not support exceptions passing through its event loop, so they have to stop here.
  // After one, the event is reported as not handled.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception(QString()));
  }
  return false;
}

QTranslator* InstallQtTranslations()
{
  if (QCoreApplication::instance() == nullptr) return nullptr;
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QLocale polish(QLocale::Polish, QLocale::Poland);
  // The locale makes Qt look for a file such as qtbase_pl. Installing is tried only after a
  // successful load, and a failure of either deletes the translator, so none stays behind as a
  // child of the application.
  if (!translator->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))
      || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

void ShowException(const std::exception& error)
{
  // The money type's own range error is no text for a user.
  if (dynamic_cast<const ECurrencyOverflow*>(&error) != nullptr) {
    ErrorMsg(VRT_LngStrW("NUMBEREDIT", "AmountOverflow"));
    return;
  }
  ErrorMsg(AsSentence(UserErrorText(error)));
}

bool DisplayAvailable()
{
  // Tests whether a variable is set, not whether a display answers: one set to an empty text
  // counts too.
  return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
         qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

QString NoDisplayMessage()
{
  return FixedText("NoDisplay");
}

void CreateGlobalWindows(const TProgramInstallers& installers)
{
  new TZK630KRV19();
  HTMLTipWnd = new THTMLTipWnd();
  LicenceWnd = new TLicenceWnd();
  ValueWnd = new TValueWnd();
  CalendarWnd = new TCalendarWnd();
  SmartListCalendarWnd = new TSmartListCalendarWnd();
  SmartListTimeCalendarWnd = new TSmartListTimeCalendarWnd();
  CertificatePasswordWnd = new TCertificatePasswordWnd();
  DigitalSignatureWnd = new TDigitalSignatureWnd();
  FrameworkHooks().EditDictionaryEntry = MultiLingualDictionaryEntryEditor(*new TMultiLingualDictionaryEditWnd());
  // Calling an empty std::function would throw, so a program without installers skips this step.
  if (installers) installers();
  MainWindow->UpdateActions();
  PrintFormatsFromSettings();
}

void StartProgram(const TProgramInstallers& installers)
{
  // Once per process, however often the program is built in it.
  static const bool qtInPolish = InstallQtTranslations() != nullptr;
  static_cast<void>(qtInPolish);
  InstallProgramIcons();
  // Alt+letter for every caption, the start-up's questions too: the
  // language texts carry no "&".
  InstallMnemonicAssigner();
  LoadApplication(true);
  FrameworkHooks().SaveDataFile = [] { SaveDataAfterCommit(); };
  // No file the user chooses replaces a file the program keeps, in any
  // company's folder.
  Platform::SetKeptFilesProvider([] {
    // The list is put together at each request, so it follows the paths current at that moment.
    return QStringList{CurrentDataFilePath(), CurrentSettingsFilePath(), AutobackupFolderPath() + u'/'} +
           Multistorage::KeptCompanyFiles(Multistorage::MultiStorage());
  });
  CreateGlobalWindows(installers);
  VRT_UpdateAll();
  // The hint window's design width (917 at 120 dpi); it scales it to the screen.
  HTMLTipWnd->resize(917 * 96 / 120, HTMLTipWnd->height());
  delete SplashWnd;
  // WinMain deletes the splash window again when the start fails, so the pointer must not keep the
  // old address.
  SplashWnd = nullptr;
  GetXDI().SetMode(Settings()->View());
}

namespace {

// The queue shared by the functions below. QPointer turns null when a window is destroyed while it
// waits.
std::deque<QPointer<QWidget>>& WindowsToPrepare()
{
  static std::deque<QPointer<QWidget>> windows;
  return windows;
}

void PrepareNextWindow()
{
  std::deque<QPointer<QWidget>>& windows = WindowsToPrepare();
  // Entries that need no work are dropped within the same turn. The loop stops after the first
  // window it prepares, and the rest wait for another timer, so user input can be handled in
  // between.
  while (!windows.empty()) {
    QPointer<QWidget> window = windows.front();
    windows.pop_front();
    if (window.isNull() || window->isVisible() || !window->isWindow()) continue;
    window->ensurePolished();
    if (QLayout* layout = window->layout()) layout->activate();
    break;
  }
  if (!windows.empty()) QTimer::singleShot(0, qApp, &PrepareNextWindow);
}

}  // namespace

void PrepareWindowsAhead()
{
  std::deque<QPointer<QWidget>>& windows = WindowsToPrepare();
  // Read before anything is added: a queue that is not empty already has a timer pending, and
  // starting another would run two chains at once.
  const bool running = !windows.empty();
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<TBaseForm*>(widget) != nullptr && !widget->isVisible()) windows.emplace_back(widget);
  // The window opened most often goes first.
  for (auto it = windows.begin(); it != windows.end(); ++it)
    if (*it != nullptr && (*it)->objectName() == QLatin1String("BookItemWnd")) {
      // Moves the one entry to the front and keeps the order of the others: A, B, BookItemWnd, C
      // becomes BookItemWnd, A, B, C.
      std::rotate(windows.begin(), it, it + 1);
      break;
    }
  if (!running && !windows.empty()) QTimer::singleShot(0, qApp, &PrepareNextWindow);
}

// Counts queue entries, including those that will turn out to be destroyed or visible and be
// passed over.
int WindowsLeftToPrepare() { return static_cast<int>(WindowsToPrepare().size()); }

int WinMain(const TProgramInstallers& installers)
{
  try {
    StartProgram(installers);
    MainWindow->show();
    PrepareWindowsAhead();
    return QApplication::exec();
  } catch (const EStartUpAbort& abort) {
    return abort.ExitCode();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception(QString()));
  }
  // Reached only after one of the two handlers that show an error, as the other ways out have
  // returned by now.
  delete SplashWnd;
  SplashWnd = nullptr;
  return ExitStartUpFailed;
}
