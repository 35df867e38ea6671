// Sorting of select results: each cell of the sort column is read once into a
// key of its column's kind, the keys are sorted, and the rows are put into the
// keys' order. The keys order as CompareDbValues orders the texts.
#include "datacore/SelectResult.h"

#include "foundation/DbValueCompare.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"

#include <algorithm>
#include <cmath>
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

// Exactly one of the three values is used, by the column's kind. Texts and
// dates keep a view of the cell's text, which outlives the sort.
struct TSortKey {
  int Place = 0;  // the row's index in the range, from 0
  std::int64_t Integer = 0;
  double Number = 0;
  TCellText Text;
};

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

// a < b by UTF-16 code units. Texts of one kind only: narrow texts order by
// their bytes as their decoded texts order by code units.
bool TextLess(const TCellText& a, const TCellText& b) {
  return a.Wide ? UnitsLess(a.Utf16, b.Utf16) : a.Utf8 < b.Utf8;
}

// Makes the texts of the keys one kind: when both kinds stand among them, the
// narrow ones are decoded into the pool.
void OneKindOfText(std::vector<TSortKey>& keys, std::vector<QString>& pool) {
  const bool wide = std::any_of(keys.begin(), keys.end(), [](const TSortKey& key) { return key.Text.Wide; });
  const bool narrow = std::any_of(keys.begin(), keys.end(), [](const TSortKey& key) { return !key.Text.Wide; });
  if (!wide || !narrow) {
    return;
  }
  pool.reserve(keys.size());
  for (TSortKey& key : keys) {
    if (!key.Text.Wide) {
      key.Text = TCellText::Of(pool.emplace_back(key.Text.ToString()));
    }
  }
}

// A value that compares equal to everything cannot take part in an ordering;
// no value text parses to one, but the key must never be NaN.
double Finite(double value) {
  return std::isnan(value) ? 0.0 : value;
}

void ReadKey(TSortKey& key, TKeyKind kind, const TCellText& view) {
  switch (kind) {
    case TKeyKind::Integer:
      key.Integer = view.Use(SafeStrToInt64);
      break;
    case TKeyKind::Number:
      key.Number = Finite(view.Use(DbStrToFloat));
      break;
    case TKeyKind::DateTime:
      key.Number = Finite(view.Use(DbStrToDateTime));
      break;
    case TKeyKind::Time:
      key.Number = Finite(view.Use(DbStrToTime));
      break;
    case TKeyKind::Date:
    case TKeyKind::Text:
      key.Text = view;
      break;
    case TKeyKind::None:
      break;
  }
}

// Strict weak order of two keys of one kind. Dates are stored texts of one
// length ("yyyy-mm-dd"), whose character order is their calendar order; the
// empty date comes first.
bool KeyLess(const TSortKey& a, const TSortKey& b, TKeyKind kind) {
  switch (kind) {
    case TKeyKind::Integer:
      return a.Integer < b.Integer;
    case TKeyKind::Number:
    case TKeyKind::DateTime:
    case TKeyKind::Time:
      return a.Number < b.Number;
    case TKeyKind::Date:
      if (a.Text.Empty() || b.Text.Empty()) {
        return a.Text.Empty() && !b.Text.Empty();
      }
      return TextLess(a.Text, b.Text);
    case TKeyKind::Text:
      return TextLess(a.Text, b.Text);
    case TKeyKind::None:
      return false;
  }
  return false;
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
  std::vector<TSortKey> keys;
  keys.reserve(static_cast<std::size_t>(last - first + 1));
  for (int i = first; i <= last; ++i) {
    TSortKey key;
    key.Place = i - first;
    const TSelectRecord* row = Items[static_cast<std::size_t>(i)];
    ReadKey(key, kind, row != nullptr ? row->ValueView(SortIndex) : TCellText());
    keys.push_back(key);
  }
  std::vector<QString> pool;
  if (kind == TKeyKind::Date || kind == TKeyKind::Text) {
    OneKindOfText(keys, pool);
  }
  if (SortAscending) {
    std::sort(keys.begin(), keys.end(), [kind](const TSortKey& a, const TSortKey& b) { return KeyLess(a, b, kind); });
  } else {
    std::sort(keys.begin(), keys.end(), [kind](const TSortKey& a, const TSortKey& b) { return KeyLess(b, a, kind); });
  }
  // The row now at first + place goes to first + its key's position.
  std::vector<int> target(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    target[static_cast<std::size_t>(keys[k].Place)] = static_cast<int>(k);
  }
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
