#pragma once
// Preparation and cloning of the receipts (internal and cost-update) that
// the receipt lists and the new-receipt calls make.
#include <cstdint>

namespace Zkdataspace {
class TCostUpdateReceipt;
class TInternalReceipt;
}  // namespace Zkdataspace

namespace ClientCalls {

// Preparation of a new internal receipt: sets nothing.
bool InitNewInternalReceipt(Zkdataspace::TInternalReceipt& receipt);
// The source's values as a new receipt, without number or booking, issued
// and transacted today.
bool CloneInternalReceipt(Zkdataspace::TInternalReceipt& receipt, const Zkdataspace::TInternalReceipt& source);
// A month and a year (both not 0) make the receipt update that month and be
// issued on its last day; false when they make no date. Either one 0: true,
// nothing set.
bool InitNewCostUpdateReceipt(Zkdataspace::TCostUpdateReceipt& receipt, int month, int year);
// The source's values as a new receipt, without number or booking, issued
// today and updating the source's month and year.
bool CloneCostUpdateReceipt(Zkdataspace::TCostUpdateReceipt& receipt,
                            const Zkdataspace::TCostUpdateReceipt& source);

}  // namespace ClientCalls
