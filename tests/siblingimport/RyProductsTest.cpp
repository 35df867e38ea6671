/*
 * Checks how a product keeps its values valid and where its prices come from. Discount and VAT
 * rate are corrected as they are set, whether the value arrives from XML, as a number or as text.
 * Prices are then derived on request from the side named by the price basis, or taken from the
 * price list item whose product has the same name. The remaining tests cover when two products
 * count as duplicates and what a copy keeps of its source. Products built with true as the third
 * argument carry no child list, which the XML test relies on.
 */
#include "siblingimport/model/RyProducts.h"

#include "foundation/Currency.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyOrders.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

// Currency holds ten-thousandths in an integer, so "92.59" becomes raw 925900. Rounding, not
// truncating, matters because 92.59 has no exact binary form.
Currency MoneyText(const char* text) { return Currency::FromRaw(static_cast<std::int64_t>(std::llround(std::stod(text) * 10000))); }

// The discount of 1.5 and the rate of -5 lie outside the allowed values, so reading has to correct
// them. The empty record with listcount stands for the product's child list.
const char ProductXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<object type="17" id="21">
<record accessmode="1" type="17" id="21">
<fld column="462" value="Kabel &quot;HDMI&quot; 2 m"/>
<fld column="465" value="1.5"/>
<fld column="466" value="10.000000"/>
<fld column="468" value="-5"/>
<fld column="469" value="1"/>
<fld column="472" value="K-2"/>
<record listcount="0"></record>
</record>
</object>)";

TEST(RyProduct, ReadsItsRecordAndKeepsDiscountAndRateValid) {
  TProduct product;
  ASSERT_TRUE(product.ReadXmlText(ProductXml, false));
  EXPECT_EQ(product.Name.AsString(), QStringLiteral("Kabel \"HDMI\" 2 m"));
  EXPECT_EQ(static_cast<double>(product.Discount), 1.0);
  EXPECT_EQ(static_cast<double>(product.VatRate), 0.0);
  EXPECT_EQ(static_cast<Currency>(product.NetPrice), MoneyText("10"));
  EXPECT_TRUE(product.Property478);  // not in the record: the default

  QByteArray withoutList = ProductXml;
  // The pattern includes the line break, so the whole line of the child list disappears.
  withoutList.replace("<record listcount=\"0\"></record>\n", "");
  TProduct other;
  // A full product expects its child list in the record and fails without it; the bare one has no
  // list to read and accepts the same text.
  EXPECT_FALSE(other.ReadXmlText(withoutList, false));
  TProduct bare(nullptr, 0, true);
  EXPECT_TRUE(bare.ReadXmlText(withoutList, false));
}

// Discounts are held between 0 and 1. Of the negative rates only -1, -2 and -3 survive, as they
// mark special rates; -5 and -0.5 become 0. Numbers and texts go through the same correction, so
// neither way of setting can bypass it.
TEST(RyProduct, ChangeHandlersKeepEveryWayOfSetting) {
  const struct {
    double Rate;
    double StoredRate;
    double Discount;
    double StoredDiscount;
  } cases[] = {
      {-5, 0, 1.5, 1}, {-1, -1, -0.2, 0}, {-2, -2, 0.3, 0.3}, {-3, -3, 1, 1}, {-0.5, 0, 0, 0}, {23, 23, 0.05, 0.05},
  };
  for (const auto& c : cases) {
    TProduct set(nullptr, 0, true);
    set.VatRate.SetValue(c.Rate);
    set.Discount.SetValue(c.Discount);
    EXPECT_EQ(static_cast<double>(set.VatRate), c.StoredRate) << c.Rate;
    EXPECT_EQ(static_cast<double>(set.Discount), c.StoredDiscount) << c.Discount;
    TProduct fromText(nullptr, 0, true);
    fromText.VatRate.SetAsString(QString::number(c.Rate));
    fromText.Discount.SetAsString(QString::number(c.Discount));
    EXPECT_EQ(static_cast<double>(fromText.VatRate), c.StoredRate) << c.Rate;
    EXPECT_EQ(static_cast<double>(fromText.Discount), c.StoredDiscount) << c.Discount;
  }
  // A customer's discount obeys the same lower limit.
  TCustomer customer(nullptr, 0, true);
  customer.Discount.SetValue(-0.2);
  EXPECT_EQ(static_cast<double>(customer.Discount), 0.0);
}

TEST(RyProduct, RecalculatePricesFollowsThePriceBasis) {
  const struct {
    unsigned Basis;
    const char* Net;
    const char* Gross;
    double Rate;
    int Decimals;
    const char* NewNet;
    const char* NewGross;
  } cases[] = {
      {1, "10", "0", 23, 0, "10", "12.3"},
      {0, "10", "5", 23, 0, "10", "5"},
      {3, "10", "5", 23, 0, "10", "5"},
      {1, "10", "0", -1, 0, "10", "10"},
      {1, "1.2345", "0", 23, 4, "1.2345", "1.5184"},
      {2, "0", "12.3", 23, 0, "10", "12.3"},
      {2, "0", "100", 8, 2, "92.59", "100"},
      {2, "0", "100", -2, 2, "100", "100"},
  };
  for (const auto& c : cases) {
    TProduct product(nullptr, 0, true);
    product.PriceBasis = c.Basis;
    product.NetPrice = MoneyText(c.Net);
    product.GrossPrice = MoneyText(c.Gross);
    product.VatRate.SetValue(c.Rate);
    product.PriceDecimals = static_cast<std::uint8_t>(c.Decimals);
    // Setting the inputs does not replace this call; it comes last so that it sees basis, rate and
    // decimals together.
    product.RecalculatePrices();
    EXPECT_EQ(static_cast<Currency>(product.NetPrice), MoneyText(c.NewNet)) << c.Basis << " " << c.Net << " " << c.Gross;
    EXPECT_EQ(static_cast<Currency>(product.GrossPrice), MoneyText(c.NewGross)) << c.Basis << " " << c.Net;
  }
}

// Equal names decide at once, ignoring case for Polish letters too, even when the codes differ.
// Otherwise equal codes decide, again ignoring case, but blank codes do not match each other, or
// products without a code would all be duplicates.
TEST(RyProduct, DuplicateTestGoesByNameThenCode) {
  const struct {
    const char* NameA;
    const char* CodeA;
    const char* NameB;
    const char* CodeB;
    bool Same;
  } cases[] = {
      {"Śruba M6", "", "ŚRUBA m6", "X", true},
      {"Śruba M6", "s-6", "Wkręt", "S-6", true},
      {"Śruba M6", " ", "Wkręt", " ", false},
      {"Śruba M6", "S-6", "Wkręt", "", false},
      {"Śruba M6", "S-6", "Wkręt", "S-8", false},
  };
  for (const auto& c : cases) {
    TProduct a(nullptr, 0, true);
    TProduct b(nullptr, 0, true);
    a.Name = QString::fromUtf8(c.NameA);
    a.Code = QString::fromUtf8(c.CodeA);
    b.Name = QString::fromUtf8(c.NameB);
    b.Code = QString::fromUtf8(c.CodeB);
    EXPECT_EQ(a.IsDuplicateOf(&b), c.Same) << c.NameA << " / " << c.NameB;
  }
  TProduct product;
  TCustomer customer;
  // An object of another type is not a duplicate, whatever it holds.
  EXPECT_FALSE(product.IsDuplicateOf(&customer));
  EXPECT_FALSE(product.HasName());
  product.Name = QStringLiteral("x");
  EXPECT_TRUE(product.HasName());
}

TEST(RyProduct, PriceListItemOfTheSameNameGivesThePrices) {
  SiblingTest::UseStartUpFactories();
  TRyFactoryScope scope;
  TPriceList priceList;
  // Gross is always net plus 1, so the prices found later tell which item supplied them.
  const auto addItem = [&](const char* name, const char* net, bool deleted) {
    TPriceListItem* item = priceList.GetItems()->AddNewItem();
    item->GetProduct()->Name = QString::fromUtf8(name);
    item->NetPrice = MoneyText(net);
    item->GrossPrice = MoneyText(net) + MoneyText("1");
    item->PriceBasis = 2;
    item->PriceDecimals = 3;
    item->Deleted = deleted;
  };
  // The deleted item comes first and has the same name; if it were not skipped, the product would
  // get net 1 in place of 2.
  addItem("Śruba M6", "1", true);
  addItem(" ŚRUBA m6  ", "2", false);
  EXPECT_TRUE(priceList.GetItems()->GetItem(0)->GetProduct()->Referential);

  TProduct product;
  // Names are compared without case and without spaces at the ends, so this matches " ŚRUBA m6  ".
  product.Name = QStringLiteral("śruba M6 ");
  product.ApplyPriceList(&priceList);
  EXPECT_EQ(static_cast<Currency>(product.NetPrice), MoneyText("2"));
  EXPECT_EQ(static_cast<Currency>(product.GrossPrice), MoneyText("3"));
  EXPECT_EQ(static_cast<std::uint32_t>(product.PriceBasis), 2u);
  EXPECT_EQ(static_cast<int>(product.PriceDecimals), 3);

  TProduct other;
  other.Name = QStringLiteral("Wkręt");
  other.NetPrice = MoneyText("5");
  other.ApplyPriceList(&priceList);
  // No matching item, no list at all and a list without items each leave the product's own prices
  // and basis unchanged.
  other.ApplyPriceList(nullptr);
  TPriceList bare(nullptr, 0, true);
  other.ApplyPriceList(&bare);
  EXPECT_EQ(static_cast<Currency>(other.NetPrice), MoneyText("5"));
  EXPECT_EQ(static_cast<std::uint32_t>(other.PriceBasis), 0u);
}

TEST(RyProduct, CopyRemembersItsSource) {
  TProduct source;
  source.Id = 44;
  source.Name = QStringLiteral("Usługa");
  source.Property475 = QStringLiteral("notatka");
  TProduct copy;
  // The source's id goes into SourceProductId, and Property475 is deliberately not carried over.
  copy.AssignAsCopy(&source);
  EXPECT_EQ(copy.Name.AsString(), QStringLiteral("Usługa"));
  EXPECT_TRUE(copy.Property475.IsEmpty());
  EXPECT_EQ(static_cast<std::uint32_t>(copy.SourceProductId), 44u);
}

}  // namespace
