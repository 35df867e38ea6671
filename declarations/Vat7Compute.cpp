// The computation of a VAT-7 declaration from the VAT records of ledger books.
#include "declarations/Vat7.h"

#include "declarations/VatRecordSelection.h"

#include "ledger/BookItem.h"
#include "ledger/ItemLists.h"
#include "ledger/VatRecord.h"

#include <cmath>
#include <optional>

namespace Zkdataspace {

namespace {

using enum TVat7Field;

// The positions of the form a line's field goes to: the net and the tax of
// the output side (and the position its net is also counted among, "w tym"),
// and the net and the tax of the deduction side. Which of the line's
// amounts go there is the field's (DeclaredAmounts). The base version
// names the supplies taxed at the buyer otherwise than the later ones.
struct TVat7Places {
  std::optional<TVat7Field> Net;
  std::optional<TVat7Field> AlsoNet;
  std::optional<TVat7Field> Tax;
  std::optional<TVat7Field> InputNet;
  std::optional<TVat7Field> InputTax;
};

TVat7Places Vat7PlacesOf(TVatLineField field, bool base) {
  // An acquisition: its tax due, and its input tax among the other
  // acquisitions.
  const auto acquisition = [](TVat7Field net, TVat7Field tax) {
    return TVat7Places{net, std::nullopt, tax, OtherAcquisitionsNet, OtherAcquisitionsTax};
  };
  const auto sale = [](TVat7Field net, std::optional<TVat7Field> tax = std::nullopt) {
    return TVat7Places{net, std::nullopt, tax, std::nullopt, std::nullopt};
  };
  const auto taxOnly = [](TVat7Field tax) { return TVat7Places{std::nullopt, std::nullopt, tax, std::nullopt, std::nullopt}; };
  switch (field) {
    case TVatLineField::ExemptSale: return sale(ExemptNet);
    case TVatLineField::ZeroRateSale: return sale(ZeroRateNet);
    case TVatLineField::ZeroRateArt129Sale: return {ZeroRateNet, ZeroRateArt129Net, std::nullopt, std::nullopt, std::nullopt};
    case TVatLineField::LowRateSale: return sale(LowRateNet, LowRateTax);
    case TVatLineField::MiddleRateSale: return sale(MiddleRateNet, MiddleRateTax);
    case TVatLineField::BasicRateSale: return sale(BasicRateNet, BasicRateTax);
    case TVatLineField::AbroadSale: return sale(AbroadNet);
    case TVatLineField::AbroadArt100Sale: return {AbroadNet, AbroadArt100Net, std::nullopt, std::nullopt, std::nullopt};
    case TVatLineField::IntraCommunitySupply: return sale(IntraSupplyNet);
    case TVatLineField::Export: return sale(ExportNet);
    case TVatLineField::SaleTaxedAtBuyer: return sale(base ? BuyerTaxedNet : SupplierBuyerTaxedNet);
    case TVatLineField::IntraCommunityAcquisition: return acquisition(IntraAcquisitionNet, IntraAcquisitionTax);
    case TVatLineField::ImportOfGoods: return acquisition(ImportGoodsNet, ImportGoodsTax);
    case TVatLineField::ImportOfServices: return acquisition(ImportServicesNet, ImportServicesTax);
    case TVatLineField::ImportOfServicesArt28b: return acquisition(Art28bServicesNet, Art28bServicesTax);
    case TVatLineField::AcquisitionTaxedAtBuyer:
      return base ? acquisition(BuyerTaxedNet, BuyerTaxedTax) : acquisition(Art17Points7And8Net, Art17Points7And8Tax);
    case TVatLineField::AcquisitionTaxedAtBuyerArt17Point5: return acquisition(Art17Point5Net, Art17Point5Tax);
    case TVatLineField::FixedAssetsAcquisition:
      return {std::nullopt, std::nullopt, std::nullopt, FixedAssetsNet, FixedAssetsTax};
    case TVatLineField::OtherAcquisitions:
      return {std::nullopt, std::nullopt, std::nullopt, OtherAcquisitionsNet, OtherAcquisitionsTax};
    case TVatLineField::StockTakingArt14Tax: return taxOnly(StockTakingArt14Tax);
    case TVatLineField::CashRegisterReturnTax: return taxOnly(CashRegisterReturnTax);
    case TVatLineField::MeansOfTransportTax: return taxOnly(MeansOfTransportTax);
    case TVatLineField::MotorFuelsTax: return taxOnly(MotorFuelsTax);
    case TVatLineField::FixedAssetsCorrection: return taxOnly(FixedAssetsCorrection);
    case TVatLineField::OtherAcquisitionsCorrection: return taxOnly(OtherAcquisitionsCorrection);
    case TVatLineField::Art89bSec1Correction: return taxOnly(Art89bSec1Correction);
    case TVatLineField::Art89bSec4Correction: return taxOnly(Art89bSec4Correction);
    case TVatLineField::NoneNotSubjectDomesticSale:
    case TVatLineField::NoneUndefinedRate:
    case TVatLineField::NoneRate:
    case TVatLineField::NoneOtherUnmarked:
    case TVatLineField::NoneQualification: return {};
  }
  return {};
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
  const TVatFieldSet set = Vat7FieldSet(FVersion);
  const auto put = [this](std::optional<TVat7Field> field, Currency value) {
    if (field) {
      Add(*field, value);
    }
  };

  for (const TVatItem* item : ActiveItems<TVatItem>(*record.Items)) {
    const Currency net = item->Net;
    const Currency tax = item->Vat;
    const TVatLineField field = VatLineField(record.Qualification, record.SpecialQualifications, item->Rate, set);
    // Which amounts the field declares is the field's; where they go, the
    // form's. A field in no position is listed below.
    const TDeclaredAmounts declared = DeclaredAmounts(field);
    const TVat7Places places = Vat7PlacesOf(field, base);
    if (declared.Net) {
      put(places.Net, net);
      put(places.AlsoNet, net);
    }
    if (declared.Tax) {
      put(places.Tax, tax);
    }
    // The deduction side of a purchase: left out when the purchase serves
    // exempt sales only.
    if (deducts) {
      if (declared.Net) {
        put(places.InputNet, net);
      }
      if (declared.Tax) {
        put(places.InputTax, tax);
      }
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
