#pragma once
// TMultiIndex<T>: a secondary index of a container on one property: for each
// value of the property (in practice the id of a parent object), the list of
// elements holding that value, in the order they were entered.
//
// A key's list is created at the first insertion under the key. Keys run from
// 0 to MaxIndexKey (52428800); Add with a higher key raises
// EMaxIndexSizeExceeded and changes nothing. Like TSimpleIndex the table is
// sparse: its cost follows the keys in use, not the highest one, so link
// values read from a damaged file cannot blow it up.
//
// It owns its lists, not the elements. GUI thread only.
#include "storage/IndexLimits.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Dbstorage {

template <class T>
class TMultiIndex {
public:
  using TList = std::vector<T*>;

  explicit TMultiIndex(std::uint32_t propertyId) : FPropertyId(propertyId) {}
  TMultiIndex(const TMultiIndex&) = delete;
  TMultiIndex& operator=(const TMultiIndex&) = delete;

  virtual ~TMultiIndex() = default;
  // The element at the position of the key's list; null past its end or for a
  // key without list.
  virtual T* Get(std::uint32_t key, int position) const {
    const TList* list = List(key);
    return list != nullptr && position >= 0 && static_cast<std::size_t>(position) < list->size() ? (*list)[position]
                                                                                                  : nullptr;
  }
  // Appends the element to the key's list.
  virtual void Add(std::uint32_t key, T* element) {
    CheckIndexKey(key);
    FLists[key].push_back(element);
  }
  virtual void RemoveKey(std::uint32_t key) { FLists.erase(key); }
  // Removes one entry; nothing past the end or for a key without list.
  virtual void RemoveAt(std::uint32_t key, int position) {
    const auto found = FLists.find(key);
    if (found != FLists.end() && position >= 0 && static_cast<std::size_t>(position) < found->second.size()) {
      found->second.erase(found->second.begin() + position);
    }
  }
  // Removes every occurrence of the element from the key's list, keeping the
  // order of the others.
  virtual void Remove(std::uint32_t key, T* element) {
    const auto found = FLists.find(key);
    if (found != FLists.end()) {
      TList& list = found->second;
      list.erase(std::remove(list.begin(), list.end(), element), list.end());
    }
  }
  virtual void Clear() { FLists.clear(); }
  // Drops the lists of the keys from `size` on.
  virtual void Resize(std::uint32_t size) {
    for (auto it = FLists.begin(); it != FLists.end();) {
      it = it->first >= size ? FLists.erase(it) : std::next(it);
    }
  }
  virtual std::uint32_t GetPropertyId() const { return FPropertyId; }
  // Length of the key's list; 0 for a key without list.
  virtual int Count(std::uint32_t key) const {
    const TList* list = List(key);
    return list != nullptr ? static_cast<int>(list->size()) : 0;
  }

  // Removes every occurrence of the element under every key: the way out for
  // an element whose property changed while it stood in the index.
  void RemoveEverywhere(T* element) {
    for (auto& [key, list] : FLists) {
      list.erase(std::remove(list.begin(), list.end(), element), list.end());
    }
  }

  // The key's list, or null; valid until the index changes.
  const TList* List(std::uint32_t key) const {
    const auto found = FLists.find(key);
    return found == FLists.end() ? nullptr : &found->second;
  }

private:
  std::uint32_t FPropertyId;
  std::unordered_map<std::uint32_t, TList> FLists;
};

}  // namespace Dbstorage
