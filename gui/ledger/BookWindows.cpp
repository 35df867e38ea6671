#include "gui/ledger/BookWindows.h"

#include <algorithm>

namespace {

TLedgerHooks Hooks;

std::vector<TObjectListBaseWnd**>& DependentLists()
{
  static std::vector<TObjectListBaseWnd**> lists;
  return lists;
}

}  // namespace

TLedgerHooks& LedgerHooks() { return Hooks; }

TObjectBaseWndEx* BookWnd() { return Hooks.BookWnd.Get(); }
const TBookPropertiesRun& BookPropertiesRun() { return Hooks.RunBookProperties; }
const TCompanyFromSettings& CompanyFromSettings() { return Hooks.CompanyFromSettings; }

void RegisterBookDependentList(TObjectListBaseWnd** windowVar)
{
  auto& lists = DependentLists();
  if (windowVar != nullptr && std::find(lists.begin(), lists.end(), windowVar) == lists.end())
    lists.push_back(windowVar);
}

const std::vector<TObjectListBaseWnd**>& BookDependentLists() { return DependentLists(); }
