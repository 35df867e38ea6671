#include "gui/ledger/LedgerWindows.h"

#include "app/ClientCalls.h"
#include "foundation/MySettings.h"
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
  SetCompanyFromSettings([](Zkdataspace::TCompany& company) { ClientCalls::SettingsToCompany(*Settings(), company); });
}

TBookPropertiesWnd* BookPropertiesWnd() { return Properties; }
