// The document and invoice bases: duplicates, currencies, copies, payment
// documents, the correction's citation and the due date of payment terms.
#include "siblingimport/model/RyDocumentBases.h"

#include "foundation/Clock.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyPaymentDocuments.h"
#include "siblingimport/model/RyPayments.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RySalesRegister.h"
#include "tests/siblingimport/RyTestInvoice.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;
using SiblingTest::TTestInvoice;

TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

// Members are built in the order they are declared and destroyed in reverse, so the scope ends
// while Factories still exists.
class RyDocumentBasesTest : public testing::Test {
protected:
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  // The clock stands at six in the morning, a quarter of a day past midnight, so a test can tell a
  // plain date from a date with a time.
  TPinnedClock Clock{Day(2021, 6, 30) + 0.25};
};

// The comparison of numbers ignores letter case and surrounding spaces, which is why " FV/1/2019 "
// and "fv/1/2019" match.
TEST_F(RyDocumentBasesTest, NumbersMakeDuplicatesUnlessACopyTakesPart) {
  TRegularInvoice a, b;
  a.GetDocumentData()->Number = QStringLiteral(" FV/1/2019 ");
  b.GetDocumentData()->Number = QStringLiteral("fv/1/2019");
  EXPECT_TRUE(a.IsDuplicateOf(&b));
  b.GetDocumentData()->IsCopy = true;
  // Only b is marked as a copy, so asking in both directions shows that the flag counts on either
  // side.
  EXPECT_FALSE(a.IsDuplicateOf(&b));
  EXPECT_FALSE(b.IsDuplicateOf(&a));
  // An object that is not a document can be passed and simply gives false.
  TCustomer customer;
  EXPECT_FALSE(a.IsDuplicateOf(&customer));

  // The qualified name bypasses virtual dispatch and runs the base class's checks alone, so the
  // result is not mixed with bits that an invoice adds. A number made only of spaces counts as
  // missing and sets bit 1.
  EXPECT_EQ(a.TBasicDocument::Validate(), 0U);
  a.GetDocumentData()->Number = QStringLiteral("  ");
  EXPECT_EQ(a.TBasicDocument::Validate(), 1U);
}

TEST_F(RyDocumentBasesTest, CurrencyTests) {
  // Currency 1 is the home currency. Conversion needs the switch on, a currency other than 0 and a
  // second one that differs from it: 2/1 converts, 1/1 and 0/3 do not. Home amounts exist when the
  // currency is 1, or when conversion leads to 1, so 2/1 has them only with the switch on and 2/3
  // has none. The last column also needs Property1815, hence false for 2/3.
  const struct {
    std::uint32_t Currency, Second;
    bool UsesSecond, Flag;
    bool Home, Conversion, ConversionAndFlag;
  } cases[] = {
      {1, 0, false, true, true, false, false},  {2, 1, true, true, true, true, true},
      {2, 1, false, true, false, false, false}, {1, 1, true, true, true, false, false},
      {2, 3, true, false, false, true, false},  {0, 3, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    TRegularInvoice invoice;
    TBasicDocumentData& data = *invoice.GetDocumentData();
    data.Currency = c.Currency;
    data.SecondCurrency = c.Second;
    data.UsesSecondCurrency = c.UsesSecond;
    data.Property1815 = c.Flag;
    SCOPED_TRACE(testing::Message() << c.Currency << "/" << c.Second << " " << c.UsesSecond);
    EXPECT_EQ(invoice.HasHomeCurrencyAmounts(), c.Home);
    EXPECT_EQ(invoice.UsesCurrencyConversion(), c.Conversion);
    EXPECT_EQ(invoice.UsesConversionAndFlag(), c.ConversionAndFlag);
  }
}

TEST_F(RyDocumentBasesTest, LargestAmountIsSignedAndTakesConvertedTotalsOnlyWithConversion) {
  TTestInvoice correction;
  correction.Net = Currency(-100.0);
  correction.Vat = Currency(-23.0);
  correction.Gross = Currency(-123.0);
  correction.ConvertedVat = Currency(50.0);
  // The comparison keeps the sign, so among -100, -23 and -123 the largest is -23. The converted
  // VAT of 50 is left out because the document does not convert yet.
  EXPECT_EQ(correction.GetLargestAmount(), Currency(-23.0));
  EXPECT_EQ(correction.GetAbsGrossTotal(), Currency(123.0));
  // Currency 2 with second currency 1 and the switch on is the converting case of CurrencyTests,
  // so from here the converted totals take part and 50 wins.
  correction.GetDocumentData()->Currency = 2U;
  correction.GetDocumentData()->SecondCurrency = 1U;
  correction.GetDocumentData()->UsesSecondCurrency = true;
  EXPECT_EQ(correction.GetLargestAmount(), Currency(50.0));
}

TEST_F(RyDocumentBasesTest, CopyAsNewMakesAnUnstoredCopyWithoutPayments) {
  TRegularInvoice source;
  source.Id = 40;
  source.GetDocumentData()->Number = QStringLiteral("FV/7");
  source.GetDocumentData()->CopyDate = Day(2019, 1, 1);
  source.GetInvoiceData()->Property1859 = true;
  TPayment* stored = source.GetPayments()->AddNewItem();
  stored->Id = 5;
  stored->Amount = Currency(10.0);

  // The source is of another class than the receipt, so nothing is copied and the number stays
  // blank.
  TReceipt other;
  other.CopyAsNew(&source);
  EXPECT_TRUE(other.GetDocumentData()->Number.IsBlank());

  TRegularInvoice copy;
  copy.CopyAsNew(&source);
  // The copy carries the number over but not the identity: with Id 0 it is a document that has not
  // been stored.
  EXPECT_EQ(copy.Id, 0U);
  EXPECT_EQ(copy.GetDocumentData()->Number, QStringLiteral("FV/7"));
  EXPECT_TRUE(copy.GetDocumentData()->IsCopy);
  // The date comes from the pinned clock without its time part, and replaces the 2019 date that
  // was copied from the source.
  EXPECT_EQ(static_cast<TDateTime>(copy.GetDocumentData()->CopyDate), Day(2021, 6, 30));
  EXPECT_FALSE(copy.GetInvoiceData()->Property1859);
  // The stored payment belongs to the source, so the copy starts with none and the source keeps
  // its own.
  EXPECT_EQ(copy.GetPayments()->GetActiveCount(), 0);
  EXPECT_EQ(source.GetPayments()->GetActiveCount(), 1);
  EXPECT_FALSE(source.GetDocumentData()->IsCopy);
}

TEST_F(RyDocumentBasesTest, FillCorrectionCitesTheInvoiceAndItsParties) {
  // The flag picks which party of the invoice becomes the second party of the correction: the
  // second one when true, the first one when false.
  for (bool useSecondParty : {true, false}) {
    SCOPED_TRACE(useSecondParty);
    TRegularInvoice invoice;
    TBasicDocumentData& data = *invoice.GetDocumentData();
    data.Number = QStringLiteral("FV/12");
    data.IssueDate = Day(2020, 5, 4);
    data.GetFirstParty()->Name = QStringLiteral("Sprzedawca");
    data.GetSecondParty()->Name = QStringLiteral("Nabywca");
    data.GetSecondParty()->Address = QStringLiteral("Ul. Polna 1");
    invoice.GetInvoiceData()->Property1866 = true;
    invoice.GetInvoiceData()->OrderId = 77U;
    invoice.GetSaleData()->SaleDate = Day(2020, 5, 2);
    invoice.GetSaleData()->Property1923 = true;

    // A note keeps the corrected parties apart from its own.
    TCrtNote correction;
    // These values are set beforehand so that the checks can tell a field that was reset from one
    // that was never touched.
    correction.GetInvoiceData()->Property1864 = true;
    correction.GetInvoiceData()->Property1874 = true;
    correction.GetInvoiceData()->SettlementMode = 2U;
    // The pointer is taken before the call and read after it, so the fill has to write into the
    // existing customer and must not replace the object.
    TCustomer* party = correction.GetSecondParty();
    party->GetRecipients()->ProvideKind1Recipient()->Enabled = true;
    invoice.FillCorrection(&correction, useSecondParty);

    const TCrtDocumentData& cited = *correction.GetCorrectionData();
    EXPECT_EQ(cited.CorrectedNumber, QStringLiteral("FV/12"));
    EXPECT_EQ(static_cast<TDateTime>(cited.CorrectedIssueDate), Day(2020, 5, 4));
    EXPECT_EQ(static_cast<TDateTime>(cited.CorrectedSaleDate), Day(2020, 5, 2));
    // The sale data's Property1923 arrives in the correction under this name.
    EXPECT_TRUE(cited.CorrectedSaleFlag);
    const TBasicInvoiceData& flags = *correction.GetInvoiceData();
    // Property1864, Property1874 and the settlement mode are cleared, while Property1866 and the
    // order id are taken over from the invoice.
    EXPECT_FALSE(flags.Property1864);
    EXPECT_FALSE(flags.Property1874);
    EXPECT_TRUE(flags.Property1866);
    EXPECT_EQ(static_cast<std::uint32_t>(flags.SettlementMode), 0U);
    EXPECT_EQ(static_cast<std::uint32_t>(flags.OrderId), 77U);
    EXPECT_EQ(party->Name, useSecondParty ? QStringLiteral("Nabywca") : QStringLiteral("Sprzedawca"));
    // Only the party's details are taken over. The id stays 0, and the recipient enabled before
    // the call is off afterwards.
    EXPECT_EQ(party->Id, 0U);
    EXPECT_FALSE(party->GetRecipients()->IsKind1Enabled());
    // The corrected parties repeat those of the invoice in both rounds, whatever party the flag
    // chose for the correction itself.
    EXPECT_EQ(correction.GetCorrectedSecondParty()->Address, QStringLiteral("Ul. Polna 1"));
    EXPECT_EQ(correction.GetCorrectedFirstParty()->Name, QStringLiteral("Sprzedawca"));
  }
}

TEST_F(RyDocumentBasesTest, PaymentDocumentsAreAddedFoundAndDeletedOnlyFromTheirInvoice) {
  TRegularInvoice invoice, other;
  EXPECT_EQ(invoice.GetReceiptOfKind11(), nullptr);
  // Both kinds of receipt share one list, which is why the count below is 2, and the lookups tell
  // them apart by kind. Remittance forms are found through a lookup of their own.
  TPaymentReceipt* cash = invoice.AddReceiptOfKind11();
  TPaymentReceipt* payout = invoice.AddReceiptOfKind12();
  TRemittanceForm* form = invoice.AddRemittanceForm();
  ASSERT_NE(cash, nullptr);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(cash->Inserted);
  EXPECT_EQ(invoice.GetReceiptOfKind11(), cash);
  EXPECT_EQ(invoice.GetReceiptOfKind12(), payout);
  EXPECT_EQ(invoice.GetFirstRemittanceForm(), form);

  // A document of another invoice must be ignored: it stays where it is, and the lists of the
  // invoice that was asked do not change.
  TPaymentReceipt* foreign = other.AddReceiptOfKind11();
  invoice.DeletePaymentDocument(foreign);
  EXPECT_EQ(other.GetReceiptOfKind11(), foreign);
  EXPECT_EQ(invoice.GetPaymentReceipts()->GetCount(), 2);

  payout->Id = 9;  // stored: marked deleted, kept
  payout->Inserted = false;
  invoice.DeletePaymentDocument(payout);
  // The lookup skips a document marked deleted, while GetCount still includes it. Code that needs
  // the live documents must not rely on GetCount.
  EXPECT_EQ(invoice.GetReceiptOfKind12(), nullptr);
  EXPECT_EQ(invoice.GetPaymentReceipts()->GetCount(), 2);
  invoice.DeletePaymentDocument(cash);  // never stored: gone
  EXPECT_EQ(invoice.GetPaymentReceipts()->GetCount(), 1);
  form->GetDocumentData()->DocumentKind = 13U;
  invoice.DeletePaymentDocument(form);
  EXPECT_EQ(invoice.GetFirstRemittanceForm(), nullptr);
}

TEST_F(RyDocumentBasesTest, SwitchesHonourTheDocumentKind) {
  TSaleDocument order;
  // Kind 23 refuses flag 1865 and returns false without touching the data, but accepts flag 1866.
  // The return value therefore tells whether the switch took effect.
  order.GetDocumentData()->DocumentKind = 23U;
  EXPECT_FALSE(order.SwitchOnFlag1865());
  EXPECT_FALSE(order.GetInvoiceData()->SecondPartyVatIdOnly);
  EXPECT_TRUE(order.SwitchOnFlag1866());
  EXPECT_TRUE(order.GetInvoiceData()->Property1866);
  EXPECT_TRUE(order.SwitchOffFlag1866());
  EXPECT_FALSE(order.GetInvoiceData()->Property1866);
  order.GetDocumentData()->DocumentKind = 5U;
  // SwitchOnFlag1865 stores its result in SecondPartyVatIdOnly, and kind 5 allows it.
  EXPECT_TRUE(order.SwitchOnFlag1865());
  EXPECT_TRUE(order.GetInvoiceData()->SecondPartyVatIdOnly);
}

TEST_F(RyDocumentBasesTest, SettlementListsLockAndResetByModeStateAndKind) {
  // The order specification is in use only if several conditions meet. Here mode 2, state 1, the
  // flag and kind 1 are all set, and the answer still waits for an active item; changing the kind
  // to 5 turns it off again.
  TSaleDocument invoice;
  TBasicInvoiceData& data = *invoice.GetInvoiceData();
  invoice.GetDocumentData()->DocumentKind = 1U;
  data.SettlementMode = 2U;
  data.OrderSpecificationState = 1U;
  data.HasOrderSpecification = true;
  EXPECT_FALSE(invoice.UsesOrderSpecification());  // no active item
  ASSERT_NE(invoice.GetOrderSpecification()->AddNewItem(), nullptr);
  EXPECT_TRUE(invoice.UsesOrderSpecification());
  invoice.GetDocumentData()->DocumentKind = 5U;
  EXPECT_FALSE(invoice.UsesOrderSpecification());
  invoice.GetDocumentData()->DocumentKind = 9U;

  // State 2 locks the list, and a reset must then leave the item where it is.
  data.OrderSpecificationState = 2U;
  EXPECT_TRUE(invoice.IsOrderSpecificationLocked());
  invoice.ResetOrderSpecification();
  EXPECT_EQ(invoice.GetOrderSpecification()->GetCount(), 1);
  // Out of the locked state the reset empties the list, moves the state to 3 and clears the flag,
  // so the three stay consistent.
  data.OrderSpecificationState = 1U;
  invoice.ResetOrderSpecification();
  EXPECT_EQ(invoice.GetOrderSpecification()->GetCount(), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(data.OrderSpecificationState), 3U);
  EXPECT_FALSE(data.HasOrderSpecification);

  // Under mode 1 the invoice chain is not locked even in state 2, the value that locked the order
  // specification under mode 2.
  data.SettlementMode = 1U;
  data.InvoiceChainState = 2U;
  EXPECT_FALSE(invoice.IsInvoiceChainLocked());
}

TEST_F(RyDocumentBasesTest, BareInvoiceHasNoDataAndUnboundReferences) {
  // The last argument asks for a bare object, built without its nested data. Accessors that reach
  // into that data must then return null, and the questions and the add method must cope with its
  // absence.
  TRegularInvoice bare(nullptr, 0, true);
  EXPECT_EQ(bare.GetInvoiceData(), nullptr);
  EXPECT_EQ(bare.GetDiscountProperty(), nullptr);
  EXPECT_EQ(bare.GetStockReferenceA(), nullptr);
  EXPECT_EQ(bare.GetPayments(), nullptr);
  EXPECT_EQ(bare.GetPaymentReceipts(), nullptr);
  EXPECT_EQ(bare.GetFirstParty(), nullptr);
  EXPECT_EQ(bare.AddRemittanceForm(), nullptr);
  EXPECT_FALSE(bare.UsesOrderSpecification());
  // Validation must also run without data; it then reports three separate bits, 7 in total.
  EXPECT_EQ(bare.Validate(), 1U | 2U | 4U);

  TRegularInvoice invoice;
  TBasicInvoiceData* data = invoice.GetInvoiceData();
  // The accessors return the addresses of fields inside the invoice data, not copies, so a write
  // through such a pointer changes the invoice.
  EXPECT_EQ(invoice.GetStockReferenceA(), &data->Property1872);
  EXPECT_EQ(invoice.GetStockReferenceB(), &data->Property1873);
  EXPECT_EQ(invoice.GetDiscountModeProperty(), &data->DiscountMode);
  EXPECT_EQ(invoice.GetDiscountProperty(), &data->Discount);
  EXPECT_EQ(invoice.GetCalculationModeProperty(), &data->CalculationMode);
  // A discount is a fraction that cannot exceed 1, so 1.5 is cut to 1.0.
  data->Discount.SetValue(1.5);
  EXPECT_EQ(static_cast<double>(data->Discount), 1.0);
}

TEST_F(RyDocumentBasesTest, InvoiceKnowsWhetherACycleHoldsIt) {
  TInvoiceCycle cycle;
  // The invoice found belongs to the cycle, so the test holds only a plain pointer and must not
  // delete it.
  const auto* held = dynamic_cast<const TBasicInvoice*>(cycle.FindSubObject(RyType::RegularInvoice, 0, false));
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->IsInInvoiceCycle());
  TRegularInvoice alone;
  EXPECT_FALSE(alone.IsInInvoiceCycle());
}

TEST_F(RyDocumentBasesTest, DueDateByPaymentMethodAndRule) {
  // All cases start from 31 January 2019. Rule 0 returns the fixed date and ignores the count;
  // rule 1 adds days, so 14 gives 14 February; rule 2 adds weeks, so 2 gives the same day. Rule 3
  // adds months and clips to the last day, so 1 gives 28 February. Payment method 7 and the
  // unknown rule 4 give 0.0, which stands for no due date.
  const struct {
    const char* Name;
    std::uint32_t Method, Rule;
    int Count;
    TDateTime Expected;
  } cases[] = {
      {"NoDueDateByDefault", 7, 1, 14, 0.0},
      {"FixedDate", 0, 0, 14, Day(2019, 2, 10)},
      {"Days", 1, 1, 14, Day(2019, 2, 14)},
      {"Weeks", 0, 2, 2, Day(2019, 2, 14)},
      {"MonthEndClipped", 0, 3, 1, Day(2019, 2, 28)},
      {"UnknownRule", 0, 4, 1, 0.0},
  };
  for (const auto& c : cases) {
    TPaymentTerms terms;
    terms.PaymentMethod = c.Method;
    terms.DueDateRule = c.Rule;
    terms.DueDateCount = c.Count;
    terms.FixedDueDate = Day(2019, 2, 10);
    EXPECT_EQ(TPaymentTerms::GetDueDate(&terms, Day(2019, 1, 31)), c.Expected) << c.Name;
  }
  // Missing terms are allowed and mean no due date.
  EXPECT_EQ(TPaymentTerms::GetDueDate(nullptr, Day(2019, 1, 31)), 0.0);
}

}  // namespace
