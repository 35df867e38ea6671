#pragma once
// The ledger windows that others reach without knowing their classes: the
// book window (the edit window of the books list), the book properties
// dialog, the list windows whose rows depend on the books, and the filling
// of a new book's company data from the program's settings. Each is
// installed by whoever makes it (start-up, a later window); what is not
// installed is simply not offered.
#include <functional>
#include <vector>

class TObjectBaseWndEx;
class TObjectListBaseWnd;

namespace Zkdataspace {
class TBook;
class TCompany;
}  // namespace Zkdataspace

// The book window; null until one is installed.
TObjectBaseWndEx* BookWnd();
void SetBookWnd(TObjectBaseWndEx* window);

// Shows the book properties dialog modally on a book (load, show); true when
// it closed with OK. Empty until installed.
using TBookPropertiesRun = std::function<bool(Zkdataspace::TBook& book)>;
const TBookPropertiesRun& BookPropertiesRun();
void SetBookPropertiesRun(TBookPropertiesRun run);

// Copies the company data of the settings into a company. Empty until
// installed.
using TCompanyFromSettings = std::function<void(Zkdataspace::TCompany& company)>;
const TCompanyFromSettings& CompanyFromSettings();
void SetCompanyFromSettings(TCompanyFromSettings fill);

// The variables of list windows that show data a book window changes (the
// customers, the entry templates, the receipts); reloaded after a book was
// edited or added. A variable stays registered for the whole run.
void RegisterBookDependentList(TObjectListBaseWnd** windowVar);
const std::vector<TObjectListBaseWnd**>& BookDependentLists();
