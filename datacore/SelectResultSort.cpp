// Sorting of select results: each cell of the sort column is read once into a
// key of its column's kind, the keys are sorted, and the rows are put into the
// keys' order. The keys order as CompareDbValues orders the texts.
#include "datacore/SelectResult.h"

#include "foundation/DateTime.h"
#include "foundation/DbValueCompare.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <cstring>
#include <string_view>

namespace {

enum class TKeyKind { None, Integer, Number, DateTime, Date, Time, Text };

TKeyKind KeyKindOf(std::int32_t typeCode) {
  switch (typeCode) {
    case 1:
    case 2:
    case 3:
      return TKeyKind::Integer;
    case 4:
    case 5:
      return TKeyKind::Number;
    case 6:
    case 10:
    case 12:
      return TKeyKind::Text;
    case 7:
      return TKeyKind::DateTime;
    case 8:
      return TKeyKind::Date;
    case 9:
      return TKeyKind::Time;
    default:
      return TKeyKind::None;  // blobs, bytes, words: compare equal
  }
}

// a < b by UTF-16 code units; equal leading units are skipped four at a time.
bool UnitsLess(std::u16string_view a, std::u16string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (; i + 4 <= common; i += 4) {
    if (std::memcmp(a.data() + i, b.data() + i, 4 * sizeof(char16_t)) != 0) {
      break;
    }
  }
  for (; i < common; ++i) {
    if (a[i] != b[i]) {
      return a[i] < b[i];
    }
  }
  return a.size() < b.size();
}

// ---- the plain forms of the store's value texts ----
// A narrow cell in the exact form the store writes is read from its bytes;
// every other text goes through the general conversion, which gives the same
// value for these forms (the whole text read as one decimal, the date and
// time parts as their digits).

bool IsDigitByte(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigitBytes(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsDigitByte);
}

// The number of the digits at the place; -1 when one is not a digit.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!IsDigitByte(text[i])) {
      return -1;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "-ddd" of up to 18 digits, as SafeStrToInt64 reads it.
bool ReadPlainInteger(std::string_view text, std::int64_t& value) {
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 18 || !AllDigitBytes(digits)) {
    return false;
  }
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

// "-ddd.ddd" (the sign and the fraction optional) of up to 40 characters, as
// DbStrToFloat reads it: one correctly rounded decimal, the sign applied last.
bool ReadPlainNumber(std::string_view text, double& value) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view number = negative ? text.substr(1) : text;
  const std::size_t point = number.find('.');
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  if (number.size() > 40 || whole.empty() || !AllDigitBytes(whole) || !AllDigitBytes(fraction) ||
      (point != std::string_view::npos && fraction.empty())) {
    return false;
  }
  const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ec != std::errc() || read.ptr != number.data() + number.size()) {
    return false;
  }
  value = negative ? -value : value;
  return true;
}

// "hh:nn:ss", as DbStrToTime reads it.
bool ReadPlainTime(std::string_view text, double& value) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
    return false;
  }
  const int hour = DigitsAt(text, 0, 2);
  const int minute = DigitsAt(text, 3, 2);
  const int second = DigitsAt(text, 6, 2);
  if (hour < 0 || minute < 0 || second < 0) {
    return false;
  }
  TDateTime time = 0;
  value = TryEncodeTime(hour, minute, second, 0, time) ? time : 0;
  return true;
}

// "yyyy-mm-dd hh:nn:ss", as DbStrToDateTime reads it.
bool ReadPlainDateTime(std::string_view text, double& value) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ') {
    return false;
  }
  const int year = DigitsAt(text, 0, 4);
  const int month = DigitsAt(text, 5, 2);
  const int day = DigitsAt(text, 8, 2);
  double time = 0;
  if (year < 0 || month < 0 || day < 0 || !ReadPlainTime(text.substr(11), time)) {
    return false;
  }
  TDateTime date = 0;
  value = (TryEncodeDate(year, month, day, date) ? date : 0) + time;
  return true;
}

// A value that compares equal to everything cannot take part in an ordering;
// no value text parses to one, but the key must never be NaN.
double Finite(double value) {
  return std::isnan(value) ? 0.0 : value;
}

// ---- keys ----
// A key is the row's place in the sorted range (from 0) and the value it is
// ordered by, kept small (16 bytes) since the keys are moved about while they
// are sorted.

template <class TValue>
struct TSortKey {
  TValue Value;
  int Place;
};

// A cell's text as a sort key: all texts of one sort are of one kind (see
// SortedTextPositions), so the key does not say which.
struct TTextValue {
  const void* Data;
  std::uint32_t Size;

  static TTextValue Of(const TCellText& text) {
    return text.Wide ? TTextValue{text.Utf16.data(), static_cast<std::uint32_t>(text.Utf16.size())}
                     : TTextValue{text.Utf8.data(), static_cast<std::uint32_t>(text.Utf8.size())};
  }
  std::string_view Bytes() const { return {static_cast<const char*>(Data), Size}; }
  std::u16string_view Units() const { return {static_cast<const char16_t*>(Data), Size}; }
};

std::int64_t IntegerOf(const TCellText& text) {
  std::int64_t value = 0;
  return !text.Wide && ReadPlainInteger(text.Utf8, value) ? value : text.Use(SafeStrToInt64);
}

double NumberOf(const TCellText& text, TKeyKind kind) {
  double value = 0;
  switch (kind) {
    case TKeyKind::Number:
      return Finite(!text.Wide && ReadPlainNumber(text.Utf8, value) ? value : text.Use(DbStrToFloat));
    case TKeyKind::DateTime:
      return Finite(!text.Wide && ReadPlainDateTime(text.Utf8, value) ? value : text.Use(DbStrToDateTime));
    default:
      return Finite(!text.Wide && ReadPlainTime(text.Utf8, value) ? value : text.Use(DbStrToTime));
  }
}

// Sorts the keys by their values in the direction and gives, per place, the
// position of its row in the sorted range.
template <class TValue, class TLess>
std::vector<int> SortedPositions(std::vector<TSortKey<TValue>>& keys, bool ascending, TLess less) {
  if (ascending) {
    std::sort(keys.begin(), keys.end(), [&less](const auto& a, const auto& b) { return less(a.Value, b.Value); });
  } else {
    std::sort(keys.begin(), keys.end(), [&less](const auto& a, const auto& b) { return less(b.Value, a.Value); });
  }
  std::vector<int> target(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    target[static_cast<std::size_t>(keys[k].Place)] = static_cast<int>(k);
  }
  return target;
}

// The positions for a text or date column, its cells given by place. Texts
// order by UTF-16 code units: narrow texts by their bytes, which order as
// their decoded texts' units, when all texts are narrow; when both kinds
// stand among them, the narrow ones are decoded into a pool first. Dates are
// stored texts of one length ("yyyy-mm-dd"), whose character order is their
// calendar order; the empty date comes first.
template <class TCell>
std::vector<int> SortedTextPositions(std::size_t count, const TCell& cell, bool dates, bool ascending) {
  bool wide = false;
  bool narrow = false;
  for (std::size_t i = 0; i < count && !(wide && narrow); ++i) {
    (cell(i).Wide ? wide : narrow) = true;
  }
  std::vector<QString> pool;
  if (wide && narrow) {
    pool.reserve(count);
  }
  std::vector<TSortKey<TTextValue>> keys;
  keys.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    TCellText text = cell(i);
    if (wide && !text.Wide) {
      text = TCellText::Of(pool.emplace_back(text.ToString()));
    }
    keys.push_back({TTextValue::Of(text), static_cast<int>(i)});
  }
  const auto textLess = [wide](const TTextValue& a, const TTextValue& b) {
    return wide ? UnitsLess(a.Units(), b.Units()) : a.Bytes() < b.Bytes();
  };
  if (!dates) {
    return SortedPositions(keys, ascending, textLess);
  }
  return SortedPositions(keys, ascending, [&textLess](const TTextValue& a, const TTextValue& b) {
    if (a.Size == 0 || b.Size == 0) {
      return a.Size == 0 && b.Size != 0;
    }
    return textLess(a, b);
  });
}

}  // namespace

void TSelectResult::Sort() {
  if (SortColumn != 0 && SortIndex >= 0 && Count() > 0) {
    QuickSort(0, Count() - 1);
  }
}

void TSelectResult::QuickSort(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  if (SortColumn == 0 || SortIndex < 0 || first >= last) {
    return;
  }
  const TKeyKind kind = KeyKindOf(GetColumnType(static_cast<unsigned>(SortIndex)));
  if (kind == TKeyKind::None) {
    return;
  }
  // Each cell of the sort column is read once.
  const auto count = static_cast<std::size_t>(last - first + 1);
  const auto cell = [this, first](std::size_t place) {
    const TSelectRecord* row = Items[static_cast<std::size_t>(first) + place];
    return row != nullptr ? row->ValueView(SortIndex) : TCellText();
  };
  std::vector<int> target;
  if (kind == TKeyKind::Date || kind == TKeyKind::Text) {
    target = SortedTextPositions(count, cell, kind == TKeyKind::Date, SortAscending);
  } else if (kind == TKeyKind::Integer) {
    std::vector<TSortKey<std::int64_t>> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      keys.push_back({IntegerOf(cell(i)), static_cast<int>(i)});
    }
    target = SortedPositions(keys, SortAscending, std::less<std::int64_t>());
  } else {
    std::vector<TSortKey<double>> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      keys.push_back({NumberOf(cell(i), kind), static_cast<int>(i)});
    }
    target = SortedPositions(keys, SortAscending, std::less<double>());
  }
  // The row now at first + place goes to first + its key's position.
  Reorder(first, target);
}

void TSelectResult::Reorder(int first, std::vector<int>& target) {
  // Each swap puts one row where it belongs; the ownership marks of the
  // entries travel with them.
  for (std::size_t i = 0; i < target.size(); ++i) {
    while (target[i] != static_cast<int>(i)) {
      const std::size_t j = static_cast<std::size_t>(target[i]);
      std::swap(Items[first + i], Items[first + j]);
      OwnsObjects.Swapped(first + static_cast<int>(i), first + static_cast<int>(j));
      std::swap(target[i], target[j]);
    }
  }
}

int TSelectResult::Compare(const TSelectRecord* a, const TSelectRecord* b, int& result) const {
  result = 0;
  if (SortColumn != 0 && a != b && SortIndex >= 0) {
    const auto text = [this](const TSelectRecord* row) {
      return row != nullptr ? row->ValueView(SortIndex).ToString() : QString();
    };
    result = CompareDbValues(text(a), text(b), GetColumnType(static_cast<unsigned>(SortIndex)));
    if (!SortAscending) {
      result = -result;
    }
  }
  return result;
}

void TSelectResult::SetSort(std::int32_t symbol, bool ascending) {
  SortColumn = symbol;
  SortIndex = IndexOfColumn(symbol);
  SortAscending = ascending;
  Sort();
}
