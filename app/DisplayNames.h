#pragma once
// The display names of two ledger codes in the active language.
#include <QString>

#include <cstdint>

namespace ClientCalls {

// Display names of a VAT qualification bit and of a book account; empty for
// any other value.
QString VatQualificationAlias(std::uint32_t qualification);
QString BookAccountAlias(std::uint32_t account);

}  // namespace ClientCalls
