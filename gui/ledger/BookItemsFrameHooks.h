#pragma once
// The windows the ledger entries frame opens that live in other parts of the
// program: the entry editor, the entry templates pick window, the receipt pick windows, the
// calls that make a new receipt, the depreciation and payroll booking and
// the import of invoices. The program installs each at start-up; a command
// whose hook is not installed is disabled.
#include <cstdint>
#include <functional>

class QWidget;
class TBookItemsFrame;

namespace Zkdataspace {
class TBookItem;
}  // namespace Zkdataspace

struct TBookItemsFrameHooks {
  // Edits the entry in the entry editor (which keeps a copy and puts it back
  // on Cancel); true when the editor was confirmed.
  std::function<bool(Zkdataspace::TBookItem& item, QWidget* parent)> EditItem;
  // Shows the templates pick window; the id of the template chosen, 0 when
  // the window was cancelled.
  std::function<std::uint32_t(QWidget* parent)> PickTemplate;
  // Shows the internal receipts pick window; the first id chosen, or 0.
  std::function<std::uint32_t(QWidget* parent)> PickInternalReceipt;
  // Shows the cost-update receipts pick window; the first id chosen, or 0.
  std::function<std::uint32_t(QWidget* parent)> PickCostUpdateReceipt;
  // Makes and stores a new internal receipt of the type; its id, or 0 when
  // the user gave up.
  std::function<std::uint32_t(std::uint32_t type, QWidget* parent)> NewInternalReceipt;
  // Makes and stores a new cost-update receipt of the kind for the month
  // and year; its id, or 0.
  std::function<std::uint32_t(std::uint32_t kind, QWidget* parent, std::uint32_t month, std::int32_t year)>
      NewCostUpdateReceipt;
  // The month's depreciation and payroll bookings and the import of
  // invoices, each run on the frame of the month shown.
  std::function<void(TBookItemsFrame& frame)> BookDepreciation;
  std::function<void(TBookItemsFrame& frame)> BookPayroll;
  std::function<void(TBookItemsFrame& frame)> ImportItems;
};

// The process-wide hooks; empty until the program installs them.
TBookItemsFrameHooks& BookItemsFrameHooks();
