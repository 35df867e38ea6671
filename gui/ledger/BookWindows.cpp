#include "gui/ledger/BookWindows.h"

#include <algorithm>
#include <utility>

namespace {

TObjectBaseWndEx* Book = nullptr;

TBookPropertiesRun& PropertiesRun()
{
  static TBookPropertiesRun run;
  return run;
}

TCompanyFromSettings& CompanyFill()
{
  static TCompanyFromSettings fill;
  return fill;
}

std::vector<TObjectListBaseWnd**>& DependentLists()
{
  static std::vector<TObjectListBaseWnd**> lists;
  return lists;
}

}  // namespace

TObjectBaseWndEx* BookWnd() { return Book; }
void SetBookWnd(TObjectBaseWndEx* window) { Book = window; }

const TBookPropertiesRun& BookPropertiesRun() { return PropertiesRun(); }
void SetBookPropertiesRun(TBookPropertiesRun run) { PropertiesRun() = std::move(run); }

const TCompanyFromSettings& CompanyFromSettings() { return CompanyFill(); }
void SetCompanyFromSettings(TCompanyFromSettings fill) { CompanyFill() = std::move(fill); }

void RegisterBookDependentList(TObjectListBaseWnd** windowVar)
{
  auto& lists = DependentLists();
  if (windowVar != nullptr && std::find(lists.begin(), lists.end(), windowVar) == lists.end())
    lists.push_back(windowVar);
}

const std::vector<TObjectListBaseWnd**>& BookDependentLists() { return DependentLists(); }
