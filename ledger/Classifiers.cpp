/*
 * Sorts ledger codes into groups by comparing them with fixed sets, keeping no state. VAT
 * qualifications are tested as single bits against a mask, so 0 and combined values fail: for 6, 6
 * & 5 is 4, not zero, and the answer is false. Document kinds and book accounts are compared as
 * whole values.
 */
#include "ledger/Classifiers.h"

#include "ledger/LedgerCodes.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

namespace {

// Qualification codes are single bits, so a group of them is a mask; a value
// that is not exactly one bit belongs to no group.
bool IsOneOf(std::uint32_t code, std::uint32_t mask) { return code != 0 && (code & (code - 1)) == 0 && (code & mask) != 0; }

}  // namespace

bool IsSalesQualification(std::uint32_t qualification) {
  using namespace VatQualification;
  // The acquisition and import bits here are also in the purchase mask, so one qualification can
  // be both sales and purchase; callers must not treat the two answers as exclusive.
  return IsOneOf(qualification, Domestic | Abroad | IntraCommunitySupply | Export | IntraCommunityAcquisition |
                                    ImportOfGoods | ImportOfServices | SaleTaxedAtBuyer);
}

bool IsPurchaseQualification(std::uint32_t qualification) {
  using namespace VatQualification;
  return IsOneOf(qualification, IntraCommunityAcquisition | ImportOfGoods | ImportOfServices | FixedAssetsAcquisition |
                                    AcquisitionTaxedAtBuyer | OtherAcquisitions);
}

// Of the sales-side codes, Abroad, IntraCommunitySupply, Export and SaleTaxedAtBuyer are left out,
// so they get false here although IsSalesQualification accepts them.
bool IsRateTaxedQualification(std::uint32_t qualification) {
  using namespace VatQualification;
  return IsOneOf(qualification, Domestic | IntraCommunityAcquisition | ImportOfGoods | ImportOfServices |
                                    FixedAssetsAcquisition | AcquisitionTaxedAtBuyer | OtherAcquisitions);
}

std::uint16_t ReceiptTypeIdOfDocumentKind(std::uint32_t kind) {
  switch (kind) {
    case DocumentKind::InternalPurchase:
    case DocumentKind::InternalSales:
      return ZkType::InternalReceipt;
    case DocumentKind::CostDecreaseArt24d:
    case DocumentKind::CostIncreaseArt24d:
    case DocumentKind::CostDecreaseArt22p:
      return ZkType::CostUpdateReceipt;
    default:
      return 0;
  }
}

bool IsRevenueAccount(std::uint32_t account) {
  return account == BookAccount::Sales || account == BookAccount::OtherRevenues;
}

// Not the complement of IsRevenueAccount: an account in neither set gets false from both.
bool IsCostAccount(std::uint32_t account) {
  switch (account) {
    case BookAccount::GoodsAcquisition:
    case BookAccount::AcquisitionSideCosts:
    case BookAccount::Wages:
    case BookAccount::OtherExpenses:
    case BookAccount::ResearchAndDevelopment:
      return true;
    default:
      return false;
  }
}

}  // namespace Zkdataspace
