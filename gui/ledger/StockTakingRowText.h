#pragma once
// What a stock-taking entry's row of the book shows in place of the amounts
// of the ledger's columns 7-16, which it counts in none of: the kind of the
// stock-taking and its value, and that it stays out of the column sums. The
// book window, the month's printout and the month's exports all show this
// one text, so that every output of a month reads alike.
#include <QString>

namespace Zkdataspace {
class TBookItem;
}

// The text of the entry's stock-taking: its kind (a kind outside 1-3 names
// none) and its value with 2 decimals and the regional separators.
QString StockTakingRowText(const Zkdataspace::TBookItem& entry);
