#pragma once
// TEntryOwnership: the owning flag of a pointer list, and which of its entries
// the list may destroy.
//
// A list's owning flag is a run-time switch. Switching it off hands every entry
// over: the list destroys nothing until it is switched on again. Switching it
// on while the list already holds entries must not take those entries over:
// they belong to someone else (data members of an object, items that are also
// owned as sub-objects), and destroying them here would destroy them twice. So
// a list owns exactly the entries handed to it while its flag was on.
//
// While every entry shares the list's state (the usual case) no marks exist;
// only a list switched on while holding entries keeps one mark per entry. The
// list reports every change of its entries by index and asks IsOwned before it
// destroys one. Indexes are the list's to keep in range; nothing here throws
// except on allocation failure.
#include <memory>
#include <vector>

class TEntryOwnership {
public:
  TEntryOwnership() = default;
  TEntryOwnership(const TEntryOwnership&) = delete;
  TEntryOwnership& operator=(const TEntryOwnership&) = delete;

  bool Owns() const { return FOwns; }
  // count: the number of entries the list holds now.
  void SetOwns(bool owns, int count);
  // Whether the entry at index may be destroyed by the list.
  bool IsOwned(int index) const { return FOwns && (!FMarks || (*FMarks)[index]); }

  // A new entry, handed over now, stands at index; the later ones moved up.
  void Inserted(int index);
  // The entry at index was replaced by one handed over now.
  void Replaced(int index);
  // The entry at index left the list; the later ones moved down.
  void Removed(int index);
  // The entry at from now stands at to; the ones between shifted by one place.
  void Moved(int from, int to);
  void Swapped(int a, int b);
  // Gives the entry at index back the state IsOwned reported for it before it
  // was removed and re-inserted (a move made of those two steps).
  void SetOwned(int index, bool owned);
  // The list is empty.
  void Cleared() { FMarks.reset(); }

private:
  bool FOwns = true;
  std::unique_ptr<std::vector<bool>> FMarks;  // per entry; null: all share FOwns
};
