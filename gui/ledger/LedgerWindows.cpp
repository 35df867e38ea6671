#include "gui/ledger/LedgerWindows.h"

#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookWindows.h"

namespace {

TBookPropertiesWnd* Properties = nullptr;

}  // namespace

void CreateLedgerWindows()
{
  if (Properties == nullptr) Properties = new TBookPropertiesWnd();
  SetBookPropertiesRun([](Zkdataspace::TBook& book) { return RunBookProperties(*Properties, book); });
}

TBookPropertiesWnd* BookPropertiesWnd() { return Properties; }
