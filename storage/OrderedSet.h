#pragma once
// TOrderedSet: numbers (here property ids) in the order they were added, each
// at most once. Sets of this kind hold a few columns, so lookups are linear.
// Nothing throws except on allocation failure.
#include <algorithm>
#include <vector>

namespace Dataexchange {

template <typename T>
class TOrderedSet {
public:
  TOrderedSet() = default;
  TOrderedSet(const TOrderedSet&) = default;
  TOrderedSet& operator=(const TOrderedSet&) = default;
  virtual ~TOrderedSet() = default;

  // Appends the number unless it is present; returns the set, so adds chain.
  TOrderedSet& Add(T value)
  {
    if (!Contains(value)) FItems.push_back(value);
    return *this;
  }
  bool Contains(T value) const { return std::find(FItems.begin(), FItems.end(), value) != FItems.end(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  // The number at a position below Count.
  T At(int position) const { return FItems[static_cast<std::size_t>(position)]; }
  void Remove(T value) { FItems.erase(std::remove(FItems.begin(), FItems.end(), value), FItems.end()); }
  void Clear() { FItems.clear(); }
  const std::vector<T>& Items() const { return FItems; }

private:
  std::vector<T> FItems;
};

}  // namespace Dataexchange
