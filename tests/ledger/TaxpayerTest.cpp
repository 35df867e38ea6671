// The taxpayer's data: contributions by month, partners, the company.
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"

#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;

// Shared by the contributions, partner and company tests, so a change to how months start out
// shows up in all three. A failed ASSERT leaves only this helper; the calling test goes on. Month
// numbers run from 1 while list positions run from 0, hence the m - 1.
void ExpectTwelveNewMonths(const TContributions& contributions) {
  ASSERT_NE(contributions.Months, nullptr);
  ASSERT_EQ(contributions.Months->GetCount(), 12);
  for (std::uint32_t m = 1; m <= 12; ++m) {
    const TContributionMonth* month = contributions.Months->GetItem(static_cast<int>(m - 1));
    EXPECT_EQ(month->MonthNo, m);
    EXPECT_TRUE(month->Inserted);
    EXPECT_EQ(static_cast<Currency>(month->SocialContributions), Currency());
    EXPECT_EQ(static_cast<Currency>(month->HealthContribution), Currency());
    EXPECT_EQ(static_cast<Currency>(month->ManualAdvance), Currency());
  }
}

TEST(ContributionsTest, NewTaxpayerHasTwelveZeroMonthsByTheScale) {
  TContributions contributions;
  ExpectTwelveNewMonths(contributions);
  EXPECT_EQ(contributions.TaxationForm, IncomeTaxForm::ProgressiveScale);
  EXPECT_TRUE(contributions.ApplyTaxFreeAmount);
  EXPECT_FALSE(contributions.DeductLoss);
  EXPECT_EQ(contributions.Months->FindMonth(0), nullptr);
  EXPECT_EQ(contributions.Months->FindMonth(13), nullptr);
  // FindMonth takes the month's number and GetItem its position, so July is 7 for one and 6 for
  // the other. The numbers 0 and 13 above give null rather than a neighbouring month.
  EXPECT_EQ(contributions.Months->FindMonth(7), contributions.Months->GetItem(6));
  // With true as the third argument the constructor creates no month list, so Months has to be
  // checked for null on such an object.
  EXPECT_EQ(TContributions(nullptr, 0, true).Months, nullptr);

  // Months read back from storage are kept as deleted when renewed.
  for (int i = 0; i < 12; ++i) {
    // A cleared Inserted together with an Id makes the month look stored, which is the state
    // CreateMonths has to preserve.
    contributions.Months->GetItem(i)->Inserted = false;
    contributions.Months->GetItem(i)->Id = static_cast<std::uint32_t>(i + 1);
  }
  // The twelve old months stay in front and twelve new ones are appended, 24 in all. Position 11
  // is the old December, now deleted, and position 23 the new one; FindMonth(12) must pass over
  // the first and return the second.
  contributions.Months->CreateMonths();
  EXPECT_EQ(contributions.Months->GetCount(), 24);
  EXPECT_TRUE(contributions.Months->GetItem(11)->Deleted);
  EXPECT_EQ(contributions.Months->FindMonth(12), contributions.Months->GetItem(23));
}

TEST(PartnerTest, NamesAndAddresses) {
  struct TCase {
    std::string Name;
    std::vector<QString> Values;  // first, last, street, house, flat, zip, city
    QString FullName;
    QString Address;
  };
  // A part that is empty or only spaces is left out together with its separator: street " " and no
  // house leave just "3", without a slash. Parts that are kept are joined as they stand, so "S"
  // and " 5" give two spaces.
  const std::vector<TCase> cases = {
      {"everything", {"F", "L", "S", "5", "3", "00-001", "C"}, "F L", "S 5/3 00-001 C"},
      {"no street", {"F", "L", "", "5", "3", "00-001", "C"}, "F L", "5/3 00-001 C"},
      {"only a flat number", {"", "L", " ", "", "3", "", ""}, "L", "3"},
      {"only a first name", {"F", "  ", "", "", "", "", "C"}, "F", "C"},
      {"values kept untrimmed", {" F", "L ", "S", " 5", "", "", ""}, " F L ", "S  5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPartner partner;
    // The order must match that of Values, because the loop below pairs them by index. A case with
    // more than seven values would read past this array.
    TVarcharProperty* fields[] = {&partner.FirstName, &partner.LastName, &partner.Street, &partner.House,
                                  &partner.Flat,      &partner.Zip,      &partner.City};
    for (std::size_t i = 0; i < c.Values.size(); ++i) {
      fields[i]->SetAsString(c.Values[i]);
    }
    EXPECT_EQ(partner.GetFullName(), c.FullName);
    EXPECT_EQ(partner.GetAddress(), c.Address);
  }
}

TEST(PartnerTest, NewPartnerIsBornTodayWithTheWholeShare) {
  // The clock is pinned before the partner is made, since the constructor takes the birth date
  // from it. The quarter of a day added here must not appear in the birth date, which is the bare
  // date.
  const TPinnedClock clock(EncodeDate(2019, 5, 6) + 0.25);
  TPartner partner;
  EXPECT_EQ(static_cast<TDateTime>(partner.BirthDate), EncodeDate(2019, 5, 6));
  EXPECT_EQ(static_cast<double>(partner.Share), 1.0);
  ExpectTwelveNewMonths(*partner.Contributions);
}

// Appends a partner to the list and returns a pointer to that same item, so the tests can later
// change it or mark it deleted in place. The caller does not free it.
TPartner* AddPartner(TPartnersList& list, const char* first, const char* last, const char* nip) {
  LedgerTest::UseLedgerFactory();
  TPartner* partner = list.AddNewItem();
  partner->FirstName.SetAsString(QString::fromUtf8(first));
  partner->LastName.SetAsString(QString::fromUtf8(last));
  partner->VatId.SetAsString(QString::fromUtf8(nip));
  return partner;
}

TEST(PartnerTest, SamePersonAndSameList) {
  TCompany company;
  TPartnersList& mine = *company.Partners;
  EXPECT_EQ(mine.GetCompany(), &company);
  AddPartner(mine, "Jan", "Kowalski", "");
  AddPartner(mine, "Anna", "Nowak", "123");

  TPartnersList other;
  EXPECT_EQ(other.GetCompany(), nullptr);
  TPartner* nowak = AddPartner(other, "Anna", "Nowak", "123");
  TPartner* kowalski = AddPartner(other, "Jan", "Kowalski", "");
  EXPECT_TRUE(kowalski->IsSamePerson(*mine.GetItem(0)));  // both NIPs empty
  EXPECT_FALSE(mine.IsSamePartnersList(other));           // another order
  EXPECT_EQ(mine.FindSamePerson(*nowak), mine.GetItem(1));

  // Names are compared with regard to case, so "KOWALSKI" is another person than "Kowalski" even
  // with equal first names and NIPs.
  TPartner* differentCase = AddPartner(other, "Jan", "KOWALSKI", "");
  EXPECT_FALSE(differentCase->IsSamePerson(*kowalski));
  EXPECT_EQ(mine.FindSamePerson(*differentCase), nullptr);

  // Deleted partners are skipped in the comparison. With these two gone, the other list holds only
  // Jan; adding Anna again after him gives Jan, Anna, the same order as in the company's list.
  nowak->Deleted = true;
  differentCase->Deleted = true;
  AddPartner(other, "Anna", "Nowak", "123");
  EXPECT_TRUE(mine.IsSamePartnersList(other));
  // The deleted mark counts on this side too: Jan is no longer found, and one remaining partner is
  // compared with two.
  mine.GetItem(0)->Deleted = true;
  EXPECT_EQ(mine.FindSamePerson(*kowalski), nullptr);
  EXPECT_FALSE(mine.IsSamePartnersList(other));
}

TEST(CompanyTest, TaxpayerName) {
  struct TCase {
    bool Partnership;
    QString Full;
    QString First;
    QString Last;
    QString Expected;
  };
  // For a single person a blank full name, spaces included, falls back to the first and last name.
  // A partnership gets its full name even when that is empty, and a name that is used is not
  // trimmed.
  const std::vector<TCase> cases = {
      {false, "", "Jan", "Kowalski", "Jan Kowalski"},
      {false, "   ", "Jan", "Kowalski", "Jan Kowalski"},
      {false, "", "", "Kowalski", "Kowalski"},
      {false, " Firma ", "Jan", "Kowalski", " Firma "},
      {true, "", "Jan", "Kowalski", ""},
      {true, "Spółka", "Jan", "Kowalski", "Spółka"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Full.toStdString() + "/" + c.Last.toStdString());
    TCompany company;
    company.Partnership = c.Partnership;
    company.FullName.SetAsString(c.Full);
    company.FirstName.SetAsString(c.First);
    company.LastName.SetAsString(c.Last);
    EXPECT_EQ(company.GetTaxpayerName(), c.Expected);
  }
}

// Sets every field the completeness test relies on, overwriting earlier values, so a second call
// undoes a field blanked in between. Partnership is left as it was.
void FillCompany(TCompany& company) {
  for (TVarcharProperty* value : {&company.FullName, &company.FirstName, &company.LastName, &company.VatId,
                                  &company.Regon, &company.Pesel, &company.Street, &company.House, &company.Flat,
                                  &company.City, &company.Zip, &company.Post, &company.Commune, &company.County,
                                  &company.Voivodship, &company.State}) {
    value->SetAsString(QStringLiteral("x"));
  }
  company.BirthDate = EncodeDate(1980, 2, 3);
}

TEST(CompanyTest, Completeness) {
  TCompany company;
  EXPECT_FALSE(company.IsComplete());
  FillCompany(company);
  EXPECT_TRUE(company.IsComplete());
  company.Flat.SetAsString(QStringLiteral(" "));  // spaces count as filled
  EXPECT_TRUE(company.IsComplete());
  company.Flat.SetAsString(QString());
  EXPECT_FALSE(company.IsComplete());

  // Refilling restores the flat number, so the missing birth date is the only reason for the next
  // result.
  FillCompany(company);
  company.BirthDate = ZeroDate;
  EXPECT_FALSE(company.IsComplete());
  // The birth date is still ZeroDate here: a partnership is complete without one, but not without
  // its full name.
  company.Partnership = true;
  EXPECT_TRUE(company.IsComplete());
  company.FullName.SetAsString(QString());
  EXPECT_FALSE(company.IsComplete());
}

TEST(CompanyTest, OwnedParts) {
  TCompany company;
  ASSERT_NE(company.Partners, nullptr);
  EXPECT_EQ(company.Partners->GetCount(), 0);
  ExpectTwelveNewMonths(*company.Contributions);
  EXPECT_EQ(company.GetBook(), nullptr);
  // The same third argument as for TContributions: neither partners nor contributions are created,
  // and both pointers stay null.
  TCompany bare(nullptr, 0, true);
  EXPECT_EQ(bare.Partners, nullptr);
  EXPECT_EQ(bare.Contributions, nullptr);
}

}  // namespace
