#include "gui/siblingimport/SiblingImportWindows.h"

#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/siblingimport/ImportedBookItemsWnd.h"
#include "gui/siblingimport/RyConversionWnd.h"
#include "gui/siblingimport/RyImportCommand.h"
#include "gui/siblingimport/RySettingsWnd.h"
#include "gui/siblingimport/SettingsPageRy.h"

namespace {

TRyConversionWnd* Conversion = nullptr;
TRySettingsWnd* SettingsWindow = nullptr;
TImportedBookItemsWnd* Review = nullptr;

}  // namespace

void CreateSiblingImportWindows()
{
  if (SettingsWindow == nullptr) {
    SettingsWindow = new TRySettingsWnd();
    SettingsWindow->SetPage(new TSettingsPageRy());
  }
  if (Conversion == nullptr) Conversion = new TRyConversionWnd();
  if (Review == nullptr) Review = new TImportedBookItemsWnd();
  Conversion->SetSettingsWnd(SettingsWindow);
  BookItemsFrameHooks().ImportItems = [](TBookItemsFrame& frame) { ImportBookItems(frame, *Conversion, *Review); };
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
  return Review;
}
