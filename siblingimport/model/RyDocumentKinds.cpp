/*
 * Maps a document kind to the object type that stores it and answers whether a kind belongs to one
 * of three fixed sets. The lookup is a constant table indexed by the kind itself, so its entries
 * must stay in kind order, while the sets are short lists searched from the start. Nothing is kept
 * between calls, so the functions can be called in any order.
 */
#include "siblingimport/model/RyDocumentKinds.h"

#include "siblingimport/model/RyObjectTypes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace Rydataspace {

namespace {

// Object type by document kind; index 0 stands for no kind.
constexpr std::array<std::uint16_t, 26> TypeByKind = {
    0,                                                      // no kind
    RyType::RegularInvoice, RyType::RegularInvoice,         // 1, 2
    RyType::RRInvoice,      RyType::CrtNote,                // 3, 4
    RyType::CrtInvoice,     RyType::RegularInvoice,         // 5, 6
    RyType::Receipt,        RyType::RegularInvoice,         // 7, 8
    RyType::MarginInvoice,  RyType::DailyReport,            // 9, 10
    RyType::PaymentReceipt, RyType::PaymentReceipt,         // 11, 12
    RyType::RemittanceForm, RyType::Reminder,               // 13, 14
    RyType::Reminder,       RyType::InterestNote,           // 15, 16
    RyType::AccountingNote, RyType::GoodsDispatchedNote,    // 17, 18
    RyType::GoodsDispatchedNote, RyType::GoodsReceivedNote, // 19, 20
    RyType::GoodsReceivedNote, RyType::FiscalReceipt,       // 21, 22
    RyType::Order,          RyType::Supply,                 // 23, 24
    RyType::StockTaking,                                    // 25
};

bool IsOneOf(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

// The bound test comes first, so kind 26 or above gives 0 without reading past the table, and kind
// 0 reads the table's own 0.
std::uint16_t TypeIdOfDocumentKind(unsigned kind) { return kind < TypeByKind.size() ? TypeByKind[kind] : 0; }

bool IsKindInGroupA(int kind) { return IsOneOf(kind, {1, 2, 5, 6}); }
bool IsKindInGroupB(int kind) { return IsOneOf(kind, {1, 2, 5, 6, 23}); }
bool IsKindInGroupC(int kind) { return IsOneOf(kind, {1, 2, 6, 9}); }

}  // namespace Rydataspace
