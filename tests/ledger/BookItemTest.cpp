// A ledger entry on its own: its column values, what counts in totals, and the
// three ways of filling it from a template or a receipt.
#include "foundation/TextLookup.h"
#include "ledger/BasicDocument.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <QFile>
#include <QRegularExpression>

#include <string>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;

// Covers how an entry spreads its amount over the columns, which flags take it out of the sums,
// and what each kind of assignment replaces or leaves. The column tests need only a bare entry,
// while the assignment tests fill a target first, so that a cleared field can be told from one
// never touched. Tables of cases drive the accounts and document kinds through shared assertions.
// The cost update tests supply their descriptions from memory, and the final test ties the same
// constants to the language file.
struct TColumnCase {
  const char* Name;
  std::uint32_t Account;
  TColumns Expected;  // by kind: 7, 8, 10, 11, 12, 13, 9, 14, 16
};

// Both constants stand above the table that copies them: within one source file objects are
// initialised in the order of their definitions.
const Currency C = Zl(100.00);
const Currency O{};

// An amount lands in its own column and, for some accounts, in a total as well. Wages of 100,00
// fill position 4 and the total expenses at position 7; sales fill position 0 and the total
// revenues at position 6. Goods, side costs and research stay out of the total expenses. An
// account outside the known ones gives zero everywhere.
const TColumnCase ColumnCases[] = {
    {"Sales", BookAccount::Sales, {C, O, O, O, O, O, C, O, O}},
    {"OtherRevenues", BookAccount::OtherRevenues, {O, C, O, O, O, O, C, O, O}},
    {"GoodsPurchase", BookAccount::GoodsAcquisition, {O, O, C, O, O, O, O, O, O}},
    {"SideCosts", BookAccount::AcquisitionSideCosts, {O, O, O, C, O, O, O, O, O}},
    {"Wages", BookAccount::Wages, {O, O, O, O, C, O, O, C, O}},
    {"OtherExpenses", BookAccount::OtherExpenses, {O, O, O, O, O, C, O, C, O}},
    {"Research", BookAccount::ResearchAndDevelopment, {O, O, O, O, O, O, O, O, C}},
    {"AccountSevenIsNoColumn", 7, {O, O, O, O, O, O, O, O, O}},
    {"AccountZeroIsNoColumn", 0, {O, O, O, O, O, O, O, O, O}},
};

class BookItemColumnTest : public testing::TestWithParam<TColumnCase> {};

TEST_P(BookItemColumnTest, AmountGoesToTheColumnOfItsAccount) {
  TBookItem entry;
  entry.Account = GetParam().Account;
  entry.Amount = C;
  EXPECT_EQ(ColumnsOf(entry), GetParam().Expected);
  // The named getters are the kinds' values.
  EXPECT_EQ(entry.GetSales(), GetParam().Expected[0]);
  // Positions 6, 7 and 8 of `Expected` are the revenue total, the expense total and the research
  // costs; reordering the row breaks these lookups.
  EXPECT_EQ(entry.GetTotalRevenues(), GetParam().Expected[6]);
  EXPECT_EQ(entry.GetTotalExpenses(), GetParam().Expected[7]);
  EXPECT_EQ(entry.GetResearchCosts(), GetParam().Expected[8]);
  // Numbers without a column give zero instead of failing. `GetColumnValue` does not count by the
  // kinds listed beside `Expected`: 10 gives zero here even for goods acquisition, whose third
  // position holds 100,00.
  EXPECT_EQ(entry.GetColumnValue(0), Currency());
  EXPECT_EQ(entry.GetColumnValue(10), Currency());
}

// The case name becomes part of the test name, so it must be unique and made of ASCII letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Accounts, BookItemColumnTest, testing::ValuesIn(ColumnCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BookItemTest, InvestmentIsNoLedgerEntryAndStockTakingCountsInNoSum) {
  struct {
    const char* Name;
    bool Investment;
    bool StockTaking;
    bool LedgerEntry;
    bool Counts;
  } const rows[] = {
      {"Plain", false, false, true, true},
      {"Investment", true, false, false, false},
      {"StockTaking", false, true, true, false},
      {"Both", true, true, false, false},
  };
  // The two flags act separately: stock-taking stays a ledger entry but leaves the sums, whereas
  // an investment is neither, with or without the stock-taking flag.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TBookItem entry;
    entry.Investment = row.Investment;
    entry.StockTaking = row.StockTaking;
    EXPECT_EQ(entry.IsLedgerEntry(), row.LedgerEntry);
    EXPECT_EQ(entry.CountsInTotals(), row.Counts);
  }
}

// Outside a month an entry has only itself: its running total is its own
// value when it counts, and it has no month or book.
TEST(BookItemTest, EntryOutsideAMonthRunsOnItsOwnValue) {
  TBookItem entry;
  entry.Account = BookAccount::Wages;
  entry.Amount = Zl(40.00);
  // The same 40,00 shows in the wages and in the total expenses, since wages belong to both; sales
  // stay at zero.
  EXPECT_EQ(entry.GetWagesToDate(), Zl(40.00));
  EXPECT_EQ(entry.GetTotalExpensesToDate(), Zl(40.00));
  EXPECT_EQ(entry.GetSalesToDate(), Currency());
  EXPECT_EQ(entry.GetBookMonth(), nullptr);
  EXPECT_EQ(entry.GetBook(), nullptr);
  // Set after the amount, the flag still takes effect: the running total drops from 40,00 to zero
  // on the next call.
  entry.StockTaking = true;
  EXPECT_EQ(entry.GetWagesToDate(), Currency());
}

class BookItemAssignTest : public testing::Test {
protected:
  // The pinned day differs from the March dates `FillTarget` sets, so a date reset to the current
  // day would be noticed.
  BookItemAssignTest() : Clock(EncodeDate(2019, 5, 6)) { UseLedgerFactory(); }

  // An entry whose every field the assignments may touch holds a value.
  void FillTarget() {
    Target.EventDate = EncodeDate(2019, 3, 1);
    Target.DocumentSeqNo = QStringLiteral("A/1");
    Target.EventDescription = QStringLiteral("old");
    Target.Amount = Zl(1.00);
    Target.Account = BookAccount::GoodsAcquisition;
    Target.Remarks = QStringLiteral("old remarks");
    Target.FreeColumn = Zl(9.00);
    Target.SelectedPartnerOnly = true;
    Target.PartnerId = 4;
    Target.Customer->Name = QStringLiteral("Kowalski");
    Target.Customer->VatId = QStringLiteral("5260250274");
    Target.VatRecord->VatDate = EncodeDate(2019, 3, 2);
    // One item with an Id and one marked as inserted: clearing the list treats the two
    // differently, as the internal receipt test shows.
    TVatItem* stored = Target.VatRecord->Items->AddNewItem();
    stored->Id = 5;
    TVatItem* fresh = Target.VatRecord->Items->AddNewItem();
    fresh->Inserted = true;
  }

  // Pinned before `Target` is constructed, as members are initialised in the order of declaration.
  TPinnedClock Clock;
  TBookItem Target;
};

TEST_F(BookItemAssignTest, TemplateGivesItsContentAndLeavesDatesNumberAndFlags) {
  FillTarget();
  TBookItemTemplate source;
  TBookItem& content = *source.Template;
  content.EventDescription = QStringLiteral("Czynsz");
  content.Amount = Zl(1200.00);
  content.Account = BookAccount::OtherExpenses;
  content.ResearchDescription = QStringLiteral("badania");
  content.Remarks = QStringLiteral("co miesiąc");
  content.Customer->Name = QStringLiteral("Wynajmujący");
  content.Customer->Address = QStringLiteral("ul. Długa 1");
  content.UndefinedCustomer = true;
  content.VatRecord->Qualification = VatQualification::OtherAcquisitions;
  content.VatRecord->SpecialQualifications = 8;
  content.VatRecord->SalesType = VatSalesType::Mixed;
  // The nets, 1 000,00 + 200,00, equal the template's amount of 1 200,00, and the Id of 30 on each
  // must not reach the target.
  for (const double net : {1000.00, 200.00}) {
    TVatItem* item = content.VatRecord->Items->AddNewItem();
    item->Id = 30;
    item->Net = Zl(net);
  }

  Target.AssignFromTemplate(source);

  EXPECT_EQ(Target.EventDescription.AsString(), "Czynsz");
  EXPECT_EQ(Target.Amount, Zl(1200.00));
  EXPECT_EQ(Target.Account, BookAccount::OtherExpenses);
  EXPECT_EQ(Target.ResearchDescription.AsString(), "badania");
  EXPECT_EQ(Target.Remarks.AsString(), QStringLiteral("co miesiąc"));
  EXPECT_EQ(Target.Customer->Name.AsString(), QStringLiteral("Wynajmujący"));
  EXPECT_EQ(Target.Customer->Address.AsString(), QStringLiteral("ul. Długa 1"));
  // The template's customer has no VAT number, and the target's old one is gone: the customer is
  // replaced as a whole, not merged field by field.
  EXPECT_EQ(Target.Customer->VatId.AsString(), "");
  EXPECT_TRUE(Target.UndefinedCustomer);
  EXPECT_EQ(Target.VatRecord->Qualification, VatQualification::OtherAcquisitions);
  EXPECT_EQ(Target.VatRecord->SpecialQualifications, 8u);
  EXPECT_EQ(Target.VatRecord->SalesType, VatSalesType::Mixed);
  // The template's VAT lines arrive as new lines.
  ASSERT_EQ(Target.VatRecord->Items->GetCount(), 2);
  // The list holds two items in total, not four, even counting any marked as deleted: the target's
  // former items have left it.
  for (int i = 0; i < 2; ++i) {
    const TVatItem* item = Target.VatRecord->Items->GetItem(i);
    EXPECT_EQ(item->Id, 0u);
    EXPECT_TRUE(item->Inserted);
  }
  EXPECT_EQ(Target.VatRecord->Items->SumNet(), Zl(1200.00));
  // What a template does not carry stays.
  EXPECT_EQ(Target.EventDate, EncodeDate(2019, 3, 1));
  EXPECT_EQ(Target.DocumentSeqNo.AsString(), "A/1");
  // The free column outlives a template but not a receipt, which clears it.
  EXPECT_EQ(Target.FreeColumn, Zl(9.00));
  EXPECT_TRUE(Target.SelectedPartnerOnly);
  EXPECT_EQ(Target.PartnerId, 4u);
  EXPECT_EQ(Target.VatRecord->VatDate, EncodeDate(2019, 3, 2));
}

TEST_F(BookItemAssignTest, TemplateWithoutItsEntryChangesNothing) {
  FillTarget();
  // A template without its entry must be recognised before anything is cleared, so the target
  // keeps its text and both of its own VAT items.
  const TBookItemTemplate bare(nullptr, 0, true);
  Target.AssignFromTemplate(bare);
  EXPECT_EQ(Target.EventDescription.AsString(), "old");
  EXPECT_EQ(Target.VatRecord->Items->GetCount(), 2);
}

// `Kind` is the input, put into the receipt's document type; the account and the qualification are
// what the entry must hold afterwards.
struct TReceiptCase {
  const char* Name;
  std::uint32_t Kind;
  std::uint32_t Account;
  std::uint32_t Qualification;
};

// Sales are booked as domestic sales; the purchase kind and kind 0 both go to other expenses.
const TReceiptCase InternalCases[] = {
    {"SalesReceipt", DocumentKind::InternalSales, BookAccount::Sales, VatQualification::Domestic},
    {"PurchaseReceipt", DocumentKind::InternalPurchase, BookAccount::OtherExpenses,
     VatQualification::OtherAcquisitions},
    {"KindZeroCountsAsPurchase", 0, BookAccount::OtherExpenses, VatQualification::OtherAcquisitions},
};

// `BookItemAssignTest` already derives from `testing::Test`, so the parameter comes through
// `WithParamInterface`; `TestWithParam` would bring in a second `testing::Test` base.
class InternalReceiptBookingTest : public BookItemAssignTest, public testing::WithParamInterface<TReceiptCase> {};

TEST_P(InternalReceiptBookingTest, EntryTakesTheReceiptWithoutCustomerAndUnsettledVat) {
  FillTarget();
  TInternalReceipt receipt;
  receipt.DocumentData->DocumentType = GetParam().Kind;
  receipt.DocumentData->SeqNo = QStringLiteral("DW/3/2019");
  receipt.DocumentData->IssueDate = EncodeDate(2019, 4, 30);
  // The line break is two characters, and the entry must get a single space in their place.
  receipt.DocumentData->Remarks = QStringLiteral("first line\r\nsecond line");
  receipt.ReceiptData->Title = QStringLiteral("X");
  receipt.ReceiptData->Amount = Zl(250.00);
  // Taken before the assignment, so that the check below can prove that the same object stays in
  // the list.
  TVatItem* stored = Target.VatRecord->Items->GetItem(0);

  Target.AssignFromInternalReceipt(receipt);

  const TDateTime issued = EncodeDate(2019, 4, 30);
  EXPECT_EQ(Target.DocumentSeqNo.AsString(), "DW/3/2019");
  EXPECT_EQ(Target.EventDate, issued);
  EXPECT_EQ(Target.EventDescription.AsString(), "X");
  EXPECT_EQ(Target.Amount, Zl(250.00));
  EXPECT_EQ(Target.Account, GetParam().Account);
  // The remarks line of an entry holds no line break.
  EXPECT_EQ(Target.Remarks.AsString(), "first line second line");
  // `FillTarget` put 9,00 here, so zero means the assignment cleared it.
  EXPECT_EQ(Target.FreeColumn, Currency());
  EXPECT_TRUE(Target.UndefinedCustomer);
  EXPECT_EQ(Target.Customer->Name.AsString(), "");
  EXPECT_EQ(Target.Customer->VatId.AsString(), "");
  EXPECT_TRUE(Target.VatRecord->NoVatSettlement);
  EXPECT_EQ(Target.VatRecord->Qualification, GetParam().Qualification);
  // All four VAT dates follow the issue date; the 2 March set earlier must not survive.
  EXPECT_EQ(Target.VatRecord->VatDate, issued);
  EXPECT_EQ(Target.VatRecord->InvoiceDate, issued);
  EXPECT_EQ(Target.VatRecord->ReceptionDate, issued);
  EXPECT_EQ(Target.VatRecord->SaleDate, issued);
  // The stored VAT line is marked for deletion, the new one is gone.
  ASSERT_EQ(Target.VatRecord->Items->GetCount(), 1);
  // The item with an Id stays in the list, marked, while the inserted one is removed outright.
  // That is why the full count is 1 and the active count 0.
  EXPECT_EQ(Target.VatRecord->Items->GetItem(0), stored);
  EXPECT_TRUE(stored->Deleted);
  EXPECT_EQ(Target.VatRecord->Items->GetActiveCount(), 0);
  // Not the receipt's to say.
  EXPECT_TRUE(Target.SelectedPartnerOnly);
  EXPECT_EQ(Target.PartnerId, 4u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InternalReceiptBookingTest, testing::ValuesIn(InternalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// `Amount` is the signed value expected in the entry; the receipt itself holds 300,00 in every
// case.
struct TCostUpdateCase {
  const char* Name;
  std::uint32_t Kind;
  const char* Description;  // null: the entry keeps its own
  double Amount;
};

const char* const Decrease24d = "zmn. kosztów art. 24d ustawy o p.d.o.f.";
const char* const Decrease22p = "zmn. kosztów art. 22p ustawy o p.d.o.f.";
const char* const Increase24d = "zwiększ. kosztów art. 24d ustawy o p.d.o.f.";

// A decrease turns the receipt's 300,00 into -300,00, an increase keeps it. A kind that is not
// recognised is still booked, with a plus sign and without a description of its own.
const TCostUpdateCase CostUpdateCases[] = {
    {"DecreaseArt24d", DocumentKind::CostDecreaseArt24d, Decrease24d, -300.00},
    {"IncreaseArt24d", DocumentKind::CostIncreaseArt24d, Increase24d, 300.00},
    {"DecreaseArt22p", DocumentKind::CostDecreaseArt22p, Decrease22p, -300.00},
    {"UnknownKind", 6, nullptr, 300.00},
};

class CostUpdateBookingTest : public BookItemAssignTest, public testing::WithParamInterface<TCostUpdateCase> {
protected:
  // The members are built before this body runs, so the texts go into a lookup already in use;
  // they only have to be there before the assignment asks for them.
  CostUpdateBookingTest() {
    Texts.SetText("BOOKITEMTEXTS", "COSTUPDATE_DECREASE_ART24D", QString::fromUtf8(Decrease24d));
    Texts.SetText("BOOKITEMTEXTS", "COSTUPDATE_DECREASE_ART22P", QString::fromUtf8(Decrease22p));
    Texts.SetText("BOOKITEMTEXTS", "COSTUPDATE_INCREASE_ART24D", QString::fromUtf8(Increase24d));
  }

  TMemoryTextLookup Texts;
  // Declared after `Texts`, so it is destroyed first and never outlives the lookup it was given.
  TScopedTextLookup UseTexts{Texts};
};

TEST_P(CostUpdateBookingTest, EntryGoesToOtherExpensesWithTheSignAndTextOfTheKind) {
  FillTarget();
  TCostUpdateReceipt receipt;
  receipt.DocumentData->DocumentType = GetParam().Kind;
  receipt.DocumentData->SeqNo = QStringLiteral("AK/1");
  receipt.DocumentData->IssueDate = EncodeDate(2019, 6, 30);
  receipt.DocumentData->Remarks = QStringLiteral("faktura FV 7");
  receipt.ReceiptData->Amount = Zl(300.00);

  Target.AssignFromCostUpdateReceipt(receipt);

  EXPECT_EQ(Target.DocumentSeqNo.AsString(), "AK/1");
  EXPECT_EQ(Target.EventDate, EncodeDate(2019, 6, 30));
  // For the unknown kind the description must still be the "old" that `FillTarget` wrote, not an
  // empty text.
  EXPECT_EQ(Target.EventDescription.AsString(),
            GetParam().Description != nullptr ? QString::fromUtf8(GetParam().Description) : QStringLiteral("old"));
  EXPECT_EQ(Target.Amount, Zl(GetParam().Amount));
  EXPECT_EQ(Target.Account, BookAccount::OtherExpenses);
  // The sign reaches the column too: a decrease shows there as -300,00 and so lowers the expenses.
  EXPECT_EQ(Target.GetOtherExpenses(), Zl(GetParam().Amount));
  EXPECT_EQ(Target.Remarks.AsString(), "faktura FV 7");
  EXPECT_EQ(Target.FreeColumn, Currency());
  EXPECT_TRUE(Target.UndefinedCustomer);
  EXPECT_EQ(Target.Customer->Name.AsString(), "");
  EXPECT_TRUE(Target.VatRecord->NoVatSettlement);
  EXPECT_EQ(Target.VatRecord->Qualification, VatQualification::OtherAcquisitions);
  EXPECT_EQ(Target.VatRecord->SaleDate, EncodeDate(2019, 6, 30));
  // Only active items are counted, since one marked for deletion may remain in the list.
  EXPECT_EQ(Target.VatRecord->Items->GetActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CostUpdateBookingTest, testing::ValuesIn(CostUpdateCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A receipt made bare must be turned away before the entry is touched: both VAT items stay active,
// so not even the marking for deletion has begun.
TEST_F(BookItemAssignTest, ReceiptsMadeBareChangeNothing) {
  FillTarget();
  Target.AssignFromInternalReceipt(TInternalReceipt(nullptr, 0, true));
  Target.AssignFromCostUpdateReceipt(TCostUpdateReceipt(nullptr, 0, true));
  EXPECT_EQ(Target.DocumentSeqNo.AsString(), "A/1");
  EXPECT_EQ(Target.Amount, Zl(1.00));
  EXPECT_EQ(Target.VatRecord->Items->GetActiveCount(), 2);
}

// The descriptions of booked cost updates are the built-in Polish texts.
TEST(BookItemTexts, CostUpdateDescriptionsAreInTheBuiltInTexts) {
  // The path is joined at compile time from `ZK_SOURCE_DIR`, so the test needs the source tree
  // present where it runs.
  QFile file(QStringLiteral(ZK_SOURCE_DIR "/resources/lang/pl_base.lng"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The offset serves as the start of each search below, so a key of the same name in an earlier
  // section is not picked up. A missing section gives -1, and the test stops there.
  const qsizetype section = text.indexOf(QStringLiteral("[BOOKITEMTEXTS]"));
  ASSERT_GE(section, 0);
  const struct {
    const char* Key;
    const char* Text;
  } keys[] = {
      {"COSTUPDATE_DECREASE_ART24D", Decrease24d},
      {"COSTUPDATE_DECREASE_ART22P", Decrease22p},
      {"COSTUPDATE_INCREASE_ART24D", Increase24d},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.Key);
    // With the multiline option `^` and `$` match at each line, so the key must begin its line.
    // The group takes everything after the first equals sign, and spaces before that sign are
    // allowed.
    const QRegularExpression line(QStringLiteral("^%1\\s*=(.*)$").arg(QString::fromLatin1(key.Key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text, section);
    ASSERT_TRUE(match.hasMatch());
    // Spaces around the text in the file do not count; the rest must match the constant exactly,
    // Polish letters included.
    EXPECT_EQ(match.captured(1).trimmed(), QString::fromUtf8(key.Text));
  }
}

}  // namespace
