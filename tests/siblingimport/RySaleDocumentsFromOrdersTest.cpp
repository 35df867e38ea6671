// Sale documents built from orders and inventory documents: the advance
// split over VAT rates, the final invoice's settlement rows and chain, the
// printable lines about advances and estimates, and the copies to and from
// goods notes.
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/TextLookup.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyGoodsNotes.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyNumberFormat.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Rydataspace;

// Builds invoices from orders and goods notes and compares the outcome row by row. In the order
// tests a TOrderContext ties the order to the invoices already issued for it,
// TOrderSettlementParameters picks the mode and the kind of rows, and BuildPartialSettlementItems
// fills the target document and writes the chosen row name and advance amount back into the
// parameters. RowsOf turns a record list into plain TRowView values, so a whole list can be
// compared in one check. The order, its rows and the earlier invoices must be complete before the
// build call, which reads them as they stand then.
Currency Money(double amount) { return Currency(amount); }

// One generated or copied row as a test reads it.
struct TRowView {
  QString Name;
  double Rate;
  // 1 prices the row by its net amount and 2 by its gross amount.
  std::uint32_t Basis;
  Currency Price;  // the price the basis names
  double Quantity;
  QString Mark;    // Property464

  // Equality is exact, also for the two doubles, so expected rates and quantities must be values
  // the code yields without rounding noise.
  bool operator==(const TRowView&) const = default;
};

// GoogleTest prints a mismatching row through this operator, found because it shares the namespace
// of TRowView.
std::ostream& operator<<(std::ostream& out, const TRowView& row) {
  return out << row.Name.toStdString() << " " << row.Rate << "% basis " << row.Basis << " "
             << row.Price.ToDouble() << " x" << row.Quantity << " [" << row.Mark.toStdString() << "]";
}

// Walks the active rows, so deleted ones never reach a comparison, and a null list reads as an
// empty one.
std::vector<TRowView> RowsOf(const TBasicObjectList* rows) {
  std::vector<TRowView> result;
  for (int i = 0; rows != nullptr && i < rows->GetActiveCount(); ++i) {
    // Order, invoice and goods note rows all derive from this base, which lets one helper read
    // each of these lists.
    const auto* row = dynamic_cast<const TStockManagingRecordBase*>(rows->GetActiveItem(i));
    const TProduct* product = row->GetProduct();
    const std::uint32_t basis = product->PriceBasis;
    result.push_back({product->Name, product->VatRate, basis,
                      basis == 2 ? static_cast<Currency>(product->GrossPrice) : static_cast<Currency>(product->NetPrice),
                      row->GetQuantityObject()->Value, product->Property464});
  }
  return result;
}

class RySaleDocumentsFromOrdersTest : public testing::Test {
protected:
  RySaleDocumentsFromOrdersTest() {
    Order.GetDocumentData()->Number = QStringLiteral("ZAM/7/2026");
    Order.GetOrderData()->CalculationKind = 1U;
    // The two places take the advance's number and its date, giving for instance "Zaliczka FZ/1 z"
    // followed by the date.
    Texts.SetText("INVOICE", "PartialSettlementItem", QStringLiteral("Zaliczka %s z %s"));
    Texts.SetText("INVOICE", "PreviouslyIssued", QStringLiteral("Zaliczki:"));
    // The bars keep the five fields apart, so a missing or swapped field shows up in the joined
    // line. The variant with three fields below is the one used when a margin invoice is listed.
    Texts.SetText("INVOICE", "PreviouslyIssuedItem", QStringLiteral("%s|%s|%s|%s|%s"));
    Texts.SetText("INVOICE", "PreviouslyIssuedItemSpl", QStringLiteral("%s|%s|%s"));
    Texts.SetText("INVOICE", "EstimatedTotalAmount", QStringLiteral("Szacunek:"));
    Texts.SetText("INVOICE", "EstimatedSingleValue", QStringLiteral("%s"));
    Texts.SetText("INVOICE", "EstimatedAmountValues", QStringLiteral("%s|%s|%s"));
  }

  // An ordered line of one unit at the price (net or gross by the order's
  // prices); the ordered and the pending quantity are both 1.
  TOrderItem* AddOrderRow(const QString& name, double price, double rate) {
    auto* row = dynamic_cast<TOrderItem*>(Order.GetRecords()->AddNewItem());
    TProduct* product = row->GetProduct();
    product->Name = name;
    product->Property463 = QStringLiteral("szt.");
    product->VatRate.SetValue(rate);
    // The order's pricing is read at this moment, so a test that wants gross prices must change
    // CalculationKind before it adds rows.
    const bool net = Order.GetOrderData()->CalculationKind == 1U;
    product->PriceBasis = net ? 1U : 2U;
    (net ? product->NetPrice : product->GrossPrice) = Money(price);
    // Needs the rate and the basis price set above. A gross price of 1230.00 at 23 gives a net
    // price of 1000.00.
    product->RecalculatePrices();
    row->GetQuantityObject()->Value.SetValue(1.0);
    row->SetQuantity(1.0);
    return row;
  }

  // An issued invoice of the order: net-priced rows of one unit, settled by
  // the mode.
  TRegularInvoice& AddInvoice(const QString& number, TDateTime issued, std::uint32_t mode,
                              std::initializer_list<std::pair<double, double>> netByRate) {
    auto owned = std::make_unique<TRegularInvoice>();
    TRegularInvoice& invoice = *owned;
    // The fixture owns the invoice. Since the vector holds pointers, its growth does not move the
    // invoice, and the returned reference and the pointer kept by the context remain valid.
    Invoices.push_back(std::move(owned));
    invoice.GetDocumentData()->Number = number;
    invoice.GetDocumentData()->IssueDate = issued;
    invoice.GetInvoiceData()->CalculationMode = 1U;
    invoice.GetInvoiceData()->SettlementMode = mode;
    for (const auto& [net, rate] : netByRate) {
      auto* row = dynamic_cast<TRegInvoiceRecord*>(invoice.GetRecords()->AddNewItem());
      row->GetProduct()->Name = QStringLiteral("Zaliczka");
      row->GetProduct()->PriceBasis = 1U;
      row->GetProduct()->NetPrice = Money(net);
      row->GetProduct()->VatRate.SetValue(rate);
      row->GetProduct()->RecalculatePrices();
      row->SetQuantity(1.0);
    }
    // The context receives the address, so a test may still adjust the returned invoice before it
    // builds the next document.
    Context.AddDocument(&invoice);
    return invoice;
  }

  // Mode 1 bills the order, 2 makes an advance and 3 makes the final invoice. Fields not set here
  // keep their defaults, and tests override them afterwards.
  TOrderSettlementParameters Parameters(std::int32_t mode) {
    TOrderSettlementParameters parameters;
    parameters.Context = &Context;
    parameters.Mode = mode;
    return parameters;
  }

  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TMemoryTextLookup Texts;
  // Declared after the lookup it installs, as Context is declared after the order whose address it
  // takes; members are constructed in declaration order.
  TScopedTextLookup UseTexts{Texts};
  TOrder Order;
  TOrderContext Context{&Order};
  std::vector<std::unique_ptr<TSaleDocument>> Invoices;
  TRegularInvoice Document;
};

// Each rate gets its part of the advance in proportion to its amount in the order, rounded to two
// places, and the last rate takes what is left. For 100.00 over three equal amounts that is 33.33,
// 33.33 and 100.00 - 66.66 = 33.34.
TEST_F(RySaleDocumentsFromOrdersTest, AnAdvanceIsSplitOverTheRatesWithTheRemainderOnTheLast) {
  const struct {
    std::vector<std::pair<double, double>> Order;  // net, rate
    // Zero in the case that gives a share; the build then works out the amount itself.
    double Advance;
    double Share;  // with AdvanceBase 2
    std::vector<double> Rows;
  } cases[] = {
      {{{600.00, 23}, {400.00, 8}}, 1000.00, 0, {600.00, 400.00}},
      {{{333.33, 23}, {333.33, 8}, {333.34, 5}}, 100.00, 0, {33.33, 33.33, 33.34}},
      {{{333.33, 23}, {333.33, 8}, {333.34, 5}}, 0, 0.3, {100.00, 100.00, 100.00}},
      {{{100.00, 23}, {100.00, 8}, {100.00, 5}}, 100.00, 0, {33.33, 33.33, 33.34}},
      {{{0.00, 23}, {0.00, 8}}, 50.00, 0, {0.00, 50.00}},  // an order of no amount: all on the last rate
  };
  for (const auto& c : cases) {
    // A new order and context for each case keep the rows of one case out of the next.
    TOrder order;
    order.GetOrderData()->CalculationKind = 1U;
    TOrderContext context(&order);
    for (const auto& [net, rate] : c.Order) {
      auto* row = dynamic_cast<TOrderItem*>(order.GetRecords()->AddNewItem());
      row->GetProduct()->Name = QStringLiteral("Towar");
      row->GetProduct()->PriceBasis = 1U;
      row->GetProduct()->NetPrice = Money(net);
      row->GetProduct()->VatRate.SetValue(rate);
      row->GetQuantityObject()->Value.SetValue(1.0);
      row->SetQuantity(1.0);
    }
    TRegularInvoice advance;
    TOrderSettlementParameters parameters;
    parameters.Context = &context;
    parameters.Mode = 2;
    parameters.RowName = QStringLiteral("Zaliczka");
    parameters.AdvanceAmount = Money(c.Advance);
    // Base 0 takes AdvanceAmount as given, while base 2 takes AdvanceShare of the order: 0.3 of
    // 1000.00 is 300.00.
    parameters.AdvanceBase = c.Share > 0 ? 2 : 0;
    parameters.AdvanceShare = c.Share;
    EXPECT_TRUE(advance.BuildPartialSettlementItems(parameters));

    const std::vector<TRowView> rows = RowsOf(advance.GetRecords());
    ASSERT_EQ(rows.size(), c.Rows.size()) << c.Advance;
    Currency sum;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The generated rows follow the order of the rates in the order, are priced net like it, and
      // have quantity 1.
      EXPECT_EQ(rows[i], (TRowView{"Zaliczka", c.Order[i].second, 1, Money(c.Rows[i]), 1.0, ""})) << c.Advance;
      sum += rows[i].Price;
    }
    // In the share case AdvanceAmount was passed as 0, so this also shows that the build wrote
    // 300.00 back.
    EXPECT_EQ(sum, parameters.AdvanceAmount) << "the rows add up to the advance";
  }
}

TEST_F(RySaleDocumentsFromOrdersTest, AnAdvanceInvoiceTakesTheOrderAndItsOrderedItems) {
  // Set before the rows are added, because AddOrderRow reads it to decide which price it fills.
  Order.GetOrderData()->CalculationKind = 2U;  // gross prices
  AddOrderRow(QStringLiteral("Szafa"), 1230.00, 23);
  AddOrderRow(QStringLiteral("Książka"), 108.00, 8);
  Order.Id = 41;
  Order.GetFirstParty()->Id = 5;
  Order.GetFirstParty()->Name = QStringLiteral("Sprzedawca");
  Order.GetSecondParty()->Name = QStringLiteral("Nabywca");
  Order.GetDocumentData()->Currency = 3U;
  Order.GetDocumentData()->Property1797 = QStringLiteral("uwagi");
  // With kind 3 this discount is copied to the invoice but does not lower the base of the advance,
  // which stays 1230.00 + 108.00 = 1338.00.
  Order.GetOrderData()->Discount.SetValue(0.1);
  Order.GetOrderData()->DiscountKind = 3U;  // the products' own discounts: none
  Order.GetOrderData()->Property2164 = 7U;
  Order.GetOrderData()->Property2165 = 8U;
  Order.GetOrderData()->VatExempt = true;
  Order.GetPaymentTerms()->DueDateCount = 14;

  TOrderSettlementParameters parameters = Parameters(2);
  parameters.AdvanceBase = 2;
  parameters.AdvanceShare = 0.5;  // of the gross amount 1338.00
  parameters.RowProperty464 = QStringLiteral("usł.");
  ASSERT_TRUE(Document.BuildPartialSettlementItems(parameters));

  // No row name was given, so the order's number is used and also written back.
  EXPECT_EQ(parameters.RowName, QStringLiteral("ZAM/7/2026"));
  // Half of 1338.00 is 669.00. The 23 % row takes 669.00 × 1230 / 1338 = 615.00 and the last row
  // the remaining 54.00.
  EXPECT_EQ(parameters.AdvanceAmount, Money(669.00));
  EXPECT_EQ(RowsOf(Document.GetRecords()),
            (std::vector<TRowView>{{"ZAM/7/2026", 23, 2, Money(615.00), 1.0, "usł."},
                                   {"ZAM/7/2026", 8, 2, Money(54.00), 1.0, "usł."}}));

  const TBasicInvoiceData* invoice = Document.GetInvoiceData();
  EXPECT_EQ(static_cast<std::uint32_t>(Document.GetDocumentData()->DocumentKind), 1U);
  EXPECT_EQ(static_cast<QString>(Document.GetFirstParty()->Name), QStringLiteral("Sprzedawca"));
  EXPECT_EQ(Document.GetFirstParty()->Id, 0U) << "the parties are new copies";
  EXPECT_EQ(static_cast<QString>(Document.GetSecondParty()->Name), QStringLiteral("Nabywca"));
  EXPECT_EQ(static_cast<std::uint32_t>(Document.GetDocumentData()->Currency), 3U);
  EXPECT_EQ(static_cast<QString>(Document.GetDocumentData()->Property1797), QStringLiteral("uwagi"));
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->CalculationMode), 2U);
  EXPECT_DOUBLE_EQ(invoice->Discount, 0.1);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->DiscountMode), 3U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->Property1872), 7U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->Property1873), 8U);
  // The exemption is carried over as a setting, yet the generated rows above keep the rates 23 and
  // 8.
  EXPECT_TRUE(static_cast<bool>(invoice->Property1866));
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->OrderId), 41U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->SettlementMode), 2U);
  EXPECT_EQ(static_cast<std::int32_t>(Document.GetPaymentTerms()->DueDateCount), 14);

  // An advance also records what was ordered, in a list separate from the invoice's rows, which
  // name only the advance.
  EXPECT_TRUE(static_cast<bool>(invoice->HasOrderSpecification));
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->OrderSpecificationState), 1U);
  const TOrderSpecificationItemsList* ordered = invoice->GetOrderSpecification();
  ASSERT_EQ(ordered->GetActiveCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const TRegInvoiceRecordBase* item = ordered->GetActiveRecordAt(i);
    // The items are new records of this invoice, not links to the order's rows.
    EXPECT_TRUE(item->Inserted);
    EXPECT_EQ(static_cast<QString>(item->GetProduct()->Name), i == 0 ? QStringLiteral("Szafa") : QStringLiteral("Książka"));
    // AddOrderRow gave each product "szt." here; the specification leaves it out.
    EXPECT_TRUE(static_cast<QString>(item->GetProduct()->Property463).isEmpty());
  }
}

TEST_F(RySaleDocumentsFromOrdersTest, AnInvoiceForTheOrderTakesItsRowsOrOneRowPerRate) {
  AddOrderRow(QStringLiteral("Stół"), 500.00, 23);
  AddOrderRow(QStringLiteral("Krzesło"), 100.00, 23);
  AddOrderRow(QStringLiteral("Książka"), 40.00, 8);

  // With the default row source, rows of one rate are added together: 500.00 + 100.00 at 23 %
  // becomes one row of 600.00.
  TOrderSettlementParameters perRate = Parameters(1);
  perRate.RowName = QStringLiteral("Wg zamówienia");
  ASSERT_TRUE(Document.BuildPartialSettlementItems(perRate));
  EXPECT_EQ(RowsOf(Document.GetRecords()),
            (std::vector<TRowView>{{"Wg zamówienia", 23, 1, Money(600.00), 1.0, ""},
                                   {"Wg zamówienia", 8, 1, Money(40.00), 1.0, ""}}));
  EXPECT_EQ(static_cast<std::uint32_t>(Document.GetInvoiceData()->SettlementMode), 1U);

  TRegularInvoice copies;
  TOrderSettlementParameters copied = Parameters(1);
  // Source 2 copies the order's rows one by one, so there are three of them and Property463 comes
  // along.
  copied.RowSource = 2;
  ASSERT_TRUE(copies.BuildPartialSettlementItems(copied));
  EXPECT_EQ(copies.GetNetTotal(), Money(640.00));
  EXPECT_EQ(copies.GetRecords()->GetActiveCount(), 3);
  EXPECT_EQ(static_cast<QString>(copies.GetRecords()->GetActiveRecordAt(1)->GetProduct()->Property463),
            QStringLiteral("szt."));

  // A margin invoice is priced gross and fixes its VAT settings.
  Order.GetOrderData()->VatExempt = true;
  // The order now has VatExempt on and Property2167 at 4, yet the margin invoice must end with
  // Property1866 off and Property1869 at 1.
  Order.GetOrderData()->Property2167 = 4U;
  TMarginInvoice margin;
  TOrderSettlementParameters marginRows = Parameters(1);
  // Target kind 9 stands for the margin invoice. The net sums of the order turn into gross prices:
  // 600.00 × 1.23 = 738.00 and 40.00 × 1.08 = 43.20.
  marginRows.TargetKind = 9;
  ASSERT_TRUE(margin.BuildPartialSettlementItems(marginRows));
  EXPECT_EQ(RowsOf(margin.GetRecords()),
            (std::vector<TRowView>{{"ZAM/7/2026", 23, 2, Money(738.00), 1.0, ""},
                                   {"ZAM/7/2026", 8, 2, Money(43.20), 1.0, ""}}));
  EXPECT_EQ(static_cast<std::uint32_t>(margin.GetInvoiceData()->CalculationMode), 3U);
  EXPECT_FALSE(static_cast<bool>(margin.GetInvoiceData()->Property1866));
  EXPECT_EQ(static_cast<std::uint32_t>(margin.GetInvoiceData()->Property1869), 1U);
}

// At 23 % the advance took all 600.00, so that rate gets no row. At 8 % there remains 400.00 -
// 100.00 - 50.00 = 250.00.
TEST_F(RySaleDocumentsFromOrdersTest, AFinalInvoiceChargesWhatTheAdvancesLeftPerRate) {
  AddOrderRow(QStringLiteral("Stół"), 600.00, 23);
  AddOrderRow(QStringLiteral("Książka"), 400.00, 8);
  const TDateTime may = EncodeDate(2026, 5, 4);
  AddInvoice(QStringLiteral("FZ/1"), may, 2, {{600.00, 23}, {100.00, 8}});  // covers 23 % whole
  AddInvoice(QStringLiteral("FZ/2"), may + 3, 2, {{50.00, 8}});
  // Settlement mode 1 keeps it out of the deduction; counted, it would bring the 8 % row down to
  // 50.00.
  AddInvoice(QStringLiteral("FV/9"), may + 4, 1, {{200.00, 8}});  // no advance
  auto& receipt = *Invoices.emplace_back(std::make_unique<TFiscalReceipt>());
  // The mode alone would make it look like an advance, so it is the document's type that keeps it
  // out.
  receipt.GetInvoiceData()->SettlementMode = 2U;  // a fiscal receipt is never deducted
  Context.AddDocument(&receipt);

  TOrderSettlementParameters parameters = Parameters(3);
  ASSERT_TRUE(Document.BuildPartialSettlementItems(parameters));
  EXPECT_EQ(RowsOf(Document.GetRecords()),
            (std::vector<TRowView>{{"ZAM/7/2026", 8, 1, Money(250.00), 1.0, ""}}));

  const TBasicInvoiceData* invoice = Document.GetInvoiceData();
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->SettlementMode), 3U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->InvoiceChainState), 1U);
  EXPECT_TRUE(static_cast<bool>(invoice->HasInvoiceChain));
  // The chain holds the two deducted advances; the mode 1 invoice and the receipt are absent.
  const TInvoiceChainItemsList* chain = invoice->GetInvoiceChain();
  ASSERT_EQ(chain->GetActiveCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const TInvoiceChainItem* item = chain->GetActiveItem(i);
    EXPECT_TRUE(item->Inserted);
    EXPECT_EQ(static_cast<QString>(item->DocumentNumber), i == 0 ? QStringLiteral("FZ/1") : QStringLiteral("FZ/2"));
    // Each chain item carries the issue date of its advance in Property2483.
    EXPECT_EQ(static_cast<TDateTime>(item->Property2483), i == 0 ? may : may + 3);
  }
}

TEST_F(RySaleDocumentsFromOrdersTest, AFinalInvoiceWithTheOrderRowsDeductsEachAdvanceRate) {
  AddOrderRow(QStringLiteral("Stół"), 600.00, 23);
  AddOrderRow(QStringLiteral("Książka"), 400.00, 8);
  const TDateTime may = EncodeDate(2026, 5, 4);
  AddInvoice(QStringLiteral("FZ/1"), may, 2, {{300.00, 23}, {100.00, 8}});
  TRegularInvoice& grossAdvance = AddInvoice(QStringLiteral("FZ/2"), may + 1, 2, {{100.00, 8}});
  // Changed after the invoice joined the context, which works because the context refers to the
  // invoice and the build reads its mode later.
  grossAdvance.GetInvoiceData()->CalculationMode = 2U;  // deducted by its gross amount

  TOrderSettlementParameters parameters = Parameters(3);
  // Together with row source 2 this keeps the order's rows at full price and adds one negative row
  // per advance and rate, instead of charging what is left per rate.
  parameters.FinalRows = 2;
  parameters.RowSource = 2;
  ASSERT_TRUE(Document.BuildPartialSettlementItems(parameters));

  const QString first = "Zaliczka FZ/1 z " + DateToDisplayStr(may, false);
  const QString second = "Zaliczka FZ/2 z " + DateToDisplayStr(may + 1, false);
  // Two order rows come first, then two rows for the first advance, which has two rates, and one
  // for the second.
  const std::vector<TRowView> rows = RowsOf(Document.GetRecords());
  ASSERT_EQ(rows.size(), 5U);
  EXPECT_EQ(rows[0].Name, QStringLiteral("Stół"));
  EXPECT_EQ(rows[1].Name, QStringLiteral("Książka"));
  // The deduction is made by the quantity -1 while the price stays positive, and Property464 holds
  // a dash.
  EXPECT_EQ(rows[2], (TRowView{first, 23, 1, Money(300.00), -1.0, "-"}));
  EXPECT_EQ(rows[3], (TRowView{first, 8, 1, Money(100.00), -1.0, "-"}));
  // The advance of 100.00 net at 8 % is deducted as 108.00 with the gross basis, because its
  // invoice calculates from gross amounts.
  EXPECT_EQ(rows[4], (TRowView{second, 8, 2, Money(108.00), -1.0, "-"}));
  // 600.00 + 400.00 - 300.00 - 100.00 - 100.00 = 500.00; the gross deduction of 108.00 counts as
  // 100.00 net.
  EXPECT_EQ(Document.GetNetTotal(), Money(500.00)) << "the order less both advances";
  // With the advances shown as rows, the flag stays off although the chain itself is still filled
  // with both.
  EXPECT_FALSE(static_cast<bool>(Document.GetInvoiceData()->HasInvoiceChain));
  EXPECT_EQ(Document.GetInvoiceData()->GetInvoiceChain()->GetActiveCount(), 2);
}

TEST_F(RySaleDocumentsFromOrdersTest, PreviouslyIssuedLinesListTheAdvancesUpToTheIssueDateEarliestFirst) {
  AddOrderRow(QStringLiteral("Stół"), 1000.00, 23);
  const TDateTime may = EncodeDate(2026, 5, 4);
  // Added before the earlier FZ/1, so the expected order of lines can come only from sorting by
  // date.
  AddInvoice(QStringLiteral("FZ/3"), may + 9, 2, {{100.00, 23}});
  AddInvoice(QStringLiteral("FZ/1"), may, 2, {{200.00, 23}});
  AddInvoice(QStringLiteral("FZ/9"), may + 30, 2, {{50.00, 23}});  // after the final invoice
  auto& margin = *Invoices.emplace_back(std::make_unique<TMarginInvoice>());
  margin.GetDocumentData()->Number = QStringLiteral("VM/1");
  margin.GetDocumentData()->IssueDate = may + 1;
  // It has the advance mode but no rows, which is why its gross amount is expected as 0.00.
  margin.GetInvoiceData()->SettlementMode = 2U;
  Context.AddDocument(&margin);
  // The cut-off for the listing: may + 9 is still included and may + 30 is not.
  Document.GetDocumentData()->IssueDate = may + 10;
  Document.GetDocumentData()->Currency = 0U;  // amounts without a currency mark

  const auto amount = [](double value) { return FormatCurrencyAmount(Money(value), 0, true, 2); };
  // Builds an expected line from the net amount at 23 %: 200.00 gives 46.00 VAT and 246.00 gross.
  const auto regular = [&](const char* number, TDateTime date, double net) {
    return QStringList{number, DateToDisplayStr(date, false), amount(net), amount(net * 0.23), amount(net * 1.23)}
        .join(u'|');
  };
  QStringList lines;
  TOrderSettlementParameters parameters = Parameters(3);
  Document.AddPreviouslyIssuedLines(lines, parameters);
  EXPECT_EQ(lines, (QStringList{"Zaliczki:", regular("FZ/1", may, 200.00), regular("FZ/3", may + 9, 100.00)}));

  // A margin invoice counts only for a new margin invoice, with its gross total alone.
  lines.clear();
  parameters.TargetKind = 9;
  Document.AddPreviouslyIssuedLines(lines, parameters);
  // The heading, FZ/1, VM/1 and FZ/3: for target kind 9 the margin invoice joins the regular
  // advances and takes its place by date.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[2], QStringList({"VM/1", DateToDisplayStr(may + 1, false), amount(0.0)}).join(u'|'));

  lines.clear();
  // With an issue date before every advance nothing qualifies, and then the heading is left out as
  // well.
  Document.GetDocumentData()->IssueDate = may - 1;
  Document.AddPreviouslyIssuedLines(lines, parameters);
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(RySaleDocumentsFromOrdersTest, EstimateLinesGiveTheOrderTotals) {
  AddOrderRow(QStringLiteral("Stół"), 100.00, 23);
  Document.GetDocumentData()->Currency = 0U;  // amounts without a currency mark
  const auto amount = [](double value) { return FormatCurrencyAmount(Money(value), 0, true, 2); };
  QStringList lines;
  TOrderSettlementParameters parameters = Parameters(1);
  Document.AddEstimateLines(lines, parameters);
  // For a target of the default kind the line gives net, VAT and gross: 100.00, 23.00 and 123.00.
  EXPECT_EQ(lines, (QStringList{"Szacunek:", amount(100.00) + "|" + amount(23.00) + "|" + amount(123.00)}));
  // Kinds 7 and 9 show the gross total alone, through the text with a single place.
  for (std::int32_t kind : {7, 9}) {
    lines.clear();
    parameters.TargetKind = kind;
    Document.AddEstimateLines(lines, parameters);
    EXPECT_EQ(lines, (QStringList{"Szacunek:", amount(123.00)})) << kind;
  }
}

// Goods notes need neither an order context nor display texts, so this fixture has just the
// factories, their scope and an invoice.
class RySaleDocumentsFromNotesTest : public testing::Test {
protected:
  // Returns the new line so that the caller can go on to change it, for example to mark it
  // deleted.
  static TStockManagingRecordBase* AddLine(TGoodsDispatchedNote& note, const QString& name, double quantity) {
    auto* line = dynamic_cast<TStockManagingRecordBase*>(note.GetRecords()->AddNewItem());
    line->GetProduct()->Name = name;
    line->GetQuantityObject()->Value.SetValue(quantity);
    return line;
  }

  // Reduces rows to name and quantity, the part these tests care about. It goes through RowsOf, so
  // deleted rows are absent here too.
  static std::vector<std::pair<QString, double>> Lines(const TBasicObjectList* rows) {
    std::vector<std::pair<QString, double>> result;
    for (const TRowView& row : RowsOf(rows)) {
      result.emplace_back(row.Name, row.Quantity);
    }
    return result;
  }

  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TRegularInvoice Invoice;
};

TEST_F(RySaleDocumentsFromNotesTest, ANoteGivesItsHeaderAndRows) {
  TGoodsDispatchedNote note;
  // The note's own id must arrive as the invoice's source document id, while the id of its party
  // must not be copied.
  note.Id = 12;
  note.GetFirstParty()->Id = 3;
  note.GetFirstParty()->Name = QStringLiteral("Magazyn");
  note.GetDocumentData()->Currency = 2U;
  note.GetNoteData()->CalculationKind = 2U;
  note.GetNoteData()->DiscountKind = 1U;
  note.GetNoteData()->Discount.SetValue(0.05);
  // Property1635 and Property1636 arrive as Property1872 and Property1873 of the invoice;
  // different values expose a swap.
  note.GetNoteData()->Property1635 = 21U;
  note.GetNoteData()->Property1636 = 22U;
  note.GetInventoryData()->SourceOrderId = 40U;
  AddLine(note, QStringLiteral("Śruba"), 10);
  // Marked deleted but still in the note's list, so the copy has to skip it.
  AddLine(note, QStringLiteral("Nakrętka"), 4)->Deleted = true;
  // Set beforehand to show that copying from a note resets the settlement mode to 0.
  Invoice.GetInvoiceData()->SettlementMode = 2U;

  Invoice.CopyFromInventoryDocument(&note);
  const TBasicInvoiceData* invoice = Invoice.GetInvoiceData();
  EXPECT_EQ(static_cast<QString>(Invoice.GetFirstParty()->Name), QStringLiteral("Magazyn"));
  EXPECT_EQ(Invoice.GetFirstParty()->Id, 0U);
  EXPECT_EQ(static_cast<std::uint32_t>(Invoice.GetDocumentData()->Currency), 2U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->CalculationMode), 2U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->DiscountMode), 1U);
  EXPECT_DOUBLE_EQ(invoice->Discount, 0.05);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->Property1872), 21U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->Property1873), 22U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->SourceDocumentId), 12U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->SourceDocumentKind), 18U);
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->SettlementMode), 0U);
  // The order is taken from the note's inventory data, so the invoice keeps the link to the order
  // behind the note.
  EXPECT_EQ(static_cast<std::uint32_t>(invoice->OrderId), 40U);
  EXPECT_EQ(Lines(Invoice.GetRecords()), (std::vector<std::pair<QString, double>>{{"Śruba", 10}}));
  EXPECT_TRUE(Invoice.GetRecords()->GetActiveRecordAt(0)->Inserted);
}

TEST_F(RySaleDocumentsFromNotesTest, MergedNotesAddUpRowsOfOneProductName) {
  TGoodsDispatchedNote first;
  AddLine(first, QStringLiteral("Śruba"), 10);
  AddLine(first, QStringLiteral("Nakrętka"), 4);
  TGoodsDispatchedNote second;
  second.GetFirstParty()->Name = QStringLiteral("Sprzedawca");
  second.GetSecondParty()->Name = QStringLiteral("Nabywca");
  second.GetDocumentData()->Currency = 5U;
  // Names are matched without regard to letter case and surrounding spaces, so this adds 2.5 to
  // the first note's 10. The merged row keeps the spelling met first.
  AddLine(second, QStringLiteral("  ŚRUBA "), 2.5);
  AddLine(second, QStringLiteral("Podkładka"), 1);
  TGoodsDispatchedNote third;
  // Differs from the second note's currency, so a header wrongly taken from this note would show.
  third.GetDocumentData()->Currency = 6U;
  AddLine(third, QStringLiteral("Nakrętka"), 1);

  Invoice.MergeInventoryDocuments({&first, &second, &third});
  // Merged rows stand in the order in which their names first appear: 10 + 2.5, 4 + 1, and a
  // single 1.
  EXPECT_EQ(Lines(Invoice.GetRecords()),
            (std::vector<std::pair<QString, double>>{{"Śruba", 12.5}, {"Nakrętka", 5}, {"Podkładka", 1}}));
  // The first note's blank parties let the second give the header; the
  // third finds both parties filled.
  EXPECT_EQ(static_cast<QString>(Invoice.GetSecondParty()->Name), QStringLiteral("Nabywca"));
  EXPECT_EQ(static_cast<std::uint32_t>(Invoice.GetDocumentData()->Currency), 5U);
}

TEST_F(RySaleDocumentsFromNotesTest, ADocumentGivesANoteItsHeaderAndTheRowsThatMoveStock) {
  Invoice.GetFirstParty()->Name = QStringLiteral("Sprzedawca");
  Invoice.GetDocumentData()->Currency = 4U;
  Invoice.GetInvoiceData()->CalculationMode = 2U;
  Invoice.GetInvoiceData()->Property1872 = 31U;
  // The reverse of the copy from a note: the invoice's order id becomes the note's source order
  // id.
  Invoice.GetInvoiceData()->OrderId = 77U;
  for (const char* name : {"Śruba", "Usługa"}) {
    auto* row = dynamic_cast<TRegInvoiceRecord*>(Invoice.GetRecords()->AddNewItem());
    row->GetProduct()->Name = QString::fromUtf8(name);
    row->SetQuantity(3);
  }
  Invoice.GetRecords()->GetActiveRecordAt(0)->SetStockItemId(9);  // the service moves no stock

  TGoodsDispatchedNote note;
  Invoice.CopyToInventoryDocument(&note);
  EXPECT_EQ(static_cast<QString>(note.GetFirstParty()->Name), QStringLiteral("Sprzedawca"));
  EXPECT_EQ(static_cast<std::uint32_t>(note.GetDocumentData()->Currency), 4U);
  EXPECT_EQ(static_cast<std::uint32_t>(note.GetNoteData()->CalculationKind), 2U);
  EXPECT_EQ(static_cast<std::uint32_t>(note.GetNoteData()->Property1635), 31U);
  EXPECT_EQ(static_cast<std::uint32_t>(note.GetInventoryData()->SourceOrderId), 77U);
  // Without a stock item id the second row is left out of the note, and the first keeps its
  // quantity of 3.
  EXPECT_EQ(Lines(note.GetRecords()), (std::vector<std::pair<QString, double>>{{"Śruba", 3}}));
}

}  // namespace
