/*
 * Holds the ledger's one set of hooks and the registered list window variables, and gives other
 * code access to both.
 */
#include "gui/ledger/BookWindows.h"

#include <algorithm>

namespace {

TLedgerHooks LedgerHookSet;

// The local static is built at the first call, so a registration made during static initialisation
// already finds the list.
std::vector<TObjectListBaseWnd**>& DependentLists()
{
  static std::vector<TObjectListBaseWnd**> lists;
  return lists;
}

}  // namespace

TLedgerHooks& LedgerHooks() { return LedgerHookSet; }

TObjectBaseWndEx* BookWnd() { return LedgerHookSet.BookWnd.Get(); }
const TBookPropertiesRun& BookPropertiesRun() { return LedgerHookSet.RunBookProperties; }
const TCompanyFromSettings& CompanyFromSettings() { return LedgerHookSet.CompanyFromSettings; }

void RegisterBookDependentList(TObjectListBaseWnd** windowVar)
{
  auto& lists = DependentLists();
  if (windowVar != nullptr && std::find(lists.begin(), lists.end(), windowVar) == lists.end())
    lists.push_back(windowVar);
}

const std::vector<TObjectListBaseWnd**>& BookDependentLists() { return DependentLists(); }
