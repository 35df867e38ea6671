#pragma once
// TLargeSet<T, Low, High>: a set of the numbers Low to High inclusive, one flag
// per possible member. The system uses TLargeSet<unsigned int, 0, 4096> for
// column ids: 4097 possible members, so 4096 itself can be one.
//
// A new set is empty. Numbers outside the bounds are never members: Include and
// Exclude ignore them and Contains answers false. Copies are independent. The
// flags are held as bits (520 bytes for the column-id set); membership is a
// direct index.
#include <bitset>
#include <type_traits>

template <class T, T LowMember, T HighMember>
class TLargeSet {
  static_assert(std::is_integral_v<T> && LowMember <= HighMember);

public:
  // Number of flags (highest - lowest + 1) and the lowest member.
  static constexpr unsigned Count = static_cast<unsigned>(HighMember - LowMember) + 1;
  static constexpr T Low = LowMember;

  TLargeSet& Assign(const TLargeSet& other) {
    Flags = other.Flags;
    return *this;
  }
  void Clear() { Flags.reset(); }
  bool Contains(T n) const { return InRange(n) && Flags.test(Offset(n)); }
  bool IsEmpty() const { return Flags.none(); }
  TLargeSet& Include(T n) {
    if (InRange(n)) {
      Flags.set(Offset(n));
    }
    return *this;
  }
  TLargeSet& Exclude(T n) {
    if (InRange(n)) {
      Flags.reset(Offset(n));
    }
    return *this;
  }

private:
  using TOffset = std::make_unsigned_t<T>;

  // Below Low wraps round to a large offset, so one comparison checks both ends.
  static bool InRange(T n) { return static_cast<TOffset>(n - LowMember) < Count; }
  static size_t Offset(T n) { return static_cast<TOffset>(n - LowMember); }

  std::bitset<Count> Flags;
};
