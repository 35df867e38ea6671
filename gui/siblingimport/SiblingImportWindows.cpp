/*
 * Builds the import's windows, wires them together and keeps them for the accessors below.
 * InstallSiblingImportWindows sets the storage backend, has the windows created and then adds the
 * folder page to the general settings window if there is one.
 */
#include "gui/siblingimport/SiblingImportWindows.h"

#include "app/AppSettingsWnd.h"
#include "app/ShellWindows.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/siblingimport/ImportedBookItemsWnd.h"
#include "gui/siblingimport/RyConversionWnd.h"
#include "gui/siblingimport/RyImportCommand.h"
#include "gui/siblingimport/RySettingsWnd.h"
#include "gui/siblingimport/SettingsPageRy.h"
#include "platform/RyStorage.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/RyStorageBackend.h"

#include <memory>

namespace {

TRyConversionWnd* Conversion = nullptr;
TRySettingsWnd* SettingsWindow = nullptr;
TImportedBookItemsWnd* ReviewWindow = nullptr;

}  // namespace

void CreateSiblingImportWindows()
{
  // The page goes in together with the new window, so a repeated call does not hand over a second
  // one.
  if (SettingsWindow == nullptr) {
    SettingsWindow = new TRySettingsWnd();
    SettingsWindow->SetPage(new TSettingsPageRy());
  }
  if (Conversion == nullptr) Conversion = new TRyConversionWnd();
  if (ReviewWindow == nullptr) ReviewWindow = new TImportedBookItemsWnd();
  Conversion->SetSettingsWnd(SettingsWindow);
  // The lambda captures nothing and dereferences the globals when it runs, so they must stay set
  // while the hook is installed.
  BookItemsFrameHooks().ImportItems = [](TBookItemsFrame& frame) { ImportBookItems(frame, *Conversion, *ReviewWindow); };
}

void InstallSiblingImportWindows()
{
  SetRyStorageBackend(std::make_unique<Rydataspace::TRyDBStorageBackend>(Rydataspace::RyDataObjectFactory()));
  CreateSiblingImportWindows();
  // A page of its own, because the import's settings window already owns the other one.
  if (AppSettingsWnd != nullptr) AppSettingsWnd->AddPage(new TSettingsPageRy(), false);
}

TRyConversionWnd* RyConversionWnd()
{
  return Conversion;
}

TRySettingsWnd* RySettingsWnd()
{
  return SettingsWindow;
}

TImportedBookItemsWnd* ImportedBookItemsWnd()
{
  return ReviewWindow;
}
