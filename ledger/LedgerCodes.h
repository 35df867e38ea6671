#pragma once
// Codes the ledger stores in its objects and that several of its classes,
// queries and windows interpret: VAT qualifications and special
// qualifications of a VAT record, the kinds of sales a purchase relates to,
// book accounts of a ledger entry, kinds of ledger documents and the
// depreciation methods of a fixed asset.
//
// The values are those of the stored data and may never change.
#include <cstdint>

namespace Zkdataspace {

// VAT qualification of a VAT record: exactly one of these powers of two.
namespace VatQualification {
constexpr std::uint32_t Domestic = 1;                 // domestic sale
constexpr std::uint32_t Abroad = 2;                   // sale outside the country
constexpr std::uint32_t IntraCommunitySupply = 4;     // WDT
constexpr std::uint32_t Export = 8;                   // export of goods
constexpr std::uint32_t IntraCommunityAcquisition = 16;  // WNT
constexpr std::uint32_t ImportOfGoods = 32;
constexpr std::uint32_t ImportOfServices = 64;
constexpr std::uint32_t SaleTaxedAtBuyer = 128;
constexpr std::uint32_t FixedAssetsAcquisition = 256;
constexpr std::uint32_t AcquisitionTaxedAtBuyer = 512;
constexpr std::uint32_t OtherAcquisitions = 1024;
constexpr std::uint32_t Other = 2048;
}  // namespace VatQualification

// Special qualifications of a VAT record: a bit set. Bits 8 and 16 are
// alternatives of the buyer-taxed acquisitions, bits 32 to 4096 of the
// "other" group; within a group the lowest set bit is the one that counts.
namespace VatSpecialQualification {
constexpr std::uint32_t ZeroRatedSupplyArt129 = 1;
constexpr std::uint32_t ServicesArt100 = 2;
constexpr std::uint32_t ServicesArt28b = 4;
constexpr std::uint32_t BuyerTaxedArt17Point5 = 8;
constexpr std::uint32_t BuyerTaxedArt17Points7And8 = 16;
constexpr std::uint32_t StockTakingArt14 = 32;
constexpr std::uint32_t CashRegisterReliefReturn = 64;
constexpr std::uint32_t MeansOfTransportArt103 = 128;
constexpr std::uint32_t MotorFuelsArt103 = 256;
constexpr std::uint32_t FixedAssetsCorrection = 512;
constexpr std::uint32_t OtherAcquisitionsCorrection = 1024;
constexpr std::uint32_t CorrectionArt89bSec1 = 2048;
constexpr std::uint32_t CorrectionArt89bSec4 = 4096;
// What a new record holds: the first choice of each group of alternatives.
constexpr std::uint32_t Initial = BuyerTaxedArt17Points7And8 | StockTakingArt14;
}  // namespace VatSpecialQualification

// The sales a purchase relates to (for the deduction of input tax).
namespace VatSalesType {
constexpr std::uint32_t Taxed = 1;
constexpr std::uint32_t Exempt = 2;
constexpr std::uint32_t Mixed = 3;
}  // namespace VatSalesType

// Book account of a ledger entry: the ledger column its amount goes to.
namespace BookAccount {
constexpr std::uint32_t Sales = 1;                   // column 7
constexpr std::uint32_t OtherRevenues = 2;           // column 8
constexpr std::uint32_t GoodsAcquisition = 3;        // column 10
constexpr std::uint32_t AcquisitionSideCosts = 4;    // column 11
constexpr std::uint32_t Wages = 5;                   // column 12
constexpr std::uint32_t OtherExpenses = 6;           // column 13
constexpr std::uint32_t ResearchAndDevelopment = 9;  // column 16
}  // namespace BookAccount

// Kind of a ledger document (internal and cost-update receipts).
namespace DocumentKind {
constexpr std::uint32_t InternalPurchase = 1;
constexpr std::uint32_t InternalSales = 2;
constexpr std::uint32_t CostDecreaseArt24d = 3;
constexpr std::uint32_t CostIncreaseArt24d = 4;
constexpr std::uint32_t CostDecreaseArt22p = 5;
}  // namespace DocumentKind

// Depreciation method of a fixed asset (its Method).
namespace DepreciationMethod {
constexpr std::uint32_t StraightLine = 1;
constexpr std::uint32_t DecliningBalance = 2;
constexpr std::uint32_t OneOff = 3;  // the whole value written off in one month
}  // namespace DepreciationMethod

}  // namespace Zkdataspace
