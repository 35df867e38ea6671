/*
 * Checks customers as they are read from XML, compared as duplicates, copied and asked for their
 * side in a document. A customer owns a recipients list, and a recipient in it holds a customer of
 * its own. The tests follow that nesting: reading fills it, the duplicate test looks into it, and
 * a goods dispatched note finds a role through it. A customer built bare lacks the list and is
 * covered as a separate case.
 */
#include "siblingimport/model/RyCustomers.h"

#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyProducts.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Rydataspace;

class RyCustomerTest : public testing::Test {
protected:
  SiblingTest::TStartUpFactories Factories;
  // Declared after Factories, so it is constructed second and destroyed first; swapping the two
  // members would reverse both orders.
  TRyFactoryScope Scope;
};

// A customer as the sibling writes it: its fields, then its recipients list
// with one kind-1 recipient, which holds a full customer with an empty list
// of its own.
const char CustomerXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<object type="16" id="7">
<record accessmode="1" type="16" id="7">
<fld column="422" value="Hurtownia Żółw"/>
<fld column="423" value="ul. Długa 5&#13;&#10;00-950 Warszawa"/>
<fld column="424" value="PL 526-000-12-46"/>
<fld column="437" value="1.5"/>
<fld column="441" value="0"/>
<record listcount="1">
<record accessmode="1" type="92" id="3">
<fld column="2082" value="7"/>
<fld column="2084" value="1"/>
<fld column="2085" value="1"/>
<record accessmode="1" type="16" id="4">
<fld column="422" value="Magazyn Północ"/>
<fld column="437" value="-0.2"/>
<record listcount="0"></record>
</record>
</record>
</record>
</record>
</object>)";

// Discounts are held to the range 0 to 1: the outer customer's 1.5 reads back as 1.0, and the held
// customer's -0.2 as 0.0.
TEST_F(RyCustomerTest, ReadsItsRecordsInCreationOrderAndClampsDiscounts) {
  TCustomer customer;
  ASSERT_TRUE(customer.ReadXmlText(CustomerXml, false));
  EXPECT_EQ(customer.Id, 7u);
  EXPECT_EQ(customer.Name.AsString(), QStringLiteral("Hurtownia Żółw"));
  // The CR LF pair inside the address comes out as a comma and a space, which puts the whole text
  // on one line.
  EXPECT_EQ(customer.GetNameAndAddress(), QStringLiteral("Hurtownia Żółw, ul. Długa 5, 00-950 Warszawa"));
  EXPECT_EQ(static_cast<double>(customer.Discount), 1.0);
  EXPECT_FALSE(customer.Property441);
  EXPECT_EQ(static_cast<std::uint32_t>(customer.Property436), 1u);  // not in the record: the default

  TActualRecipient* recipient = customer.GetRecipients()->GetKind1Recipient();
  ASSERT_NE(recipient, nullptr);
  EXPECT_EQ(recipient->Id, 3u);
  EXPECT_TRUE(customer.GetRecipients()->IsKind1Enabled());
  EXPECT_EQ(customer.GetRecipients()->GetKind2Recipient(), nullptr);
  ASSERT_NE(recipient->GetCustomer(), nullptr);
  EXPECT_EQ(recipient->GetCustomer()->Name.AsString(), QStringLiteral("Magazyn Północ"));
  EXPECT_EQ(static_cast<double>(recipient->GetCustomer()->Discount), 0.0);
}

TEST_F(RyCustomerTest, RecordsThatDoNotMatchTheOwnedPartsFailTheRead) {
  QByteArray withoutList = CustomerXml;
  // Cuts out the list record and nothing else. The last pair of adjacent closing tags is the
  // list's own and the outer customer's, so end points at the list's closing tag; the 10 covers
  // its nine characters and the line break. The XML stays well formed, so the read fails over the
  // absent list and not over broken markup.
  const qsizetype list = withoutList.indexOf("<record listcount=\"1\">");
  const qsizetype end = withoutList.lastIndexOf("</record>\n</record>");
  withoutList.remove(list, end - list + 10);
  TCustomer customer;
  EXPECT_FALSE(customer.ReadXmlText(withoutList, false));

  QByteArray recipientWithoutCustomer = CustomerXml;
  const qsizetype held = recipientWithoutCustomer.indexOf("<record accessmode=\"1\" type=\"16\" id=\"4\">");
  const qsizetype heldEnd = recipientWithoutCustomer.indexOf("</record>\n</record>\n</record>", held);
  recipientWithoutCustomer.remove(held, heldEnd + 10 - held);
  TCustomer other;
  EXPECT_FALSE(other.ReadXmlText(recipientWithoutCustomer, false));

  // A bare customer owns nothing, so a record with its list does not fit it.
  TCustomer bare(nullptr, 0, true);
  EXPECT_FALSE(bare.ReadXmlText(CustomerXml, false));
}

struct TCustomerSide {
  const char* VatId;
  const char* Property432;
  const char* Name;
  const char* Kind1Name;  // null: no kind-1 recipient
};

// A null Kind1Name leaves the recipients list empty, which is not the same as a recipient whose
// customer has an empty name. The texts go through fromUtf8 because the cases hold Polish letters.
std::unique_ptr<TCustomer> MakeCustomer(const TCustomerSide& side) {
  auto customer = std::make_unique<TCustomer>();
  customer->VatId = QString::fromUtf8(side.VatId);
  customer->Property432 = QString::fromUtf8(side.Property432);
  customer->Name = QString::fromUtf8(side.Name);
  if (side.Kind1Name != nullptr) {
    TActualRecipient* recipient = customer->GetRecipients()->ProvideKind1Recipient();
    recipient->GetCustomer()->Name = QString::fromUtf8(side.Kind1Name);
  }
  return customer;
}

// The first identifier present on either side decides, and later ones are not consulted: a VAT id
// on one side only gives no match although both names are A. Dashes are dropped, so 526-000-12-46
// equals 5260001246, but the PL prefix counts. With equal VAT ids the kind-1 recipients must agree
// too: both absent, or named alike apart from case. Names ignore case but not diacritics, so Żółw
// and Zolw differ.
TEST_F(RyCustomerTest, DuplicateTestGoesByVatIdThenNumberThenName) {
  const struct {
    TCustomerSide A;
    TCustomerSide B;
    bool Same;
  } cases[] = {
      {{"526-000-12-46", "", "A", nullptr}, {"5260001246", "", "B", nullptr}, true},
      {{"PL5260001246", "", "A", nullptr}, {"5260001246", "", "A", nullptr}, false},
      {{"5260001246", "", "A", nullptr}, {"", "", "A", nullptr}, false},
      {{"5260001246", "", "A", "Oddział Łódź"}, {"5260001246", "", "B", "ODDZIAŁ ŁÓDŹ"}, true},
      {{"5260001246", "", "A", "Oddział Łódź"}, {"5260001246", "", "A", "Oddział Kraków"}, false},
      {{"5260001246", "", "A", "Oddział Łódź"}, {"5260001246", "", "A", nullptr}, false},
      {{"", "12-34", "A", nullptr}, {"", "1234", "B", nullptr}, true},
      {{"", "1234", "A", nullptr}, {"", "", "A", nullptr}, false},
      {{"", "", "ŻÓŁW Sp. z o.o.", nullptr}, {"", "", "żółw sp. Z O.O.", nullptr}, true},
      {{"", "", "Żółw", nullptr}, {"", "", "Zolw", nullptr}, false},
  };
  for (const auto& c : cases) {
    const auto a = MakeCustomer(c.A);
    const auto b = MakeCustomer(c.B);
    EXPECT_EQ(a->IsDuplicateOf(b.get()), c.Same) << c.A.Name << " / " << c.B.Name << " " << c.A.VatId;
    EXPECT_EQ(b->IsDuplicateOf(a.get()), c.Same) << c.A.Name << " / " << c.B.Name << " " << c.A.VatId;
  }
  // Bare customers have no recipients: equal VAT ids are enough.
  TCustomer bareA(nullptr, 0, true);
  TCustomer bareB(nullptr, 0, true);
  bareA.VatId = QStringLiteral("5260001246");
  bareB.VatId = QStringLiteral("526-000-12-46");
  EXPECT_TRUE(bareA.IsDuplicateOf(&bareB));
  EXPECT_FALSE(bareA.IsDuplicateOf(nullptr));
  TProduct product;
  EXPECT_FALSE(bareA.IsDuplicateOf(&product));
  EXPECT_FALSE(bareA.ChecksDuplicates());
}

TEST_F(RyCustomerTest, RecipientsListProvidesOneItemPerKind) {
  TCustomer customer;
  TActualRecipientsList* recipients = customer.GetRecipients();
  EXPECT_FALSE(recipients->IsKind1Enabled());
  TActualRecipient* first = recipients->ProvideKind1Recipient();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Inserted);
  EXPECT_EQ(static_cast<std::uint32_t>(first->RecipientKind), 1u);
  EXPECT_EQ(recipients->ProvideKind1Recipient(), first);
  TActualRecipient* second = recipients->ProvideKind2Recipient();
  EXPECT_NE(second, first);
  EXPECT_EQ(recipients->GetCount(), 2);

  recipients->EnableAll();
  EXPECT_TRUE(recipients->IsKind1Enabled());
  EXPECT_TRUE(recipients->IsKind2Enabled());
  recipients->DisableAll();
  EXPECT_FALSE(recipients->IsKind1Enabled());
  EXPECT_FALSE(recipients->IsKind2Enabled());

  // A recipient marked deleted no longer counts: a new one is made.
  first->Deleted = true;
  // Deletion is only a mark: the lookup skips the item, but it stays in the list, so the count
  // goes from 2 to 3 when the replacement is added.
  EXPECT_EQ(recipients->GetKind1Recipient(), nullptr);
  EXPECT_NE(recipients->ProvideKind1Recipient(), first);
  EXPECT_EQ(recipients->GetCount(), 3);
}

TEST_F(RyCustomerTest, NameAndAddressAndCopies) {
  TCustomer customer;
  customer.Name = QStringLiteral("  Jan Kowalski ");
  customer.Address = QStringLiteral("ul. Polna 1\r\n00-001 Warszawa\r\n");
  // Name and address are joined first and the outer blanks trimmed afterwards. That is why the
  // leading spaces go, the space after the name stays in front of the comma, and the line break
  // closing the address leaves a lone comma at the end.
  EXPECT_EQ(customer.GetNameAndAddress(), QStringLiteral("Jan Kowalski , ul. Polna 1, 00-001 Warszawa,"));
  EXPECT_TRUE(customer.HasNameAndAddress());
  customer.Address = QStringLiteral("   ");
  EXPECT_FALSE(customer.HasNameAndAddress());

  customer.Id = 12;
  customer.Property438 = QStringLiteral("uwagi");
  customer.VatId = QStringLiteral("5260001246");
  customer.GetRecipients()->ProvideKind1Recipient()->GetCustomer()->Name = QStringLiteral("Oddział");
  // The target gets a recipient before the copy, so the copy meets a list that is not empty. Id
  // and Property438 are not carried over: the copy has 0 instead of 12 and no text, while the VAT
  // id and the name held by the recipient come across.
  TCustomer copy;
  copy.GetRecipients()->ProvideKind1Recipient();
  copy.AssignAsCopy(&customer);
  EXPECT_EQ(copy.Id, 0u);
  EXPECT_EQ(copy.VatId.AsString(), QStringLiteral("5260001246"));
  EXPECT_TRUE(copy.Property438.IsEmpty());
  EXPECT_EQ(copy.GetRecipients()->GetKind1Recipient()->GetCustomer()->Name.AsString(), QStringLiteral("Oddział"));
}

// Which side of a document each of its customers stands on. The kind-1
// recipient is the one of the second party's recipients list.
TEST_F(RyCustomerTest, RoleInDocumentDependsOnTheDocumentClass) {
  // The values index both Roles and the customers array below, so all three must keep the same
  // order.
  enum TWho { First, Second, CorrectedFirst, CorrectedSecond, Kind1, Stranger };
  const struct {
    std::uint16_t TypeId;
    std::uint32_t Kind;     // document kind set on the document data
    bool Kind1Enabled;
    int Roles[6];           // by TWho
  } cases[] = {
      {96, 0, true, {1, 2, 0, 0, 0, 0}},   // order
      {28, 1, true, {1, 2, 0, 0, 0, 0}},   // regular invoice
      {45, 3, true, {2, 1, 0, 0, 0, 0}},   // RR invoice: kind 3 swaps the sides
      {32, 7, true, {1, 2, 0, 0, 0, 0}},   // receipt
      {58, 4, true, {1, 2, 0, 0, 0, 0}},   // correction invoice: it corrects its own parties
      {44, 5, true, {1, 2, 1, 2, 0, 0}},   // correction note: both pairs
      {38, 10, true, {1, 1, 1, 1, 1, 1}},  // daily report
      {61, 15, true, {1, 2, 0, 0, 0, 0}},  // reminder
      {66, 16, true, {1, 2, 0, 0, 0, 0}},  // interest note
      {72, 17, true, {1, 2, 0, 0, 0, 0}},  // accounting note
      {81, 18, true, {1, 2, 0, 0, 2, 0}},  // goods dispatched note
      {81, 18, false, {1, 2, 0, 0, 0, 0}},
      {84, 20, true, {1, 2, 0, 0, 0, 0}},  // goods received note
      {48, 11, true, {0, 0, 0, 0, 0, 0}},  // payment document
  };
  for (const auto& c : cases) {
    const auto object = SiblingTest::CreateSibling(c.TypeId);
    auto* document = dynamic_cast<TBasicDocument*>(object.get());
    ASSERT_NE(document, nullptr) << c.TypeId;
    document->GetDocumentData()->DocumentKind = c.Kind;
    // The roles expected for type 45 depend on this value: at 1 the first party answers 2 and the
    // second 1, while at 0 they answer 1 and 2.
    document->GetDocumentData()->Property1798 = 1U;  // an RR invoice issued by its seller
    // Reached through the document data, because a daily report's own GetSecondParty answers null.
    TActualRecipient* recipient = document->GetDocumentData()->GetSecondParty()->GetRecipients()->ProvideKind1Recipient();
    recipient->Enabled = c.Kind1Enabled;
    const auto* correction = dynamic_cast<TCrtDocument*>(document);
    TCustomer stranger;
    // A document that is not a TCrtDocument has no corrected parties to offer, so the stranger
    // fills those two places. The table then expects the stranger's answer there, which is 0
    // except for the daily report, where all six places answer 1.
    const TCustomer* customers[6] = {
        document->GetDocumentData()->GetFirstParty(),
        document->GetDocumentData()->GetSecondParty(),
        correction != nullptr ? correction->GetCorrectionData()->GetCorrectedFirstParty() : &stranger,
        correction != nullptr ? correction->GetCorrectionData()->GetCorrectedSecondParty() : &stranger,
        recipient->GetCustomer(),
        &stranger,
    };
    for (int who = First; who <= Stranger; ++who) {
      EXPECT_EQ(customers[who]->GetRoleInDocument(document), c.Roles[who]) << c.TypeId << " kind " << c.Kind << " who " << who;
    }
  }
  TCustomer customer;
  EXPECT_EQ(customer.GetRoleInDocument(nullptr), 0);
}

}  // namespace
