#pragma once
// Display names of the ledger's codes in the active language (section
// "DBALIASES"): the book account of an entry and the VAT qualification of a
// VAT record. Lists, queries and printouts show a code by these names.
// Nothing here throws; a code without a name gives an empty text.
#include <QString>

#include <cstdint>

namespace Zkdataspace {

// Accounts 1 to 6 and 9 (BookAccount); any other value, 7 and 8 included,
// has no name.
QString BookAccountAlias(std::uint32_t account);
// One of the twelve qualification bits (VatQualification); 0 or a
// combination of bits has no name.
QString VatQualificationAlias(std::uint32_t qualification);

}  // namespace Zkdataspace
