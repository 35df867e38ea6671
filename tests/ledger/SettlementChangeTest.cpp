#include "ledger/SettlementChange.h"

#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Partner.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zkdataspace;
using LedgerTest::Zl;

constexpr std::uint32_t Open = MonthStatus::Open;
constexpr std::uint32_t Closed = MonthStatus::Closed;

// A 2019 book: a sole proprietor on the scale with the tax-free amount, or
// a partnership of two partners of 50 % each, their rules the same.
class SettlementChangeTest : public LedgerTest::LedgerBookTest {
protected:
  SettlementChangeTest() { Book->Year = 2019; }

  TPartner* AddPartner(std::uint32_t id, double share)
  {
    TPartner* partner = Book->Company->Partners->AddNewItem();
    partner->Id = id;
    partner->Share.SetValue(share);
    return partner;
  }

  void Earn(std::int32_t number, double sales, double costs, std::uint32_t status)
  {
    Month(number).Status = status;
    if (sales != 0) LedgerTest::AddEntry(Month(number), BookAccount::Sales, Zl(sales));
    if (costs != 0) LedgerTest::AddEntry(Month(number), BookAccount::OtherExpenses, Zl(costs));
  }

  // The advance of the month of the owner, or of the first partner.
  Currency Advance(std::int32_t number)
  {
    Book->Months->SetClosedMonthsOnly(false);
    Book->Months->SyncAllPartnerValues(true);
    return Book->Company->Partnership ? Month(number).GetPartnerInstallment(*Book->Company->Partners->GetItem(0))
                                      : Month(number).GetInstallment();
  }

  TContributions& OwnerRules() { return *Book->Company->Contributions; }
};

enum class TChange {
  ToFlat, ToScale, TaxFreeOff, Shares, PartnerToFlat, Loss, ClosedMonthContribution, LaterMonthContribution
};

// Every setting of the year the settlement reads, changed in a year with a
// closed month, with an advance shown in an open month, and with nothing
// settled yet. By hand, 2019 (18 % less 556.02, the tax due in whole złoty;
// 19 % flat): January's 12,000.00 gives 1,604 on the scale, 2,160 without the
// tax-free amount, 2,280 flat; 2,000.00 gives nothing on the scale, 360
// without the tax-free amount, 380 flat. Partners of 50 % have 6,000.00 each,
// 1,080.00 - 556.02 = 524, flat 1,140; at 70 % the first has 8,400.00, 956;
// of 2,000.00 at 50 or 70 % nothing. A loss of 5,000.00 deducted leaves 7,000.00, 704; a
// social contribution of 1,000.00 paid in January 11,000.00, 1,424. With
// February's 3,000.00 to date 15,000.00 gives 2,144, February 540; 1,000.00
// paid in February, 14,000.00, 1,964, February 360.
TEST_F(SettlementChangeTest, AsksOnlyWhereTheChangeRewritesWhatTheYearSettled)
{
  const struct {
    const char* Name;
    TChange Change;
    std::uint32_t January;            // its status
    double Sales, Costs;              // January's
    std::int32_t Year;
    bool Question;
    std::vector<int> Months;          // whose advances change
    std::int32_t Shown;               // the month whose advance is checked
    double Before, After;             // its advance, before and after
  } cases[] = {
      {"ToFlatClosed", TChange::ToFlat, Closed, 12000, 0, 2019, true, {1}, 1, 1604, 2280},
      {"ToFlatAdvanceShown", TChange::ToFlat, Open, 12000, 0, 2019, true, {1}, 1, 1604, 2280},
      // An advance appears where none was shown: nothing settled to ask about.
      {"ToFlatNothingSettled", TChange::ToFlat, Open, 2000, 0, 2019, false, {1}, 1, 0, 380},
      // Back on the scale the tax-free amount stays off, as "liniowo" left it.
      {"ToScaleClosed", TChange::ToScale, Closed, 12000, 0, 2019, true, {1}, 1, 2280, 2160},
      {"ToScaleAdvanceShown", TChange::ToScale, Open, 12000, 0, 2019, true, {1}, 1, 2280, 2160},
      {"ToScaleNothingSettled", TChange::ToScale, Open, 1000, 3000, 2019, false, {}, 1, 0, 0},
      {"TaxFreeOffClosed", TChange::TaxFreeOff, Closed, 12000, 0, 2019, true, {1}, 1, 1604, 2160},
      {"TaxFreeOffAdvanceShown", TChange::TaxFreeOff, Open, 12000, 0, 2019, true, {1}, 1, 1604, 2160},
      {"TaxFreeOffNothingSettled", TChange::TaxFreeOff, Open, 2000, 0, 2019, false, {1}, 1, 0, 360},
      {"SharesClosed", TChange::Shares, Closed, 12000, 0, 2019, true, {1}, 1, 524, 956},
      {"SharesAdvanceShown", TChange::Shares, Open, 12000, 0, 2019, true, {1}, 1, 524, 956},
      {"SharesNothingSettled", TChange::Shares, Open, 2000, 0, 2019, false, {}, 1, 0, 0},
      // A partner's own rules: 6,000.00 flat, 1,140.
      {"PartnerToFlatClosed", TChange::PartnerToFlat, Closed, 12000, 0, 2019, true, {1}, 1, 524, 1140},
      {"LossClosed", TChange::Loss, Closed, 12000, 0, 2019, true, {1}, 1, 1604, 704},
      {"LossAdvanceShown", TChange::Loss, Open, 12000, 0, 2019, true, {1}, 1, 1604, 704},
      // Paid contributions typed for a closed month settle it again.
      {"ClosedMonthContribution", TChange::ClosedMonthContribution, Closed, 12000, 0, 2019, true, {1}, 1, 1604, 1424},
      // Typed for the open month after it, the month's own work: no question,
      // and what was typed stays after a No to another question.
      {"LaterMonthContribution", TChange::LaterMonthContribution, Closed, 12000, 0, 2019, false, {2}, 2, 540, 360},
      // The program shows no advances of a year whose law it lacks: the
      // closed month is named, no advance.
      {"ToFlatYearWithoutItsLaw", TChange::ToFlat, Closed, 12000, 0, 2024, true, {}, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Book->Year = c.Year;
    Book->Months->ResetMonths();
    Book->Company->Partners->Clear();
    const bool partnership = c.Change == TChange::Shares || c.Change == TChange::PartnerToFlat;
    Book->Company->Partnership = partnership;
    TContributions& rules = OwnerRules();
    rules.TaxationForm = c.Change == TChange::ToScale ? IncomeTaxForm::FlatRate : IncomeTaxForm::ProgressiveScale;
    // "liniowo" stores the tax-free amount off.
    rules.ApplyTaxFreeAmount = c.Change != TChange::ToScale;
    rules.DeductLoss = false;
    rules.LossAmount = Currency();
    rules.Months->CreateMonths();
    TPartner* first = nullptr;
    if (partnership) {
      first = AddPartner(31, 0.5);
      AddPartner(32, 0.5);
    }
    Earn(1, c.Sales, c.Costs, c.January);
    if (c.Change == TChange::LaterMonthContribution) Earn(2, 3000, 0, Open);
    if (c.Year == 2019) {
      EXPECT_EQ(Advance(c.Shown), Zl(c.Before));
    }
    TCompany before;
    before.Assign(Book->Company, false);

    switch (c.Change) {
      case TChange::ToFlat:
        rules.TaxationForm = IncomeTaxForm::FlatRate;
        rules.ApplyTaxFreeAmount = false;
        break;
      case TChange::ToScale: rules.TaxationForm = IncomeTaxForm::ProgressiveScale; break;
      case TChange::TaxFreeOff: rules.ApplyTaxFreeAmount = false; break;
      case TChange::Shares:
        first->Share.SetValue(0.7);
        Book->Company->Partners->GetItem(1)->Share.SetValue(0.3);
        break;
      case TChange::PartnerToFlat:
        first->Contributions->TaxationForm = IncomeTaxForm::FlatRate;
        first->Contributions->ApplyTaxFreeAmount = false;
        break;
      case TChange::Loss:
        rules.DeductLoss = true;
        rules.LossAmount = Zl(5000);
        break;
      case TChange::ClosedMonthContribution: rules.Months->FindMonth(1)->SocialContributions = Zl(1000); break;
      case TChange::LaterMonthContribution: rules.Months->FindMonth(2)->SocialContributions = Zl(1000); break;
    }
    const TSettlementChange change = SettlementChangeOf(*Book, before);
    EXPECT_EQ(change.NeedsQuestion(), c.Question);
    EXPECT_EQ(change.AdvanceMonths, c.Months);
    EXPECT_EQ(change.AnyMonthClosed, c.January == Closed);
    EXPECT_EQ(change.AdvancesWorkedOut, c.Year == 2019);
    EXPECT_EQ(change.SharesChanged, c.Change == TChange::Shares);
    EXPECT_EQ(change.ClosedMonthAmountsChanged, c.Change == TChange::ClosedMonthContribution);
    // Tak: the company keeps the new settings, the months are settled by them.
    if (c.Year == 2019) {
      EXPECT_EQ(Advance(c.Shown), Zl(c.After));
    }
    // Nie: the settings the year was settled by.
    RestoreSettlement(*Book, before);
    if (c.Change == TChange::LaterMonthContribution) {
      EXPECT_EQ(Advance(c.Shown), Zl(c.After)) << "typed for an open month, kept";
      continue;
    }
    if (c.Year == 2019) {
      EXPECT_EQ(Advance(c.Shown), Zl(c.Before));
    }
    EXPECT_FALSE(SettlementChangeOf(*Book, before).NeedsQuestion());
  }
}

// The partners' shares: one added since had none before and keeps what was
// typed of him with none; one deleted since is back with his share.
TEST_F(SettlementChangeTest, NoGivesThePartnersTheirSharesOfBefore)
{
  Book->Company->Partnership = true;
  TPartner* first = AddPartner(31, 0.5);
  TPartner* second = AddPartner(32, 0.5);
  Earn(1, 12000, 0, Closed);
  TCompany before;
  before.Assign(Book->Company, false);
  first->Share.SetValue(0.8);
  second->Deleted = true;
  TPartner* third = AddPartner(0, 0.2);
  third->LastName = QStringLiteral("Nowak");
  const TSettlementChange change = SettlementChangeOf(*Book, before);
  EXPECT_TRUE(change.NeedsQuestion());
  EXPECT_EQ(change.AdvanceMonths, std::vector<int>{1});
  EXPECT_EQ(static_cast<double>(first->Share), 0.8) << "the new shares kept until No";
  RestoreSettlement(*Book, before);
  EXPECT_EQ(static_cast<double>(first->Share), 0.5);
  EXPECT_EQ(static_cast<double>(second->Share), 0.5);
  EXPECT_FALSE(second->Deleted);
  EXPECT_EQ(static_cast<double>(third->Share), 0.0);
  EXPECT_FALSE(third->Deleted);
  EXPECT_EQ(third->LastName.AsString(), QStringLiteral("Nowak"));
  EXPECT_FALSE(SettlementChangeOf(*Book, before).SharesChanged);
}

}  // namespace
