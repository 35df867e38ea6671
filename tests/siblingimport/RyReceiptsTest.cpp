// Receipts and margin invoices: gross-only amounts, the margin invoice's
// amounts per VAT rate, their locked document kinds, and the fiscal
// receipt's defaults and issue time.
#include "foundation/Clock.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Rydataspace;

Currency Money(double amount) { return Currency(amount); }

// TRow has to be named by the caller and must be the type that the list creates, since the cast
// result is used at once; TList is deduced. The returned row stays with the list, so callers may
// change it but must not delete it.
template <typename TRow, typename TList>
TRow* AddGrossRow(TList* rows, const QString& name, double grossPrice, double rate, double quantity) {
  auto* row = dynamic_cast<TRow*>(rows->AddNewItem());
  row->GetProduct()->Name = name;
  // Filled in because a row without it raises bit 0x80 in Validate, as the receipt test shows.
  row->GetProduct()->Property464 = QStringLiteral("szt.");
  row->GetProduct()->VatRate.SetValue(rate);
  row->SetGrossPrice(Money(grossPrice));
  row->SetQuantity(quantity);
  return row;
}

// The scope is declared after the factories, so it is built after them and destroyed before them.
class RyReceiptsTest : public testing::Test {
protected:
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
};

TEST_F(RyReceiptsTest, ReceiptReportsItsGrossAsNetAndNoVat) {
  TReceipt receipt;
  EXPECT_EQ(receipt.TypeId, RyType::Receipt);
  // Both getters return the same list, so a row added through one is seen through the other.
  EXPECT_EQ(receipt.GetStockRecords(), receipt.GetRecords());
  auto* row = AddGrossRow<TReceiptRecord>(receipt.GetRecords(), QStringLiteral("Chleb"), 12.30, 23, 2);
  AddGrossRow<TReceiptRecord>(receipt.GetRecords(), QStringLiteral("Chleb"), 0.99, 8, 1);
  // 2 * 12.30 + 0.99 = 25.59. Net repeats the gross and VAT is zero although the rows carry rates
  // of 23 and 8; for the same reason the receipt lists no rates and has no net for 23.
  EXPECT_EQ(receipt.GetGrossTotal(), Money(25.59));
  EXPECT_EQ(receipt.GetNetTotal(), Money(25.59));
  EXPECT_EQ(receipt.GetVatTotal(), Currency());
  EXPECT_EQ(receipt.GetVatRateCount(), 0);
  EXPECT_EQ(receipt.GetNetForRate(23), Currency());

  // Discount kind 2: the receipt's own discount lowers the unit price first.
  receipt.GetInvoiceData()->DiscountMode = 2U;
  receipt.GetInvoiceData()->Discount.SetValue(0.1);
  // 12.30 less 10 % is 11.07, and two of them make 22.14. Going back from the value divides by the
  // quantity and undoes the discount: 22.14 / 2 / 0.9 = 12.30.
  EXPECT_EQ(row->GetDiscountedGrossPrice(), Money(11.07));
  EXPECT_EQ(row->GetGrossValue(), Money(22.14));
  EXPECT_EQ(row->GetGrossUnitPriceFromValue(), Money(12.30));

  QStringList lines;
  receipt.GetDescriptionLines(lines, true);
  // Two rows share the name, which is listed once.
  EXPECT_EQ(lines, QStringList({"Chleb"}));

  EXPECT_EQ(receipt.Validate() & 0x80U, 0U);
  // One row without the text is enough to raise the bit, although the other still has it.
  row->GetProduct()->Property464 = QString();
  EXPECT_EQ(receipt.Validate() & 0x80U, 0x80U);

  // The kind is locked at 7, and another value is ignored without an error.
  receipt.GetDocumentData()->DocumentKind = 1U;
  EXPECT_EQ(receipt.GetDocumentData()->DocumentKind, 7U);
}

// Each rate present in the rows forms a group whose net equals its gross, with no VAT. The total
// is 100 + 2 * 25 + 10 + 20 = 180.
TEST_F(RyReceiptsTest, MarginInvoiceGroupsGrossByRateWithoutVat) {
  TMarginInvoice invoice;
  EXPECT_EQ(invoice.TypeId, RyType::MarginInvoice);
  TMarginInvoiceRecordsList* rows = invoice.GetRecords();
  AddGrossRow<TMarginInvoiceRecord>(rows, QStringLiteral("A"), 100.00, 23, 1);
  AddGrossRow<TMarginInvoiceRecord>(rows, QStringLiteral("B"), 25.00, 8, 2);
  AddGrossRow<TMarginInvoiceRecord>(rows, QStringLiteral("C"), 10.00, 0, 1);
  AddGrossRow<TMarginInvoiceRecord>(rows, QStringLiteral("D"), 20.00, -1, 1);
  // Its rate of 5 occurs in no other row, so the count of four below also proves that deleted rows
  // open no group.
  AddGrossRow<TMarginInvoiceRecord>(rows, QStringLiteral("E"), 70.00, 5, 1)->Deleted = true;

  ASSERT_EQ(invoice.GetVatRateCount(), 4);
  EXPECT_EQ(invoice.GetVatRate(0), 23.0);
  EXPECT_EQ(invoice.GetVatRate(1), 8.0);
  EXPECT_EQ(invoice.GetVatRate(2), 0.0);
  EXPECT_EQ(invoice.GetVatRate(3), -1.0);
  // An index past the end also gives 0.0, which is a real rate at index 2; callers have to stop at
  // GetVatRateCount and cannot use the value as an end mark.
  EXPECT_EQ(invoice.GetVatRate(4), 0.0);
  EXPECT_EQ(invoice.GetNetForRate(23), Money(100.00));
  EXPECT_EQ(invoice.GetGrossForRate(8), Money(50.00));
  EXPECT_EQ(invoice.GetNetForRate(8), Money(50.00));
  EXPECT_EQ(invoice.GetVatForRate(23), Currency());
  EXPECT_EQ(invoice.GetGrossForRate(5), Currency());  // deleted rows count nowhere
  EXPECT_EQ(rows->GetGrossTotalOfZeroRate(), Money(10.00));  // not the exempt row
  EXPECT_EQ(invoice.GetGrossTotal(), Money(180.00));
  EXPECT_EQ(invoice.GetNetTotal(), Money(180.00));
  EXPECT_EQ(invoice.GetVatTotal(), Currency());
  EXPECT_EQ(invoice.GetConvertedGrossTotal(), Currency());  // not settled for these documents

  EXPECT_EQ(invoice.GetVariantCode(), 1);
  // The variant depends on the settlement mode: mode 2 moves it from 1 to 3.
  invoice.GetInvoiceData()->SettlementMode = 2U;
  EXPECT_EQ(invoice.GetVariantCode(), 3);
  invoice.GetDocumentData()->DocumentKind = 7U;
  // Locked at 9, so the 7 of a receipt is refused.
  EXPECT_EQ(invoice.GetDocumentData()->DocumentKind, 9U);
}

TEST_F(RyReceiptsTest, NewFiscalReceiptIsGrossBasedTodayAndKeepsItsKind) {
  TFiscalReceipt receipt;
  EXPECT_EQ(receipt.GetDocumentData()->DocumentKind, 22U);
  receipt.GetDocumentData()->DocumentKind = 1U;
  EXPECT_EQ(receipt.GetDocumentData()->DocumentKind, 22U);
  // The defaults for the calculation mode and currency are set in the constructor, before a record
  // has been read or an invoice copied.
  EXPECT_EQ(receipt.GetInvoiceData()->CalculationMode, 2U);
  EXPECT_EQ(receipt.GetDocumentData()->Currency, 1U);
  EXPECT_EQ(static_cast<TDateTime>(receipt.GetDocumentData()->IssueDate), Date());
  EXPECT_EQ(receipt.GetVariantCode(), 0);

  receipt.GetDocumentData()->IssueDate = TDateTime(45356.0);       // 2024-03-05
  receipt.GetFiscalReceiptData()->IssueTime.SetAsString(QStringLiteral("14:30:00"));
  // Date and time are kept apart and added on request: 14:30 is 14.5 / 24 of a day. That fraction
  // has no exact binary form, hence the tolerance.
  EXPECT_NEAR(receipt.GetIssueDateTime(), 45356.0 + 14.5 / 24, 1e-9);

  // True as the third argument builds the receipt without its child objects, so the record list is
  // null.
  TFiscalReceipt bare(nullptr, 0, true);
  EXPECT_EQ(bare.GetRecords(), nullptr);
}

TEST_F(RyReceiptsTest, FiscalReceiptCopiesAnInvoiceInTheHomeCurrencyOnly) {
  TRegularInvoice invoice;
  invoice.Id = 71;
  invoice.GetDocumentData()->Currency = 1U;
  invoice.GetFirstParty()->Name = QStringLiteral("Sklep");
  // Discount mode 1 uses the second party's discount; the receipt turns it into a discount of its
  // own, checked below as mode 2 with 0.1.
  invoice.GetSecondParty()->Discount.SetValue(0.1);
  invoice.GetInvoiceData()->DiscountMode = 1U;
  invoice.GetInvoiceData()->Property1872 = 4U;
  invoice.GetInvoiceData()->Property1873 = 2U;
  invoice.GetInvoiceData()->SettlementMode = 1U;
  invoice.GetPaymentTerms()->PaymentMethod = 4U;
  auto* row = dynamic_cast<TRegInvoiceRecord*>(invoice.GetRecords()->AddNewItem());
  row->GetProduct()->Name = QStringLiteral("Mleko");
  row->GetProduct()->Code = QStringLiteral("590");
  row->GetProduct()->Property471 = true;
  row->GetProduct()->PriceBasis = 1U;
  row->GetProduct()->NetPrice = Money(10.00);
  row->GetProduct()->VatRate.SetValue(5);
  // Net 10.00 at 5 % gives gross 10.50, the price that the receipt starts from.
  row->GetProduct()->RecalculatePrices();
  row->SetQuantity(3);
  // This row has no name or code either; being deleted, it must neither block the copying nor
  // appear in the receipt.
  dynamic_cast<TRegInvoiceRecord*>(invoice.GetRecords()->AddNewItem())->Deleted = true;

  TFiscalReceipt receipt;
  // The first refusal has currency as its only cause, as the row still has its code; the second
  // has the missing code as its only cause, as the currency is back to 1.
  invoice.GetDocumentData()->Currency = 2U;
  EXPECT_FALSE(receipt.CopyFromInvoice(&invoice));
  invoice.GetDocumentData()->Currency = 1U;
  row->GetProduct()->Code = QString();
  EXPECT_FALSE(receipt.CopyFromInvoice(&invoice));
  // Neither refusal may leave rows behind, or the later successful copy would start with
  // leftovers.
  EXPECT_EQ(receipt.GetRecords()->GetCount(), 0);
  row->GetProduct()->Code = QStringLiteral("590");

  ASSERT_TRUE(receipt.CopyFromInvoice(&invoice));
  EXPECT_EQ(static_cast<QString>(receipt.GetFirstParty()->Name), QStringLiteral("Sklep"));
  EXPECT_EQ(receipt.GetInvoiceData()->DiscountMode, 2U);  // the second party's discount as the receipt's own
  EXPECT_EQ(receipt.GetInvoiceData()->Discount, 0.1);
  EXPECT_EQ(receipt.GetInvoiceData()->Property1872, 4U);
  // Not carried over, unlike Property1872 and the settlement mode: the invoice had 2 here.
  EXPECT_EQ(receipt.GetInvoiceData()->Property1873, 0U);
  EXPECT_EQ(receipt.GetInvoiceData()->SettlementMode, 1U);
  // The payment method is translated, not copied: the invoice's 4 becomes payment form 2.
  EXPECT_EQ(receipt.GetFiscalReceiptData()->PaymentForm, 2U);
  // Id and type are stored together, so the source invoice can be found again.
  EXPECT_EQ(receipt.GetFiscalReceiptData()->SourceDocumentId, 71U);
  EXPECT_EQ(receipt.GetFiscalReceiptData()->SourceDocumentType, static_cast<std::uint32_t>(RyType::RegularInvoice));
  ASSERT_EQ(receipt.GetRecords()->GetCount(), 1);
  const TRegInvoiceRecordBase* copied = receipt.GetRecords()->GetRecordAt(0);
  // Copied rows are marked as inserted, because they are new records of the receipt.
  EXPECT_TRUE(copied->Inserted);
  // The invoice row was net based; the receipt's row switches to gross, so the gross price is the
  // one that counts from here on.
  EXPECT_EQ(copied->GetProduct()->PriceBasis, 2U);
  EXPECT_EQ(copied->GetQuantity(), 3.0);
  // 10.50 gross less 10 % = 9.45, three of them.
  EXPECT_EQ(receipt.GetGrossTotal(), Money(28.35));
}

}  // namespace
