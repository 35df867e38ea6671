#pragma once
// TSimpleIndex<T>: element pointers by an unsigned 32-bit key (an object id,
// or an object type number). A missing entry is null. It does not own what it
// points to.
//
// Keys run from 0 to MaxIndexKey (52428800) inclusive; Set with a higher key
// raises EMaxIndexSizeExceeded and changes nothing.
//
// The table is sparse: it costs memory by the entries it holds, never by the
// highest key. Keys come from data files, and a damaged file could otherwise
// make one block claim a table of fifty million entries before its first
// object is read. Look-ups stay constant-time (hashed).
//
// "Size" keeps the meaning callers know from a direct-address table: Resize(n)
// drops every entry whose key is n or above; Set grows the table by itself.
// GUI thread only; nothing throws but EMaxIndexSizeExceeded and allocation
// failures.
#include "storage/IndexLimits.h"

#include <cstdint>
#include <unordered_map>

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
    const auto found = FEntries.find(key);
    return found == FEntries.end() ? nullptr : found->second;
  }
  // Puts the element under the key, overwriting what stood there; null
  // empties the entry.
  virtual void Set(std::uint32_t key, T* element) {
    CheckIndexKey(key);
    if (element == nullptr) {
      FEntries.erase(key);
    } else {
      FEntries[key] = element;
    }
  }
  virtual void Remove(std::uint32_t key) { FEntries.erase(key); }
  virtual void Clear() { FEntries.clear(); }
  // Drops the entries from key `size` on.
  virtual void Resize(std::uint32_t size) {
    for (auto it = FEntries.begin(); it != FEntries.end();) {
      it = it->first >= size ? FEntries.erase(it) : std::next(it);
    }
  }

  // Room for `count` entries without rehashing; a hint only, so callers pass
  // a count they have seen, not one a file claims.
  void Reserve(std::size_t count) { FEntries.reserve(count); }
  std::size_t EntryCount() const { return FEntries.size(); }

private:
  std::unordered_map<std::uint32_t, T*> FEntries;
};

}  // namespace Dbstorage
