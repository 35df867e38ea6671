// What deciding a deleted depreciation entry's marks costs: a month of 60
// and of 120 fixed assets of six-figure values (100 000,00 to 999 999,99)
// at straight-line rates of 10 to 40 %, every March charge booked: one
// asset's on an entry of its own the user retitled, the others' on the
// month's booking, a rent of column 13 beside them. For each size, three
// deletions as the book's window and the store decide them:
//   - the booking deleted beside the retitled entry of the asset charging
//     least: the one choice of charges that makes its amount is the other
//     assets' (their marks are cleared);
//   - that retitled entry deleted beside the booking: its asset's charge
//     alone, once the booking that stays is seen to hold all the others;
//   - the booking deleted beside the retitled entry of the asset charging
//     most: its choices would take more memory than a question may (the
//     charges of some smaller assets add up to that charge too), so its
//     marks stay while the retitled entry may hold them, and are told.
// Each question is worked out up to the smaller of the amount asked and
// what it leaves of the month's total.
//
// One line per deletion: the decision, then its time in processor
// milliseconds, the first run (memory never touched before, as a deletion
// in the program finds it) and the best of five; the target is 50 ms each.
// The program fails (exit 1) when a decision is not the one above.
//
// The program's texts are loaded, so the booking is recognised by its
// document and title as in the program.
//
// Run by hand: build/bench/bench_depreciation_entries
#include "bench/BenchClock.h"
#include "bench/BenchWindows.h"
#include "foundation/Currency.h"
#include "ledger/BookItem.h"
#include "ledger/DepreciationEntries.h"
#include "ledger/LedgerCodes.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Zkdataspace::TBookedCharge;
using Zkdataspace::TBookItem;
using Zkdataspace::TMarksDecision;

constexpr double TargetMs = 50.0;

// A monthly straight-line charge in grosz: the yearly one (value times
// rate, rounded to the grosz) divided by 12, rounded to the grosz.
std::int64_t MonthlyGrosz(std::int64_t valueGrosz, std::int64_t percent)
{
  const std::int64_t yearly = (valueGrosz * percent + 50) / 100;
  return (yearly + 6) / 12;
}

// The month's booked charges of `count` assets, from a fixed sequence of
// values and rates (a linear congruential one, so every run is alike).
std::vector<TBookedCharge> MonthCharges(int count)
{
  std::vector<TBookedCharge> charges;
  std::uint64_t seed = 20170301;
  const auto next = [&seed](std::uint64_t range) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return (seed >> 33) % range;
  };
  for (int i = 0; i < count; ++i) {
    const auto value = static_cast<std::int64_t>(10000000 + next(90000000));  // 100 000,00 .. 999 999,99
    const auto percent = static_cast<std::int64_t>(10 + next(31));          // 10 .. 40 %
    const auto id = static_cast<std::uint32_t>(i + 1);
    charges.push_back({id, id, Currency::FromRaw(MonthlyGrosz(value, percent) * 100)});
  }
  return charges;
}

void Expense(TBookItem& entry, const char* document, const char* title, Currency amount)
{
  entry.Account = Zkdataspace::BookAccount::OtherExpenses;
  entry.DocumentSeqNo = QString::fromUtf8(document);
  entry.EventDescription = QString::fromUtf8(title);
  entry.Amount = amount;
}

// What a decision does, in words.
std::string Told(const TMarksDecision& decision)
{
  switch (decision.Kind) {
  case TMarksDecision::TKind::Clear: return std::to_string(decision.Cleared.size()) + " marks cleared";
  case TMarksDecision::TKind::Choose:
    return "asks which of two choices (" + std::to_string(decision.First.size()) + " and " +
           std::to_string(decision.Second.size()) + " charges)";
  case TMarksDecision::TKind::Keep: return "marks kept";
  default: return "no depreciation entry";
  }
}

// Times the decision, the first run and the best of five; false when it
// is not the one expected: clearing `cleared`, or with none, keeping.
bool Time(const char* what, int assets, const std::vector<TBookedCharge>& charges, const TBookItem& deleted,
          const std::vector<const TBookItem*>& staying, std::vector<std::uint32_t> cleared)
{
  double first = 0;
  double best = 0;
  TMarksDecision decision;
  for (int round = 0; round < 5; ++round) {
    const double start = Bench::ThreadCpuMilliseconds();
    decision = Zkdataspace::DecideMarks(2017, 3, charges, deleted, staying);
    const double took = Bench::ThreadCpuMilliseconds() - start;
    if (round == 0) first = took;
    best = round == 0 ? took : std::min(best, took);
  }
  std::printf("%d assets, %s: %s, first run %.2f ms, best of five %.2f ms\n", assets, what, Told(decision).c_str(),
              first, best);
  std::sort(decision.Cleared.begin(), decision.Cleared.end());
  std::sort(cleared.begin(), cleared.end());
  const bool sound = cleared.empty() ? decision.Kind == TMarksDecision::TKind::Keep
                                     : decision.Kind == TMarksDecision::TKind::Clear && decision.Cleared == cleared;
  if (!sound) std::printf("CHECK FAILED: %s is not decided as it must be\n", what);
  if (first > TargetMs) std::printf("slower than %.0f ms (target missed)\n", TargetMs);
  return sound;
}

// The booking of every charge but the retitled asset's, beside that
// asset's own entry and a rent.
struct TMonthBooked {
  TBookItem Booking;
  TBookItem Retitled;
  TBookItem Rent;
  std::vector<std::uint32_t> BookingMonths;

  TMonthBooked(const std::vector<TBookedCharge>& charges, const TBookedCharge& retitled)
  {
    Currency booked;
    for (const TBookedCharge& charge : charges) {
      if (charge.MonthId == retitled.MonthId) continue;
      booked += charge.Amount;
      BookingMonths.push_back(charge.MonthId);
    }
    Expense(Booking, "Tabela amortyzacyjna 03/2017", "Amortyzacja 03.2017", booked);
    Expense(Retitled, "PK 3/2017", "Amortyzacja maszyny", retitled.Amount);
    Expense(Rent, "FV 12/2017", "Czynsz 03.2017", Currency(4500));
  }
};

bool Month(int assets)
{
  const std::vector<TBookedCharge> charges = MonthCharges(assets);
  const auto [least, most] = std::minmax_element(
      charges.begin(), charges.end(), [](const TBookedCharge& a, const TBookedCharge& b) { return a.Amount < b.Amount; });
  const TMonthBooked small(charges, *least);
  const TMonthBooked large(charges, *most);
  bool sound = Time("the booking deleted beside the least charge retitled", assets, charges, small.Booking,
                    {&small.Retitled, &small.Rent}, small.BookingMonths);
  sound = Time("the least charge's retitled entry deleted beside the booking", assets, charges, small.Retitled,
               {&small.Booking, &small.Rent}, {least->MonthId}) && sound;
  sound = Time("the booking deleted beside the most charge retitled", assets, charges, large.Booking,
               {&large.Retitled, &large.Rent}, {}) && sound;
  return sound;
}

}  // namespace

int main()
{
  Bench::LoadProgramTexts(QStringLiteral(ZK_PROGRAM_FOLDER "/libtalvero.so"));
  const bool sixty = Month(60);
  const bool hundredTwenty = Month(120);
  return sixty && hundredTwenty ? 0 : 1;
}
