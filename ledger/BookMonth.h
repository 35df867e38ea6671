#pragma once
// One calendar month of a ledger book: its status and its entries.
//
// TBookMonth (type 20) owns its entries in a TBookItemsList linked by the
// entries' property 232, made empty with the month unless it is made bare
// (Items null). A book holds its months in a TBookMonthsList. Nothing here
// throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TBookItemsList;

// Month status (property 284).
namespace MonthStatus {
constexpr std::uint32_t NotApplicable = 1;  // before the book's first month
constexpr std::uint32_t Empty = 2;
constexpr std::uint32_t Open = 3;
constexpr std::uint32_t Closed = 4;
}  // namespace MonthStatus

class TBookMonth : public TBasicDataObject {
public:
  explicit TBookMonth(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty BookId;   // 282: the owning book (link of its months list)
  TIntegerProperty MonthNo;          // 283: 1-12
  TUnsignedIntegerProperty Status;   // 284: MonthStatus
  TIntegerProperty Property285;      // stored, never read

  TBookItemsList* Items = nullptr;  // owned as sub-object; null when bare
};

// The months of one book.
class TBookMonthsList : public TItemsListBase<TBookMonth, 20, 22> {
public:
  explicit TBookMonthsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

}  // namespace Zkdataspace
