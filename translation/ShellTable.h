#pragma once
// The library's table of language shells in numbered slots, the active
// shell, and the one lock that guards them.
//
// A slot holds a shell or is empty; its position is the shell index. Indexes
// are stable: freeing a shell empties its slot, new shells are appended at
// the end and empty slots are never reused; only FreeAllShells starts the
// numbering again at 0. The table always holds at least one shell and the
// active index always names one: a free that would leave none appends a new
// empty shell. The table owns its shells.
//
// The lock is recursive, so an entry point that holds it may call another
// that takes it again. Nothing here throws.
#include "translation/LanguageShell.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Guitalvero {

class TShellTable {
public:
  // Starts with one empty shell in slot 0, active.
  TShellTable();
  TShellTable(const TShellTable&) = delete;
  TShellTable& operator=(const TShellTable&) = delete;

  // Appends a new empty shell and returns its index; the active shell stays.
  unsigned CreateNewShell();
  // The number of occupied slots.
  unsigned GetShellCount() const;
  // False, with the active shell unchanged, when the index names no shell.
  bool ActivateShell(unsigned index);
  unsigned GetActiveShell() const { return FActive; }
  LanguageShell& Active() const { return *FSlots[FActive]; }
  // The shell of a valid index, or nullptr.
  LanguageShell* Find(unsigned index) const;
  // Frees the shell and empties its slot; then the first occupied slot
  // becomes active (a new shell is appended first when none is left).
  bool FreeShell(unsigned index);
  // Frees every shell and starts over with one empty shell at index 0.
  bool FreeAllShells();

  std::recursive_mutex& Lock() { return FLock; }

private:
  std::vector<std::unique_ptr<LanguageShell>> FSlots;
  unsigned FActive = 0;
  std::recursive_mutex FLock;
};

// The library's one table.
TShellTable& Shells();

} // namespace Guitalvero
