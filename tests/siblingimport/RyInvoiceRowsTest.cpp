// Amounts of invoice rows and of their lists: every calculation kind, the
// discount kinds, VAT per rate, the special rates, deleted rows and the
// conversion into the document's second currency.
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Rydataspace;

Currency Money(double amount) { return Currency(amount); }

// Holds one invoice and a pointer to its list of rows. The tests change the calculation kind, the
// discounts or the currencies on the invoice, and the rows read them from there when asked for an
// amount.
class RyInvoiceRowsTest : public testing::Test {
protected:
  void SetKind(std::uint32_t calculationKind) { Invoice.GetInvoiceData()->CalculationMode = calculationKind; }

  // A row priced net (basis 1) or gross (basis 2) at the rate.
  TRegInvoiceRecord* AddRow(double price, double rate, double quantity, std::uint32_t basis = 1,
                            const char* name = "Towar") {
    auto* row = dynamic_cast<TRegInvoiceRecord*>(Rows->AddNewItem());
    TProduct* product = row->GetProduct();
    product->Name = QString::fromUtf8(name);
    product->PriceBasis = basis;
    (basis == 1 ? product->NetPrice : product->GrossPrice) = Money(price);
    product->VatRate.SetValue(rate);
    row->SetQuantity(quantity);
    return row;
  }

  // Marks a stored row deleted: it stays in the list.
  void DeleteStored(TRegInvoiceRecord* row) {
    // An item that counts as stored is only marked when it is deleted, whereas a new one would
    // leave the list. This lets the tests check that sums skip marked rows.
    row->Inserted = false;
    Rows->DeleteItem(row);
  }

  // Sets all the fields that conversion depends on, including the switch. The rate applies to the
  // given number of units of the foreign currency.
  void UseSecondCurrency(std::uint32_t currency, std::uint32_t second, double rate, int unit) {
    TBasicDocumentData* data = Invoice.GetDocumentData();
    data->Currency = currency;
    data->SecondCurrency = second;
    data->UsesSecondCurrency = true;
    data->ExchangeRate.SetValue(rate);
    data->ExchangeRateUnits = unit;
  }

  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TRegularInvoice Invoice;
  // The pointer is initialised from Invoice and must stay declared after it.
  TRegularInvoiceRecordsList* Rows = Invoice.GetRegularInvoiceData()->GetRecords();
};

TEST_F(RyInvoiceRowsTest, RowValuesFollowTheCalculationKindAndPriceBasis) {
  // Each row has quantity 3 and a rate of 23. A net price of 10.00 gives 30.00, VAT of 6.90 and
  // 36.90 gross; a gross price of 12.30 gives 36.90, and dividing by 1.23 leads back to 30.00 net.
  // Kind 1 fills only the net side and kind 2 only the gross side, because VAT is then found for
  // whole rates and not per row. Kind 4 is unknown and gives zeros.
  const struct {
    std::uint32_t Kind, Basis;
    double Price;
    double Net, Vat, Gross, NetUnit, GrossUnit;
  } cases[] = {
      {3, 1, 10.00, 30.00, 6.90, 36.90, 10.00, 12.30},
      {3, 2, 12.30, 30.00, 6.90, 36.90, 10.00, 12.30},
      {3, 0, 12.30, 30.00, 6.90, 36.90, 0, 0},  // neither basis: values from the gross price, no unit prices
      {1, 1, 10.00, 30.00, 0, 0, 10.00, 0},
      {1, 2, 12.30, 0, 0, 0, 0, 0},  // kind 1 reads the net price whatever the basis
      {2, 2, 12.30, 0, 0, 36.90, 0, 12.30},
      {4, 1, 10.00, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The list is shared by all cases, so the previous row has to go before the kind changes.
    Rows->Clear();
    SetKind(c.Kind);
    const TRegInvoiceRecord* row = AddRow(c.Price, 23, 3, c.Basis);
    const std::string at = std::to_string(c.Kind) + "/" + std::to_string(c.Basis);
    EXPECT_EQ(row->GetNetValue(), Money(c.Net)) << at;
    EXPECT_EQ(row->GetVatValue(), Money(c.Vat)) << at;
    EXPECT_EQ(row->GetGrossValue(), Money(c.Gross)) << at;
    EXPECT_EQ(row->GetNetUnitPrice(), Money(c.NetUnit)) << at;
    EXPECT_EQ(row->GetGrossUnitPrice(), Money(c.GrossUnit)) << at;
    // Without a second currency the converted values are the plain ones.
    EXPECT_EQ(row->GetConvertedNetValue(), c.Kind == 2 ? Currency() : Money(c.Net)) << at;
    EXPECT_EQ(row->GetConvertedGrossValue(), c.Kind == 1 ? Currency() : Money(c.Gross)) << at;
    EXPECT_EQ(row->GetConvertedVatValue(), Money(c.Vat)) << at;
  }
}

TEST_F(RyInvoiceRowsTest, TheDiscountKindChoosesTheDiscount) {
  TBasicInvoiceData* data = Invoice.GetInvoiceData();
  // The invoice, the party and the row get different discounts, so each result points to its
  // source.
  data->Discount.SetValue(0.5);
  Invoice.GetSecondParty()->Discount.SetValue(0.2);
  TRegInvoiceRecord* row = AddRow(10.00, 23, 3);
  row->SetDiscount(0.1);
  // The discount lowers the unit price before the quantity is applied: with 0.2, 10.00 becomes
  // 8.00, three pieces make 24.00, VAT is 5.52 and gross 29.52. Kind 7 is unknown and is treated
  // like 2, the invoice's own discount.
  const struct {
    std::uint32_t DiscountKind;
    double Discount, NetUnit, Net, Vat, Gross;
  } cases[] = {
      {0, 0.0, 10.00, 30.00, 6.90, 36.90},
      {1, 0.2, 8.00, 24.00, 5.52, 29.52},
      {2, 0.5, 5.00, 15.00, 3.45, 18.45},
      {3, 0.1, 9.00, 27.00, 6.21, 33.21},
      {7, 0.5, 5.00, 15.00, 3.45, 18.45},
  };
  for (const auto& c : cases) {
    data->DiscountMode = c.DiscountKind;
    EXPECT_EQ(row->GetDiscount(), c.Discount) << c.DiscountKind;
    EXPECT_EQ(row->GetNetUnitPrice(), Money(c.NetUnit)) << c.DiscountKind;
    EXPECT_EQ(row->GetNetValue(), Money(c.Net)) << c.DiscountKind;
    EXPECT_EQ(row->GetVatValue(), Money(c.Vat)) << c.DiscountKind;
    EXPECT_EQ(row->GetGrossValue(), Money(c.Gross)) << c.DiscountKind;
  }
  // SetDiscount writes to the row's product, where values above 1 are cut to 1.
  row->SetDiscount(1.5);
  EXPECT_EQ(static_cast<double>(row->GetProduct()->Discount), 1.0);
}

// Kind 1 finds VAT from each rate's net sum and kind 2 from its gross sum, so
// two rows of 0.10 give 0.05 and 0.04 where rounding per row (kind 3) gives
// 0.04 and 0.02 + 0.02.
TEST_F(RyInvoiceRowsTest, TotalsAndAmountsPerRateForEachKind) {
  // Before rounding, kind 1 has 0.20 x 0.23 = 0.046 of VAT; kind 2 has 0.20 / 1.23 = 0.1626 net,
  // rounded to 0.16, and the remainder is VAT; kind 3 has 0.10 x 0.23 = 0.023 in each row. The
  // unknown kind 5 gives no amounts.
  const struct {
    std::uint32_t Kind, Basis;
    double Net, Vat, Gross;
  } cases[] = {
      {1, 1, 0.20, 0.05, 0.25},
      {2, 2, 0.16, 0.04, 0.20},
      {3, 1, 0.20, 0.04, 0.24},
      {5, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Rows->Clear();
    SetKind(c.Kind);
    AddRow(0.10, 23, 1, c.Basis);
    AddRow(0.10, 23, 1, c.Basis);
    DeleteStored(AddRow(50.00, 23, 1, c.Basis));  // counts nowhere
    const int at = static_cast<int>(c.Kind);
    EXPECT_EQ(Rows->GetNetTotal(), Money(c.Net)) << at;
    EXPECT_EQ(Rows->GetVatTotal(), Money(c.Vat)) << at;
    EXPECT_EQ(Rows->GetGrossTotal(), Money(c.Gross)) << at;
    // All rows share the rate 23, so the amounts for that rate must equal the totals.
    EXPECT_EQ(Rows->GetNetForRate(23), Money(c.Net)) << at;
    EXPECT_EQ(Rows->GetVatForRate(23), Money(c.Vat)) << at;
    EXPECT_EQ(Rows->GetGrossForRate(23), Money(c.Gross)) << at;
    // No second currency is set, so the converted amounts equal the plain ones.
    EXPECT_EQ(Rows->GetConvertedNetTotal(), Money(c.Net)) << at;
    EXPECT_EQ(Rows->GetConvertedVatTotal(), Money(c.Vat)) << at;
    EXPECT_EQ(Rows->GetConvertedGrossTotal(), Money(c.Gross)) << at;
  }
  // The rows of the last case are still in the list. Their rate is counted although kind 5 gives
  // them no amounts.
  EXPECT_EQ(Rows->GetRateCount(), 1U);
}

TEST_F(RyInvoiceRowsTest, RatesComeHighestFirstWithTheSpecialCodesLast) {
  SetKind(1);
  // The rate 8 comes twice to show that equal rates are merged, and the order is mixed so that the
  // sorting has work to do.
  for (const double rate : {8.0, -1.0, 23.0, 8.0, 0.0, -3.0, 5.0}) {
    AddRow(100.00, rate, 1);
  }
  // Only a deleted row has the rate 7, so it must not appear among the rates.
  DeleteStored(AddRow(100.00, 7.0, 1));
  std::vector<double> rates;
  Rows->GetVatRates(rates);
  EXPECT_EQ(rates, (std::vector<double>{23, 8, 5, 0, -1, -3}));
  EXPECT_EQ(Rows->GetRateCount(), 6U);
  EXPECT_EQ(Rows->GetRateAt(0), 23.0);
  EXPECT_EQ(Rows->GetRateAt(2), 5.0);
  // An index past the end gives 0.0, which is also a real rate in this list. Callers need
  // GetRateCount to tell the two apart.
  EXPECT_EQ(Rows->GetRateAt(6), 0.0);
  // The special codes carry no VAT.
  EXPECT_EQ(Rows->GetVatForRate(-1), Currency());
  EXPECT_EQ(Rows->GetGrossForRate(-1), Money(100.00));
  EXPECT_EQ(Rows->GetNetForRate(8), Money(200.00));
  // The two rows at rate 8 give 16.00 together; the rate 0 and the negative codes add nothing.
  EXPECT_EQ(Rows->GetVatTotal(), Money(23.00 + 16.00 + 5.00));
  // Seven active rows of 100.00 make 700.00 net, and 44.00 of VAT makes the gross total the
  // largest.
  EXPECT_EQ(Rows->GetLargestTotal(), 744.00);
}

TEST_F(RyInvoiceRowsTest, ConvertedAmountsUseTheExchangeRate) {
  // The unit divides the rate, so a rate of 4.0 for 10 units turns 100.00 into 40.00.
  const struct {
    std::uint32_t Kind, Basis, Currency, Second;
    double Rate;
    int Unit;
    double Converted;
  } cases[] = {
      {1, 1, 1, 2, 4.0, 1, 25.00},   // home currency: divided by the rate
      {1, 1, 2, 1, 4.0, 1, 400.00},  // foreign currency: multiplied
      {3, 1, 1, 2, 4.0, 1, 25.00},
      {3, 1, 2, 1, 4.0, 10, 40.00},
      {2, 2, 1, 2, 4.0, 1, 25.00},
      {1, 1, 1, 2, 0.0, 1, 100.00},  // a rate or unit not above 0 changes nothing
      {1, 1, 2, 1, -4.0, 1, 100.00},
      {3, 1, 1, 2, 4.0, 0, 100.00},
      {2, 2, 2, 1, 4.0, -1, 100.00},
  };
  for (const auto& c : cases) {
    Rows->Clear();
    SetKind(c.Kind);
    UseSecondCurrency(c.Currency, c.Second, c.Rate, c.Unit);
    // With a VAT rate of 0, quantity 1 and no discount, price, value and total are the same
    // amount, so one expected figure serves for every check below.
    const TRegInvoiceRecord* row = AddRow(100.00, 0, 1, c.Basis);
    const std::string at = std::to_string(c.Kind) + "/" + std::to_string(c.Currency) + "/" +
                           std::to_string(c.Rate) + "/" + std::to_string(c.Unit);
    // Kind 2 has no net value per row, so its conversion shows on the gross side only.
    if (c.Kind == 2) {
      EXPECT_EQ(row->GetConvertedGrossValue(), Money(c.Converted)) << at;
      EXPECT_EQ(Rows->GetConvertedGrossTotal(), Money(c.Converted)) << at;
      EXPECT_EQ(row->GetConvertedGrossPrice(), Money(c.Converted)) << at;
    } else {
      EXPECT_EQ(row->GetConvertedNetValue(), Money(c.Converted)) << at;
      EXPECT_EQ(Rows->GetConvertedNetTotal(), Money(c.Converted)) << at;
      EXPECT_EQ(Rows->GetConvertedNetForRate(0), Money(c.Converted)) << at;
      EXPECT_EQ(row->GetConvertedNetPrice(), Money(c.Converted)) << at;
      EXPECT_EQ(row->GetConvertedNetUnitPrice(), Money(c.Converted)) << at;
    }
    // Conversion must never alter the plain total. It is 100.00 for kind 2 as well, since a rate
    // of 0 makes net equal to gross.
    EXPECT_EQ(Rows->GetNetTotal(), Money(100.00)) << at;
  }
}

// With conversion mode 2 the net is converted and VAT and gross follow from
// it; the per-rate amounts of kind 1 are converted from the rate's net sum.
TEST_F(RyInvoiceRowsTest, ConversionModeDerivesVatAndGrossFromTheNet) {
  SetKind(1);
  // Currency 2 is converted into the home currency 1, so amounts are multiplied by 4.
  UseSecondCurrency(2, 1, 4.0, 1);
  Invoice.GetDocumentData()->ConversionMode = 2U;
  AddRow(10.00, 23, 1);
  AddRow(10.00, 23, 1);
  // The rate's net sum of 20.00 becomes 80.00. VAT is taken from that, 80.00 x 0.23 = 18.40, and
  // gross is the sum of the two, 98.40.
  EXPECT_EQ(Rows->GetConvertedNetForRate(23), Money(80.00));
  EXPECT_EQ(Rows->GetConvertedVatForRate(23), Money(18.40));
  EXPECT_EQ(Rows->GetConvertedGrossForRate(23), Money(98.40));
  EXPECT_EQ(Rows->GetConvertedGrossTotal(), Money(98.40));
  // The largest total takes the converted amounts into account; the plain gross total is only
  // 24.60.
  EXPECT_EQ(Rows->GetLargestTotal(), 98.40);
}

TEST_F(RyInvoiceRowsTest, CompletenessAndDescriptions) {
  TRegInvoiceRecord* first = AddRow(1.00, 23, 1, 1, "Śruby");
  AddRow(1.00, 23, 1, 1, "Nakrętki");
  AddRow(1.00, 23, 1, 1, "Śruby");
  DeleteStored(AddRow(1.00, 23, 1, 1, "Podkładki"));
  EXPECT_FALSE(Rows->AreAllRowsComplete());  // no second text
  // This invoice flag lifts the demand for a second text, so the same rows now count as complete.
  Invoice.GetInvoiceData()->SecondPartyVatIdOnly = true;
  EXPECT_TRUE(Rows->AreAllRowsComplete());
  // A name made only of spaces is the same as no name.
  first->GetProduct()->Name = QStringLiteral("  ");
  EXPECT_FALSE(first->IsComplete());

  first->GetProduct()->Name = QStringLiteral("Śruby");
  QStringList lines;
  // The deleted row is left out, so three of the four names are listed.
  EXPECT_EQ(Rows->FillDescriptionLines(lines, false), 3);
  EXPECT_EQ(lines, QStringList({"Śruby", "Nakrętki", "Śruby"}));
  // The return value counts the rows and not the lines written: it stays 3 although the repeated
  // name is dropped. The lines of the previous call are replaced.
  EXPECT_EQ(Rows->FillDescriptionLines(lines, true), 3);
  EXPECT_EQ(lines, QStringList({"Śruby", "Nakrętki"}));

  // A row of an order's item list is never complete.
  TOrderSpecificationItemsList* orderRows = Invoice.GetOrderSpecification();
  // An empty list counts as complete.
  EXPECT_TRUE(orderRows->AreAllRowsComplete());
  orderRows->AddNewItem();
  EXPECT_FALSE(orderRows->AreAllRowsComplete());
  EXPECT_TRUE(orderRows->HasRowWithoutName());
  // The item list reaches its invoice through its owner, as the rows do when they need the
  // invoice's settings.
  EXPECT_EQ(orderRows->GetInvoice(), &Invoice);
}

TEST_F(RyInvoiceRowsTest, PriceTypesAndPriceLists) {
  TRegInvoiceRecord* row = AddRow(10.00, 23, 1);
  // Only the basis is checked here; the prices are examined after the second call.
  Rows->SetPriceTypeOfAll(2);
  EXPECT_EQ(static_cast<std::uint32_t>(row->GetProduct()->PriceBasis), 2U);
  row->GetProduct()->GrossPrice = Money(24.60);
  // The call recalculates the other price even when the basis is already 2: 24.60 / 1.23 = 20.00
  // net.
  Rows->SetPriceTypeOfAll(2);
  EXPECT_EQ(static_cast<Currency>(row->GetProduct()->NetPrice), Money(20.00));

  // Without a matching price list item the basis still follows the kind.
  SetKind(1);
  // No price list is given, yet the row is handled and counted. The basis moves to 1 to suit kind
  // 1, and the gross price stays as it was.
  EXPECT_EQ(Rows->ApplyPriceList(nullptr), 1);
  EXPECT_EQ(static_cast<std::uint32_t>(row->GetProduct()->PriceBasis), 1U);
  EXPECT_EQ(static_cast<Currency>(row->GetProduct()->GrossPrice), Money(24.60));
}

TEST_F(RyInvoiceRowsTest, OrderSpecificationFollowsNewVatSettings) {
  TOrderSpecificationItemsList* orderRows = Invoice.GetOrderSpecification();
  auto* kept = dynamic_cast<TOrderSpecificationItem*>(orderRows->AddNewItem());
  auto* changed = dynamic_cast<TOrderSpecificationItem*>(orderRows->AddNewItem());
  for (TOrderSpecificationItem* row : {kept, changed}) {
    row->GetProduct()->PriceBasis = 1U;
    row->GetProduct()->NetPrice = Money(100.00);
    row->GetProduct()->VatRate.SetValue(23);
  }
  // This flag lets a row keep its own rate when the settings offer a default rate.
  kept->GetProduct()->Property471 = true;

  TVatSettings previous;
  previous.CalculationKind = 3;
  previous.DefaultRate = 8;
  TVatSettings next = previous;
  // The result is the number of rows, 2, even though no rate changes. The row stays at 23 in spite
  // of the default rate 8.
  EXPECT_EQ(orderRows->ApplyVatSettings(previous, &next), 2);
  EXPECT_EQ(static_cast<double>(changed->GetProduct()->VatRate), 23.0);  // nothing changed

  // Source 1 applies the fixed rate to every row, the one with its own rate included, and the
  // gross price follows from the net: 100.00 x 1.05 = 105.00.
  next.RateSource = 1;
  next.FixedRate = 5;
  orderRows->ApplyVatSettings(previous, &next);
  EXPECT_EQ(static_cast<double>(kept->GetProduct()->VatRate), 5.0);
  EXPECT_EQ(static_cast<Currency>(kept->GetProduct()->GrossPrice), Money(105.00));

  // Back at source 0 the unflagged row takes the default rate 8, while the flagged one keeps the 5
  // it was just given and does not return to its first 23.
  next.RateSource = 0;
  orderRows->ApplyVatSettings(previous, &next);
  EXPECT_EQ(static_cast<double>(kept->GetProduct()->VatRate), 5.0);  // keeps its own rate
  EXPECT_EQ(static_cast<double>(changed->GetProduct()->VatRate), 8.0);

  // Exemption overrides even a row's own rate and sets the special code -1. At the same time
  // calculation kind 2 moves the rows to the gross basis.
  next.Exempt = true;
  next.CalculationKind = 2;
  orderRows->ApplyVatSettings(previous, &next);
  EXPECT_EQ(static_cast<double>(kept->GetProduct()->VatRate), -1.0);
  EXPECT_EQ(static_cast<std::uint32_t>(changed->GetProduct()->PriceBasis), 2U);

  // Without new settings the invoice's own are read.
  Invoice.GetInvoiceData()->Property1864 = true;
  // With null the settings come from the invoice, where Property1864 leads to the special code -3.
  orderRows->ApplyVatSettings(previous, nullptr);
  EXPECT_EQ(static_cast<double>(changed->GetProduct()->VatRate), -3.0);
}

TEST_F(RyInvoiceRowsTest, FiscalReceiptRowsComputeFromGross) {
  TFiscalReceipt receipt;
  TFiscalReceiptRecordsList* rows = receipt.GetFiscalReceiptData()->GetRecords();
  receipt.GetInvoiceData()->CalculationMode = 3U;  // receipts ignore it
  receipt.GetInvoiceData()->DiscountMode = 1U;     // no party discount: the receipt's own
  receipt.GetInvoiceData()->Discount.SetValue(0.5);
  auto* row = dynamic_cast<TFiscalReceiptRecord*>(rows->AddNewItem());
  // No net price and no name are set. The row computes from the gross price alone and is described
  // by its product code, which is also enough to make it complete.
  row->GetProduct()->GrossPrice = Money(24.60);
  row->GetProduct()->VatRate.SetValue(23);
  row->GetProduct()->Code = QStringLiteral("KOD-1");
  row->SetQuantity(1);
  EXPECT_EQ(row->GetDiscount(), 0.5);
  EXPECT_TRUE(row->IsComplete());
  // Half of 24.60 is 12.30 gross; dividing by 1.23 gives 10.00 net and leaves 2.30 of VAT. Mode 3
  // set above plays no part in this.
  EXPECT_EQ(rows->GetGrossTotal(), Money(12.30));
  EXPECT_EQ(rows->GetNetTotal(), Money(10.00));
  EXPECT_EQ(rows->GetVatTotal(), Money(2.30));
  QStringList lines;
  rows->FillDescriptionLines(lines, false);
  EXPECT_EQ(lines, QStringList({"KOD-1"}));
}

}  // namespace
