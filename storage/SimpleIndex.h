#pragma once
// TSimpleIndex<T>: element pointers by an unsigned 32-bit key (an object id,
// or an object type number). A missing entry is null. It does not own what it
// points to.
//
// Keys run from 0 to MaxIndexKey (52428800) inclusive; Set with a higher key
// raises EMaxIndexSizeExceeded and changes nothing.
//
// The table is one flat list of key and element, in key order: it costs
// memory by the entries it holds (16 bytes each, nothing more per entry),
// never by the highest key. Keys come from data files, and a damaged file
// could otherwise make one block claim a table of fifty million entries
// before its first object is read. A look-up is a binary search. Entries
// come in ascending keys (new ids always ascend, and so do a saved file's),
// which are appended; a key below the last one is put in its place. A
// removed entry keeps its place, emptied, until half the places are empty,
// when they are all closed in one pass, so removing many entries one by one
// costs no more than a few passes over the list.
//
// "Size" keeps the meaning callers know from a direct-address table: Resize(n)
// drops every entry whose key is n or above; Set grows the table by itself.
// GUI thread only; nothing throws but EMaxIndexSizeExceeded and allocation
// failures.
#include "storage/IndexLimits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Dbstorage {

template <class T>
class TSimpleIndex {
public:
  TSimpleIndex() = default;
  TSimpleIndex(const TSimpleIndex&) = delete;
  TSimpleIndex& operator=(const TSimpleIndex&) = delete;
  virtual ~TSimpleIndex() = default;

  // The element under the key, or null.
  virtual T* Get(std::uint32_t key) const {
    const auto found = Find(key);
    return found != FEntries.end() && found->Key == key ? found->Element : nullptr;
  }
  // Puts the element under the key, overwriting what stood there; null
  // empties the entry.
  virtual void Set(std::uint32_t key, T* element) {
    CheckIndexKey(key);
    if (element == nullptr) {
      Remove(key);
      return;
    }
    if (FEntries.empty() || FEntries.back().Key < key) {
      FEntries.push_back({key, element});
      return;
    }
    const auto found = Find(key);
    if (found->Key == key) {
      FEmpty -= found->Element == nullptr ? 1 : 0;
      found->Element = element;
    } else {
      FEntries.insert(found, {key, element});
    }
  }
  virtual void Remove(std::uint32_t key) {
    const auto found = Find(key);
    if (found == FEntries.end() || found->Key != key || found->Element == nullptr) {
      return;
    }
    found->Element = nullptr;
    if (++FEmpty > FEntries.size() / 2) {
      CloseEmptyPlaces();
    }
  }
  virtual void Clear() {
    FEntries.clear();
    FEmpty = 0;
  }
  // Drops the entries from key `size` on.
  virtual void Resize(std::uint32_t size) {
    const auto from = Find(size);
    FEmpty -= static_cast<std::size_t>(
        std::count_if(from, FEntries.end(), [](const TEntry& entry) { return entry.Element == nullptr; }));
    FEntries.erase(from, FEntries.end());
  }

  // Room for `count` entries; a hint only, so callers pass a count they have
  // seen, not one a file claims.
  void Reserve(std::size_t count) { FEntries.reserve(count); }
  std::size_t EntryCount() const { return FEntries.size() - FEmpty; }

private:
  struct TEntry {
    std::uint32_t Key;
    T* Element;  // null: a removed entry's place
  };

  // The first entry whose key is not below the key.
  typename std::vector<TEntry>::iterator Find(std::uint32_t key) {
    return std::lower_bound(FEntries.begin(), FEntries.end(), key,
                            [](const TEntry& entry, std::uint32_t wanted) { return entry.Key < wanted; });
  }
  typename std::vector<TEntry>::const_iterator Find(std::uint32_t key) const {
    return std::lower_bound(FEntries.begin(), FEntries.end(), key,
                            [](const TEntry& entry, std::uint32_t wanted) { return entry.Key < wanted; });
  }
  void CloseEmptyPlaces() {
    FEntries.erase(std::remove_if(FEntries.begin(), FEntries.end(),
                                  [](const TEntry& entry) { return entry.Element == nullptr; }),
                   FEntries.end());
    FEmpty = 0;
  }

  std::vector<TEntry> FEntries;  // ascending keys
  std::size_t FEmpty = 0;        // entries whose element is null
};

}  // namespace Dbstorage
