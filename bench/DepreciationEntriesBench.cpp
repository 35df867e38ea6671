// What deciding a deleted depreciation entry's marks costs: a month of 60
// and of 120 fixed assets of six-figure values (100 000,00 to 999 999,99)
// at straight-line rates of 10 to 40 %, every March charge booked.
//
// First the decision alone, for three deletions: one asset's charge on an
// entry of its own the user retitled, the others' on the month's booking,
// a rent of column 13 beside them:
//   - the booking deleted beside the retitled entry of the asset charging
//     least: the one choice of charges that makes its amount is the other
//     assets' (their marks are cleared);
//   - that retitled entry deleted beside the booking: its asset's charge
//     alone, once the booking that stays is seen to hold all the others;
//   - the booking deleted beside the retitled entry of the asset charging
//     most: the charges of some smaller assets add up to that charge too,
//     so the window asks, all but the largest first;
//   - the booking and a rent of the least charge's amount ticked and
//     deleted together beside that asset's retitled entry: decided at once,
//     the retitled entry keeps its charge and the booking's marks go.
// One line each: the decision, then its time in processor milliseconds,
// the first run (memory never touched before, as a deletion in the program
// finds it) and the best of five.
//
// Then the whole road of a deletion in the book's window, for a month
// booked in two halves (the assets of the first half on the month's
// booking, those of the second on an entry the user retitled, a rent
// beside): the entry ticked and deleted, Tak to the delete question, the
// store deciding as the entry leaves and clearing marks, the data file
// saved, the window asking which charges (Enter: the first set) and
// unmarking them. Lines naming "two halves": for the booking deleted and
// for the retitled half deleted, the decision alone and the whole road, in
// milliseconds of the wall clock.
//
// Then the same two deletions in a month of assets of one price, charges
// alike to the złoty: 10 000,00 and the asset's number in grosze
// (10 000,01 … 10 001,20 for 120), the first half on the booking and the
// other on the retitled entry. The first half's amount is made by its own
// charges only (the least grosze any half of them can add up to), and the
// other half's likewise: each decided as one choice, its marks cleared
// without a question. Lines naming "alike".
//
// The target is 50 ms for each. Every line ends in "ms"; the program fails
// (exit 1) when a decision is not the one above or the book is not whole
// after Enter (the deleted amount proposed again to the grosz).
//
// The program's texts are loaded, so the booking is recognised by its
// document and title as in the program.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_depreciation_entries
#include "bench/BenchClock.h"
#include "bench/BenchWindows.h"
#include "datacore/SmartColsRange.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWnd.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/DepreciationEntries.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QToolButton>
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
// is not the one expected: clearing `cleared`, or asking with `cleared` the
// first set.
bool Time(const char* what, int assets, const std::vector<TBookedCharge>& charges, const TBookItem& deleted,
          const std::vector<const TBookItem*>& staying, std::vector<std::uint32_t> cleared, bool asked = false)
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
  std::sort(decision.Cleared.begin(), decision.Cleared.end());
  std::sort(decision.First.begin(), decision.First.end());
  std::sort(cleared.begin(), cleared.end());
  const bool sound = decision.Kind == (asked ? TMarksDecision::TKind::Choose : TMarksDecision::TKind::Clear) &&
                     (asked ? decision.First : decision.Cleared) == cleared;
  std::printf("%s%d assets, %s: %s%s, first run %.2f ms, best of five %.2f ms\n", sound ? "" : "CHECK FAILED: ",
              assets, what, Told(decision).c_str(), first > TargetMs ? " (target missed)" : "", first, best);
  return sound;
}

// The same for entries deleted together, decided at once.
bool TimeTogether(const char* what, int assets, const std::vector<TBookedCharge>& charges,
                  const std::vector<const TBookItem*>& deleted, const std::vector<const TBookItem*>& staying,
                  std::vector<std::uint32_t> cleared)
{
  std::vector<Zkdataspace::TLeavingEntry> leaving;
  for (const TBookItem* entry : deleted) leaving.push_back(Zkdataspace::LeavingEntryOf(*entry, 2017, 3));
  double first = 0;
  double best = 0;
  std::vector<TMarksDecision> decisions;
  for (int round = 0; round < 5; ++round) {
    const double start = Bench::ThreadCpuMilliseconds();
    decisions = Zkdataspace::DecideLeaving(2017, 3, charges, leaving, staying);
    const double took = Bench::ThreadCpuMilliseconds() - start;
    if (round == 0) first = took;
    best = round == 0 ? took : std::min(best, took);
  }
  TMarksDecision decision = decisions.size() == 1 ? decisions.front() : TMarksDecision{};
  std::sort(decision.Cleared.begin(), decision.Cleared.end());
  std::sort(cleared.begin(), cleared.end());
  const bool sound = decision.Kind == TMarksDecision::TKind::Clear && decision.Cleared == cleared;
  std::printf("%s%d assets, %s: %s%s, first run %.2f ms, best of five %.2f ms\n", sound ? "" : "CHECK FAILED: ",
              assets, what, Told(decision).c_str(), first > TargetMs ? " (target missed)" : "", first, best);
  return sound;
}

// The month's booked charges of `count` assets of one price: 10 000,00
// and the asset's number in grosze.
std::vector<TBookedCharge> AlikeCharges(int count)
{
  std::vector<TBookedCharge> charges;
  for (int i = 1; i <= count; ++i) {
    const auto id = static_cast<std::uint32_t>(i);
    charges.push_back({id, id, Currency::FromRaw((std::int64_t{1000000} + i) * 100)});
  }
  return charges;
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
               {&large.Retitled, &large.Rent}, large.BookingMonths, true) &&
          sound;
  TBookItem rent;
  Expense(rent, "FV 13/2017", "Najem 03.2017", least->Amount);
  sound = TimeTogether("the booking and a rent of the least charge deleted together beside it retitled", assets,
                       charges, {&small.Booking, &rent}, {&small.Retitled, &small.Rent}, small.BookingMonths) &&
          sound;
  return sound;
}

// ---- the whole road, a month booked in two halves --------------------------

// Stores the assets' plans of 2017, each March charge booked.
void StoreBookedMarch(const std::vector<TBookedCharge>& charges)
{
  Zkdataspace::EnsureFixedAssetsRecordStored();
  Zkdataspace::TFixedAssetsRecord record;
  record.Load(0);
  for (const TBookedCharge& charge : charges) {
    Zkdataspace::TFixedAsset* asset = record.Assets->AddNewItem();
    asset->Inserted = true;
    asset->Name = QStringLiteral("Maszyna %1").arg(charge.AssetId);
    Zkdataspace::TDepreciationYear* year = asset->Years->AddNewItem();
    year->Inserted = true;
    year->Year = 2017u;
    year->Months->FindMonth(3)->Amount = charge.Amount;
    year->Months->FindMonth(3)->Booked = true;
  }
  TSmartColsRange all;
  all.Include(0);
  record.SetStoreColumns(all);
  record.Update(false, nullptr);
}

Currency StoredUnbooked()
{
  Zkdataspace::TFixedAssetsRecord record;
  record.Load(0);
  return record.GetMonthUnbookedDepreciationTotal(2017, 3);
}

// The book of 2017, March open, holding the month booked in two halves.
std::uint32_t StoreHalvesBook(TestSupport::TCompanyFixture& company, const TMonthBooked& halves)
{
  Zkdataspace::TBook book;
  book.Year = 2017;
  Zkdataspace::TBookMonth* march = book.Months->FindMonth(3);
  march->Status = Zkdataspace::MonthStatus::Open;
  for (const TBookItem* from : {&halves.Booking, &halves.Retitled, &halves.Rent}) {
    TBookItem* entry = march->Items->AddNewItem();
    entry->EventDate = EncodeDate(2017, 3, 31);
    entry->DocumentSeqNo = from->DocumentSeqNo.AsString();
    entry->EventDescription = from->EventDescription.AsString();
    entry->Account = from->Account;
    entry->Amount = static_cast<Currency>(from->Amount);
  }
  book.Months->RenumberAllPositions();
  company.Store().SaveObjectTree(&book);
  return book.Id;
}

// Deletes the entry of the document in the window's month, Tak to the
// delete question and Enter to the rest, and reports the road.
bool TimeRoad(const char* what, const char* shape, const std::vector<TBookedCharge>& charges, const char* document)
{
  const auto assets = static_cast<int>(charges.size());
  const bool alike = std::string(shape) == "alike";
  TestSupport::TCompanyFixture company;
  Zkdataspace::EnsureEquipmentRecordStored();
  // The first half of the assets on the booking, the second on the entry
  // the user retitled.
  std::vector<TBookedCharge> firstHalf(charges.begin(), charges.begin() + assets / 2);
  TMonthBooked halves(charges, charges.front());
  Currency first;
  for (const TBookedCharge& charge : firstHalf) first += charge.Amount;
  Currency total;
  for (const TBookedCharge& charge : charges) total += charge.Amount;
  halves.Booking.Amount = first;
  halves.Retitled.Amount = total - first;
  halves.Retitled.EventDescription = QStringLiteral("Amortyzacja maszyn");
  StoreBookedMarch(charges);
  TBookWnd window;
  VRT_UpdateMe(&window);
  window.FObjectId = StoreHalvesBook(company, halves);
  window.SetMode(1);
  window.show();
  window.BookMonthsFrame->CBMonths->setCurrentIndex(2);
  window.BookMonthsFrame->CBMonths->activated(2);
  TBookItemsFrame& frame = *window.BookItemsFrame;

  TestSupport::TScriptedMessageBoxes boxes;
  boxes.Answers = {IDYES};
  boxes.PressReturn = true;
  bool ticked = false;
  TSmartListItems* rows = frame.ListView()->Items();
  for (int i = 0; i < rows->Count(); ++i) {
    const auto* entry = static_cast<const TBookItem*>(rows->Items(i)->Data);
    if (entry != nullptr && entry->DocumentSeqNo.AsString() == QString::fromUtf8(document)) {
      rows->Items(i)->SetChecked(true);
      ticked = true;
    }
  }
  frame.UpdateButtons();
  QElapsedTimer timer;
  timer.start();
  frame.BDelete->click();
  const double took = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  window.hide();
  // Enter took the first set: the amount deleted is proposed again whole.
  const Currency again = StoredUnbooked();
  // Alike, the one choice is cleared without a question.
  const bool asked = alike ? boxes.Calls.size() == 1
                           : boxes.Calls.size() == 2 && boxes.Calls[1].Buttons.size() == 3;
  const bool sound = ticked && asked && again == (document[0] == 'T' ? first : total - first);
  std::printf("%s%d assets, %s, %s: %s: %.2f zl to book again%s, whole road %.2f ms\n", sound ? "" : "CHECK FAILED: ",
              assets, shape, what, alike ? "its charges cleared" : "asked which charges, Enter",
              static_cast<double>(again.Raw()) / 10000.0, took > TargetMs ? " (target missed)" : "", took);
  return sound;
}

// The decision alone for the same deletions.
bool TimeHalvesDecision(const char* shape, const std::vector<TBookedCharge>& charges)
{
  const auto assets = static_cast<int>(charges.size());
  const bool alike = std::string(shape) == "alike";
  TMonthBooked halves(charges, charges.front());
  Currency first;
  for (int i = 0; i < assets / 2; ++i) first += charges[static_cast<std::size_t>(i)].Amount;
  Currency total;
  for (const TBookedCharge& charge : charges) total += charge.Amount;
  halves.Booking.Amount = first;
  halves.Retitled.Amount = total - first;
  bool sound = true;
  for (const bool booking : {true, false}) {
    const TBookItem& deleted = booking ? halves.Booking : halves.Retitled;
    const TBookItem& stays = booking ? halves.Retitled : halves.Booking;
    double firstRun = 0;
    double best = 0;
    TMarksDecision decision;
    for (int round = 0; round < 5; ++round) {
      const double start = Bench::ThreadCpuMilliseconds();
      decision = Zkdataspace::DecideMarks(2017, 3, charges, deleted, {&stays, &halves.Rent});
      const double took = Bench::ThreadCpuMilliseconds() - start;
      if (round == 0) firstRun = took;
      best = round == 0 ? took : std::min(best, took);
    }
    // Alike, each half's own charges and no others: cleared.
    const std::size_t half = charges.size() / 2;
    const bool decided = alike ? decision.Kind == TMarksDecision::TKind::Clear &&
                                     decision.Cleared.size() == (booking ? half : charges.size() - half) &&
                                     (decision.Cleared.front() == charges.front().MonthId) == booking
                               : decision.Kind == TMarksDecision::TKind::Choose;
    sound = sound && decided;
    std::printf("%s%d assets, %s, %s deleted, the decision alone: %s%s, first run %.2f ms, best of five %.2f ms\n",
                decided ? "" : "CHECK FAILED: ", assets, shape, booking ? "the booking" : "the retitled half",
                Told(decision).c_str(), firstRun > TargetMs ? " (target missed)" : "", firstRun, best);
  }
  return sound;
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  Bench::LoadProgramTexts(QStringLiteral(ZK_PROGRAM_FOLDER "/libtalvero.so"));
  TFormatSettings polish;
  polish.DecimalSeparator = u',';
  polish.ThousandSeparator = QChar(0xa0);
  TScopedFormatSettings format(polish);
  bool sound = Month(60);
  sound = Month(120) && sound;
  for (const char* shape : {"two halves", "alike"}) {
    for (const int assets : {60, 120}) {
      const std::vector<TBookedCharge> charges =
          std::string(shape) == "alike" ? AlikeCharges(assets) : MonthCharges(assets);
      sound = TimeHalvesDecision(shape, charges) && sound;
      sound = TimeRoad("the booking deleted", shape, charges, "Tabela amortyzacyjna 03/2017") && sound;
      sound = TimeRoad("the retitled half deleted", shape, charges, "PK 3/2017") && sound;
    }
  }
  return sound ? 0 : 1;
}
