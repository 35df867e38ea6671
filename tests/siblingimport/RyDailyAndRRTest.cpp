// RR invoices (the deduction, the amount due, the issuing direction) and the
// daily report (kind lock, amounts as the regular invoice, validation).
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyDailyAndRR.h"
#include "siblingimport/model/RyProducts.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

Currency Money(double amount) { return Currency(amount); }

// A net-priced row with the quantity in the list.
template <class TList>
TRegInvoiceRecordBase* AddRow(TList* list, double netPrice, double rate, double quantity) {
  auto* row = dynamic_cast<TRegInvoiceRecordBase*>(list->AddNewItem());
  row->GetProduct()->Name = QStringLiteral("Zboże");
  row->GetProduct()->PriceBasis = 1U;
  row->GetProduct()->NetPrice = Money(netPrice);
  row->GetProduct()->VatRate.SetValue(rate);
  // Derives the remaining prices, so the basis, net price and rate must be set first. Rates are
  // percentages: 23 turns 12345.67 net into 15185.17 gross.
  row->GetProduct()->RecalculatePrices();
  row->SetQuantity(quantity);
  return row;
}

class RyRRInvoiceTest : public testing::Test {
protected:
  // Starts each test with Property1798 at 1, where the totals keep their sign and the sale parties
  // their places; FlagZeroSwapsTheRolesAndTheSign sets it to 0 and sees both reversed.
  RyRRInvoiceTest() {
    Invoice.GetInvoiceData()->CalculationMode = 1U;
    Invoice.GetDocumentData()->Property1798 = 1U;
  }

  void Deduction(bool enabled, std::uint32_t basis, bool round) {
    TRRInvoiceData* data = Invoice.GetRRInvoiceData();
    data->DeductionEnabled = enabled;
    data->DeductionBasis = basis;
    data->RoundDeduction = round;
  }

  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TRRInvoice Invoice;
};

TEST_F(RyRRInvoiceTest, KeepsKindThreeAndItsDefaults) {
  EXPECT_EQ(Invoice.TypeId, 45);
  EXPECT_EQ(Invoice.GetDocumentData()->DocumentKind, 3U);
  // The kind is locked: the assignment raises no error but has no effect, so the value must be
  // read back to know which kind is in force.
  Invoice.GetDocumentData()->DocumentKind = 1U;
  EXPECT_EQ(Invoice.GetDocumentData()->DocumentKind, 3U);
  EXPECT_EQ(Invoice.GetStockRecords(), Invoice.GetRecords());
  EXPECT_EQ(Invoice.GetRowList(), Invoice.GetRecords());
  EXPECT_EQ(Invoice.GetVariantCode(), 0);
  const TRRInvoiceData* data = Invoice.GetRRInvoiceData();
  EXPECT_FALSE(data->DeductionEnabled);
  EXPECT_EQ(data->DeductionBasis, 1U);
  EXPECT_EQ(static_cast<double>(data->DeductionRate), 0.001);
  EXPECT_EQ(static_cast<Currency>(data->DeductionPerUnit), Money(0.001));
  EXPECT_TRUE(data->RoundDeduction);
  EXPECT_EQ(Invoice.GetDeductionPerUnitProperty(), &Invoice.GetRRInvoiceData()->DeductionPerUnit);

  // The bare form has no records and no deduction data, so these accessors answer null and the
  // amounts come out as zero instead of failing.
  TRRInvoice bare(nullptr, 0, true);
  EXPECT_EQ(bare.GetRecords(), nullptr);
  EXPECT_EQ(bare.GetDeductionEnabledProperty(), nullptr);
  EXPECT_EQ(bare.GetDeduction(), Currency());
  EXPECT_EQ(bare.CalcAmountDue(), Currency());
}

// Basis 2 takes the default rate of 0.001 from the net total: 12345.67 gives 12.35, or 12.00 when
// rounded to whole units, which leaves 15173.17 of the 15185.17 gross to pay. Bases 0 and 7 deduct
// nothing even with the deduction enabled.
TEST_F(RyRRInvoiceTest, DeductionFromTheNetTotal) {
  AddRow(Invoice.GetRecords(), 12345.67, 23, 1);
  ASSERT_EQ(Invoice.GetNetTotal(), Money(12345.67));
  const Currency gross = Invoice.GetGrossTotal();
  ASSERT_EQ(gross, Money(15185.17));

  EXPECT_EQ(Invoice.CalcAmountDue(), gross);
  struct {
    bool enabled;
    std::uint32_t basis;
    bool round;
    double deduction;
  } const cases[] = {
      {false, 2, true, 0.0}, {true, 2, false, 12.35}, {true, 2, true, 12.0}, {true, 7, true, 0.0}, {true, 0, false, 0.0},
  };
  for (const auto& c : cases) {
    Deduction(c.enabled, c.basis, c.round);
    EXPECT_EQ(Invoice.GetDeduction(), Money(c.deduction)) << c.basis << c.round;
    EXPECT_EQ(Invoice.CalcAmountDue(), gross - Money(c.deduction));
    EXPECT_EQ(Invoice.GetGrossTotalAmount(), Invoice.CalcAmountDue());
  }
}

// Basis 1 multiplies the amount per unit by the quantities of rows not marked deleted: 10 + 5 +
// 2.5 = 17.5, times 0.5 is 8.75. The deleted row's 100 units enter neither the deduction nor the
// gross total. With rounding the deduction becomes 9, so 8.50 remains due.
TEST_F(RyRRInvoiceTest, DeductionPerUnitOfActiveQuantity) {
  for (const double quantity : {10.0, 5.0, 2.5}) {
    AddRow(Invoice.GetRecords(), 1.00, 0, quantity);
  }
  AddRow(Invoice.GetRecords(), 1.00, 0, 100)->Deleted = true;
  Invoice.GetRRInvoiceData()->DeductionPerUnit = Money(0.5);
  Deduction(true, 1, false);
  EXPECT_EQ(Invoice.GetDeduction(), Money(8.75));
  EXPECT_EQ(Invoice.CalcAmountDue(), Money(17.50 - 8.75));
  Deduction(true, 1, true);
  EXPECT_EQ(Invoice.GetDeduction(), Money(9));
  EXPECT_EQ(Invoice.CalcAmountDue(), Money(8.50));
}

TEST_F(RyRRInvoiceTest, FlagZeroSwapsTheRolesAndTheSign) {
  AddRow(Invoice.GetRecords(), 100.00, 0, 1);
  TCustomer* first = Invoice.GetFirstParty();
  TCustomer* second = Invoice.GetSecondParty();

  EXPECT_EQ(Invoice.GetAbsGrossTotal(), Money(100));
  EXPECT_EQ(Invoice.GetAbsConvertedGrossTotal(), Money(100));
  EXPECT_EQ(Invoice.GetSaleFirstParty(), first);
  EXPECT_EQ(Invoice.GetSaleSecondParty(), second);
  EXPECT_EQ(Invoice.GetPayee(), first);
  EXPECT_EQ(Invoice.GetPayer(), second);

  Invoice.GetDocumentData()->Property1798 = 0U;
  EXPECT_EQ(Invoice.GetAbsGrossTotal(), Money(-100));
  EXPECT_EQ(Invoice.GetAbsConvertedGrossTotal(), Money(-100));
  EXPECT_EQ(Invoice.GetSaleFirstParty(), second);
  EXPECT_EQ(Invoice.GetSaleSecondParty(), first);
  EXPECT_EQ(Invoice.GetPayee(), second);
  EXPECT_EQ(Invoice.GetPayer(), first);
  // Document roles turn the other way from the sale parties: with the flag at 0 the first party
  // answers 1, and with the flag at 1 it answers 2.
  EXPECT_EQ(first->GetRoleInDocument(&Invoice), 1);
  EXPECT_EQ(second->GetRoleInDocument(&Invoice), 2);
}

// The three sources hold different discounts, so the answer shows which one was used: 3 takes the
// product's 0.3, 1 the second party's 0.2 and 0 none, while 2 and 5 both take the invoice's 0.1.
TEST_F(RyRRInvoiceTest, RowDiscountFollowsTheDiscountKind) {
  TRegInvoiceRecordBase* row = AddRow(Invoice.GetRecords(), 100.00, 0, 1);
  row->GetProduct()->Discount.SetValue(0.3);
  Invoice.GetSecondParty()->Discount.SetValue(0.2);
  Invoice.GetInvoiceData()->Discount.SetValue(0.1);
  const struct {
    std::uint32_t kind;
    double discount;
  } cases[] = {{3, 0.3}, {1, 0.2}, {0, 0.0}, {2, 0.1}, {5, 0.1}};
  for (const auto& c : cases) {
    Invoice.GetInvoiceData()->DiscountMode = c.kind;
    EXPECT_DOUBLE_EQ(row->GetDiscount(), c.discount) << c.kind;
  }
  Invoice.GetInvoiceData()->CalculationMode = 2U;
  // Row and list follow the invoice's mode, so a change made after the row was added still reaches
  // them.
  EXPECT_EQ(row->GetCalculationKind(), 2);
  EXPECT_EQ(Invoice.GetRecords()->GetCalculationKind(), 2);
}

class RyDailyReportTest : public testing::Test {
protected:
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TDailyReport Report;
};

TEST_F(RyDailyReportTest, KeepsKindTenAndNamesNoCounterparty) {
  EXPECT_EQ(Report.TypeId, 38);
  EXPECT_EQ(Report.GetDocumentData()->DocumentKind, 10U);
  Report.GetDocumentData()->DocumentKind = 3U;
  EXPECT_EQ(Report.GetDocumentData()->DocumentKind, 10U);
  // Only the report's own accessor answers null; the document data still holds a second party.
  EXPECT_EQ(Report.GetSecondParty(), nullptr);
  EXPECT_EQ(Report.GetReportIssuer(), Report.GetFirstParty());
  EXPECT_EQ(Report.GetStockRecords(), Report.GetRecords());
  EXPECT_EQ(Report.GetReportNumber(), 1U);
  EXPECT_EQ(Report.GetPaymentDueDate(), 0.0);
  EXPECT_EQ(Report.GetVariantCode(), 0);

  TDailyReport bare(nullptr, 0, true);
  EXPECT_EQ(bare.GetRecords(), nullptr);
  EXPECT_EQ(bare.GetGrossTotal(), Currency());
  EXPECT_EQ(bare.GetVatRateCount(), 0);
}

TEST_F(RyDailyReportTest, AnswersAmountsAsTheRegularInvoice) {
  Report.GetInvoiceData()->CalculationMode = 1U;
  Report.GetInvoiceData()->DiscountMode = 1U;
  TRegInvoiceRecordBase* row = AddRow(Report.GetRecords(), 10.00, 23, 3);
  AddRow(Report.GetRecords(), 100.00, 8, 1);
  // Mode 1 takes the second party's discount on an RR invoice; the report names no second party,
  // and the row answers zero.
  EXPECT_EQ(row->GetDiscount(), 0.0);
  // Net is 3 x 10 + 100 = 130. Tax is 6.90 at 23 percent plus 8.00 at 8 percent, which makes the
  // gross 144.90.
  EXPECT_EQ(Report.GetNetTotal(), Money(130.00));
  EXPECT_EQ(Report.GetVatTotal(), Money(14.90));
  EXPECT_EQ(Report.GetGrossTotal(), Money(144.90));
  EXPECT_EQ(Report.GetConvertedGrossTotal(), Money(144.90));
  ASSERT_EQ(Report.GetVatRateCount(), 2);
  EXPECT_EQ(Report.GetVatRate(0), 23.0);
  EXPECT_EQ(Report.GetVatForRate(23), Money(6.90));
  EXPECT_EQ(Report.GetConvertedGrossForRate(8), Money(108.00));
  QStringList lines;
  Report.GetDescriptionLines(lines, true);
  // Both rows name the same product, and the answer holds that name once.
  EXPECT_EQ(lines, QStringList({"Zboże"}));
}

// The result is a set of bits. 0x02 stays until the first party has an address as well as a name,
// a report without rows passes with 0, and adding one unfilled row raises 0x80 alone.
TEST_F(RyDailyReportTest, ValidationBits) {
  EXPECT_EQ(Report.Validate(), 0x01U | 0x02U);
  Report.GetDocumentData()->Number = QStringLiteral("DZS/1");
  Report.GetFirstParty()->Name = QStringLiteral("Sklep");
  EXPECT_EQ(Report.Validate(), 0x02U);
  Report.GetFirstParty()->Address = QStringLiteral("ul. Polna 1");
  EXPECT_EQ(Report.Validate(), 0U);
  Report.GetRecords()->AddNewItem();
  EXPECT_EQ(Report.Validate(), 0x80U);
}

}  // namespace
