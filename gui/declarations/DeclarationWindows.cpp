/*
 * Keeps the four JPK windows in file-level pointers, each filled at the first request, and hooks
 * the VAT-7 and JPK commands into the main window. A JPK command builds its driver on the stack
 * from those shared windows, so the driver's state ends with the command while the windows live on
 * to the next run.
 */
#include "gui/declarations/DeclarationWindows.h"

#include "app/MainCommands.h"
#include "app/ZK630KRV19.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkPkpirGui.h"
#include "gui/declarations/JpkVatGui.h"
#include "gui/declarations/JpkXmlConfirmWnd.h"
#include "gui/declarations/NewJpkPkpirWnd.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/declarations/Vat7Road.h"

#include <QCoreApplication>

namespace {

// A global window made once and deleted when the application quits.
template <class TWindow>
TWindow* GlobalDeclarationWindow(TWindow*& window)
{
  // The lambda captures the caller's pointer by reference, so only a pointer of static lifetime
  // may be passed; a local one would dangle by the time the application quits.
  if (window == nullptr) {
    window = new TWindow();
    if (QCoreApplication::instance() != nullptr)
      QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [&window] {
        delete window;
        // Cleared so that a later call does not hand out the deleted window.
        window = nullptr;
      });
  }
  return window;
}

TNewJpkVatWnd* NewJpkVat = nullptr;
TNewJpkPkpirWnd* NewJpkPkpir = nullptr;
TJpkExecutionReportWnd* JpkReport = nullptr;
TJpkXmlConfirmWnd* JpkPreview = nullptr;

}  // namespace

TNewJpkVatWnd* NewJpkVatWnd() { return GlobalDeclarationWindow(NewJpkVat); }
TNewJpkPkpirWnd* NewJpkPkpirWnd() { return GlobalDeclarationWindow(NewJpkPkpir); }
TJpkExecutionReportWnd* JpkExecutionReportWnd() { return GlobalDeclarationWindow(JpkReport); }
TJpkXmlConfirmWnd* JpkXmlConfirmWnd() { return GlobalDeclarationWindow(JpkPreview); }

void InstallDeclarationWindows()
{
  NewJpkVatWnd();
  NewJpkPkpirWnd();
  JpkExecutionReportWnd();
  JpkXmlConfirmWnd();
  CreateVat7Windows();
  TMainCommands& commands = MainCommands();
  commands.AVat7 = [](TZK630KRV19&) { Vat7Command(); };
  commands.AJpkVat = [](TZK630KRV19& mainWindow) {
    TJpkVatGui driver(*NewJpkVatWnd(), *JpkExecutionReportWnd(), *JpkXmlConfirmWnd());
    driver.Run(&mainWindow);
  };
  commands.AJpkPkpir = [](TZK630KRV19& mainWindow) {
    TJpkPkpirGui driver(*NewJpkPkpirWnd(), *JpkExecutionReportWnd(), *JpkXmlConfirmWnd());
    driver.Run(&mainWindow);
  };
}
