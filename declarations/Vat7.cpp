/*
 * Works out the derived figures of a VAT-7 form from the amounts held in its data object and makes
 * the declaration and data objects by version or type id. Compute or the user fills the amounts
 * first. Each getter then sums them afresh, so a changed amount shows in the next call. The output
 * and input totals feed both the tax payable and the surplus, and the surplus less the refunds
 * gives the carry-forward.
 */
#include "declarations/Vat7.h"

#include "ledger/ZkObjectTypes.h"

#include <initializer_list>

namespace Zkdataspace {

namespace {

using enum TVat7Field;

}  // namespace

// Vat7Data is still null when this constructor ends; the version class's constructor sets it
// afterwards unless the object is bare.
TVat7Declaration::TVat7Declaration(TVat7Version version, TBasicDataObject* parent, std::uint16_t linkColumn,
                                   bool bare)
    : TDeclaration(parent, linkColumn, bare), DataLink(this, 0u, Vat7DataLinkId(version)), FVersion(version) {}

TCompany* TVat7Declaration::GetCompany() const { return Vat7Data != nullptr ? Vat7Data->Company : nullptr; }

Currency TVat7Declaration::Amount(TVat7Field field) const {
  // Without a data object every amount reads 0, so all the derived figures of a bare declaration
  // are 0 too.
  return Vat7Data != nullptr ? Vat7Data->AmountOf(field) : Currency();
}

// The totals name the fields of every version at once: a field the version
// lacks reads 0. Only the art. 28b row differs in meaning: in the base version
// it is the "of which" part of the import of services and counts in no total.
Currency TVat7Declaration::GetTotalNetBase() const {
  Currency total;
  for (const TVat7Field field :
       {ExemptNet, AbroadNet, ZeroRateNet, LowRateNet, MiddleRateNet, BasicRateNet, IntraSupplyNet, ExportNet,
        IntraAcquisitionNet, ImportGoodsNet, ImportServicesNet, BuyerTaxedNet, SupplierBuyerTaxedNet,
        Art17Point5Net, Art17Points7And8Net}) {
    total += Amount(field);
  }
  if (FVersion != TVat7Version::Base) {
    total += Amount(Art28bServicesNet);
  }
  return total;
}

Currency TVat7Declaration::GetTotalOutputTax() const {
  Currency total;
  for (const TVat7Field field :
       {LowRateTax, MiddleRateTax, BasicRateTax, IntraAcquisitionTax, ImportGoodsTax, ImportServicesTax,
        BuyerTaxedTax, Art17Point5Tax, Art17Points7And8Tax, StockTakingArt14Tax, CashRegisterReturnTax}) {
    total += Amount(field);
  }
  if (FVersion != TVat7Version::Base) {
    total += Amount(Art28bServicesTax);
  }
  return total - Amount(MeansOfTransportTax) - Amount(MotorFuelsTax);
}

Currency TVat7Declaration::GetTotalInputTax() const {
  Currency total;
  // The surplus brought forward counts as input tax, and corrections are added with their sign, so
  // a negative one lowers the total.
  for (const TVat7Field field :
       {PreviousSurplus, StockTakingArt113Tax, FixedAssetsTax, OtherAcquisitionsTax, FixedAssetsCorrection,
        OtherAcquisitionsCorrection, Art89bSec1Correction, Art89bSec4Correction}) {
    total += Amount(field);
  }
  return total;
}

Currency TVat7Declaration::GetTaxPayable() const {
  const Currency difference = GetTotalOutputTax() - GetTotalInputTax();
  // Strictly greater: equal totals belong to GetInputTaxSurplus, whose test is >=. Output 1000,
  // input 700 and 50 deducted give 250 payable and no surplus; 500 against 500 gives 0 payable and
  // a surplus of just the cash-register refund.
  if (difference > Currency()) {
    return difference - Amount(CashRegisterDeducted) - Amount(WaiverTax);
  }
  return Currency();
}

Currency TVat7Declaration::GetInputTaxSurplus() const {
  const Currency difference = GetTotalInputTax() - GetTotalOutputTax();
  if (difference >= Currency()) {
    return difference + Amount(CashRegisterRefunded);
  }
  return Currency();
}

Currency TVat7Declaration::GetRefundTotal() const {
  return Amount(RefundToVatAccount) + Amount(Refund25Days) + Amount(Refund60Days) + Amount(Refund180Days);
}

// Turns negative when the refunds exceed the surplus: 300 less 400 gives -100.
Currency TVat7Declaration::GetSurplusToCarryForward() const { return GetInputTaxSurplus() - GetRefundTotal(); }

std::unique_ptr<TVat7Declaration> CreateVat7Declaration(TVat7Version version) {
  switch (version) {
    case TVat7Version::Base: return std::make_unique<TVat7>();
    case TVat7Version::V15: return std::make_unique<TVat7_v15>();
    case TVat7Version::V16: return std::make_unique<TVat7_v16>();
    case TVat7Version::V17: return std::make_unique<TVat7_v17>();
    case TVat7Version::V18: return std::make_unique<TVat7_v18>();
  }
  // Reached only by a value that is none of the enumerators above.
  return nullptr;
}

TBasicDataObject* CreateVat7Object(std::uint16_t typeId, bool bare) {
  using namespace ZkType;
  // The bare flag is passed on, so a declaration made bare comes back with Vat7Data null.
  switch (typeId) {
    case Vat7Data: return new TVat7Data(nullptr, 0, bare);
    case Vat7: return new TVat7(nullptr, 0, bare);
    case Vat7v15Data: return new TVat7_v15Data(nullptr, 0, bare);
    case Vat7v15: return new TVat7_v15(nullptr, 0, bare);
    case Vat7v16Data: return new TVat7_v16Data(nullptr, 0, bare);
    case Vat7v16: return new TVat7_v16(nullptr, 0, bare);
    case Vat7v17Data: return new TVat7_v17Data(nullptr, 0, bare);
    case Vat7v17: return new TVat7_v17(nullptr, 0, bare);
    default: return nullptr;
  }
}

}  // namespace Zkdataspace
