#pragma once
// The ledger windows that others reach without knowing their classes: the
// book window (the edit window of the books list), the book properties
// dialog, the list windows whose rows depend on the books, and the filling
// of a new book's company data from the program's settings. The first three
// are hooks of the ledger's set (LedgerHooks.h), installed at start-up; what
// is not installed is simply not offered.
#include "gui/ledger/LedgerHooks.h"

#include <vector>

class TObjectListBaseWnd;

// The book window; null until one is installed.
TObjectBaseWndEx* BookWnd();
const TBookPropertiesRun& BookPropertiesRun();
const TCompanyFromSettings& CompanyFromSettings();

// The variables of list windows that show data a book window changes (the
// customers, the entry templates, the receipts); reloaded after a book was
// edited or added. A variable stays registered for the whole run.
void RegisterBookDependentList(TObjectListBaseWnd** windowVar);
const std::vector<TObjectListBaseWnd**>& BookDependentLists();
