// What the income-tax settlement of a year costs: builds a book with entries
// and contributions in every month, for an owner and for a partnership of
// three, prepares the months once (closed-months-only flag, cached values)
// and then times the settlement of the whole year: basis, tax, tax due and
// advance of each of the twelve months, as the months list shows them. Each
// advance takes off the advances of the earlier months; computed naively
// that would be 4,095 taxes due for December alone.
//
// The book earns: four of every seven entries are revenues, three costs, so
// every month has a positive basis and tax. The program fails (exit 1) only
// when a check does not hold: every taxpayer's year has a tax and an advance
// above 0. The times are printed against the target (a millisecond a year)
// whatever they are.
//
// Run by hand: build/bench/bench_monthly_settlement [entries a month] [rounds]
#include "datacore/DataObjectFactory.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Partner.h"
#include "ledger/ZkDataObjectFactory.h"

#include <QByteArray>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace Zkdataspace;
using TClockType = std::chrono::steady_clock;

double MicrosecondsSince(TClockType::time_point start) {
  return std::chrono::duration<double, std::micro>(TClockType::now() - start).count();
}

void Pay(TContributions& taxpayer, std::int32_t salt) {
  for (std::uint32_t number = 1; number <= 12; ++number) {
    TContributionMonth* month = taxpayer.Months->FindMonth(number);
    month->SocialContributions = Currency::FromRaw(9000000 + salt * 1000);
    month->HealthContribution = Currency::FromRaw(3000000 + salt * 100);
  }
}

void Fill(TBook& book, int entries) {
  book.Year = 2019;
  // Sales, sales, other revenues, sales, goods, wages, other expenses.
  const std::uint32_t accounts[] = {1, 1, 2, 1, 3, 5, 6};
  for (std::int32_t number = 1; number <= 12; ++number) {
    TBookMonth* month = book.Months->FindMonth(number);
    month->Status = MonthStatus::Closed;
    for (int i = 0; i < entries; ++i) {
      TBookItem* entry = month->Items->AddNewItem();
      entry->Account = accounts[i % 7];
      entry->Amount = Currency::FromRaw(10000000 + 1370 * i);
      entry->Inserted = true;
    }
  }
  Pay(*book.Company->Contributions, 0);
}

// The year's sums of one taxpayer's monthly figures.
struct TYear {
  Currency Basis;
  Currency Tax;
  Currency Due;
  Currency Advance;
  TYear& operator+=(const TYear& other) {
    Basis += other.Basis;
    Tax += other.Tax;
    Due += other.Due;
    Advance += other.Advance;
    return *this;
  }
};

// The figures of the twelve months of one taxpayer (the owner for null),
// summed so that nothing is optimised away.
TYear SettleYear(const TBookMonthsList& months, const TPartner* partner) {
  TYear year;
  for (std::int32_t number = 1; number <= 12; ++number) {
    const TBookMonth& month = *months.FindMonth(number);
    if (partner == nullptr) {
      year += {month.GetTaxationBasis(), month.GetOwnerTax(), month.GetOwnerTaxDue(), month.GetInstallment()};
    } else {
      year += {month.GetPartnerTaxationBasis(*partner), month.GetPartnerTax(*partner),
               month.GetPartnerTaxDue(*partner), month.GetPartnerInstallment(*partner)};
    }
  }
  return year;
}

// Whether a year taxes something: a tax and an advance above 0.
bool Taxed(const char* who, const TYear& year) {
  std::printf("  %s: basis %.2f, tax %.2f, tax due %.2f, advances %.2f\n", who, year.Basis.ToDouble(),
              year.Tax.ToDouble(), year.Due.ToDouble(), year.Advance.ToDouble());
  return year.Tax > Currency() && year.Advance > Currency();
}

// Prepares the months and times rounds of the year's settlement of each
// taxpayer; the mean of one year of one taxpayer in microseconds.
double Time(TBook& book, const std::vector<const TPartner*>& taxpayers, int rounds) {
  auto start = TClockType::now();
  book.Months->SetClosedMonthsOnly(true);
  book.Months->SyncAllPartnerValues(true);
  std::printf("  months prepared (cached values) in %.1f us\n", MicrosecondsSince(start));
  start = TClockType::now();
  for (int round = 0; round < rounds; ++round) {
    for (const TPartner* taxpayer : taxpayers) {
      const TYear year = SettleYear(*book.Months, taxpayer);
      asm volatile("" : : "r"(year.Advance.Raw()) : "memory");
    }
  }
  return MicrosecondsSince(start) / (static_cast<double>(rounds) * static_cast<double>(taxpayers.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const int entries = argc > 1 ? std::atoi(argv[1]) : 200;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
  RegisterDataObjectFactory(&ZkDataObjectFactory());
  SetDefaultDataObjectFactory(&ZkDataObjectFactory());

  TBook owner;
  Fill(owner, entries);
  std::printf("owner, %d entries a month:\n", entries);
  const double ownerYear = Time(owner, {nullptr}, rounds);
  std::printf("  the year settled (12 months: basis, tax, tax due, advance) in %.1f us\n", ownerYear);

  TBook partnership;
  Fill(partnership, entries);
  partnership.Company->Partnership = true;
  std::vector<const TPartner*> partners;
  for (int i = 0; i < 3; ++i) {
    TPartner* partner = partnership.Company->Partners->AddNewItem();
    partner->Id = static_cast<std::uint32_t>(i + 1);
    partner->Share.SetValue(i == 0 ? 0.5 : 0.25);
    partner->Inserted = true;
    Pay(*partner->Contributions, i + 1);
    partners.push_back(partner);
  }
  std::printf("partnership of 3, %d entries a month:\n", entries);
  const double partnerYear = Time(partnership, partners, rounds);
  std::printf("  one partner's year settled in %.1f us\n", partnerYear);

  const bool fast = ownerYear < 1000.0 && partnerYear < 1000.0;
  std::printf("%s\n", fast ? "under a millisecond a year" : "slower than a millisecond a year (target missed)");

  std::printf("checks:\n");
  bool sound = Taxed("owner", SettleYear(*owner.Months, nullptr));
  for (std::size_t i = 0; i < partners.size(); ++i) {
    const QByteArray who = "partner " + QByteArray::number(static_cast<int>(i + 1));
    sound = Taxed(who.constData(), SettleYear(*partnership.Months, partners[i])) && sound;
  }
  std::printf("%s\n", sound ? "every year taxes something" : "CHECK FAILED: a year without tax");
  return sound ? 0 : 1;
}
