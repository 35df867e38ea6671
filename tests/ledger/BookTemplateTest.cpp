// A new book started from a template book.
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/ItemLists.h"
#include "ledger/Partner.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

// Takes the active months only and checks them in order, month number m at index m - 1. The size
// is an ASSERT because the loop indexes up to 11; a failure there ends this helper, not the test
// that called it.
void ExpectTwelveEmptyMonths(const TContributions& contributions) {
  const auto months = ActiveItems<TContributionMonth>(*contributions.Months);
  ASSERT_EQ(months.size(), 12u);
  for (std::uint32_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(months[m - 1]->MonthNo, m);
    EXPECT_TRUE(months[m - 1]->Inserted);
    EXPECT_EQ(months[m - 1]->Id, 0u);
    EXPECT_EQ(static_cast<Currency>(months[m - 1]->SocialContributions), Currency());
  }
}

// A stored book of 2020 with entries, company data and paid contributions.
void FillSource(TBook& source) {
  // The Id has to be dropped by the copy, while the settings from Year to StartingItemPos have to
  // arrive unchanged.
  source.Id = 7;
  source.Year = 2020;
  source.FirstMonth = 3;
  source.VatTaxable = false;
  source.ContinuesRecord = true;
  source.CarriedSales = Currency(1234.5);
  source.StartingItemPos = 41u;
  CreateTwelveMonths(*source.Months, &TBookMonth::MonthNo);
  for (int i = 0; i < source.Months->GetCount(); ++i) {
    TBookMonth* month = source.Months->GetItem(i);
    month->Id = static_cast<std::uint32_t>(100 + i);
    // A nonzero Id with Inserted false gives the month the state of a stored row, so a copy that
    // kept either value fails the checks for Id 0 and Inserted true.
    month->Inserted = false;
    for (int entry = 0; entry < 25; ++entry) {
      // Entry ids run on across the months without overlap: 1000 to 1024 in the first, 1275 to
      // 1299 in the twelfth.
      month->Items->AddNewItem()->Id = static_cast<std::uint32_t>(1000 + 25 * i + entry);
    }
  }
  source.Company->Id = 3;
  source.Company->FullName.SetAsString(QStringLiteral("Firma"));
  source.Company->Partnership = true;
  for (TContributions* contributions : {source.Company->Contributions}) {
    // Unlike the book's months, these are not created here: the loop marks the ones the
    // contributions already hold.
    for (int i = 0; i < contributions->Months->GetCount(); ++i) {
      TContributionMonth* month = contributions->Months->GetItem(i);
      month->Id = static_cast<std::uint32_t>(200 + i);
      month->Inserted = false;
      month->SocialContributions = Currency(900.0);
    }
  }
}

// The factory is set up before the first TBook is made. The source carries both what must survive
// and what must go, so each expectation below compares against a value that was really set.
TEST(BookTemplateTest, NewBookKeepsSettingsAndDropsEntries) {
  LedgerTest::UseLedgerFactory();
  TBook source;
  FillSource(source);
  TBook book;
  book.InitFromTemplate(source);

  EXPECT_EQ(book.Id, 0u);
  EXPECT_EQ(book.Year, 2020);
  EXPECT_EQ(book.FirstMonth, 3);
  EXPECT_FALSE(book.VatTaxable);
  EXPECT_TRUE(book.ContinuesRecord);
  EXPECT_EQ(static_cast<Currency>(book.CarriedSales), Currency(1234.5));
  EXPECT_EQ(book.StartingItemPos, 41u);

  const auto months = ActiveItems<TBookMonth>(*book.Months);
  ASSERT_EQ(months.size(), 12u);
  // All twelve months are expected from 1, although FirstMonth is 3.
  for (int m = 1; m <= 12; ++m) {
    const TBookMonth* month = months[static_cast<std::size_t>(m - 1)];
    EXPECT_EQ(month->MonthNo, m);
    EXPECT_TRUE(month->Inserted);
    EXPECT_EQ(month->Id, 0u);
    EXPECT_EQ(month->Items->GetCount(), 0);
  }
  EXPECT_EQ(book.Months->GetCount(), 12);  // the copied months were never stored

  EXPECT_EQ(book.Company->Id, 0u);
  EXPECT_EQ(book.Company->GetTaxpayerName(), QStringLiteral("Firma"));
  ExpectTwelveEmptyMonths(*book.Company->Contributions);
  // The template itself is untouched.
  EXPECT_EQ(source.Months->GetItem(0)->Items->GetCount(), 25);
  // Still 900 here while the new book's months are at zero, which shows that the two books do not
  // share contribution months.
  EXPECT_EQ(static_cast<Currency>(source.Company->Contributions->Months->GetItem(0)->SocialContributions),
            Currency(900.0));
}

// Partners themselves are carried over, unlike the entries, but each must get twelve fresh
// contribution months.
TEST(BookTemplateTest, PartnersGetNewContributionMonths) {
  LedgerTest::UseLedgerFactory();
  TBook source;
  for (int i = 0; i < 2; ++i) {
    TPartner* partner = source.Company->Partners->AddNewItem();
    partner->Inserted = false;
    partner->Id = static_cast<std::uint32_t>(50 + i);
    // Relies on a new partner already having twelve months; their ids are 300 to 311 for the first
    // partner and 312 to 323 for the second.
    for (int m = 0; m < 12; ++m) {
      TContributionMonth* month = partner->Contributions->Months->GetItem(m);
      month->Id = static_cast<std::uint32_t>(300 + 12 * i + m);
      month->Inserted = false;
      month->HealthContribution = Currency(300.0);
    }
  }
  TBook book;
  book.InitFromTemplate(source);
  const auto partners = ActiveItems<TPartner>(*book.Company->Partners);
  ASSERT_EQ(partners.size(), 2u);
  for (const TPartner* partner : partners) {
    ExpectTwelveEmptyMonths(*partner->Contributions);
  }
}

}  // namespace
