// The computation of a VAT-7 declaration from the VAT records of ledger books.
#include "declarations/Vat7.h"

#include "declarations/VatRecordSelection.h"

#include "ledger/BookItem.h"
#include "ledger/Classifiers.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"

#include <cmath>

namespace Zkdataspace {

namespace {

using enum TVat7Field;
namespace Mark = VatSpecialQualification;
namespace Qualification = VatQualification;

// The rate code of a sale not subject to the tax ("n.p.").
constexpr double NotSubjectRate = -2.0;

// The field of the "other" qualification's tax in versions 17 and 18: the
// first of its alternatives that is set, in the order of the form.
std::optional<TVat7Field> OtherTaxField(std::uint32_t marks) {
  static constexpr std::pair<std::uint32_t, TVat7Field> order[] = {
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
  return std::nullopt;
}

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
  const bool readsMarks = FVersion == TVat7Version::V17 || FVersion == TVat7Version::V18;
  const std::uint32_t marks = record.SpecialQualifications;
  const auto marked = [&](std::uint32_t bit) { return readsMarks && (marks & bit) != 0; };

  for (const TVatItem* item : ActiveItems<TVatItem>(*record.Items)) {
    const Currency net = item->Net;
    const Currency tax = item->Vat;
    const double rate = item->Rate;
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

    switch (record.Qualification) {
      case Qualification::Domestic:
        if (rate == -1.0) {
          Add(ExemptNet, net);
        } else if (rate == 0.0) {
          Add(ZeroRateNet, net);
          if (marked(Mark::ZeroRatedSupplyArt129)) {
            Add(ZeroRateArt129Net, net);
          }
        } else if (rate == 5.0 || (rate == 3.0 && (base || FVersion == TVat7Version::V15))) {
          both(LowRateNet, LowRateTax);
        } else if (rate == 7.0 || rate == 8.0) {
          both(MiddleRateNet, MiddleRateTax);
        } else if (rate == 22.0 || rate == 23.0) {
          both(BasicRateNet, BasicRateTax);
        } else if (rate != NotSubjectRate) {
          // A sale not subject to the tax has no place on the form; any
          // other rate the version has no position for is listed.
          FUnplacedItems.push_back({entry.DocumentSeqNo, rate, net, tax});
        }
        break;
      case Qualification::Abroad:
        Add(AbroadNet, net);
        if (marked(Mark::ServicesArt100)) {
          Add(AbroadArt100Net, net);
        }
        break;
      case Qualification::IntraCommunitySupply: Add(IntraSupplyNet, net); break;
      case Qualification::Export: Add(ExportNet, net); break;
      case Qualification::IntraCommunityAcquisition:
        both(IntraAcquisitionNet, IntraAcquisitionTax);
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        break;
      case Qualification::ImportOfGoods:
        both(ImportGoodsNet, ImportGoodsTax);
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        break;
      case Qualification::ImportOfServices:
        if (marked(Mark::ServicesArt28b)) {
          both(Art28bServicesNet, Art28bServicesTax);
        } else {
          both(ImportServicesNet, ImportServicesTax);
        }
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        break;
      case Qualification::SaleTaxedAtBuyer: Add(base ? BuyerTaxedNet : SupplierBuyerTaxedNet, net); break;
      case Qualification::FixedAssetsAcquisition: input(FixedAssetsNet, FixedAssetsTax); break;
      case Qualification::AcquisitionTaxedAtBuyer:
        input(OtherAcquisitionsNet, OtherAcquisitionsTax);
        if (base) {
          both(BuyerTaxedNet, BuyerTaxedTax);
        } else if (marked(Mark::BuyerTaxedArt17Point5)) {
          both(Art17Point5Net, Art17Point5Tax);
        } else {
          both(Art17Points7And8Net, Art17Points7And8Tax);
        }
        break;
      case Qualification::OtherAcquisitions: input(OtherAcquisitionsNet, OtherAcquisitionsTax); break;
      case Qualification::Other:
        if (readsMarks) {
          if (const std::optional<TVat7Field> field = OtherTaxField(marks)) {
            Add(*field, tax);
          }
        }
        break;
      default: break;
    }
  }
}

}  // namespace Zkdataspace
