#pragma once
// The ledger's CSV exchange: its customers dictionary is the one kind of
// object it exchanges with CSV files.
//
// CustomersCsvExchange builds the description once: one item for customers
// (type 16), exported through the store's customers list for CSV (query 24),
// with the name, address and VAT id columns (202, 203, 204), all selected in
// this order, import and export allowed. The CSV window edits its settings and
// runs the exchanges; the description lives until the program ends. Nothing
// here throws except on allocation failure. GUI thread only.
#include "storage/CsvExchange.h"

namespace Zkdataspace {

// The same description on every call.
Dataexchange::TCsvExchangeUtility* CustomersCsvExchange();

}  // namespace Zkdataspace
