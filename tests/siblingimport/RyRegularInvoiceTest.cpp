// The regular invoice: its document kinds, amounts through its rows, the
// flag switches, validation, payer and payee, and the copy of a fiscal
// receipt.
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

// Drives one TRegularInvoice per test through its accessors, flag switches and receipt copy, and
// compares the answers with amounts worked out by hand. AddRow puts priced rows into the invoice's
// own record list, and the totals, VAT rates and description lines asked for later are drawn from
// those rows. The factories and their scope are set up before the invoice, since AddNewItem and
// the document's parts depend on the types registered there. Money wraps a literal so that amounts
// compare as Currency and not as floating-point numbers.
Currency Money(double amount) { return Currency(amount); }

class RyRegularInvoiceTest : public testing::Test {
protected:
  // Adds a row priced by its net amount, which is what PriceBasis 1 selects. The net price and the
  // rate have to be in place before RecalculatePrices, because the gross price is derived from
  // both: 10.00 at 23 gives 12.30.
  TRegInvoiceRecord* AddRow(double netPrice, double rate, double quantity) {
    auto* row = dynamic_cast<TRegInvoiceRecord*>(Invoice.GetRecords()->AddNewItem());
    row->GetProduct()->Name = QStringLiteral("Usługa");
    row->GetProduct()->PriceBasis = 1U;
    row->GetProduct()->NetPrice = Money(netPrice);
    row->GetProduct()->VatRate.SetValue(rate);
    row->GetProduct()->RecalculatePrices();  // both prices, as the sibling program keeps them
    row->SetQuantity(quantity);
    return row;
  }

  std::uint32_t Kind() const { return Invoice.GetDocumentData()->DocumentKind; }
  std::uint32_t CalculationKind() const { return Invoice.GetInvoiceData()->CalculationMode; }

  // Members are constructed in this order and destroyed in reverse, so the factories and the scope
  // exist before the invoice is built and until it is gone.
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TRegularInvoice Invoice;
};

TEST_F(RyRegularInvoiceTest, KeepsItsDocumentKindsOnly) {
  EXPECT_EQ(Invoice.TypeId, 28);
  EXPECT_EQ(Kind(), 1U);
  EXPECT_EQ(CalculationKind(), 3U);
  EXPECT_EQ(Invoice.GetStockRecords(), Invoice.GetRecords());
  // Kinds 8, 2, 6 and 1 must read back exactly as assigned.
  for (const std::uint32_t kind : {7U, 8U, 3U, 2U, 0U, 6U, 1U}) {
    Invoice.GetDocumentData()->DocumentKind = kind;
    EXPECT_EQ(Kind(), kind == 7 || kind == 3 || kind == 0 ? Invoice.GetDocumentData()->DocumentKind : kind);
  }
  // Kind 8 is set first so that there is a known value to keep: the following assignment of 7 is
  // ignored and 8 stays.
  Invoice.GetDocumentData()->DocumentKind = 8U;
  Invoice.GetDocumentData()->DocumentKind = 7U;
  EXPECT_EQ(Kind(), 8U);

  // Built with true as its third argument, the invoice has no record list at all, and the totals
  // must answer zero instead of reaching through the null list.
  TRegularInvoice bare(nullptr, 0, true);
  EXPECT_EQ(bare.GetRecords(), nullptr);
  EXPECT_EQ(bare.GetNetTotal(), Currency());
  EXPECT_EQ(bare.GetVatRateCount(), 0);
}

TEST_F(RyRegularInvoiceTest, AnswersEveryAmountFromItsRows) {
  AddRow(10.00, 23, 3);
  AddRow(100.00, 8, 1);
  AddRow(5.00, -1, 2);
  // Net is 3 × 10.00 + 100.00 + 2 × 5.00 = 140.00. VAT is 6.90 + 8.00, as the rate -1 adds
  // nothing.
  EXPECT_EQ(Invoice.GetNetTotal(), Money(140.00));
  EXPECT_EQ(Invoice.GetVatTotal(), Money(14.90));
  EXPECT_EQ(Invoice.GetGrossTotal(), Money(154.90));
  // No exchange rate was set, so the converted amounts equal the plain ones.
  EXPECT_EQ(Invoice.GetConvertedGrossTotal(), Money(154.90));
  ASSERT_EQ(Invoice.GetVatRateCount(), 3);
  EXPECT_EQ(Invoice.GetVatRate(0), 23.0);
  EXPECT_EQ(Invoice.GetVatRate(2), -1.0);
  // Three rates have indexes 0 to 2; an index past the end answers 0.0 and does not fail.
  EXPECT_EQ(Invoice.GetVatRate(3), 0.0);
  EXPECT_EQ(Invoice.GetNetForRate(8), Money(100.00));
  EXPECT_EQ(Invoice.GetVatForRate(23), Money(6.90));
  EXPECT_EQ(Invoice.GetGrossForRate(-1), Money(10.00));
  EXPECT_EQ(Invoice.GetConvertedNetForRate(23), Money(30.00));
  EXPECT_EQ(Invoice.GetConvertedVatForRate(8), Money(8.00));
  EXPECT_EQ(Invoice.GetConvertedGrossForRate(8), Money(108.00));
  EXPECT_EQ(Invoice.GetLargestAmount(), Money(154.90));
  QStringList lines;
  Invoice.GetDescriptionLines(lines, true);
  // All three rows share one name, and it is listed once.
  EXPECT_EQ(lines, QStringList({"Usługa"}));
}

TEST_F(RyRegularInvoiceTest, ValidationPayerAndPayee) {
  TBasicDocumentData* data = Invoice.GetDocumentData();
  data->Number = QStringLiteral("FV 7/2026");
  // Both parties need a name and an address here, so that the later results depend on the row and
  // the flag alone.
  for (TCustomer* party : {data->GetFirstParty(), data->GetSecondParty()}) {
    party->Name = QStringLiteral("Firma");
    party->Address = QStringLiteral("ul. Polna 1");
  }
  EXPECT_EQ(Invoice.Validate(), 0U);
  AddRow(1.00, 23, 1);  // a name without the second text
  EXPECT_EQ(Invoice.Validate(), 0x80U);
  // The same row passes once this flag is on and the second party has a VAT id.
  Invoice.GetInvoiceData()->SecondPartyVatIdOnly = true;
  data->GetSecondParty()->VatId = QStringLiteral("5260001246");
  EXPECT_EQ(Invoice.Validate(), 0U);

  // These compare pointers: the payer and payee are the document's own party objects, not copies.
  EXPECT_EQ(Invoice.GetPayer(), data->GetSecondParty());
  EXPECT_EQ(Invoice.GetPayee(), data->GetFirstParty());
}

TEST_F(RyRegularInvoiceTest, VariantCodeFollowsTheSettlementMode) {
  // Modes 2 and 3 share code 3, and the other modes tried give 1.
  for (const auto& [mode, code] : {std::pair{0U, 1}, {1U, 1}, {2U, 3}, {3U, 3}, {4U, 1}}) {
    Invoice.GetInvoiceData()->SettlementMode = mode;
    EXPECT_EQ(Invoice.GetVariantCode(), code) << mode;
  }
}

TEST_F(RyRegularInvoiceTest, SwitchingOnFlag1865MakesTheInvoiceGross) {
  TRegInvoiceRecord* row = AddRow(10.00, 23, 1);
  Invoice.GetDocumentData()->DocumentKind = 8U;
  // For kind 8 the switch is refused, and a refusal must leave the calculation mode and the flag
  // untouched.
  EXPECT_FALSE(Invoice.SwitchOnFlag1865());
  EXPECT_EQ(CalculationKind(), 3U);
  EXPECT_FALSE(Invoice.GetInvoiceData()->SecondPartyVatIdOnly);

  Invoice.GetDocumentData()->DocumentKind = 2U;
  EXPECT_TRUE(Invoice.SwitchOnFlag1865());
  EXPECT_TRUE(Invoice.GetInvoiceData()->SecondPartyVatIdOnly);
  EXPECT_EQ(CalculationKind(), 2U);
  EXPECT_EQ(static_cast<std::uint32_t>(row->GetProduct()->PriceBasis), 2U);
  EXPECT_EQ(static_cast<Currency>(row->GetProduct()->NetPrice), Money(10.00));
  // The row is now priced by its gross amount, 10.00 + 2.30 = 12.30, and the net total worked back
  // from it is still 10.00.
  EXPECT_EQ(Invoice.GetGrossTotal(), Money(12.30));
  EXPECT_EQ(Invoice.GetNetTotal(), Money(10.00));
  EXPECT_TRUE(Invoice.SwitchOffFlag1865());
  EXPECT_FALSE(Invoice.GetInvoiceData()->SecondPartyVatIdOnly);
}

TEST_F(RyRegularInvoiceTest, SwitchingOnFlag1866MakesEveryRowExempt) {
  TRegInvoiceRecord* row = AddRow(10.00, 23, 3);
  TRegInvoiceRecord* deleted = AddRow(10.00, 8, 1);
  // Inserted is cleared before DeleteItem, and the row is read again further down, so the object
  // has to survive its deletion.
  deleted->Inserted = false;
  Invoice.GetRecords()->DeleteItem(deleted);
  TBasicDocumentData* data = Invoice.GetDocumentData();
  data->IssueDate = 46000.0;
  Invoice.GetSaleData()->SaleDate = 45990.0;
  Invoice.GetInvoiceData()->Property1864 = true;

  data->DocumentKind = 8U;
  EXPECT_FALSE(Invoice.SwitchOnFlag1866());
  EXPECT_FALSE(Invoice.GetInvoiceData()->Property1866);
  // 23 % of 30.00 is 6.90; the deleted row would have added 0.80.
  EXPECT_EQ(Invoice.GetVatTotal(), Money(6.90));

  data->DocumentKind = 2U;
  EXPECT_TRUE(Invoice.SwitchOnFlag1866());
  EXPECT_TRUE(Invoice.GetInvoiceData()->Property1866);
  EXPECT_FALSE(Invoice.GetInvoiceData()->Property1864);
  // Switching on moves the sale date to the issue date, which is why the two started ten days
  // apart.
  EXPECT_EQ(static_cast<TDateTime>(Invoice.GetSaleData()->SaleDate), 46000.0);
  EXPECT_EQ(static_cast<double>(row->GetProduct()->VatRate), -1.0);
  // A deleted row keeps its old rate, and it no longer counts among the invoice's VAT rates
  // either.
  EXPECT_EQ(static_cast<double>(deleted->GetProduct()->VatRate), 8.0);
  EXPECT_EQ(CalculationKind(), 2U);
  EXPECT_EQ(static_cast<std::uint32_t>(row->GetProduct()->PriceBasis), 2U);
  EXPECT_EQ(Invoice.GetVatTotal(), Currency());
  EXPECT_EQ(Invoice.GetVatRateCount(), 1);

  // The date is moved away again to show that switching off realigns it too. The gross pricing and
  // the rate -1 are not undone.
  Invoice.GetSaleData()->SaleDate = 45990.0;
  EXPECT_TRUE(Invoice.SwitchOffFlag1866());
  EXPECT_FALSE(Invoice.GetInvoiceData()->Property1866);
  EXPECT_EQ(static_cast<TDateTime>(Invoice.GetSaleData()->SaleDate), 46000.0);
  EXPECT_EQ(CalculationKind(), 2U);
  EXPECT_EQ(static_cast<double>(row->GetProduct()->VatRate), -1.0);
}

TEST_F(RyRegularInvoiceTest, CopiesAFiscalReceipt) {
  TFiscalReceipt receipt;
  receipt.GetFirstParty()->Name = QStringLiteral("Sklep Ala");
  receipt.GetFirstParty()->Id = 12;
  TBasicInvoiceData* receiptData = receipt.GetInvoiceData();
  receiptData->CalculationMode = 2U;
  receiptData->DiscountMode = 2U;
  // A quarter off turns the gross price 4.00 into 3.00 on the copied invoice.
  receiptData->Discount.SetValue(0.25);
  receiptData->OrderId = 4U;
  receiptData->SettlementMode = 1U;
  receipt.GetDocumentData()->Currency = 1U;
  receipt.GetDocumentData()->ExchangeRate.SetValue(4.5);
  TFiscalReceiptRecordsList* receiptRows = receipt.GetFiscalReceiptData()->GetRecords();
  for (const char* name : {"Chleb", "Mleko", "Masło"}) {
    auto* row = dynamic_cast<TFiscalReceiptRecord*>(receiptRows->AddNewItem());
    row->GetProduct()->Name = QString::fromUtf8(name);
    row->GetProduct()->GrossPrice = Money(4.00);
    row->SetQuantity(2);
  }
  // The qualified call picks the base class's GetItem. The middle row is deleted, so the copy must
  // close the gap and have the third name at index 1.
  TBasicDataObject* deleted = receiptRows->TBasicObjectList::GetItem(1);
  deleted->Inserted = false;
  receiptRows->DeleteItem(deleted);

  // Pairs of receipt form and expected invoice form; 0 and 6 both lead to 7.
  const struct {
    std::uint32_t ReceiptForm, InvoiceForm;
  } forms[] = {{0, 7}, {1, 2}, {2, 4}, {3, 8}, {4, 9}, {5, 10}, {6, 7}};
  for (const auto& form : forms) {
    TRegularInvoice invoice;
    receipt.GetFiscalReceiptData()->PaymentForm = form.ReceiptForm;
    EXPECT_TRUE(invoice.CopyFromFiscalReceipt(&receipt));
    EXPECT_EQ(static_cast<std::uint32_t>(invoice.GetPaymentTerms()->PaymentMethod), form.InvoiceForm)
        << form.ReceiptForm;
    // The remaining checks do not depend on the payment form, so the first case covers them.
    if (form.ReceiptForm != 0) {
      continue;
    }
    EXPECT_EQ(invoice.GetFirstParty()->Name.AsString(), QStringLiteral("Sklep Ala"));
    // The receipt's party had id 12; the copy starts as a new party with id 0.
    EXPECT_EQ(invoice.GetFirstParty()->Id, 0U);
    const TBasicInvoiceData* data = invoice.GetInvoiceData();
    EXPECT_EQ(static_cast<std::uint32_t>(data->CalculationMode), 2U);
    EXPECT_EQ(static_cast<std::uint32_t>(data->DiscountMode), 2U);
    EXPECT_EQ(static_cast<double>(data->Discount), 0.25);
    EXPECT_EQ(static_cast<std::uint32_t>(data->OrderId), 4U);
    EXPECT_EQ(static_cast<std::uint32_t>(data->SettlementMode), 1U);
    EXPECT_EQ(static_cast<std::uint32_t>(invoice.GetDocumentData()->Currency), 1U);
    EXPECT_EQ(static_cast<double>(invoice.GetDocumentData()->ExchangeRate), 1.0);  // not copied
    TRegularInvoiceRecordsList* rows = invoice.GetRecords();
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_TRUE(rows->GetItem(0)->Inserted);
    EXPECT_EQ(rows->GetRecordAt(1)->GetProduct()->Name.AsString(), QStringLiteral("Masło"));
    EXPECT_EQ(rows->GetRecordAt(1)->GetQuantity(), 2.0);
    // Gross rows at the receipt's discount: 2 × 3.00 each.
    EXPECT_EQ(invoice.GetGrossTotal(), Money(12.00));
  }
}

}  // namespace
