#pragma once
// The order in which the program sorts texts shown to the user: Polish
// alphabetical order (a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u
// v w x y z ź ż) without regard to letter case, with every run of the digits
// 0-9 read as the number it writes, so "Łódź" comes before "Mława" and
// "FS 3" before "FS 11".
//
// Within a text: blanks and punctuation (by character code) come before
// numbers, numbers before letters. Letters outside the Polish alphabet sort
// with the Latin letter they are written on ("é" as "e"); other scripts come
// after "ż". Texts equal by these rules (letter case, leading zeros, accents
// of foreign letters) are ordered by their character codes, so only equal
// texts compare equal and every sort is the same on every machine: the order
// does not depend on the system's locale.
//
// A sort of many texts builds one key per text (TTextSortKeys) and compares
// the keys; CompareTextOrder compares two texts directly without allocating.
// Both give the same order.
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Negative, 0 or positive; 0 only for texts of the same characters.
int CompareTextOrder(QStringView first, QStringView second);
inline bool TextOrderLess(QStringView first, QStringView second) { return CompareTextOrder(first, second) < 0; }

// Sort keys of texts, kept in one buffer: keys compare by their units
// (std::u32string_view::compare) as CompareTextOrder compares the texts.
class TTextSortKeys {
public:
  // Room for `count` texts of about `averageLength` characters.
  void Reserve(std::size_t count, std::size_t averageLength);
  // Adds the key of the text and gives its index (from 0, in order of adding).
  std::size_t Add(QStringView text);
  std::size_t Count() const { return FStarts.size(); }
  // Valid until the next Add.
  std::u32string_view Key(std::size_t index) const;

private:
  std::u32string FUnits;
  std::vector<std::size_t> FStarts;
};

// Sorts the range by the texts textOf(element) gives (a QString, or a view of
// text the element keeps), reading each text once; equal texts keep their
// order.
template <class TIterator, class TTextOf>
void SortByTextOrder(TIterator first, TIterator last, TTextOf textOf, bool ascending = true)
{
  const auto count = static_cast<std::size_t>(std::distance(first, last));
  if (count < 2) return;
  TTextSortKeys keys;
  keys.Reserve(count, 16);
  for (TIterator it = first; it != last; ++it) keys.Add(textOf(*it));
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&keys, ascending](std::size_t a, std::size_t b) {
    const int result = keys.Key(a).compare(keys.Key(b));
    return ascending ? result < 0 : result > 0;
  });
  using TValue = typename std::iterator_traits<TIterator>::value_type;
  std::vector<TValue> sorted;
  sorted.reserve(count);
  for (std::size_t i : order) sorted.push_back(std::move(*(first + static_cast<std::ptrdiff_t>(i))));
  std::move(sorted.begin(), sorted.end(), first);
}
