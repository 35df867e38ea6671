#pragma once
// Small classifiers of the ledger's codes (LedgerCodes.h) that windows,
// queries and computations share. Pure functions; nothing here throws.
#include <cstdint>

namespace Zkdataspace {

// Qualifications that carry output tax: sales, and acquisitions taxed at the
// buyer's side (WNT, imports, sale taxed at the buyer).
bool IsSalesQualification(std::uint32_t qualification);
// Qualifications that carry input tax.
bool IsPurchaseQualification(std::uint32_t qualification);
// Qualifications whose new VAT lines take the default VAT rate.
bool IsRateTaxedQualification(std::uint32_t qualification);
// The object type of the receipt class of a document kind: internal receipts
// for kinds 1 and 2, cost-update receipts for 3 to 5, 0 for any other kind.
std::uint16_t ReceiptTypeIdOfDocumentKind(std::uint32_t kind);
// Book accounts of revenues (sales, other revenues).
bool IsRevenueAccount(std::uint32_t account);
// Book accounts of costs (columns 10 to 13 and research and development).
bool IsCostAccount(std::uint32_t account);

}  // namespace Zkdataspace
