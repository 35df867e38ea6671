#include "gui/ledger/LedgerWindows.h"

#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/BookWnd.h"

namespace {

TBookPropertiesWnd* Properties = nullptr;

}  // namespace

void CreateLedgerWindows()
{
  if (Properties == nullptr) Properties = new TBookPropertiesWnd();
  if (BookWnd() == nullptr) SetBookWnd(new TBookWnd());
  SetBookPropertiesRun([](Zkdataspace::TBook& book) { return RunBookProperties(*Properties, book); });
}

TBookPropertiesWnd* BookPropertiesWnd() { return Properties; }
