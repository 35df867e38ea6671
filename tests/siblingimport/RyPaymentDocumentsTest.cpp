// Payment documents: live values from the invoice, their signs and the
// swapping of parties by the money's direction, stored values, the kind locks
// and the validation bits.
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyPaymentDocuments.h"
#include "tests/siblingimport/RyTestInvoice.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

Currency Money(double amount) { return Currency(amount); }

// An invoice whose gross amount keeps its sign, as a correction's does.
class TSignedInvoice : public SiblingTest::TTestInvoice {
public:
  using TTestInvoice::TTestInvoice;
  // Hands Gross back with its sign, so a test can turn the money round by assigning a negative
  // number to Gross and nothing else.
  Currency GetAbsGrossTotal() const override { return Gross; }
};

// Both parties get different names, addresses and accounts, so a swapped side shows up in an
// expectation. The members are built in the order they are declared: factories and scope exist
// before the invoice and are destroyed after it, an order to keep when adding members.
class RyPaymentDocumentsTest : public testing::Test {
protected:
  RyPaymentDocumentsTest() {
    Invoice.GetFirstParty()->Name = QStringLiteral("Sprzedawca");
    // The line break inside the address must come out as ", " in the party text; compare Seller
    // below.
    Invoice.GetFirstParty()->Address = QStringLiteral("ul. Polna 1\r\n00-001 Wieś");
    Invoice.GetFirstParty()->Property429 = QStringLiteral("PL11 2222");
    Invoice.GetSecondParty()->Name = QStringLiteral("Nabywca");
    Invoice.GetSecondParty()->Address = QStringLiteral("ul. Leśna 2");
    Invoice.GetSecondParty()->Property429 = QStringLiteral("PL33 4444");
    Invoice.GetDocumentData()->Currency = 7U;
    Invoice.Gross = Money(123.45);
  }

  // Switches both party texts to the live invoice values. The amount has a flag of its own,
  // AmountFromInvoice, which this helper leaves alone.
  static void TakePartiesFromInvoice(TPaymentDocument* document) {
    document->GetPaymentData()->FirstPartyFromInvoice = true;
    document->GetPaymentData()->SecondPartyFromInvoice = true;
  }

  const QString Seller = QStringLiteral("Sprzedawca, ul. Polna 1, 00-001 Wieś");
  const QString Buyer = QStringLiteral("Nabywca, ul. Leśna 2");

  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TSignedInvoice Invoice;
};

// With a positive gross the invoice's second party pays, so the buyer is the order's first party
// and his Property429 is the payer account.
TEST_F(RyPaymentDocumentsTest, TransferOrderFollowsTheInvoice) {
  TRemittanceForm* form = Invoice.AddRemittanceForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetInvoice(), &Invoice);
  TakePartiesFromInvoice(form);
  form->SetNoPayerData(1);
  // The converted amount is the amount times the rate for one unit: 123.45 * 4.0 = 493.80.
  form->GetDocumentData()->ExchangeRate.SetValue(4.0);
  form->GetDocumentData()->ExchangeRateUnits = 1;

  EXPECT_EQ(form->GetAmount(), Money(123.45));
  EXPECT_EQ(form->GetConvertedAmount(), Money(493.80));
  EXPECT_EQ(form->GetCurrency(), 7U);
  EXPECT_EQ(form->GetDirection(), 0U);
  EXPECT_EQ(form->GetSignedAmount(), Money(123.45));
  EXPECT_EQ(form->GetFirstPartyText(), Buyer);
  EXPECT_EQ(form->GetSecondPartyText(), Seller);
  EXPECT_EQ(form->GetPayerAccount(), QStringLiteral("PL33 4444"));
  EXPECT_EQ(form->GetPayeeAccount(), QStringLiteral("PL11 2222"));
  EXPECT_EQ(form->GetCounterpartyText(), Buyer);
  EXPECT_EQ(form->GetNoPayerData(), 1U);

  // A negative invoice reverses the order.
  Invoice.Gross = Money(-50);
  // The sign moves into the direction: GetAmount stays positive, and GetSignedAmount puts the
  // minus back when the direction is 1.
  EXPECT_EQ(form->GetDirection(), 1U);
  EXPECT_EQ(form->GetAmount(), Money(50));
  EXPECT_EQ(form->GetSignedAmount(), Money(-50));
  EXPECT_EQ(form->GetCounterpartyText(), Seller);
  // The 1 set earlier reads as 0 once the order is reversed.
  EXPECT_EQ(form->GetNoPayerData(), 0U);
}

TEST_F(RyPaymentDocumentsTest, CashReceiptSidesBySignAndKind) {
  TPaymentReceipt* receipt = Invoice.AddReceiptOfKind11();
  TakePartiesFromInvoice(receipt);
  const QString none;
  // Kind and sign each swap the sides once, so kind 12 with -100 puts the buyer first again. The
  // signed amount takes its sign from the kind alone: 11 gives 100 and 12 gives -100, even for a
  // gross of -100. The counterparty follows the sign of the gross alone: buyer above zero, seller
  // below. At zero there is no direction, so the three texts are empty.
  const struct {
    std::uint32_t kind;
    double gross;
    // The text members are references, so they must be bound to strings that outlive the table:
    // the fixture's Seller and Buyer, and the local none.
    const QString& first;
    const QString& second;
    double signedAmount;
    const QString& counterparty;
  } cases[] = {
      {11, 100, Buyer, Seller, 100, Buyer},  {12, 100, Seller, Buyer, -100, Buyer},
      {11, -100, Seller, Buyer, 100, Seller}, {12, -100, Buyer, Seller, -100, Seller},
      {11, 0, none, none, 0, none},
  };
  for (const auto& c : cases) {
    receipt->GetDocumentData()->DocumentKind = c.kind;
    Invoice.Gross = Money(c.gross);
    EXPECT_EQ(receipt->GetFirstPartyText(), c.first) << c.kind << " " << c.gross;
    EXPECT_EQ(receipt->GetSecondPartyText(), c.second) << c.kind << " " << c.gross;
    EXPECT_EQ(receipt->GetSignedAmount(), Money(c.signedAmount)) << c.kind << " " << c.gross;
    EXPECT_EQ(receipt->GetCounterpartyText(), c.counterparty) << c.kind << " " << c.gross;
  }
  // The last case left the gross at zero, so both party texts are empty and both of their bits are
  // raised.
  EXPECT_EQ(receipt->Validate() & 0x30U, 0x30U);
}

// A refused kind is dropped silently and the earlier value stays. A receipt moves between 11 and
// 12 but keeps 12 when given 13; a transfer order keeps 13.
TEST_F(RyPaymentDocumentsTest, KindLocks) {
  TPaymentReceipt receipt;
  EXPECT_EQ(receipt.GetDocumentData()->DocumentKind, 11U);
  receipt.GetDocumentData()->DocumentKind = 12U;
  EXPECT_EQ(receipt.GetDocumentData()->DocumentKind, 12U);
  receipt.GetDocumentData()->DocumentKind = 13U;
  EXPECT_EQ(receipt.GetDocumentData()->DocumentKind, 12U);
  TRemittanceForm form;
  EXPECT_EQ(form.TypeId, 51);
  EXPECT_EQ(form.GetDocumentData()->DocumentKind, 13U);
  form.GetDocumentData()->DocumentKind = 11U;
  EXPECT_EQ(form.GetDocumentData()->DocumentKind, 13U);
}

TEST_F(RyPaymentDocumentsTest, StoredValuesWithoutInvoiceAndFrozenCopies) {
  TRemittanceForm loose;
  // The flags ask for invoice values, but this form belongs to no invoice, so the getters fall
  // back on what was stored by hand.
  TakePartiesFromInvoice(&loose);
  loose.SetFirstPartyText(QStringLiteral("Stały płatnik"));
  loose.SetAmount(Money(10));
  loose.GetPaymentData()->AmountFromInvoice = true;
  loose.SetDirection(1);
  loose.SetPayerAccount(QStringLiteral("PL99"));
  EXPECT_EQ(loose.GetInvoice(), nullptr);
  EXPECT_EQ(loose.GetFirstPartyText(), QStringLiteral("Stały płatnik"));
  EXPECT_EQ(loose.GetAmount(), Money(10));
  EXPECT_EQ(loose.GetDirection(), 1U);
  EXPECT_EQ(loose.GetSignedAmount(), Money(-10));
  // With no invoice there is nothing to compute: the call returns false and must leave the stored
  // texts, account and amount as they were.
  EXPECT_FALSE(loose.StoreComputedValues());
  EXPECT_EQ(loose.GetPaymentData()->FirstPartyText.AsString(), QStringLiteral("Stały płatnik"));
  EXPECT_EQ(loose.GetFormData()->PayerAccount.AsString(), QStringLiteral("PL99"));
  EXPECT_EQ(static_cast<Currency>(loose.GetPaymentData()->Amount), Money(10));

  TRemittanceForm* form = Invoice.AddRemittanceForm();
  TakePartiesFromInvoice(form);
  Invoice.Gross = Money(-80);
  // Freezes the values as they stand at -80. The gross and the name change only afterwards, so a
  // getter that still read the invoice would give 300, direction 0 or "Inny".
  ASSERT_TRUE(form->StoreComputedValues());
  Invoice.Gross = Money(300);
  Invoice.GetSecondParty()->Name = QStringLiteral("Inny");
  TPaymentDocumentData* data = form->GetPaymentData();
  // The flags must be off before the frozen copies can be read; while they are on, the live
  // invoice wins.
  data->FirstPartyFromInvoice = false;
  data->SecondPartyFromInvoice = false;
  data->AmountFromInvoice = false;
  // The buyer is still first although the direction is 1: unlike a cash receipt, a transfer order
  // keeps its party texts in place when the sign turns.
  EXPECT_EQ(form->GetFirstPartyText(), Buyer);
  EXPECT_EQ(form->GetSecondPartyText(), Seller);
  EXPECT_EQ(form->GetAmount(), Money(80));
  EXPECT_EQ(form->GetCurrency(), 7U);
  EXPECT_EQ(form->GetDirection(), 1U);
  EXPECT_EQ(form->GetPayerAccount(), QStringLiteral("PL33 4444"));
  EXPECT_EQ(form->GetPayeeAccount(), QStringLiteral("PL11 2222"));
}

TEST_F(RyPaymentDocumentsTest, ValidationBits) {
  TPaymentReceipt receipt;
  // An empty receipt lacks number, both parties and amount, one bit for each.
  EXPECT_EQ(receipt.Validate(), 0x01U | 0x10U | 0x20U | 0x400U);
  receipt.GetDocumentData()->Number = QStringLiteral("KP/1");
  receipt.SetFirstPartyText(QStringLiteral("  "));
  receipt.SetSecondPartyText(QStringLiteral("Kasa"));
  receipt.GetPaymentData()->AmountFromInvoice = false;
  receipt.SetAmount(Money(5));
  // Only 0x20 is left, because a first party made of spaces counts as empty.
  EXPECT_EQ(receipt.Validate(), 0x20U);

  // The rows leave payee account, second party and amount unset, so 0x800, 0x10 and 0x400 stay on
  // throughout. 0x1000 asks for the payer account and appears for form type 1 but not for type 2.
  // Setting noPayerData to 1 lifts both 0x1000 and 0x20, but only for an empty first party: a
  // single space brings 0x20 back. The last row clears the same two bits by supplying account and
  // name.
  const struct {
    std::uint32_t formType;
    std::uint32_t noPayerData;
    const char* payerAccount;
    const char* firstParty;
    unsigned bits;
  } cases[] = {
      {1, 0, "", "", 0x1000U | 0x20U | 0x800U | 0x400U | 0x10U},
      {2, 0, "", "", 0x20U | 0x800U | 0x400U | 0x10U},
      {1, 1, "", "", 0x800U | 0x400U | 0x10U},
      {1, 1, "", " ", 0x20U | 0x800U | 0x400U | 0x10U},
      {1, 0, "PL1", "Płatnik", 0x800U | 0x400U | 0x10U},
  };
  for (const auto& c : cases) {
    TRemittanceForm form;  // no number: a transfer order does not ask for one
    form.SetFormType(c.formType);
    form.SetNoPayerData(c.noPayerData);
    form.SetPayerAccount(QString::fromUtf8(c.payerAccount));
    form.SetFirstPartyText(QString::fromUtf8(c.firstParty));
    EXPECT_EQ(form.Validate(), c.bits) << c.formType << c.noPayerData << c.firstParty;
  }
}

}  // namespace
