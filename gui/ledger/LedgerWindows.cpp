#include "gui/ledger/LedgerWindows.h"

#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/BookWnd.h"

namespace {

TBookPropertiesWnd* Properties = nullptr;
TBookItemWnd* ItemEditor = nullptr;

}  // namespace

void CreateLedgerWindows()
{
  if (Properties == nullptr) Properties = new TBookPropertiesWnd();
  if (ItemEditor == nullptr) ItemEditor = new TBookItemWnd();
  if (BookWnd() == nullptr) SetBookWnd(new TBookWnd());
  SetBookPropertiesRun([](Zkdataspace::TBook& book) { return RunBookProperties(*Properties, book); });
  BookItemsFrameHooks().EditItem = [](Zkdataspace::TBookItem& item, QWidget*) { return RunBookItem(*ItemEditor, item); };
}

TBookPropertiesWnd* BookPropertiesWnd() { return Properties; }

TBookItemWnd* BookItemWnd() { return ItemEditor; }
