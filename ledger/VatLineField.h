#pragma once
// The field of a declaration a VAT line falls in: the one rule by which the
// VAT-7 computation, the JPK_VAT builder, the check made before either and
// the entry editor's notice decide where a line of an entry is declared, or
// that it is declared nowhere. A line that falls in no field still belongs
// to its entry and to the VAT registers; the form and the file leave its
// amounts out, so every caller names it to the user.
//
// The fields are named by what they hold, not by their numbers: each form
// maps them to its own positions. The forms differ (TVatFieldSet): VAT-7
// takes a domestic sale at 3 % with the 5 % ones only up to its version 15,
// and reads the special markings only from its version 17 on; JPK_VAT(3)
// takes the lines as versions 17 and 18 do. A form that reads no markings
// gives the plain field of a marked line (a zero-rated supply under
// art. 129 is a zero-rated sale) and no field to "inne".
//
// Nothing here throws.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TVatRecord;

enum class TVatFieldSet : std::uint8_t {
  Vat7Base,  // VAT-7 (14) and VAT-7K (8), periods before 2016
  Vat7V15,   // the first half of 2016
  Vat7V16,   // the second half of 2016
  Vat7V17,   // from 2017: VAT-7 versions 17 and 18, and JPK_VAT(3)
};

// The set of the declarations of the settlement period a day lies in.
TVatFieldSet VatFieldSetOf(TDateTime day);

enum class TVatLineField : std::uint8_t {
  // Domestic sales, by the line's rate.
  ExemptSale,
  ZeroRateSale,
  ZeroRateArt129Sale,  // also counted among the zero-rated sales
  LowRateSale,
  MiddleRateSale,
  BasicRateSale,
  // Net amounts of the other sales.
  AbroadSale,
  AbroadArt100Sale,  // also counted among the sales abroad
  IntraCommunitySupply,
  Export,
  SaleTaxedAtBuyer,
  // Output tax due on an acquisition, and (unless the purchase serves
  // exempt sales only) its input tax.
  IntraCommunityAcquisition,
  ImportOfGoods,
  ImportOfServices,
  ImportOfServicesArt28b,
  AcquisitionTaxedAtBuyer,
  AcquisitionTaxedAtBuyerArt17Point5,
  // Input tax only.
  FixedAssetsAcquisition,
  OtherAcquisitions,
  // "inne": the tax alone, in the field of the record's first marking of
  // the group, in the order of the form.
  StockTakingArt14Tax,
  CashRegisterReturnTax,
  MeansOfTransportTax,
  MotorFuelsTax,
  FixedAssetsCorrection,
  OtherAcquisitionsCorrection,
  Art89bSec1Correction,
  Art89bSec4Correction,
  // No field, for the reason named.
  NoneNotSubjectDomesticSale,  // a domestic sale at "n.p."
  NoneUndefinedRate,           // a domestic sale without a rate
  NoneRate,                    // a domestic rate the form has no field for
  NoneOtherUnmarked,           // "inne" without a marking the form reads
  NoneQualification,           // no qualification the forms know
};

// Where a line of the qualification and the special markings (the record's
// bits) at the rate falls on the forms of the set. The rate is compared
// exactly, as stored.
TVatLineField VatLineField(std::uint32_t qualification, std::uint32_t marks, double rate, TVatFieldSet set);

// Whether the field is one of the "None" ones.
bool FallsInNoField(TVatLineField field);

// Which of a line's amounts the forms declare in the field: sales at a
// taxed domestic rate and acquisitions their net and tax, the other sales
// their net alone, "inne" its tax alone, no field neither. The input tax
// of a purchase that serves exempt sales only is left out by the caller.
struct TDeclaredAmounts {
  bool Net = false;
  bool Tax = false;
};
TDeclaredAmounts DeclaredAmounts(TVatLineField field);

// Whether the forms leave something of a line in the field out: the whole
// line when it falls in no field, or its tax when the field declares the net
// alone (a domestic rate on a supply abroad, intra-community or for export,
// or on a sale taxed at the buyer). Such a line is named to the user.
bool LeavesOutOfForms(TVatLineField field, Currency tax);

// A line the forms leave out whole or in part, as a form names it to its
// user: the entry's document number as stored, the record's invoice date
// (0 when it has none), the line's rate and amounts, and why: a field of
// the "None" ones, or the field that takes its net alone, with the record's
// qualification.
struct TUnplacedVatLine {
  QString Document;
  TDateTime Date = 0.0;
  double Rate = 0.0;
  Currency Net;
  Currency Tax;
  TVatLineField Field = TVatLineField::NoneQualification;
  std::uint32_t Qualification = 0;
};

// The lines (not marked deleted) of a record that settles VAT which the
// declarations of its settlement day leave out (LeavesOutOfForms), named
// with the document given; none for a record that settles no VAT.
std::vector<TUnplacedVatLine> UnplacedVatLines(const TVatRecord& record, const QString& document);

}  // namespace Zkdataspace
