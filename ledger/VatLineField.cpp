/*
 * Decides which declaration field takes a VAT line and which of its amounts that field leaves out.
 * UnplacedVatLines drives the rest for a whole record: the VAT date picks the field set,
 * VatLineField picks the field from the record's qualification and markings and the line's rate,
 * and LeavesOutOfForms sets what DeclaredAmounts says of that field against the line's tax. The
 * functions keep no state between calls, so they can be called separately and in any order.
 */
#include "ledger/VatLineField.h"

#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"

#include <utility>

namespace Zkdataspace {

namespace {

namespace Mark = VatSpecialQualification;
namespace Qualification = VatQualification;
using enum TVatLineField;

// The reserved rate codes of a line.
constexpr double ExemptRate = -1.0;
constexpr double NotSubjectRate = -2.0;
constexpr double UndefinedRate = -3.0;

TVatLineField DomesticSaleField(double rate, bool readsMarks, std::uint32_t marks, TVatFieldSet set) {
  if (rate == ExemptRate) {
    return ExemptSale;
  }
  if (rate == 0.0) {
    return readsMarks && (marks & Mark::ZeroRatedSupplyArt129) != 0 ? ZeroRateArt129Sale : ZeroRateSale;
  }
  const bool threeIsLow = set == TVatFieldSet::Vat7Base || set == TVatFieldSet::Vat7V15;
  if (rate == 5.0 || (rate == 3.0 && threeIsLow)) {
    return LowRateSale;
  }
  // 7 % shares its field with 8 %, and 22 % with 23 %, in every set; only the 3 % rate depends on
  // the set.
  if (rate == 7.0 || rate == 8.0) {
    return MiddleRateSale;
  }
  if (rate == 22.0 || rate == 23.0) {
    return BasicRateSale;
  }
  if (rate == NotSubjectRate) {
    return NoneNotSubjectDomesticSale;
  }
  // Only rates that matched nothing above get here: 3 % under Vat7V16 or Vat7V17 gives NoneRate,
  // and so does 7.5 under any set.
  return rate == UndefinedRate ? NoneUndefinedRate : NoneRate;
}

// The field of the first marking of the "inne" group the record carries.
TVatLineField OtherField(std::uint32_t marks) {
  // The order of the rows is the rule, since the loop stops at the first bit found: a record with
  // both MotorFuelsArt103 and CorrectionArt89bSec1 gives MotorFuelsTax. Moving a row changes where
  // such records are declared.
  static constexpr std::pair<std::uint32_t, TVatLineField> order[] = {
      {Mark::StockTakingArt14, StockTakingArt14Tax},
      {Mark::CashRegisterReliefReturn, CashRegisterReturnTax},
      {Mark::MeansOfTransportArt103, MeansOfTransportTax},
      {Mark::MotorFuelsArt103, MotorFuelsTax},
      {Mark::FixedAssetsCorrection, FixedAssetsCorrection},
      {Mark::OtherAcquisitionsCorrection, OtherAcquisitionsCorrection},
      {Mark::CorrectionArt89bSec1, Art89bSec1Correction},
      {Mark::CorrectionArt89bSec4, Art89bSec4Correction},
  };
  for (const auto& [bit, field] : order) {
    if ((marks & bit) != 0) {
      return field;
    }
  }
  return NoneOtherUnmarked;
}

}  // namespace

TVatFieldSet VatFieldSetOf(TDateTime day) {
  // Each bound below is the first day of the next set, so 30 June 2016 gives Vat7V15 and 1 July
  // 2016 gives Vat7V16. A record without a VAT date (0) gets Vat7Base.
  const TDateTime date = DateOf(day);
  if (date < EncodeDate(2016, 1, 1)) {
    return TVatFieldSet::Vat7Base;
  }
  if (date < EncodeDate(2016, 7, 1)) {
    return TVatFieldSet::Vat7V15;
  }
  if (date < EncodeDate(2017, 1, 1)) {
    return TVatFieldSet::Vat7V16;
  }
  return TVatFieldSet::Vat7V17;
}

TVatLineField VatLineField(std::uint32_t qualification, std::uint32_t marks, double rate, TVatFieldSet set) {
  const bool readsMarks = set == TVatFieldSet::Vat7V17;
  // Before Vat7V17 this answers false whatever the bits hold: an Abroad record marked
  // ServicesArt100 gives AbroadSale in 2016 and AbroadArt100Sale from 2017.
  const auto marked = [readsMarks, marks](std::uint32_t bit) { return readsMarks && (marks & bit) != 0; };
  // The qualification is matched as one whole code, not as bits, and only Domestic looks at the
  // rate. An export line at 23 % therefore still gives Export; its tax is noticed later, in
  // LeavesOutOfForms.
  switch (qualification) {
    case Qualification::Domestic: return DomesticSaleField(rate, readsMarks, marks, set);
    case Qualification::Abroad: return marked(Mark::ServicesArt100) ? AbroadArt100Sale : AbroadSale;
    case Qualification::IntraCommunitySupply: return IntraCommunitySupply;
    case Qualification::Export: return Export;
    case Qualification::IntraCommunityAcquisition: return IntraCommunityAcquisition;
    case Qualification::ImportOfGoods: return ImportOfGoods;
    case Qualification::ImportOfServices:
      return marked(Mark::ServicesArt28b) ? ImportOfServicesArt28b : ImportOfServices;
    case Qualification::SaleTaxedAtBuyer: return SaleTaxedAtBuyer;
    case Qualification::FixedAssetsAcquisition: return FixedAssetsAcquisition;
    case Qualification::AcquisitionTaxedAtBuyer:
      return marked(Mark::BuyerTaxedArt17Point5) ? AcquisitionTaxedAtBuyerArt17Point5 : AcquisitionTaxedAtBuyer;
    case Qualification::OtherAcquisitions: return OtherAcquisitions;
    case Qualification::Other: return readsMarks ? OtherField(marks) : NoneOtherUnmarked;
    default: return NoneQualification;
  }
}

// Relies on the order of the enumerators: the "None" ones must stay last, with
// NoneNotSubjectDomesticSale first among them. A real field added after it would be taken for no
// field.
bool FallsInNoField(TVatLineField field) { return field >= NoneNotSubjectDomesticSale; }

TDeclaredAmounts DeclaredAmounts(TVatLineField field) {
  // Has no default branch, so a compiler that warns about unhandled enumerators can point here
  // when a field is added.
  switch (field) {
    case ExemptSale:
    case ZeroRateSale:
    case ZeroRateArt129Sale:
    case AbroadSale:
    case AbroadArt100Sale:
    case IntraCommunitySupply:
    case Export:
    case SaleTaxedAtBuyer:
      return {true, false};
    case LowRateSale:
    case MiddleRateSale:
    case BasicRateSale:
    case IntraCommunityAcquisition:
    case ImportOfGoods:
    case ImportOfServices:
    case ImportOfServicesArt28b:
    case AcquisitionTaxedAtBuyer:
    case AcquisitionTaxedAtBuyerArt17Point5:
    case FixedAssetsAcquisition:
    case OtherAcquisitions:
      return {true, true};
    case StockTakingArt14Tax:
    case CashRegisterReturnTax:
    case MeansOfTransportTax:
    case MotorFuelsTax:
    case FixedAssetsCorrection:
    case OtherAcquisitionsCorrection:
    case Art89bSec1Correction:
    case Art89bSec4Correction:
      return {false, true};
    case NoneNotSubjectDomesticSale:
    case NoneUndefinedRate:
    case NoneRate:
    case NoneOtherUnmarked:
    case NoneQualification:
      return {};
  }
  return {};
}

bool LeavesOutOfForms(TVatLineField field, Currency tax) {
  // Any tax other than zero counts, a negative one of a correction too: an Export line with tax
  // 23.00 or -23.00 is reported, one with tax 0 is not.
  return FallsInNoField(field) || (!DeclaredAmounts(field).Tax && tax != Currency());
}

std::vector<TUnplacedVatLine> UnplacedVatLines(const TVatRecord& record, const QString& document) {
  std::vector<TUnplacedVatLine> unplaced;
  if (record.NoVatSettlement || record.Items == nullptr) {
    return unplaced;
  }
  // One set serves all the lines, because the VAT date belongs to the record. The date reported
  // with a line is the invoice date instead, which may lie in another period.
  const TVatFieldSet set = VatFieldSetOf(record.VatDate);
  for (const TVatItem* item : ActiveItems<TVatItem>(*record.Items)) {
    const TVatLineField field = VatLineField(record.Qualification, record.SpecialQualifications, item->Rate, set);
    if (LeavesOutOfForms(field, item->Vat)) {
      unplaced.push_back(
          {document, record.InvoiceDate, item->Rate, item->Net, item->Vat, field, record.Qualification});
    }
  }
  return unplaced;
}

}  // namespace Zkdataspace
