// The sums of a month's booked charges: whether some of them make an
// amount, and which choices do (ledger/DepreciationEntries.h).
//
// An amount is asked in steps of the charges' greatest common divisor, of
// the amount or of what it leaves of the charges' total, whichever is
// smaller. Choices of few charges are looked up at once; charges alike in
// size (many assets of one price, a few others beside them) are worked out
// exactly by how many of them a choice takes and their differences from
// the least, so their spread, not their size, bounds the work; where the
// sums would take long to work out (a month of many assets of different
// sizes and an amount of about half of it), choices are first filled at
// random and mended by
// exchanging a few charges, and two of them found prove that several make
// the amount. Only what no such search settles is worked out exactly, row
// by row of sums. Charges with parts of a grosz (the last month of a first
// year: 83,3533) are few: every choice of them that leaves the amount whole
// grosze is taken in turn, and the rest is asked in grosze.
#include "ledger/DepreciationEntries.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {

// The most bits the exact sums of one question may take: one row for
// whether some charges make an amount, some rows for which do. Below them
// lie the amounts of a month of 120 assets of six-figure values asked in
// grosze; an amount whose sums would take more, and that no search
// settled, has no choice known.
constexpr std::int64_t MostSumBits = std::int64_t{1} << 30;
constexpr std::int64_t MostChoiceBits = std::int64_t{1} << 30;
// Sums below this many words of work are worked out at once, unsearched.
constexpr std::int64_t QuickSumWords = std::int64_t{1} << 20;
// Rounds of filling at random before the sums are worked out.
constexpr int FillRounds = 16;
// Charges with parts of a grosz whose choices are taken in turn; with more,
// the amount is asked in 0,0001 steps.
constexpr std::size_t MostSubGroszCharges = 16;
constexpr std::int64_t GroszRaw = 100;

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

  // Words of sums one pass over the charges works out.
  std::int64_t Work() const { return static_cast<std::int64_t>(FParts.size()) * (FTarget / 64 + 1); }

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


using TChoice = std::vector<std::size_t>;  // indexes of the steps, ascending

// Looks for choices of steps that make a target without working out their
// sums. Every choice it gives makes the target; finding none proves
// nothing. Its rounds are the same in every run.
class TChoiceSearch {
public:
  TChoiceSearch(const std::vector<std::int64_t>& steps, std::int64_t target) : FSteps(steps), FTarget(target) {
    for (std::size_t i = 0; i < steps.size(); ++i) FByValue.push_back({steps[i], i});
    std::sort(FByValue.begin(), FByValue.end());
  }

  // The choices of one, two or three steps, fewest first, at most `most`:
  // a retitled entry mostly holds one asset's charge.
  std::vector<TChoice> Few(std::size_t most) const {
    std::vector<TChoice> found;
    const auto take = [&found, most](TChoice choice) {
      std::sort(choice.begin(), choice.end());
      found.push_back(std::move(choice));
      return found.size() >= most;
    };
    const std::size_t n = FSteps.size();
    for (const std::size_t i : Valued(FTarget))
      if (take({i})) return found;
    for (std::size_t i = 0; i < n; ++i)
      for (const std::size_t j : Valued(FTarget - FSteps[i]))
        if (j > i && take({i, j})) return found;
    if (n > MostTripleSteps) return found;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        for (const std::size_t k : Valued(FTarget - FSteps[i] - FSteps[j]))
          if (k > j && take({i, j, k})) return found;
    return found;
  }

  // Whether Few finds every choice: no four steps add up to as little as
  // the target.
  bool Exhaustive() const {
    if (FSteps.size() > MostTripleSteps) return false;
    std::int64_t four = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      if (i == FByValue.size()) return true;
      four += FByValue[i].first;
    }
    return four > FTarget;
  }

  // Whether filling and mending may find choices: the exchanges a mended
  // choice tries reach about as many differences as lie within the
  // largest step.
  bool Promising() const {
    if (FSteps.empty()) return false;
    const std::int64_t total = std::accumulate(FSteps.begin(), FSteps.end(), std::int64_t{0});
    const auto n = static_cast<std::int64_t>(FSteps.size());
    const std::int64_t chosen = std::clamp<std::int64_t>(FTarget * n / total, 0, n);
    const double tried = std::max(static_cast<double>(UpToThree(chosen)) * static_cast<double>(UpToThree(n - chosen)),
                                  std::ldexp(1.0, static_cast<int>(std::min<std::int64_t>(chosen, PoolSize) +
                                                                   std::min<std::int64_t>(n - chosen, PoolSize))));
    return tried >= 2.0 * static_cast<double>(FByValue.back().first);
  }

  // A choice filled in the round's random order, each step taken while it
  // fits, then mended; empty when the round finds none.
  TChoice Filled(std::uint64_t round) const {
    std::vector<std::size_t> order(FSteps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::uint64_t state = Seed(round);
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[Random(state) % i]);
    std::vector<bool> chosen(FSteps.size(), false);
    std::int64_t sum = 0;
    for (const std::size_t i : order) {
      if (sum + FSteps[i] > FTarget) continue;
      chosen[i] = true;
      sum += FSteps[i];
    }
    return Mended(chosen, FTarget - sum, state);
  }

  // Another choice making the same sum as the one given: some of its steps
  // exchanged for others of the same sum; empty when none is found.
  TChoice Exchanged(const TChoice& choice, std::uint64_t round) const {
    std::vector<bool> chosen(FSteps.size(), false);
    for (const std::size_t i : choice) chosen[i] = true;
    std::uint64_t state = Seed(round) ^ 0xD1B54A32D192ED03u;
    return Mended(chosen, 0, state);
  }

private:
  static constexpr std::size_t MostTripleSteps = 300;
  // The most sums of steps left out, and of exchanges of chosen ones, a
  // mending tries.
  static constexpr std::size_t MostOutSums = 40000;
  static constexpr std::size_t MostTakenOut = 40000;
  // Pools of chosen steps and of steps left out, each subset of each
  // weighed against the other's: how many steps a side, how many pools.
  static constexpr std::int64_t PoolSize = 12;
  static constexpr int PoolDraws = 4;

  static std::uint64_t Seed(std::uint64_t round) { return 0x9E3779B97F4A7C15u * (round + 1); }

  struct TSum {
    std::int64_t Value;
    std::size_t Steps[3];
    std::size_t Count;
    bool operator<(const TSum& other) const { return Value < other.Value; }
  };

  static std::int64_t UpToThree(std::int64_t n) {
    return 1 + n + n * (n - 1) / 2 + n * (n - 1) * (n - 2) / 6;
  }

  static std::uint64_t Random(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // The steps of the value, in the order of the steps.
  struct TValued {
    std::vector<std::pair<std::int64_t, std::size_t>>::const_iterator From;
    std::vector<std::pair<std::int64_t, std::size_t>>::const_iterator To;
    struct TAt {
      std::vector<std::pair<std::int64_t, std::size_t>>::const_iterator At;
      std::size_t operator*() const { return At->second; }
      TAt& operator++() {
        ++At;
        return *this;
      }
      bool operator!=(const TAt& other) const { return At != other.At; }
    };
    TAt begin() const { return {From}; }
    TAt end() const { return {To}; }
  };
  TValued Valued(std::int64_t value) const {
    if (value <= 0) return {FByValue.end(), FByValue.end()};
    const auto from = std::lower_bound(FByValue.begin(), FByValue.end(), std::pair<std::int64_t, std::size_t>{value, 0});
    auto to = from;
    while (to != FByValue.end() && to->first == value) ++to;
    return {from, to};
  }

  // Sums of one, two and three of the indexes (fewer while they are many).
  static std::vector<TSum> SumsOf(const std::vector<std::int64_t>& steps, const std::vector<std::size_t>& of,
                                  std::size_t most) {
    std::vector<TSum> sums;
    const std::size_t n = of.size();
    for (std::size_t a = 0; a < n; ++a) sums.push_back({steps[of[a]], {of[a], 0, 0}, 1});
    if (n * (n - 1) / 2 + sums.size() > most) return sums;
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = a + 1; b < n; ++b) sums.push_back({steps[of[a]] + steps[of[b]], {of[a], of[b], 0}, 2});
    if (n * (n - 1) * (n - 2) / 6 + sums.size() > most) return sums;
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = a + 1; b < n; ++b)
        for (std::size_t c = b + 1; c < n; ++c)
          sums.push_back({steps[of[a]] + steps[of[b]] + steps[of[c]], {of[a], of[b], of[c]}, 3});
    return sums;
  }

  // The chosen steps short of the target by `gap`, mended: some of them
  // (none only for a gap) exchanged for steps left out whose sum is the
  // gap more. Empty when no exchange of these sizes does.
  TChoice Mended(const std::vector<bool>& chosen, std::int64_t gap, std::uint64_t& state) const {
    std::vector<std::size_t> in;
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < FSteps.size(); ++i) (chosen[i] ? in : out).push_back(i);
    const auto choice = [&in](const TSum& takenOut, const TSum& putIn) {
      TChoice made;
      for (const std::size_t i : in)
        if (std::find(takenOut.Steps, takenOut.Steps + takenOut.Count, i) == takenOut.Steps + takenOut.Count)
          made.push_back(i);
      made.insert(made.end(), putIn.Steps, putIn.Steps + putIn.Count);
      std::sort(made.begin(), made.end());
      return made;
    };
    if (gap == 0 && chosen.size() == in.size()) return {};
    std::vector<TSum> putIn = SumsOf(FSteps, out, MostOutSums);
    std::sort(putIn.begin(), putIn.end());
    const auto find = [&putIn](std::int64_t value) {
      const auto at = std::lower_bound(putIn.begin(), putIn.end(), TSum{value, {0, 0, 0}, 0});
      return at != putIn.end() && at->Value == value ? &*at : nullptr;
    };
    if (gap > 0) {
      if (const TSum* found = find(gap)) return choice(TSum{0, {0, 0, 0}, 0}, *found);
    }
    for (const TSum& takenOut : SumsOf(FSteps, in, MostTakenOut))
      if (const TSum* found = find(gap + takenOut.Value)) return choice(takenOut, *found);
    for (int draw = 0; draw < PoolDraws; ++draw) {
      TChoice mended = MendedInPool(in, out, gap, state);
      if (!mended.empty()) return mended;
    }
    return {};
  }

  // Up to `size` of the indexes, drawn at random, steps of one value once
  // (twenty computers charging alike add no sum one of them does not).
  std::vector<std::size_t> Drawn(std::vector<std::size_t> from, std::int64_t size, std::uint64_t& state) const {
    std::vector<std::size_t> drawn;
    for (std::size_t i = 0; i < from.size() && drawn.size() < static_cast<std::size_t>(size); ++i) {
      std::swap(from[i], from[i + Random(state) % (from.size() - i)]);
      const std::int64_t value = FSteps[from[i]];
      if (std::none_of(drawn.begin(), drawn.end(), [&](std::size_t d) { return FSteps[d] == value; }))
        drawn.push_back(from[i]);
    }
    return drawn;
  }

  // The sums of every subset of the pool, by the subset's bits.
  std::vector<std::int64_t> PoolSums(const std::vector<std::size_t>& pool) const {
    std::vector<std::int64_t> sums(std::size_t{1} << pool.size(), 0);
    for (std::size_t mask = 1; mask < sums.size(); ++mask)
      sums[mask] = sums[mask & (mask - 1)] + FSteps[pool[static_cast<std::size_t>(std::countr_zero(mask))]];
    return sums;
  }

  // The chosen steps mended within one pool drawn at random: any of the
  // pool's chosen steps exchanged for any of its steps left out (meet in
  // the middle); empty when no exchange within it does.
  TChoice MendedInPool(const std::vector<std::size_t>& in, const std::vector<std::size_t>& out, std::int64_t gap,
                       std::uint64_t& state) const {
    const std::vector<std::size_t> inPool = Drawn(in, PoolSize, state);
    const std::vector<std::size_t> outPool = Drawn(out, PoolSize, state);
    const std::vector<std::int64_t> inSums = PoolSums(inPool);
    const std::vector<std::int64_t> outSums = PoolSums(outPool);
    std::vector<std::pair<std::int64_t, std::size_t>> byValue;
    for (std::size_t mask = 1; mask < outSums.size(); ++mask) byValue.push_back({outSums[mask], mask});
    std::sort(byValue.begin(), byValue.end());
    for (std::size_t inMask = gap == 0 ? 1 : 0; inMask < inSums.size(); ++inMask) {
      const std::int64_t need = gap + inSums[inMask];
      const auto at = std::lower_bound(byValue.begin(), byValue.end(), std::pair<std::int64_t, std::size_t>{need, 0});
      if (at == byValue.end() || at->first != need) continue;
      TChoice made;
      for (const std::size_t i : in) {
        const auto place = std::find(inPool.begin(), inPool.end(), i);
        if (place == inPool.end() || (inMask >> (place - inPool.begin()) & 1u) == 0) made.push_back(i);
      }
      for (std::size_t b = 0; b < outPool.size(); ++b)
        if ((at->second >> b & 1u) != 0) made.push_back(outPool[b]);
      std::sort(made.begin(), made.end());
      return made;
    }
    return {};
  }

  const std::vector<std::int64_t>& FSteps;
  std::int64_t FTarget;
  std::vector<std::pair<std::int64_t, std::size_t>> FByValue;
};

// Choices of steps alike in size (many assets of one price: 10 000,01,
// 10 000,02, … 10 001,20) worked out exactly, however large the steps: a
// choice of k of them makes k times the least plus its differences from the
// least, so the sums are kept by count and by those differences alone, and
// the steps' spread, not their size, bounds the work. A few steps far from
// the rest (a van beside forty laptops) are taken or left in every way, the
// alike ones asked for what each way leaves.
class TAlikeSearch {
public:
  TAlikeSearch(const std::vector<std::int64_t>& steps, std::int64_t target) : FSteps(steps), FTarget(target) {
    std::vector<std::size_t> order(steps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&steps](std::size_t a, std::size_t b) { return steps[a] < steps[b]; });
    // The alike ones: the run of steps in size order, a few of the least
    // and of the largest left out, whose sums take the least memory.
    std::int64_t best = -1;
    const std::size_t n = order.size();
    for (std::size_t low = 0; low <= MostApart && low < n; ++low)
      for (std::size_t high = 0; low + high <= MostApart && low + high < n; ++high) {
        const std::int64_t base = steps[order[low]];
        const std::int64_t spread = steps[order[n - 1 - high]] - base;
        const auto count = static_cast<std::int64_t>(n - low - high);
        const std::int64_t most = std::min(count, FTarget / base);
        const std::int64_t rest = spread == 0 ? 0 : std::min(FTarget, most * spread);
        const std::int64_t words = (count + 1) * (most + 1) * (rest / 64 + 1);
        if (words > MostWords || (best >= 0 && words >= best)) continue;
        best = words;
        FBase = base;
        FMostCount = most;
        FRest = rest;
        FAlike.assign(order.begin() + static_cast<std::ptrdiff_t>(low),
                      order.end() - static_cast<std::ptrdiff_t>(high));
        FApart.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(low));
        FApart.insert(FApart.end(), order.end() - static_cast<std::ptrdiff_t>(high), order.end());
      }
    FUsable = best >= 0;
  }

  // Whether the steps are alike enough for the sums to be kept within the
  // memory allowed.
  bool Usable() const { return FUsable; }

  // Up to `most` different choices making the target; fewer only when
  // there are no more.
  std::vector<TChoice> Choices(std::size_t most) {
    std::vector<TChoice> found;
    Build();
    const std::size_t ways = std::size_t{1} << FApart.size();
    for (std::size_t way = 0; way < ways && found.size() < most; ++way) {
      std::int64_t rest = FTarget;
      TChoice taken;
      for (std::size_t b = 0; b < FApart.size(); ++b)
        if ((way >> b & 1u) != 0) {
          rest -= FSteps[FApart[b]];
          taken.push_back(FApart[b]);
        }
      if (rest < 0) continue;
      for (std::int64_t count = 0; count <= FMostCount && found.size() < most; ++count) {
        const std::int64_t over = rest - count * FBase;
        if (over < 0) break;
        if (over > FRest || !TSumRows::Bit(Row(FAlike.size(), count), over)) continue;
        for (const bool fewest : {true, false}) {
          TChoice choice = taken;
          WalkBack(count, over, fewest, choice);
          std::sort(choice.begin(), choice.end());
          if (found.size() < most && std::find(found.begin(), found.end(), choice) == found.end())
            found.push_back(std::move(choice));
        }
      }
    }
    return found;
  }

private:
  // The steps left out of the alike ones, taken or left in every way.
  static constexpr std::size_t MostApart = 8;
  // The most words the sums of one question take (16 MB, a few
  // milliseconds of work): 120 assets alike to the złoty take well below
  // 1 MB.
  static constexpr std::int64_t MostWords = std::int64_t{1} << 21;

  std::size_t Words() const { return static_cast<std::size_t>(FRest / 64 + 1); }
  // The sums of differences of `count` of the first `taken` alike steps.
  std::uint64_t* Row(std::size_t taken, std::int64_t count) {
    return FBits.data() + (taken * static_cast<std::size_t>(FMostCount + 1) + static_cast<std::size_t>(count)) * Words();
  }

  void Build() {
    if (!FBits.empty()) return;
    const std::size_t words = Words();
    FBits.assign((FAlike.size() + 1) * static_cast<std::size_t>(FMostCount + 1) * words, 0);
    Row(0, 0)[0] = 1;
    for (std::size_t i = 0; i < FAlike.size(); ++i) {
      const std::int64_t over = FSteps[FAlike[i]] - FBase;
      const auto shiftWords = static_cast<std::size_t>(over / 64);
      const auto shift = static_cast<unsigned>(over % 64);
      std::copy_n(Row(i, 0), words * static_cast<std::size_t>(FMostCount + 1), Row(i + 1, 0));
      for (std::int64_t count = 0; count < FMostCount; ++count) {
        const std::uint64_t* from = Row(i, count);
        std::uint64_t* to = Row(i + 1, count + 1);
        for (std::size_t w = words; w-- > shiftWords;) {
          std::uint64_t moved = from[w - shiftWords] << shift;
          if (shift != 0 && w > shiftWords) moved |= from[w - shiftWords - 1] >> (64 - shift);
          to[w] |= moved;
        }
      }
    }
  }

  // From the last alike step to the first: the choice taking the later
  // steps least takes one only when the steps before it cannot make the
  // rest without it; the one taking them most whenever they make the rest
  // with it. They differ exactly when more than one choice makes it.
  void WalkBack(std::int64_t count, std::int64_t over, bool fewest, TChoice& choice) {
    for (std::size_t i = FAlike.size(); i-- > 0;) {
      const std::int64_t step = FSteps[FAlike[i]] - FBase;
      const bool take = fewest ? !TSumRows::Bit(Row(i, count), over)
                               : count > 0 && over >= step && TSumRows::Bit(Row(i, count - 1), over - step);
      if (!take) continue;
      choice.push_back(FAlike[i]);
      --count;
      over -= step;
    }
  }

  const std::vector<std::int64_t>& FSteps;
  std::int64_t FTarget;
  bool FUsable = false;
  std::int64_t FBase = 0;
  std::int64_t FMostCount = 0;
  std::int64_t FRest = 0;
  std::vector<std::size_t> FAlike;
  std::vector<std::size_t> FApart;
  std::vector<std::uint64_t> FBits;
};

// Up to two choices of the charges (indexes into them, ascending) that
// make an amount, and whether more than those found are not known.
struct TFoundChoices {
  std::vector<std::vector<std::size_t>> Choices;
  bool Unknown = false;
};

// What a question asks: whether some charges make the amount (a choice
// found may then stand for one not named), or two choices of them.
enum class TAsked { Whether, Two };

// Asks the question in the steps of the charges' greatest common divisor.
TFoundChoices ChoicesInSteps(const std::vector<Currency>& charges, Currency amount, TAsked asked) {
  const std::size_t most = asked == TAsked::Two ? 2 : 1;
  TFoundChoices found;
  const TChargeQuestion question(charges, amount);
  if (question.Answer == TChargeQuestion::TAnswer::All) found.Choices.push_back(question.Indexes);
  if (question.Answer != TChargeQuestion::TAnswer::Ask) return found;
  const TChargeSums sums(question.Steps, question.Target);
  const TChoiceSearch search(question.Steps, question.Target);
  std::vector<TChoice> choices = search.Few(most);
  const bool exhaustive = search.Exhaustive();
  if (choices.size() < most && !exhaustive) {
    TAlikeSearch alike(question.Steps, question.Target);
    if (alike.Usable()) {
      for (TChoice& choice : alike.Choices(most + 1))
        if (choices.size() < most && std::find(choices.begin(), choices.end(), choice) == choices.end())
          choices.push_back(std::move(choice));
      for (const TChoice& choice : choices) found.Choices.push_back(question.Set(choice));
      return found;
    }
  }
  if (choices.size() < most && !exhaustive && sums.Work() > QuickSumWords) {
    const bool promising = search.Promising();
    for (int round = 0; promising && choices.size() < most && round < FillRounds; ++round) {
      const auto seed = static_cast<std::uint64_t>(round);
      TChoice next = choices.empty() ? search.Filled(seed) : search.Exchanged(choices[0], seed);
      if (next.empty() && !choices.empty()) next = search.Filled(static_cast<std::uint64_t>(round));
      if (!next.empty() && std::find(choices.begin(), choices.end(), next) == choices.end())
        choices.push_back(std::move(next));
    }
  }
  if (choices.size() < most && !exhaustive) {
    // Worked out exactly: the two choices the rows give are the same one
    // exactly when only one makes the target.
    if (asked == TAsked::Whether) {
      if (question.Target / 64 + 1 > MostSumBits / 64) {
        found.Unknown = true;
        return found;
      }
      if (sums.Reaches()) choices.push_back({});
    } else if (sums.ChoiceBits() > MostChoiceBits) {
      found.Unknown = true;
    } else {
      const auto [least, mostLater] = sums.Choices();
      if (!least.empty() && choices.empty()) choices.push_back(least);
      for (const TChoice& other : {least, mostLater})
        if (!other.empty() && choices.size() < most && other != choices[0]) choices.push_back(other);
    }
  }
  for (const TChoice& choice : choices) found.Choices.push_back(question.Set(choice));
  return found;
}

// The question asked of every choice of the charges with parts of a grosz
// that leaves the amount whole grosze, the rest in grosze; of all the
// charges at once where those charges are none or many.
TFoundChoices FindChoices(const std::vector<Currency>& charges, Currency amount, TAsked asked) {
  const std::size_t most = asked == TAsked::Two ? 2 : 1;
  std::vector<std::size_t> parted;
  std::vector<std::size_t> whole;
  for (std::size_t i = 0; i < charges.size(); ++i)
    (charges[i].Raw() > 0 && charges[i].Raw() % GroszRaw != 0 ? parted : whole).push_back(i);
  if (amount.Raw() <= 0 || parted.empty() || parted.size() > MostSubGroszCharges)
    return ChoicesInSteps(charges, amount, asked);
  std::vector<Currency> wholeCharges;
  for (const std::size_t i : whole) wholeCharges.push_back(charges[i]);
  TFoundChoices found;
  for (std::uint32_t mask = 0; mask < (std::uint32_t{1} << parted.size()) && found.Choices.size() < most; ++mask) {
    std::int64_t rest = amount.Raw();
    std::vector<std::size_t> taken;
    for (std::size_t b = 0; b < parted.size(); ++b)
      if ((mask >> b & 1u) != 0) {
        rest -= charges[parted[b]].Raw();
        taken.push_back(parted[b]);
      }
    if (rest < 0 || rest % GroszRaw != 0) continue;
    TFoundChoices rests;
    if (rest == 0)
      rests.Choices.emplace_back();
    else
      rests = ChoicesInSteps(wholeCharges, Currency::FromRaw(rest), asked);
    found.Unknown = found.Unknown || rests.Unknown;
    for (const std::vector<std::size_t>& choice : rests.Choices) {
      std::vector<std::size_t> made = taken;
      for (const std::size_t i : choice) made.push_back(whole[i]);
      std::sort(made.begin(), made.end());
      if (found.Choices.size() < most) found.Choices.push_back(std::move(made));
    }
  }
  return found;
}

}  // namespace

TChargeSets FindChargeSets(const std::vector<Currency>& charges, Currency amount) {
  TChargeSets sets;
  const TFoundChoices found = FindChoices(charges, amount, TAsked::Two);
  if (found.Choices.size() >= 2) {
    sets.Kind = TChargeSets::TKind::Several;
    sets.First = found.Choices[0];
    sets.Second = found.Choices[1];
  } else if (found.Unknown) {
    sets.Kind = TChargeSets::TKind::Unknown;
  } else if (found.Choices.size() == 1) {
    sets.Kind = TChargeSets::TKind::One;
    sets.First = found.Choices[0];
  }
  return sets;
}

bool SomeChargesMake(const std::vector<Currency>& charges, Currency amount) {
  const TFoundChoices found = FindChoices(charges, amount, TAsked::Whether);
  return !found.Choices.empty() || found.Unknown;
}

}  // namespace Zkdataspace
