/*
 * Creates the import windows once, keeps them in file-wide pointers that the accessors hand out,
 * and hooks them into the book items import; until CreateSiblingImportWindows has run, the
 * accessors return null.
 */
#include "siblingimport/windows/SiblingImportWindows.h"

#include "gui/ledger/BookItemsFrameHooks.h"
#include "siblingimport/windows/ImportedBookItemsWnd.h"
#include "siblingimport/windows/RyConversionWnd.h"
#include "siblingimport/windows/RyImportCommand.h"
#include "siblingimport/windows/RySettingsWnd.h"

namespace {

TRyConversionWnd* Conversion = nullptr;
TRySettingsWnd* SettingsWindow = nullptr;
TImportedBookItemsWnd* Review = nullptr;

}  // namespace

void CreateSiblingImportWindows()
{
  if (SettingsWindow == nullptr) SettingsWindow = new TRySettingsWnd();
  if (Conversion == nullptr) Conversion = new TRyConversionWnd();
  if (Review == nullptr) Review = new TImportedBookItemsWnd();
  Conversion->SetSettingsWnd(SettingsWindow);
  // Captures nothing: the pointers are read at each import, so both windows must still exist then.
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
