// Sorting of select results: each cell of the sort column is read once into a
// key of its column's kind, the keys are sorted, and the rows are put into the
// keys' order. The keys order as CompareDbValues orders the texts (texts in
// the program's text order, foundation/TextOrder.h).
#include "datacore/SelectResult.h"

#include "foundation/DbValueCompare.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextOrder.h"

#include <algorithm>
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

// A cell's date text as a sort key: all texts of one sort are of one kind
// (see SortedDatePositions), so the key does not say which.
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
  return !text.Wide && DbPlainToInt64(text.Utf8, value) ? value : text.Use(SafeStrToInt64);
}

double NumberOf(const TCellText& text, TKeyKind kind) {
  double value = 0;
  switch (kind) {
    case TKeyKind::Number:
      return Finite(!text.Wide && DbPlainToFloat(text.Utf8, value) ? value : text.Use(DbStrToFloat));
    case TKeyKind::DateTime:
      return Finite(!text.Wide && DbPlainToDateTime(text.Utf8, value) ? value : text.Use(DbStrToDateTime));
    default:
      return Finite(!text.Wide && DbPlainToTime(text.Utf8, value) ? value : text.Use(DbStrToTime));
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

// The positions for a date column, its cells given by place. Dates are
// stored texts of one length ("yyyy-mm-dd"), whose character order is their
// calendar order; the empty date comes first. Narrow texts order by their
// bytes, which order as their decoded texts' units, when all texts are
// narrow; when both kinds stand among them, the narrow ones are decoded into
// a pool first.
template <class TCell>
std::vector<int> SortedDatePositions(std::size_t count, const TCell& cell, bool ascending) {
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
  return SortedPositions(keys, ascending, [wide](const TTextValue& a, const TTextValue& b) {
    if (a.Size == 0 || b.Size == 0) {
      return a.Size == 0 && b.Size != 0;
    }
    return wide ? UnitsLess(a.Units(), b.Units()) : a.Bytes() < b.Bytes();
  });
}

// The positions for a text column in the program's text order: each cell's
// sort key is built once, then the keys are compared.
template <class TCell>
std::vector<int> SortedTextPositions(std::size_t count, const TCell& cell, bool ascending) {
  TTextSortKeys texts;
  texts.Reserve(count, 16);
  std::vector<TSortKey<std::u32string_view>> keys;
  keys.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    cell(i).Use([&texts](const QString& text) { return texts.Add(text); });
  }
  // The views are taken once every key is in the buffer.
  for (std::size_t i = 0; i < count; ++i) {
    keys.push_back({texts.Key(i), static_cast<int>(i)});
  }
  return SortedPositions(keys, ascending, std::less<std::u32string_view>());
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
  if (kind == TKeyKind::Date) {
    target = SortedDatePositions(count, cell, SortAscending);
  } else if (kind == TKeyKind::Text) {
    target = SortedTextPositions(count, cell, SortAscending);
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
