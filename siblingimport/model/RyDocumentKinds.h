#pragma once
// The sibling program's document kinds (1 .. 25) and the object types its
// documents are stored as.
//
// Several kinds share one class (kinds 1, 2, 6 and 8 are all regular
// invoices); such documents are told apart by the kind kept in their own
// document data. The three kind groups are the fixed sets that the invoice
// classes test before they allow an operation. Nothing here keeps state or
// raises.
#include <cstdint>

namespace Rydataspace {

// The object type of the document kind's class; 0 for a kind outside 1 .. 25.
std::uint16_t TypeIdOfDocumentKind(unsigned kind);

// Kinds 1, 2, 5 and 6.
bool IsKindInGroupA(int kind);
// Kinds 1, 2, 5, 6 and 23.
bool IsKindInGroupB(int kind);
// Kinds 1, 2, 6 and 9.
bool IsKindInGroupC(int kind);

}  // namespace Rydataspace
