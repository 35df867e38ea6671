/*
 * Answers, for each form version, which fields it holds, under which property ids and at which
 * printed positions. Facts joins the shared and the version's own tables into one list on first
 * use and pairs it with the ids and the derived positions. The lookups scan that list, and a
 * property id is computed from the place in it, so inserting, removing or reordering an entry
 * shifts the ids behind it. Apart from the tables, one switch fixes the kind of a field, and the
 * last functions tie versions to periods and to the fields open to VAT lines.
 */
#include "declarations/Vat7Layout.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace Zkdataspace {

namespace {

using enum TVat7Field;

// Each layout follows the property ids of its version, which run without gaps.
constexpr TVat7FieldPlace BaseLayout[] = {
    {Quarterly, 0}, {IdleText, 0}, {Month, 4}, {Quarter, 4}, {Year, 5}, {TaxOffice, 6}, {Correction, 7},
    {ExemptNet, 20}, {AbroadNet, 21}, {AbroadArt100Net, 22}, {ZeroRateNet, 23}, {ZeroRateArt129Net, 24},
    {LowRateNet, 25}, {LowRateTax, 26}, {MiddleRateNet, 27}, {MiddleRateTax, 28}, {BasicRateNet, 29},
    {BasicRateTax, 30}, {IntraSupplyNet, 31}, {ExportNet, 32}, {IntraAcquisitionNet, 33},
    {IntraAcquisitionTax, 34}, {ImportGoodsNet, 35}, {ImportGoodsTax, 36}, {ImportServicesNet, 37},
    {ImportServicesTax, 38}, {Art28bServicesNet, 39}, {Art28bServicesTax, 40}, {BuyerTaxedNet, 41},
    {BuyerTaxedTax, 42}, {StockTakingArt14Tax, 43}, {MeansOfTransportTax, 44}, {PreviousSurplus, 47},
    {StockTakingArt113Tax, 48}, {FixedAssetsNet, 49}, {FixedAssetsTax, 50}, {OtherAcquisitionsNet, 51},
    {OtherAcquisitionsTax, 52}, {FixedAssetsCorrection, 53}, {OtherAcquisitionsCorrection, 54},
    {CashRegisterDeducted, 56}, {WaiverTax, 57}, {CashRegisterRefunded, 59}, {Refund25Days, 62},
    {Refund60Days, 63}, {Refund180Days, 64}, {Art119, 66}, {Art120, 67}, {Art122, 68}, {Art136, 69},
    {Art89bSec4Increase, 70}, {VatZzAttached, 71}, {VatZtAttached, 72}, {VatZdAttached, 73}, {VatZdCount, 74},
    {SignerFirstName, 75}, {SignerLastName, 76}, {SignerPhone, 78}, {FillingDate, 79}, {CompanyLink, 0},
};

// Versions 15 to 18 share their header and positions 10 to 36; each adds its
// own tail.
constexpr TVat7FieldPlace LaterHead[] = {
    {Quarterly, 0}, {IdleText, 0}, {Month, 4}, {Quarter, 4}, {Year, 5}, {TaxOffice, 6}, {Correction, 7},
    {ExemptNet, 10}, {AbroadNet, 11}, {AbroadArt100Net, 12}, {ZeroRateNet, 13}, {ZeroRateArt129Net, 14},
    {LowRateNet, 15}, {LowRateTax, 16}, {MiddleRateNet, 17}, {MiddleRateTax, 18}, {BasicRateNet, 19},
    {BasicRateTax, 20}, {IntraSupplyNet, 21}, {ExportNet, 22}, {IntraAcquisitionNet, 23},
    {IntraAcquisitionTax, 24}, {ImportGoodsNet, 25}, {ImportGoodsTax, 26}, {ImportServicesNet, 27},
    {ImportServicesTax, 28}, {Art28bServicesNet, 29}, {Art28bServicesTax, 30}, {SupplierBuyerTaxedNet, 31},
    {Art17Point5Net, 32}, {Art17Point5Tax, 33}, {Art17Points7And8Net, 34}, {Art17Points7And8Tax, 35},
    {StockTakingArt14Tax, 36},
};

// The skipped positions 38, 39, 48, 51, 53, 54 and 58 belong to the derived fields and stand in
// this version's row in Facts. LaterHead holds 34 entries, so the first entry here gets the id
// 1102 + 34 = 1136.
constexpr TVat7FieldPlace V15Tail[] = {
    {MeansOfTransportTax, 37}, {PreviousSurplus, 40}, {FixedAssetsNet, 41}, {FixedAssetsTax, 42},
    {OtherAcquisitionsNet, 43}, {OtherAcquisitionsTax, 44}, {FixedAssetsCorrection, 45},
    {OtherAcquisitionsCorrection, 46}, {Art89bSec1Correction, 47}, {CashRegisterDeducted, 49}, {WaiverTax, 50},
    {CashRegisterRefunded, 52}, {Refund25Days, 55}, {Refund60Days, 56}, {Refund180Days, 57}, {Art119, 59},
    {Art120, 60}, {Art122, 61}, {Art136, 62}, {Art89bSec4Increase, 63}, {VatZzAttached, 64},
    {VatZtAttached, 65}, {VatZdAttached, 66}, {VatZdCount, 67}, {SignerFirstName, 68}, {SignerLastName, 69},
    {SignatureText, 70}, {SignerPhone, 71}, {FillingDate, 72}, {CompanyLink, 0},
};

// CashRegisterReturnTax comes in at 37, so the numbered fields after it stand one higher than in
// version 15: PreviousSurplus moves from 40 to 41.
constexpr TVat7FieldPlace V16Tail[] = {
    {CashRegisterReturnTax, 37}, {MeansOfTransportTax, 38}, {PreviousSurplus, 41}, {FixedAssetsNet, 42},
    {FixedAssetsTax, 43}, {OtherAcquisitionsNet, 44}, {OtherAcquisitionsTax, 45}, {FixedAssetsCorrection, 46},
    {OtherAcquisitionsCorrection, 47}, {Art89bSec1Correction, 48}, {CashRegisterDeducted, 50}, {WaiverTax, 51},
    {CashRegisterRefunded, 53}, {Refund25Days, 56}, {Refund60Days, 57}, {Refund180Days, 58}, {Art119, 60},
    {Art120, 61}, {Art122, 62}, {Art136, 63}, {Art89bSec4Increase, 64}, {VatZzAttached, 65},
    {VatZtAttached, 66}, {VatZdAttached, 67}, {VatZdCount, 68}, {SignerFirstName, 69}, {SignerLastName, 70},
    {SignatureText, 71}, {SignerPhone, 72}, {FillingDate, 73}, {CompanyLink, 0},
};

// Versions 17 and 18 also share positions 37 to 55.
constexpr TVat7FieldPlace V17Middle[] = {
    {CashRegisterReturnTax, 37}, {MeansOfTransportTax, 38}, {MotorFuelsTax, 39}, {PreviousSurplus, 42},
    {FixedAssetsNet, 43}, {FixedAssetsTax, 44}, {OtherAcquisitionsNet, 45}, {OtherAcquisitionsTax, 46},
    {FixedAssetsCorrection, 47}, {OtherAcquisitionsCorrection, 48}, {Art89bSec1Correction, 49},
    {Art89bSec4Correction, 50}, {CashRegisterDeducted, 52}, {WaiverTax, 53}, {CashRegisterRefunded, 55},
};

// Begins after the 34 entries of LaterHead and the 15 of V17Middle, which gives Refund25Days the
// id 1302 + 49 = 1351. Position 72 is neither stored nor derived, so Vat7FieldAt finds nothing
// there.
constexpr TVat7FieldPlace V17Tail[] = {
    {Refund25Days, 58}, {Refund60Days, 59}, {Refund180Days, 60}, {Art119, 62}, {Art120, 63}, {Art122, 64},
    {Art136, 65}, {VatZzAttached, 66}, {VatZtAttached, 67}, {VatZdAttached, 68}, {VatZdCount, 69},
    {SignerFirstName, 70}, {SignerLastName, 71}, {SignerPhone, 73}, {FillingDate, 74}, {CompanyLink, 0},
};

// RefundToVatAccount takes the first place, so Refund25Days moves to position 59 and to the id
// 1402 + 50 = 1452. VatZdCount is absent, so Vat7PropertyId gives nothing for it in this version.
constexpr TVat7FieldPlace V18Tail[] = {
    {RefundToVatAccount, 58}, {Refund25Days, 59}, {Refund60Days, 60}, {Refund180Days, 61}, {Art119, 63},
    {Art120, 64}, {Art122, 65}, {Art136, 66}, {Art108d, 67}, {RefundToVatAccountRequest, 68},
    {VatZzAttached, 69}, {VatZtAttached, 70}, {VatZdAttached, 71}, {SignerFirstName, 72}, {SignerLastName, 73},
    {SignerEmail, 74}, {SignerPhone, 75}, {FillingDate, 76}, {CompanyLink, 0},
};

// Copies the parts in the order given. That order decides the property ids, so the head has to
// come first.
std::vector<TVat7FieldPlace> Join(std::initializer_list<std::span<const TVat7FieldPlace>> parts) {
  std::vector<TVat7FieldPlace> layout;
  for (const std::span<const TVat7FieldPlace> part : parts) {
    layout.insert(layout.end(), part.begin(), part.end());
  }
  return layout;
}

// Layout only views its entries, so the array or vector behind it must outlive the row and stay
// unchanged. LinkId is the link of the whole data object, not the id of the CompanyLink property
// inside the layout. DerivedPositions follows the order of TVat7Derived.
struct TVersionFacts {
  std::span<const TVat7FieldPlace> Layout;
  std::uint16_t FirstId;
  std::uint16_t DataType;
  std::uint16_t LinkId;
  std::array<int, static_cast<std::size_t>(TVat7Derived::Count)> DerivedPositions;
};

// The joined vectors are built on the first call and live until the program ends. They must be
// declared before facts, whose rows view them.
const TVersionFacts& Facts(TVat7Version version) {
  static const std::vector<TVat7FieldPlace> v15 = Join({LaterHead, V15Tail});
  static const std::vector<TVat7FieldPlace> v16 = Join({LaterHead, V16Tail});
  static const std::vector<TVat7FieldPlace> v17 = Join({LaterHead, V17Middle, V17Tail});
  static const std::vector<TVat7FieldPlace> v18 = Join({LaterHead, V17Middle, V18Tail});
  // The rows stand in the order of TVat7Version, because the enum value is the index used below; a
  // new version needs its row at the matching place.
  static const TVersionFacts facts[] = {
      {BaseLayout, 562, 30, 642, {45, 46, 55, 58, 60, 61, 65}},
      {v15, 1102, 52, 1182, {38, 39, 48, 51, 53, 54, 58}},
      {v16, 1202, 54, 1282, {39, 40, 49, 52, 54, 55, 59}},
      {v17, 1302, 56, 1382, {40, 41, 51, 54, 56, 57, 61}},
      {v18, 1402, 61, 1482, {40, 41, 51, 54, 56, 57, 62}},
  };
  return facts[static_cast<std::size_t>(version)];
}

}  // namespace

// Whatever is not listed counts as an amount. A new flag, text, number or date field must
// therefore be added here, or the data object would give it a TCurrencyProperty and both clear and
// round it.
TVat7FieldKind Vat7FieldKind(TVat7Field field) {
  switch (field) {
    case Quarterly:
    case Correction:
    case Art119:
    case Art120:
    case Art122:
    case Art136:
    case Art89bSec4Increase:
    case Art108d:
    case RefundToVatAccountRequest:
    case VatZzAttached:
    case VatZtAttached:
    case VatZdAttached: return TVat7FieldKind::Flag;
    case IdleText:
    case TaxOffice:
    case SignerFirstName:
    case SignerLastName:
    case SignatureText:
    case SignerEmail:
    case SignerPhone: return TVat7FieldKind::Text;
    case Month:
    case Quarter:
    case Year:
    case VatZdCount:
    case CompanyLink: return TVat7FieldKind::Number;
    case FillingDate: return TVat7FieldKind::Date;
    default: return TVat7FieldKind::Amount;
  }
}

std::span<const TVat7FieldPlace> Vat7Layout(TVat7Version version) { return Facts(version).Layout; }

std::uint16_t Vat7FirstPropertyId(TVat7Version version) { return Facts(version).FirstId; }

std::uint16_t Vat7DataObjectType(TVat7Version version) { return Facts(version).DataType; }

std::uint16_t Vat7DataLinkId(TVat7Version version) { return Facts(version).LinkId; }

// Month is the third entry of each layout, so in version 17 its id is 1302 + 2 = 1304. SignerEmail
// gives nothing there.
std::optional<std::uint16_t> Vat7PropertyId(TVat7Version version, TVat7Field field) {
  const std::span<const TVat7FieldPlace> layout = Vat7Layout(version);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].Field == field) {
      return static_cast<std::uint16_t>(Vat7FirstPropertyId(version) + i);
    }
  }
  return std::nullopt;
}

int Vat7Position(TVat7Version version, TVat7Field field) {
  for (const TVat7FieldPlace& place : Vat7Layout(version)) {
    if (place.Field == field) {
      return place.Position;
    }
  }
  return 0;
}

std::optional<TVat7Field> Vat7FieldAt(TVat7Version version, int position) {
  // Several entries carry position 0; without this test 0 would give Quarterly, the first of them.
  if (position <= 0) {
    return std::nullopt;
  }
  // Month stands before Quarter in each layout, which is why their shared position 4 gives the
  // month. A number is meaningful only with its version: 46 is OtherAcquisitionsCorrection in
  // version 15, OtherAcquisitionsTax in version 18 and, being derived, nothing in the base
  // version.
  for (const TVat7FieldPlace& place : Vat7Layout(version)) {
    if (place.Position == position) {
      return place.Field;
    }
  }
  return std::nullopt;
}

// TaxPayable has the enum value 3, so it reads the fourth number of the row: 58 in the base
// version, 54 in version 18.
int Vat7DerivedPosition(TVat7Version version, TVat7Derived derived) {
  return Facts(version).DerivedPositions[static_cast<std::size_t>(derived)];
}

TVat7Version Vat7VersionForPeriod(TDateTime periodStart) {
  // The versions change with the fields a line may fall in, and once more
  // in the middle of 2018.
  switch (VatFieldSetOf(periodStart)) {
    case TVatFieldSet::Vat7Base: return TVat7Version::Base;
    case TVatFieldSet::Vat7V15: return TVat7Version::V15;
    case TVatFieldSet::Vat7V16: return TVat7Version::V16;
    case TVatFieldSet::Vat7V17: break;
  }
  // Versions 17 and 18 share one field set, so only the date can part them. DateOf drops a time of
  // day before the comparison: a period starting on 2018-06-01 gets version 17, one starting on
  // 2018-07-01 version 18.
  return DateOf(periodStart) < EncodeDate(2018, 7, 1) ? TVat7Version::V17 : TVat7Version::V18;
}

// Not a full inverse of Vat7VersionForPeriod: two versions lead to Vat7V17, so a field set alone
// does not tell the version.
TVatFieldSet Vat7FieldSet(TVat7Version version) {
  switch (version) {
    case TVat7Version::Base: return TVatFieldSet::Vat7Base;
    case TVat7Version::V15: return TVatFieldSet::Vat7V15;
    case TVat7Version::V16: return TVatFieldSet::Vat7V16;
    case TVat7Version::V17:
    case TVat7Version::V18: break;
  }
  return TVatFieldSet::Vat7V17;
}

TLawPeriod Vat7FormsLawPeriod() { return {2014, 1, 2018, 12}; }

}  // namespace Zkdataspace
