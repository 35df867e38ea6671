#include "ledger/DepreciationEntries.h"

#include "foundation/GuiTalvero.h"
#include "foundation/StrUtils.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";

const Dbstorage::TGlobalContainer* Container(const Dbstorage::TDBStorageCore& storage, std::uint16_t typeId) {
  return storage.FindContainer(typeId);
}

// The stored object of the type and id, read only; null when not stored.
template <class T>
const T* Stored(const Dbstorage::TDBStorageCore& storage, std::uint16_t typeId, std::uint32_t id) {
  const Dbstorage::TGlobalContainer* container = Container(storage, typeId);
  return container == nullptr || id == 0 ? nullptr : dynamic_cast<const T*>(container->FindById(id));
}

// A stored month of a book: the book's year and the month's number; 0 and 0
// when the month or its book is not stored.
struct TDepreciationEntryPlace {
  int Year = 0;
  int Month = 0;
  explicit operator bool() const { return Year != 0 && Month != 0; }
};

TDepreciationEntryPlace PlaceOfMonth(const Dbstorage::TDBStorageCore& storage, std::uint32_t monthId) {
  TDepreciationEntryPlace place;
  const auto* month = Stored<TBookMonth>(storage, ZkType::BookMonth, monthId);
  if (month == nullptr) return place;
  const auto* book = Stored<TBook>(storage, ZkType::Book, month->BookId);
  if (book == nullptr) return place;
  const int number = month->MonthNo;
  if (number < 1 || number > 12) return place;
  place.Year = book->Year;
  place.Month = number;
  return place;
}

// The stored charges of the year and month marked booked, in every plan of
// that year, with their assets; months of 0,00 too (their marks are cleared
// with the others).
std::vector<TBookedCharge> StoredBookedCharges(const Dbstorage::TDBStorageCore& storage,
                                               TDepreciationEntryPlace place) {
  std::vector<TBookedCharge> booked;
  const Dbstorage::TGlobalContainer* years = Container(storage, ZkType::DepreciationYear);
  const Dbstorage::TGlobalContainer* months = Container(storage, ZkType::DepreciationMonth);
  if (!place || years == nullptr || months == nullptr) return booked;
  std::unordered_map<std::uint32_t, std::uint32_t> assetOfYear;
  for (int i = 0; i < years->GetCount(); ++i) {
    const auto* year = dynamic_cast<const TDepreciationYear*>(years->GetObject(i));
    if (year != nullptr && static_cast<std::uint32_t>(year->Year) == static_cast<std::uint32_t>(place.Year))
      assetOfYear.emplace(year->Id, year->FixedAssetId);
  }
  for (int i = 0; i < months->GetCount(); ++i) {
    const auto* month = dynamic_cast<const TDepreciationMonth*>(months->GetObject(i));
    if (month == nullptr || !month->Booked ||
        static_cast<std::uint32_t>(month->MonthNo) != static_cast<std::uint32_t>(place.Month))
      continue;
    const auto asset = assetOfYear.find(month->DepreciationYearId);
    if (asset != assetOfYear.end()) booked.push_back({month->Id, asset->second, month->Amount});
  }
  return booked;
}

// The stored entries of column 13 of the year and month, in any book of
// that year, but the one leaving.
std::vector<const TBookItem*> StoredMonthEntries(const Dbstorage::TDBStorageCore& storage,
                                                 TDepreciationEntryPlace place, std::uint32_t leavingId) {
  std::vector<const TBookItem*> found;
  const Dbstorage::TGlobalContainer* entries = Container(storage, ZkType::BookItem);
  if (entries == nullptr) return found;
  for (int i = 0; i < entries->GetCount(); ++i) {
    const auto* entry = dynamic_cast<const TBookItem*>(entries->GetObject(i));
    if (entry == nullptr || entry->Id == leavingId ||
        static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses)
      continue;
    const TDepreciationEntryPlace at = PlaceOfMonth(storage, entry->BookMonthId);
    if (at.Year == place.Year && at.Month == place.Month) found.push_back(entry);
  }
  return found;
}

// ---- sums of charges ------------------------------------------------------

// The most bits the sums of one question may take: 32 MB for whether some
// charges make an amount (one row of sums), 4 MB for which do (some rows,
// memory each deletion touches afresh). An amount whose choices would take
// more (in a month of 60 assets, one above about 19 700,00 that is also
// below what it leaves of the month's total) has no choice known, and its
// marks follow the month's other entries.
constexpr std::int64_t MostSumBits = std::int64_t{1} << 28;
constexpr std::int64_t MostChoiceBits = std::int64_t{1} << 25;

// Rows of sums as bits: bit k of a row set when some of the charges make k
// steps. The rows of one question lie in one block of memory, taken once.
class TSumRows {
public:
  TSumRows(std::int64_t target, std::size_t rows)
      : FWords(static_cast<std::size_t>(target / 64 + 1)), FBits(FWords * rows, 0) {}

  std::uint64_t* Row(std::size_t row) { return FBits.data() + row * FWords; }
  const std::uint64_t* Row(std::size_t row) const { return FBits.data() + row * FWords; }

  static bool Bit(const std::uint64_t* row, std::int64_t steps) {
    return (row[static_cast<std::size_t>(steps / 64)] >> (steps % 64) & 1u) != 0;
  }
  // The row holding the sum of nothing only.
  void Start(std::size_t row) {
    std::fill_n(Row(row), FWords, std::uint64_t{0});
    Row(row)[0] = 1;
  }
  void Copy(std::size_t from, std::size_t to) { std::copy_n(Row(from), FWords, Row(to)); }
  // Adds a charge of `steps` to the sums of a row, in place: every sum
  // reached so far, and every one of them plus the charge. The words are
  // walked from the top, so the charge never adds to a sum it made itself.
  void Add(std::size_t row, std::int64_t steps) {
    std::uint64_t* bits = Row(row);
    const auto words = static_cast<std::size_t>(steps / 64);
    const auto shift = static_cast<unsigned>(steps % 64);
    if (words >= FWords) return;
    for (std::size_t i = FWords; i-- > words;) {
      std::uint64_t moved = bits[i - words] << shift;
      if (shift != 0 && i > words) moved |= bits[i - words - 1] >> (64 - shift);
      bits[i] |= moved;
    }
  }

private:
  std::size_t FWords;
  std::vector<std::uint64_t> FBits;
};

// One question: which of the charges (above 0, in steps of their greatest
// common divisor) make the target. The charges above the target take no
// part in it.
class TChargeSums {
public:
  TChargeSums(const std::vector<std::int64_t>& charges, std::int64_t target) : FTarget(target) {
    for (std::size_t i = 0; i < charges.size(); ++i)
      if (charges[i] <= target) FParts.push_back({charges[i], i});
    while (FBlock * FBlock < FParts.size()) ++FBlock;
  }

  // Some of the charges make the target: one row of sums.
  bool Reaches() const {
    TSumRows sums(FTarget, 1);
    sums.Start(0);
    for (const TPart& part : FParts) sums.Add(0, part.Steps);
    return TSumRows::Bit(sums.Row(0), FTarget);
  }

  // Bits one question of choices takes: rows kept at every block's start,
  // the rows of one block and the last row.
  std::int64_t ChoiceBits() const {
    return static_cast<std::int64_t>(Starts() + FBlock + 1) * (FTarget / 64 + 1) * 64;
  }

  // Two choices that make the target, as indexes of the charges: the one
  // that takes the later charges least and the one that takes them most.
  // They are the same choice exactly when only one makes the target; both
  // are empty when none does.
  std::pair<std::vector<std::size_t>, std::vector<std::size_t>> Choices() const {
    // The rows of sums before each block of charges, then one block's rows,
    // built again from its first when walked back, then the sums of all:
    // the memory is some rows, not one per charge.
    TSumRows rows(FTarget, Starts() + FBlock + 1);
    const std::size_t all = Starts() + FBlock;
    rows.Start(all);
    for (std::size_t i = 0; i < FParts.size(); ++i) {
      if (i % FBlock == 0) rows.Copy(all, i / FBlock);
      rows.Add(all, FParts[i].Steps);
    }
    if (!TSumRows::Bit(rows.Row(all), FTarget)) return {};
    return WalkBack(rows);
  }

private:
  struct TPart {
    std::int64_t Steps;
    std::size_t Index;
  };

  std::size_t Starts() const { return (FParts.size() + FBlock - 1) / FBlock; }

  // From the last charge to the first, block by block: the choice taking
  // the later charges least takes a charge only when the sums of the
  // charges before it make its rest only with it; the one taking them most
  // whenever they make its rest with it.
  std::pair<std::vector<std::size_t>, std::vector<std::size_t>> WalkBack(TSumRows& rows) const {
    std::vector<std::size_t> least;
    std::vector<std::size_t> most;
    std::int64_t leastRest = FTarget;
    std::int64_t mostRest = FTarget;
    const std::size_t own = Starts();
    for (std::size_t b = Starts(); b-- > 0;) {
      const std::size_t first = b * FBlock;
      const std::size_t end = std::min(first + FBlock, FParts.size());
      // Row own + k: the sums of the charges before charge first + k.
      rows.Copy(b, own);
      for (std::size_t k = 1; first + k < end; ++k) {
        rows.Copy(own + k - 1, own + k);
        rows.Add(own + k, FParts[first + k - 1].Steps);
      }
      for (std::size_t i = end; i-- > first;) {
        const std::uint64_t* row = rows.Row(own + i - first);
        const std::int64_t steps = FParts[i].Steps;
        if (!TSumRows::Bit(row, leastRest)) {
          least.push_back(FParts[i].Index);
          leastRest -= steps;
        }
        if (mostRest >= steps && TSumRows::Bit(row, mostRest - steps)) {
          most.push_back(FParts[i].Index);
          mostRest -= steps;
        }
      }
    }
    std::sort(least.begin(), least.end());
    std::sort(most.begin(), most.end());
    return {std::move(least), std::move(most)};
  }

  std::int64_t FTarget;
  std::vector<TPart> FParts;
  std::size_t FBlock = 1;
};

// A question on charges and an amount, put as small as it goes: in steps of
// the charges' greatest common divisor, and asked of the amount or of what
// it leaves of the charges' total, whichever is smaller (a choice making
// the one leaves out a choice making the other).
struct TChargeQuestion {
  enum class TAnswer { Nothing, All, Ask };
  TAnswer Answer = TAnswer::Nothing;
  std::vector<std::int64_t> Steps;   // of the charges above 0
  std::vector<std::size_t> Indexes;  // of those charges among all
  std::int64_t Target = 0;
  bool Left = false;  // the target is what the amount leaves of the total

  TChargeQuestion(const std::vector<Currency>& charges, Currency amount) {
    std::int64_t step = 0;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < charges.size(); ++i) {
      // A booking enters what is to be charged: a month with nothing (or a
      // correction below nothing) adds nothing to it.
      if (charges[i].Raw() <= 0) continue;
      Steps.push_back(charges[i].Raw());
      Indexes.push_back(i);
      step = std::gcd(step, charges[i].Raw());
      total += charges[i].Raw();
    }
    const std::int64_t raw = amount.Raw();
    if (step == 0 || raw <= 0 || raw > total || raw % step != 0) return;
    if (raw == total) {
      Answer = TAnswer::All;
      return;
    }
    for (std::int64_t& steps : Steps) steps /= step;
    Left = total - raw < raw;
    Target = (Left ? total - raw : raw) / step;
    Answer = TAnswer::Ask;
  }

  // The indexes of the charges of a choice of the target.
  std::vector<std::size_t> Set(const std::vector<std::size_t>& choice) const {
    std::vector<std::size_t> set;
    for (std::size_t i = 0, c = 0; i < Steps.size(); ++i) {
      const bool chosen = c < choice.size() && choice[c] == i;
      if (chosen) ++c;
      if (chosen != Left) set.push_back(Indexes[i]);
    }
    return set;
  }
};

std::vector<std::uint32_t> MonthIds(const std::vector<TBookedCharge>& charges, const std::vector<std::size_t>& set) {
  std::vector<std::uint32_t> ids;
  for (const std::size_t i : set) ids.push_back(charges[i].MonthId);
  return ids;
}

}  // namespace

QString DepreciationEntryDocument(int month, int year) {
  return VRT_LngStrW(BookingSection, "DepreciationDocument",
                     QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year));
}

QString DepreciationEntryTitle(int month, int year) {
  return VRT_LngStrW(BookingSection, "DepreciationTitle",
                     QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year));
}

bool IsDepreciationEntry(const TBookItem& entry, int year, int month) {
  if (static_cast<std::uint32_t>(entry.Account) != BookAccount::OtherExpenses) return false;
  const QString document = ComparedText(DepreciationEntryDocument(month, year));
  const QString title = ComparedText(DepreciationEntryTitle(month, year));
  return (!document.isEmpty() && ComparedText(entry.DocumentSeqNo.AsString()) == document) ||
         (!title.isEmpty() && ComparedText(entry.EventDescription.AsString()) == title);
}

std::vector<TBookedCharge> BookedCharges(const TFixedAssetsRecord& record, int year, int month) {
  std::vector<TBookedCharge> charges;
  if (record.Assets == nullptr) return charges;
  for (const TFixedAsset* asset : ActiveItems<TFixedAsset>(*record.Assets)) {
    if (asset->Years == nullptr) continue;
    for (const TDepreciationYear* plan : ActiveItems<TDepreciationYear>(*asset->Years)) {
      if (static_cast<std::uint32_t>(plan->Year) != static_cast<std::uint32_t>(year) || plan->Months == nullptr)
        continue;
      const TDepreciationMonth* booked = plan->Months->FindMonth(static_cast<std::uint32_t>(month));
      if (booked != nullptr && booked->Booked && !static_cast<Currency>(booked->Amount).IsZero())
        charges.push_back({booked->Id, asset->Id, booked->Amount});
    }
  }
  return charges;
}

std::vector<Currency> ChargeAmounts(const std::vector<TBookedCharge>& charges) {
  std::vector<Currency> amounts;
  for (const TBookedCharge& charge : charges) amounts.push_back(charge.Amount);
  return amounts;
}

TChargeSets FindChargeSets(const std::vector<Currency>& charges, Currency amount) {
  TChargeSets sets;
  const TChargeQuestion question(charges, amount);
  if (question.Answer == TChargeQuestion::TAnswer::All) {
    sets.Kind = TChargeSets::TKind::One;
    sets.First = question.Indexes;
  }
  if (question.Answer != TChargeQuestion::TAnswer::Ask) return sets;
  const TChargeSums sums(question.Steps, question.Target);
  if (sums.ChoiceBits() > MostChoiceBits) {
    sets.Kind = TChargeSets::TKind::Unknown;
    return sets;
  }
  const auto [least, most] = sums.Choices();
  if (least.empty() && most.empty()) return sets;
  sets.Kind = least == most ? TChargeSets::TKind::One : TChargeSets::TKind::Several;
  sets.First = question.Set(least);
  if (least != most) sets.Second = question.Set(most);
  return sets;
}

bool SomeChargesMake(const std::vector<Currency>& charges, Currency amount) {
  const TChargeQuestion question(charges, amount);
  if (question.Answer != TChargeQuestion::TAnswer::Ask) return question.Answer == TChargeQuestion::TAnswer::All;
  if (question.Target / 64 + 1 > MostSumBits / 64) return true;
  return TChargeSums(question.Steps, question.Target).Reaches();
}

TDepreciationEntryTest::TDepreciationEntryTest(int year, int month, std::vector<Currency> bookedCharges)
    : FYear(year), FMonth(month), FCharges(std::move(bookedCharges)) {}

bool TDepreciationEntryTest::MayHold(const TBookItem& entry) const {
  if (static_cast<std::uint32_t>(entry.Account) != BookAccount::OtherExpenses) return false;
  return IsDepreciationEntry(entry, FYear, FMonth) || SomeChargesMake(FCharges, entry.Amount);
}

TMarksDecision DecideMarks(int year, int month, const std::vector<TBookedCharge>& charges, const TBookItem& leaving,
                           const std::vector<const TBookItem*>& staying) {
  TMarksDecision decision;
  const std::vector<Currency> amounts = ChargeAmounts(charges);
  const TDepreciationEntryTest test(year, month, amounts);
  if (charges.empty() || !test.MayHold(leaving)) return decision;
  const TChargeSets sets = FindChargeSets(amounts, leaving.Amount);
  if (sets.Kind == TChargeSets::TKind::One) {
    // The depreciation entries that stay must still find their charges
    // among those left marked; otherwise the amount only happens to match.
    std::vector<Currency> left;
    for (std::size_t i = 0; i < amounts.size(); ++i)
      if (!std::binary_search(sets.First.begin(), sets.First.end(), i)) left.push_back(amounts[i]);
    Currency recognised;
    for (const TBookItem* entry : staying)
      if (IsDepreciationEntry(*entry, year, month)) recognised += static_cast<Currency>(entry->Amount);
    if (recognised.IsZero() || SomeChargesMake(left, recognised)) {
      decision.Kind = TMarksDecision::TKind::Clear;
      decision.Cleared = MonthIds(charges, sets.First);
      return decision;
    }
  }
  if (std::none_of(staying.begin(), staying.end(), [&test](const TBookItem* entry) { return test.MayHold(*entry); })) {
    decision.Kind = TMarksDecision::TKind::Clear;
    for (const TBookedCharge& charge : charges) decision.Cleared.push_back(charge.MonthId);
    return decision;
  }
  if (sets.Kind == TChargeSets::TKind::Several) {
    decision.Kind = TMarksDecision::TKind::Choose;
    decision.First = MonthIds(charges, sets.First);
    decision.Second = MonthIds(charges, sets.Second);
    return decision;
  }
  decision.Kind = TMarksDecision::TKind::Keep;
  return decision;
}

TMarksDecision DecideStoredEntryLeaving(const Dbstorage::TDBStorageCore& storage, std::uint32_t entryId) {
  const auto* entry = Stored<TBookItem>(storage, ZkType::BookItem, entryId);
  if (entry == nullptr || static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses) return {};
  const TDepreciationEntryPlace place = PlaceOfMonth(storage, entry->BookMonthId);
  if (!place) return {};
  const std::vector<TBookedCharge> charges = StoredBookedCharges(storage, place);
  if (charges.empty()) return {};
  return DecideMarks(place.Year, place.Month, charges, *entry, StoredMonthEntries(storage, place, entryId));
}

int ClearStoredMarks(Dbstorage::TDBStorageCore& storage, const TMarksDecision& decision) {
  if (decision.Kind != TMarksDecision::TKind::Clear) return 0;
  Dbstorage::TGlobalContainer* months = storage.FindContainer(ZkType::DepreciationMonth);
  if (months == nullptr) return 0;
  // Cleared in place: a month the store's update writes alone is entered
  // again behind the other months of its year, and its plan would list it
  // after December until the data file is read again.
  int cleared = 0;
  for (const std::uint32_t id : decision.Cleared) {
    auto* stored = dynamic_cast<TDepreciationMonth*>(months->FindById(id));
    if (stored != nullptr && stored->Booked) {
      stored->Booked = false;
      ++cleared;
    }
  }
  return cleared;
}

}  // namespace Zkdataspace
