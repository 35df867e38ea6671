#pragma once
// The windows the ledger entries frame opens that live in other parts of the
// program: the entry editor, the entry templates pick window, the receipt pick windows, the
// calls that make a new receipt, the depreciation and payroll booking and
// the import of invoices. The installers of the folders that make them
// fill the set at start-up; a command whose hook is not installed is
// disabled.
#include "foundation/HookSet.h"

#include <cstdint>

class QWidget;
class TBookItemsFrame;

namespace Zkdataspace {
class TBookItem;
}  // namespace Zkdataspace

struct TBookItemsFrameHooks : THookSet {
  TBookItemsFrameHooks() : THookSet("BookItemsFrame") {}

  // Edits the entry in the entry editor (which keeps a copy and puts it back
  // on Cancel); true when the editor was confirmed.
  THook<bool(Zkdataspace::TBookItem& item, QWidget* parent)> EditItem{*this, "EditItem"};
  // Shows the templates pick window; the id of the template chosen, 0 when
  // the window was cancelled.
  THook<std::uint32_t(QWidget* parent)> PickTemplate{*this, "PickTemplate"};
  // Shows the internal receipts pick window; the first id chosen, or 0.
  THook<std::uint32_t(QWidget* parent)> PickInternalReceipt{*this, "PickInternalReceipt"};
  // Shows the cost-update receipts pick window; the first id chosen, or 0.
  THook<std::uint32_t(QWidget* parent)> PickCostUpdateReceipt{*this, "PickCostUpdateReceipt"};
  // Makes and stores a new internal receipt of the type; its id, or 0 when
  // the user gave up.
  THook<std::uint32_t(std::uint32_t type, QWidget* parent)> NewInternalReceipt{*this, "NewInternalReceipt"};
  // Makes and stores a new cost-update receipt of the kind for the month
  // and year; its id, or 0.
  THook<std::uint32_t(std::uint32_t kind, QWidget* parent, std::uint32_t month, std::int32_t year)>
      NewCostUpdateReceipt{*this, "NewCostUpdateReceipt"};
  // The month's depreciation and payroll bookings and the import of
  // invoices, each run on the frame of the month shown.
  THook<void(TBookItemsFrame& frame)> BookDepreciation{*this, "BookDepreciation"};
  THook<void(TBookItemsFrame& frame)> BookPayroll{*this, "BookPayroll"};
  THook<void(TBookItemsFrame& frame)> ImportItems{*this, "ImportItems"};
};

// The process-wide hooks; empty until the installers fill them.
TBookItemsFrameHooks& BookItemsFrameHooks();
