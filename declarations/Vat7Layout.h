#pragma once
// The fields of the VAT-7 / VAT-7K form versions the program supports and
// where each version keeps them.
//
// A field (TVat7Field) is one thing the form asks for, named the same in every
// version; a version holds it under its own property id and prints it at its
// own position, or lacks it. The layout of a version lists the fields it holds
// in the order of their property ids, which are consecutive from the version's
// first id, so the id of a field is that first id plus its place in the list.
// Positions are those the window's controls, the messages ("poz. 46") and the
// printouts use; 0 means a field without position. The base version numbers
// its fields 20 to 79 (its printed form shows each ten lower).
//
// The derived fields (totals, tax payable, surplus, refund total, amount
// carried forward) are no properties: the declaration works them out on every
// call; only their positions are listed here.
//
// Nothing here throws.
#include "foundation/DateTime.h"
#include "ledger/LawPeriod.h"
#include "ledger/VatLineField.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Zkdataspace {

enum class TVat7Version : std::uint8_t { Base, V15, V16, V17, V18 };

enum class TVat7Field : std::uint8_t {
  // Header.
  Quarterly,          // true: a quarter on the VAT-7K form; false: a month on VAT-7
  IdleText,           // declared in every version, set and read by nothing
  Month,              // 1-12 for a monthly declaration, else 0
  Quarter,            // 1-4 for a quarterly declaration, else 0
  Year,
  TaxOffice,
  Correction,         // purpose: true a correction (box 2), false a submission (box 1)
  // Output side.
  ExemptNet,          // domestic supplies exempt from tax
  AbroadNet,          // supplies outside the country
  AbroadArt100Net,    // of which services under art. 100(1)(4)
  ZeroRateNet,        // domestic supplies at 0%
  ZeroRateArt129Net,  // of which supplies under art. 129
  LowRateNet,         // 3% or 5% (from version 16 on 5% only)
  LowRateTax,
  MiddleRateNet,      // 7% or 8%
  MiddleRateTax,
  BasicRateNet,       // 22% or 23%
  BasicRateTax,
  IntraSupplyNet,     // intra-community supply of goods
  ExportNet,
  IntraAcquisitionNet,  // intra-community acquisition of goods
  IntraAcquisitionTax,
  ImportGoodsNet,     // import of goods under art. 33a
  ImportGoodsTax,
  ImportServicesNet,  // import of services (versions 15-18: other than art. 28b)
  ImportServicesTax,
  Art28bServicesNet,  // art. 28b services (base: the "of which" part of the import)
  Art28bServicesTax,
  BuyerTaxedNet,      // base only: supplies for which the buyer is the taxpayer
  BuyerTaxedTax,      // base only: its tax, filled by the buyer
  SupplierBuyerTaxedNet,  // art. 17(1)(7)/(8), filled by the supplier
  Art17Point5Net,     // art. 17(1)(5), filled by the buyer
  Art17Point5Tax,
  Art17Points7And8Net,  // art. 17(1)(7)/(8), filled by the buyer
  Art17Points7And8Tax,
  StockTakingArt14Tax,  // stock-taking under art. 14(5)
  CashRegisterReturnTax,  // return of a cash-register amount, art. 111(6)
  MeansOfTransportTax,  // art. 103(3)/(4); reduces the total
  MotorFuelsTax,      // art. 103(5a)/(5b); reduces the total
  // Input side.
  PreviousSurplus,    // surplus carried over from the previous declaration
  StockTakingArt113Tax,  // base only: stock-taking under art. 113(5)
  FixedAssetsNet,
  FixedAssetsTax,
  OtherAcquisitionsNet,
  OtherAcquisitionsTax,
  FixedAssetsCorrection,
  OtherAcquisitionsCorrection,
  Art89bSec1Correction,
  Art89bSec4Correction,
  CashRegisterDeducted,  // cash-register purchase amount deducted in the period
  WaiverTax,          // tax covered by a waiver of collection
  CashRegisterRefunded,  // cash-register purchase amount refunded in the period
  RefundToVatAccount,  // version 18: of which refund to the VAT account
  Refund25Days,
  Refund60Days,
  Refund180Days,
  // Additional information and attachments.
  Art119,
  Art120,
  Art122,
  Art136,
  Art89bSec4Increase,  // yes/no, base to version 16
  Art108d,            // version 18
  RefundToVatAccountRequest,  // version 18
  VatZzAttached,      // refund request attached
  VatZtAttached,      // request for a faster refund attached
  VatZdAttached,
  VatZdCount,         // base to version 17
  // Signer, date, taxpayer block.
  SignerFirstName,
  SignerLastName,
  SignatureText,      // versions 15 and 16: set and read by nothing
  SignerEmail,        // version 18
  SignerPhone,
  FillingDate,
  CompanyLink,        // link property of the owned taxpayer block
  Count
};

enum class TVat7FieldKind : std::uint8_t { Amount, Flag, Text, Number, Date };

// The derived fields, for their positions.
enum class TVat7Derived : std::uint8_t {
  TotalNetBase,
  TotalOutputTax,
  TotalInputTax,
  TaxPayable,
  InputTaxSurplus,
  RefundTotal,
  SurplusToCarryForward,
  Count
};

struct TVat7FieldPlace {
  TVat7Field Field;
  int Position;  // 0: no position
};

TVat7FieldKind Vat7FieldKind(TVat7Field field);

// The fields of the version in property-id order.
std::span<const TVat7FieldPlace> Vat7Layout(TVat7Version version);
// The id of the version's first property (its quarterly flag).
std::uint16_t Vat7FirstPropertyId(TVat7Version version);
// Object type of the version's data object: 30, 52, 54, 56, 61.
std::uint16_t Vat7DataObjectType(TVat7Version version);
// Link id under which the declaration holds its data object: 642, 1182,
// 1282, 1382, 1482.
std::uint16_t Vat7DataLinkId(TVat7Version version);
// Property id of the field in the version; nothing when the version lacks it.
std::optional<std::uint16_t> Vat7PropertyId(TVat7Version version, TVat7Field field);
// Position of the field in the version: 0 for a field without position or
// one the version lacks.
int Vat7Position(TVat7Version version, TVat7Field field);
// The stored field printed at the position; position 4 (month or quarter)
// gives the month. Nothing for a derived position or a free number.
std::optional<TVat7Field> Vat7FieldAt(TVat7Version version, int position);
int Vat7DerivedPosition(TVat7Version version, TVat7Derived derived);

// The form version of a declaration whose period starts on the date: before
// 2016-01-01 the base version, before 2016-07-01 version 15, before
// 2017-01-01 version 16, before 2018-07-01 version 17, then version 18.
TVat7Version Vat7VersionForPeriod(TDateTime periodStart);
// The fields a version offers to a VAT line (VatLineField): versions 17 and
// 18 alike.
TVatFieldSet Vat7FieldSet(TVat7Version version);

// The months whose declarations the versions above are the forms of: from
// January 2014 (VAT-7 (14), VAT-7K (8)) to December 2018, the last month of
// VAT-7 (18) and the last quarter of VAT-7K (12). From the periods of 2019
// the forms were VAT-7 (19) and VAT-7K (13), and later in 2019 VAT-7 (20)
// and VAT-7K (14), which the program does not have; from October 2020 the
// JPK_V7M and JPK_V7K files replaced the declarations. Before 2014 the forms
// were older versions.
TLawPeriod Vat7FormsLawPeriod();

}  // namespace Zkdataspace
