// A correction invoice filled from the regular invoice it corrects: the cited
// data, parties and settings, and one correction row per active row whose
// before side is the row as it stood and whose after side starts equal to it
// or at quantity 0.
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyPayments.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

Currency Money(double amount) { return Currency(amount); }

// Gives each test a regular invoice with its header, parties and settings filled but no rows, and
// a correction as its constructor leaves it. Tests add the rows they need with AddRow and may
// change the calculation mode before they call the fill.
class RyCorrectionFillTest : public testing::Test {
protected:
  void SetUp() override {
    TBasicDocumentData& document = *Invoice.GetDocumentData();
    document.DocumentKind = 2U;
    document.Number = QStringLiteral("FV/7/2026");
    document.IssueDate = EncodeDate(2026, 3, 10);
    document.Currency = 1U;
    document.SecondCurrency = 4U;
    document.ExchangeRate.SetValue(4.25);
    document.ExchangeRateUnits = 1;
    // Differs from the 1 the correction shows when the mode is not taken over, so the first test
    // can tell the two outcomes apart.
    document.ConversionMode = 3U;
    document.DocumentLanguage = 2U;
    document.Property1814 = true;
    Invoice.GetSaleData()->SaleDate = EncodeDate(2026, 3, 8);
    Invoice.GetSaleData()->Property1923 = true;
    Invoice.GetFirstParty()->Name = QStringLiteral("Sprzedawca");
    Invoice.GetSecondParty()->Name = QStringLiteral("Nabywca");
    // Recipients hang on the second party while issuers hang on the document itself, so the fill
    // has two separate lists to copy.
    Invoice.GetSecondParty()->GetRecipients()->AddNewItem()->GetCustomer()->Name = QStringLiteral("Odbiorca");
    Invoice.GetIssuers()->AddNewItem()->GetCustomer()->Name = QStringLiteral("Wystawca");
    TBasicInvoiceData& invoice = *Invoice.GetInvoiceData();
    invoice.DiscountMode = 3U;  // each product's own discount
    invoice.SettlementMode = 1U;
    invoice.OrderId = 44U;
    invoice.VatCategory = 1U;
    invoice.Property1870 = QStringLiteral("uwagi");
    invoice.Property1871.SetValue(2.5);
  }

  // Adds a net-priced row (PriceBasis 1) and returns it, still owned by the invoice's list. The
  // rate is in percent, with 23 meaning 23 %. Price, rate and decimals are set before
  // RecalculatePrices so that it works from the finished values; the discount and the quantity
  // follow.
  TRegInvoiceRecord* AddRow(const QString& name, double netPrice, double rate, double quantity, double discount) {
    auto* row = dynamic_cast<TRegInvoiceRecord*>(Invoice.GetRecords()->AddNewItem());
    TProduct& product = *row->GetProduct();
    product.Name = name;
    product.Property464 = QStringLiteral("szt.");
    product.Property477 = QStringLiteral("PKWiU 1");
    product.PriceBasis = 1U;
    product.PriceDecimals = 2;
    product.NetPrice = Money(netPrice);
    product.VatRate.SetValue(rate);
    product.RecalculatePrices();
    product.Discount.SetValue(discount);
    row->SetQuantity(quantity);
    return row;
  }

  // Members are built in this order and destroyed in reverse, so the factories and the sibling
  // scope are in place before the two documents are constructed and outlast them.
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TRegularInvoice Invoice;
  TCrtInvoice Correction;
};

TEST_F(RyCorrectionFillTest, CitesTheInvoiceAndTakesItsPartiesAndSettings) {
  Invoice.GetInvoiceData()->CalculationMode = 3U;
  // A payment already in the correction: the count of 0 checked below then shows that the fill
  // empties the list, not merely that nothing was ever added.
  auto* stale = Correction.GetPayments()->AddNewItem();
  stale->Inserted = true;

  Invoice.FillCorrectionInvoice(&Correction, false);

  const TCrtDocumentData& cited = *Correction.GetCorrectionData();
  EXPECT_EQ(cited.CorrectedNumber.AsString(), QStringLiteral("FV/7/2026"));
  EXPECT_EQ(static_cast<TDateTime>(cited.CorrectedIssueDate), EncodeDate(2026, 3, 10));
  EXPECT_EQ(static_cast<TDateTime>(cited.CorrectedSaleDate), EncodeDate(2026, 3, 8));
  EXPECT_TRUE(cited.CorrectedSaleFlag);
  EXPECT_EQ(static_cast<std::uint32_t>(cited.CorrectedKind), 2U);
  EXPECT_EQ(Correction.GetDocumentData()->DocumentKind, 5U);  // its own kind stays

  EXPECT_EQ(Correction.GetCorrectedFirstParty()->Name.AsString(), QStringLiteral("Sprzedawca"));
  EXPECT_EQ(Correction.GetCorrectedSecondParty()->Name.AsString(), QStringLiteral("Nabywca"));
  ASSERT_EQ(Correction.GetIssuers()->GetCount(), 1);
  // The copied issuer has to count as a new item of the correction.
  EXPECT_TRUE(Correction.GetIssuers()->GetItem(0)->Inserted);
  EXPECT_EQ(Correction.GetIssuers()->GetItem(0)->GetCustomer()->Name.AsString(), QStringLiteral("Wystawca"));
  ASSERT_EQ(Correction.GetSecondParty()->GetRecipients()->GetCount(), 1);
  EXPECT_EQ(Correction.GetSecondParty()->GetRecipients()->GetItem(0)->GetCustomer()->Name.AsString(),
            QStringLiteral("Odbiorca"));

  const TBasicDocumentData& document = *Correction.GetDocumentData();
  EXPECT_TRUE(document.Property1814);
  EXPECT_EQ(document.SecondCurrency, 4U);
  EXPECT_EQ(static_cast<double>(document.ExchangeRate), 4.25);
  EXPECT_EQ(document.DocumentLanguage, 2U);
  EXPECT_EQ(document.ConversionMode, 1U) << "not taken under calculation kind 3";
  const TBasicInvoiceData& invoice = *Correction.GetInvoiceData();
  EXPECT_EQ(invoice.DiscountMode, 3U);
  EXPECT_EQ(invoice.SettlementMode, 1U);
  EXPECT_EQ(invoice.OrderId, 44U);
  EXPECT_EQ(invoice.VatCategory, 1U);
  EXPECT_EQ(invoice.CalculationMode, 3U);
  EXPECT_EQ(invoice.Property1870.AsString(), QStringLiteral("uwagi"));
  EXPECT_EQ(static_cast<double>(invoice.Property1871), 2.5);
  EXPECT_EQ(Correction.GetPayments()->GetCount(), 0);

  // The same pair again under calculation kind 1: now the invoice's conversion mode 3 replaces the
  // 1 seen above. The correction is already filled at this point, so this also covers a repeated
  // fill.
  Invoice.GetInvoiceData()->CalculationMode = 1U;
  Invoice.FillCorrectionInvoice(&Correction, false);
  EXPECT_EQ(Correction.GetDocumentData()->ConversionMode, 3U);
}

TEST_F(RyCorrectionFillTest, MakesOneCorrectionRowPerActiveRow) {
  struct TCase {
    std::uint32_t CalculationKind;
    bool ZeroAfter;
  };
  // Correction is not cleared between passes, so from the second pass on it still holds the rows
  // of the previous fill, while the invoice gets fresh rows each time.
  for (const TCase c : {TCase{3, false}, TCase{3, true}, TCase{1, false}, TCase{1, true}, TCase{2, true}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.CalculationKind << " zeroAfter " << c.ZeroAfter);
    Invoice.GetRecords()->Clear();
    Invoice.GetInvoiceData()->CalculationMode = c.CalculationKind;
    TRegInvoiceRecord* discounted = AddRow(QStringLiteral("Usługa"), 10.00, 23, 3, 0.1);
    // The deleted row stands between the two active ones, so the checks below show both that it is
    // skipped and that the order of the others is kept.
    AddRow(QStringLiteral("Skreślony"), 99.00, 8, 1, 0.0)->Deleted = true;
    AddRow(QStringLiteral("Towar"), 0.33, 8, 4, 0.0);
    // AddRow makes rows with PriceBasis 1, so for kind 2 the whole list is switched to price type
    // 2. This has to follow the last AddRow, or a later row would keep the other basis.
    if (c.CalculationKind == 2) {
      Invoice.GetRecords()->SetPriceTypeOfAll(2);
    }
    // An empty row that was there before the fill; it must not survive next to the new ones.
    TBasicDataObject* leftOver = Correction.GetRecords()->AddNewItem();
    ASSERT_NE(leftOver, nullptr);
    leftOver->Inserted = true;

    Invoice.FillCorrectionInvoice(&Correction, c.ZeroAfter);

    TCrtInvoiceRecordsList& rows = *Correction.GetRecords();
    ASSERT_EQ(rows.GetCount(), 2) << "the deleted row and the earlier row are gone";
    const TCrtInvoiceRecord& row = *rows.GetRecordAt(0);
    EXPECT_TRUE(row.Inserted);
    EXPECT_EQ(row.NameBefore.AsString(), QStringLiteral("Usługa"));
    EXPECT_EQ(rows.GetRecordAt(1)->NameBefore.AsString(), QStringLiteral("Towar"));
    // Only the before name is filled; the name on the after side is left empty.
    EXPECT_TRUE(row.NameAfter.AsString().isEmpty());

    const TCrtSubrecord& before = *row.GetBefore();
    const TCrtSubrecord& after = *row.GetAfter();
    EXPECT_EQ(before.GetQuantity(), 3.0);
    EXPECT_EQ(static_cast<double>(before.GetProduct()->VatRate), 23.0);
    EXPECT_EQ(static_cast<double>(before.GetProduct()->Discount), 0.1);
    EXPECT_EQ(before.GetProduct()->Property477.AsString(), QStringLiteral("PKWiU 1"));
    // The before side takes the row's net unit price, whereas the after side, checked further
    // down, takes the product's own NetPrice. The two prices are therefore each compared with
    // their own source and not with one another.
    EXPECT_EQ(static_cast<Currency>(before.GetProduct()->NetPrice), discounted->GetNetUnitPrice());
    EXPECT_EQ(static_cast<Currency>(before.NetValue), discounted->GetNetValue());
    EXPECT_EQ(static_cast<Currency>(before.GrossValue), discounted->GetGrossValue());
    EXPECT_EQ(static_cast<Currency>(after.GetProduct()->NetPrice),
              static_cast<Currency>(discounted->GetProduct()->NetPrice))
        << "the after side keeps the price before discount";
    EXPECT_EQ(after.GetProduct()->PriceBasis, discounted->GetProduct()->PriceBasis);
    EXPECT_EQ(static_cast<double>(after.GetProduct()->Discount), 0.1);

    if (c.ZeroAfter) {
      EXPECT_EQ(after.GetQuantity(), 0.0);
      EXPECT_EQ(static_cast<Currency>(after.NetValue), Currency());
      EXPECT_EQ(static_cast<Currency>(after.GrossValue), Currency());
      // With nothing on the after side, each difference is 0 minus the before side, so the
      // correction cancels the whole invoice. The second active row, 4 x 0.33 = 1.32 net under
      // kind 1, contributes -1.32.
      EXPECT_EQ(Correction.GetNetTotal(), -Invoice.GetNetTotal());
      EXPECT_EQ(Correction.GetVatTotal(), -Invoice.GetVatTotal());
      EXPECT_EQ(Correction.GetGrossTotal(), -Invoice.GetGrossTotal());
    } else {
      EXPECT_EQ(after.GetQuantity(), 3.0);
      // The after side holds the price before discount and the discount 0.1, yet reaches the same
      // gross as the row, so the discount has to be applied in its value. Both sides are then
      // equal and the totals below come to zero.
      EXPECT_EQ(static_cast<Currency>(after.GrossValue), discounted->GetGrossValue());
      EXPECT_EQ(Correction.GetGrossTotal(), Currency());
      EXPECT_EQ(Correction.GetVatTotal(), Currency());
    }
  }
}

// The invoice converts the net its rows carry on its own; the correction
// converts a rate's three amounts together, here from the gross (mode 3):
// 1.00 net at 23 % is 1.23 gross, 1.23 / 7 = 0.18, of which 0.15 net.
TEST_F(RyCorrectionFillTest, TheCorrectionTakesTheConversionAndConvertsPerRate) {
  TBasicDocumentData& document = *Invoice.GetDocumentData();
  document.SecondCurrency = 2U;
  document.UsesSecondCurrency = true;
  // The rate decides whether the two ways of converting differ. At the fixture's 4.25 both would
  // give 0.24 net: 1.00 / 4.25 directly, or 1.23 / 4.25 = 0.29 less 0.05 tax. At 7 they give 0.14
  // and 0.15.
  document.ExchangeRate.SetValue(7.0);
  Invoice.GetInvoiceData()->CalculationMode = 1U;
  AddRow(QStringLiteral("Usługa"), 1.00, 23, 1, 0.0);
  // The invoice's own way: 1.00 / 7 = 0.1429, rounded to 0.14.
  ASSERT_EQ(Invoice.GetConvertedNetForRate(23), Currency(0.14));

  // The test sets no currency or rate on the correction, so the converted amounts below depend on
  // what the fill copies. The after side is at quantity 0, which makes them all negative.
  Invoice.FillCorrectionInvoice(&Correction, true);
  EXPECT_EQ(Correction.GetNetForRate(23), Currency(-1.00));
  EXPECT_EQ(Correction.GetConvertedNetForRate(23), Currency(-0.15));
  EXPECT_EQ(Correction.GetConvertedGrossTotal(), Currency(-0.18));
}

TEST_F(RyCorrectionFillTest, NothingForNoCorrectionAndHeaderOnlyForANote) {
  AddRow(QStringLiteral("Usługa"), 10.00, 23, 1, 0.0);
  // There is nothing to check after this call; it only has to return without using the null
  // pointer.
  Invoice.FillCorrectionInvoice(nullptr, false);
  TCrtNote note;
  // A note is accepted in place of a correction invoice. It receives the cited number, and its own
  // kind 4 is not overwritten by the invoice's 2.
  Invoice.FillCorrectionInvoice(&note, false);
  EXPECT_EQ(note.GetCorrectionData()->CorrectedNumber.AsString(), QStringLiteral("FV/7/2026"));
  EXPECT_EQ(note.GetDocumentData()->DocumentKind, 4U);
}

}  // namespace
