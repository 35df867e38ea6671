// Entry templates: what a template takes from an entry, and that an entry
// filled from it gets the same, with new VAT items each time.
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;

// Fills one entry with telling values, takes a template from it and fills a second entry from that
// template. Both copies go through the same check, `ExpectCarried`, so a value lost on either leg
// fails the same way. The tests then look at what must not travel: the entry's identity, dates and
// flags, and the Ids of its VAT items. The last case covers a template that has no entry inside.
class BookItemTemplateTest : public testing::Test {
protected:
  // The pinned day, 6 May 2019, differs from the source's own dates (1 and 4 March), so a date
  // copied by mistake cannot pass for the one a new entry starts with.
  BookItemTemplateTest() : Clock(EncodeDate(2019, 5, 6)) {
    UseLedgerFactory();
    Source.Id = 12;
    Source.BookMonthId = 3;
    Source.ItemPos = 17;
    Source.EventDate = EncodeDate(2019, 3, 1);
    Source.DocumentSeqNo = QStringLiteral("A/1");
    Source.EventDescription = QStringLiteral("Abonament telefoniczny");
    Source.Amount = Zl(150.00);
    Source.Account = BookAccount::OtherExpenses;
    Source.ResearchDescription = QStringLiteral("prace B+R");
    Source.Remarks = QStringLiteral("stała opłata");
    Source.FreeColumn = Zl(7.00);
    Source.UndefinedCustomer = true;
    Source.SelectedPartnerOnly = true;
    Source.PartnerId = 2;
    Source.Investment = true;
    Source.StockTaking = true;
    Source.StockTakingType = 2;
    Source.Customer->Name = QStringLiteral("Telekom");
    Source.Customer->VatId = QStringLiteral("5260250274");
    Source.VatRecord->Qualification = VatQualification::OtherAcquisitions;
    Source.VatRecord->SpecialQualifications = VatSpecialQualification::BuyerTaxedArt17Point5;
    Source.VatRecord->SalesType = VatSalesType::Exempt;
    Source.VatRecord->NoVatSettlement = true;
    Source.VatRecord->VatDate = EncodeDate(2019, 3, 4);
    // The items get the Ids 41 and 42, because the counter is raised before use. Being non-zero,
    // they show up if a copy keeps them.
    std::uint32_t id = 40;
    // The nets add up to the entry's amount, 100,00 + 50,00 = 150,00, which `ExpectCarried`
    // compares with `SumNet`.
    for (const auto& [net, rate] : std::vector<std::pair<double, double>>{{100.00, 23.0}, {50.00, 8.0}}) {
      TVatItem* item = Source.VatRecord->Items->AddNewItem();
      item->Id = ++id;
      item->Net = Zl(net);
      item->Rate.SetValue(rate);
    }
  }

  // The values a template carries, as the entry holds them.
  static void ExpectCarried(const TBookItem& entry) {
    EXPECT_EQ(entry.EventDescription.AsString(), "Abonament telefoniczny");
    EXPECT_EQ(entry.Amount, Zl(150.00));
    EXPECT_EQ(entry.Account, BookAccount::OtherExpenses);
    EXPECT_EQ(entry.ResearchDescription.AsString(), "prace B+R");
    EXPECT_EQ(entry.Remarks.AsString(), QStringLiteral("stała opłata"));
    EXPECT_TRUE(entry.UndefinedCustomer);
    EXPECT_EQ(entry.Customer->Name.AsString(), "Telekom");
    EXPECT_EQ(entry.Customer->VatId.AsString(), "5260250274");
    EXPECT_EQ(entry.VatRecord->Qualification, VatQualification::OtherAcquisitions);
    EXPECT_EQ(entry.VatRecord->SpecialQualifications, VatSpecialQualification::BuyerTaxedArt17Point5);
    EXPECT_EQ(entry.VatRecord->SalesType, VatSalesType::Exempt);
    const TVatItemsList& items = *entry.VatRecord->Items;
    // An ASSERT in a helper leaves only the helper; the calling test goes on with its own checks.
    ASSERT_EQ(items.GetActiveCount(), 2);
    for (int i = 0; i < items.GetCount(); ++i) {
      const TVatItem* item = items.GetItem(i);
      // The loop runs over the full list, in which items marked as deleted may still stand; only
      // the active ones must look new.
      if (item->Deleted) {
        continue;
      }
      EXPECT_EQ(item->Id, 0u) << "a template's VAT items are new objects";
      EXPECT_TRUE(item->Inserted);
    }
    EXPECT_EQ(items.SumNet(), Zl(150.00));
  }

  // Declared before `Source`, so that the day is already pinned when the entry is constructed.
  TPinnedClock Clock;
  TBookItem Source;
};

TEST_F(BookItemTemplateTest, TemplateTakesOnlyWhatItCarries) {
  TBookItemTemplate made;
  // Named before the assignment, so that the check at the end shows the assignment leaves the name
  // alone.
  made.Name = QStringLiteral("Telefon");
  made.AssignFromBookItem(Source);

  const TBookItem& content = *made.Template;
  ExpectCarried(content);
  // Rates are compared by position, which also fixes the order of the items; the net sum in
  // `ExpectCarried` would be the same if they were swapped.
  EXPECT_EQ(content.VatRecord->Items->GetItem(0)->Rate, 23.0);
  EXPECT_EQ(content.VatRecord->Items->GetItem(1)->Rate, 8.0);
  // Neither the entry's place in a book nor its date, number, free column,
  // partner fields, flags or VAT dates.
  EXPECT_EQ(content.Id, 0u);
  EXPECT_EQ(content.BookMonthId, 0u);
  EXPECT_EQ(content.ItemPos, 0);
  // The pinned day, not the source's 1 March: the template's entry keeps the date it was created
  // with.
  EXPECT_EQ(static_cast<TDateTime>(content.EventDate), EncodeDate(2019, 5, 6));
  EXPECT_EQ(content.DocumentSeqNo.AsString(), "");
  EXPECT_EQ(content.FreeColumn, Currency());
  EXPECT_FALSE(content.SelectedPartnerOnly);
  EXPECT_EQ(content.PartnerId, 0u);
  EXPECT_FALSE(content.Investment);
  EXPECT_FALSE(content.StockTaking);
  EXPECT_EQ(content.StockTakingType, 0u);
  EXPECT_FALSE(content.VatRecord->NoVatSettlement);
  EXPECT_EQ(static_cast<TDateTime>(content.VatRecord->VatDate), EncodeDate(2019, 5, 6));
  EXPECT_EQ(made.Name.AsString(), "Telefon");
  // The source keeps its own VAT items.
  EXPECT_EQ(Source.VatRecord->Items->GetItem(0)->Id, 41u);
}

TEST_F(BookItemTemplateTest, EntryFilledFromATemplateGetsNewVatItemsAndKeepsItsDateAndNumber) {
  TBookItemTemplate made;
  made.AssignFromBookItem(Source);

  TBookItem entry;
  // Date and number are set before filling, so that the checks below tell a kept value from an
  // overwritten one.
  entry.EventDate = EncodeDate(2019, 4, 1);
  entry.DocumentSeqNo = QStringLiteral("F/4/2019");
  entry.AssignFromTemplate(made);
  ExpectCarried(entry);
  EXPECT_EQ(static_cast<TDateTime>(entry.EventDate), EncodeDate(2019, 4, 1));
  EXPECT_EQ(entry.DocumentSeqNo.AsString(), "F/4/2019");
  // The template's own items are not moved out of it.
  EXPECT_EQ(made.Template->VatRecord->Items->GetActiveCount(), 2);

  // Taking the template again replaces the items instead of adding to them.
  made.AssignFromBookItem(Source);
  // Two items, not four: the second assignment starts from an empty set of active items.
  EXPECT_EQ(made.Template->VatRecord->Items->GetActiveCount(), 2);
}

TEST_F(BookItemTemplateTest, TemplateMadeBareHasNoEntryAndTakesNothing) {
  // With true as the third argument the template has no entry, so `Template` is null and the
  // assignment must neither use nor create one.
  TBookItemTemplate bare(nullptr, 0, true);
  EXPECT_EQ(bare.Template, nullptr);
  EXPECT_EQ(bare.TemplateId, 0u);
  bare.AssignFromBookItem(Source);
  EXPECT_EQ(bare.Template, nullptr);
  EXPECT_EQ(bare.GetSubObjectCount(), 0);
}

}  // namespace
