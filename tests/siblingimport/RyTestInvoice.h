#pragma once
// An invoice whose totals a test sets, for what the invoice base and the
// payments lists compute from them.
#include "siblingimport/model/RyDocumentBases.h"

namespace SiblingTest {

class TTestInvoice : public Rydataspace::TBasicInvoice {
public:
  using TBasicInvoice::TBasicInvoice;

  Currency GetNetTotal() const override { return Net; }
  Currency GetVatTotal() const override { return Vat; }
  Currency GetGrossTotal() const override { return Gross; }
  Currency GetConvertedNetTotal() const override { return ConvertedNet; }
  Currency GetConvertedVatTotal() const override { return ConvertedVat; }
  Currency GetConvertedGrossTotal() const override { return ConvertedGross; }

  Currency Net, Vat, Gross, ConvertedNet, ConvertedVat, ConvertedGross;
};

}  // namespace SiblingTest
