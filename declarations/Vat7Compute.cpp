// The computation of a VAT-7 declaration from the VAT records of ledger books.
#include "declarations/Vat7.h"

#include "declarations/VatRecordSelection.h"

#include "ledger/BookItem.h"
#include "ledger/ItemLists.h"
#include "ledger/VatRecord.h"

#include <cmath>

namespace Zkdataspace {

namespace {

using enum TVat7Field;

}  // namespace

void TVat7Declaration::Compute(TDateTime dateFrom, TDateTime dateTo, const TBooksList& books) {
  if (Vat7Data == nullptr) {
    return;
  }
  Vat7Data->ClearAmounts();
  FUnplacedItems.clear();

  // The months are compared without the years: the period is one month or
  // one quarter of one year.
  const int month = MonthOf(dateFrom);
  if (month == MonthOf(dateTo)) {
    Vat7Data->Quarterly() = false;
    Vat7Data->Month() = static_cast<std::uint32_t>(month);
  } else {
    Vat7Data->Quarterly() = true;
    Vat7Data->Quarter() = static_cast<std::uint32_t>(std::ceil(month / 3.0));
  }
  Vat7Data->Year() = static_cast<std::uint32_t>(YearOf(dateFrom));

  ForEachVatRecordOfPeriod(books, dateFrom, dateTo,
                           [&](const TBookItem& entry, const TVatRecord& record) { Distribute(entry, record); });

  // Once, on the finished sums: never per item.
  Vat7Data->RoundAmounts();
}

void TVat7Declaration::Add(TVat7Field field, Currency value) {
  if (TCurrencyProperty* amount = Vat7Data->Amount(field)) {
    *amount += value;
  }
}

void TVat7Declaration::Distribute(const TBookItem& entry, const TVatRecord& record) {
  if (record.Items == nullptr) {
    return;
  }
  const bool deducts = DeductsInputTax(record);
  const bool base = FVersion == TVat7Version::Base;
  const TVatFieldSet set = Vat7FieldSet(FVersion);

  for (const TVatItem* item : ActiveItems<TVatItem>(*record.Items)) {
    const Currency net = item->Net;
    const Currency tax = item->Vat;
    const auto both = [&](TVat7Field netField, TVat7Field taxField) {
      Add(netField, net);
      Add(taxField, tax);
    };
    // The deduction side of a purchase: left out when the purchase serves
    // exempt sales only.
    const auto input = [&](TVat7Field netField, TVat7Field taxField) {
      if (deducts) {
        both(netField, taxField);
      }
    };

    using enum TVatLineField;
    const TVatLineField field = VatLineField(record.Qualification, record.SpecialQualifications, item->Rate, set);
    switch (field) {
      case ExemptSale: Add(ExemptNet, net); break;
      case ZeroRateArt129Sale: Add(ZeroRateArt129Net, net); [[fallthrough]];
      case ZeroRateSale: Add(ZeroRateNet, net); break;
      case LowRateSale: both(LowRateNet, LowRateTax); break;
      case MiddleRateSale: both(MiddleRateNet, MiddleRateTax); break;
      case BasicRateSale: both(BasicRateNet, BasicRateTax); break;
      case AbroadArt100Sale: Add(AbroadArt100Net, net); [[fallthrough]];
      case AbroadSale: Add(AbroadNet, net); break;
      case TVatLineField::IntraCommunitySupply: Add(IntraSupplyNet, net); break;
      case TVatLineField::Export: Add(ExportNet, net); break;
      case SaleTaxedAtBuyer: Add(base ? BuyerTaxedNet : SupplierBuyerTaxedNet, net); break;
      case IntraCommunityAcquisition:
        both(IntraAcquisitionNet, IntraAcquisitionTax);
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        break;
      case ImportOfGoods:
        both(ImportGoodsNet, ImportGoodsTax);
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        break;
      case ImportOfServices:
        both(ImportServicesNet, ImportServicesTax);
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        break;
      case ImportOfServicesArt28b:
        both(Art28bServicesNet, Art28bServicesTax);
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        break;
      case AcquisitionTaxedAtBuyer:
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        if (base) {
          both(BuyerTaxedNet, BuyerTaxedTax);
        } else {
          both(Art17Points7And8Net, Art17Points7And8Tax);
        }
        break;
      case AcquisitionTaxedAtBuyerArt17Point5:
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        both(Art17Point5Net, Art17Point5Tax);
        break;
      case FixedAssetsAcquisition: input(FixedAssetsNet, FixedAssetsTax); break;
      case OtherAcquisitions: input(OtherAcquisitionsNet, OtherAcquisitionsTax); break;
      case StockTakingArt14Tax: Add(TVat7Field::StockTakingArt14Tax, tax); break;
      case CashRegisterReturnTax: Add(TVat7Field::CashRegisterReturnTax, tax); break;
      case MeansOfTransportTax: Add(TVat7Field::MeansOfTransportTax, tax); break;
      case MotorFuelsTax: Add(TVat7Field::MotorFuelsTax, tax); break;
      case FixedAssetsCorrection: Add(TVat7Field::FixedAssetsCorrection, tax); break;
      case OtherAcquisitionsCorrection: Add(TVat7Field::OtherAcquisitionsCorrection, tax); break;
      case Art89bSec1Correction: Add(TVat7Field::Art89bSec1Correction, tax); break;
      case Art89bSec4Correction: Add(TVat7Field::Art89bSec4Correction, tax); break;
      case NoneNotSubjectDomesticSale:
      case NoneUndefinedRate:
      case NoneRate:
      case NoneOtherUnmarked:
      case NoneQualification:
        // On no position of the form: listed below.
        break;
    }
    // What the form leaves out is listed, so that the user is told instead
    // of the declaration dropping it without a word.
    if (LeavesOutOfForms(field, tax)) {
      FUnplacedItems.push_back(
          {entry.DocumentSeqNo, record.InvoiceDate, item->Rate, net, tax, field, record.Qualification});
    }
  }
}

}  // namespace Zkdataspace
