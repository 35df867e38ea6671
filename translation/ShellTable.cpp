/*
 * Manages the numbered slots of language shells and keeps the active index on an occupied one.
 * Freeing and creating work together, so the table is refilled before an active shell is chosen.
 */
#include "translation/ShellTable.h"

namespace Guitalvero {

TShellTable::TShellTable()
{
  CreateNewShell();
}

unsigned TShellTable::CreateNewShell()
{
  FSlots.push_back(std::make_unique<LanguageShell>());
  return static_cast<unsigned>(FSlots.size() - 1);
}

unsigned TShellTable::GetShellCount() const
{
  unsigned count = 0;
  for (const auto& slot : FSlots) count += slot != nullptr ? 1 : 0;
  return count;
}

bool TShellTable::ActivateShell(unsigned index)
{
  if (Find(index) == nullptr) return false;
  FActive = index;
  return true;
}

LanguageShell* TShellTable::Find(unsigned index) const
{
  return index < FSlots.size() ? FSlots[index].get() : nullptr;
}

bool TShellTable::FreeShell(unsigned index)
{
  if (Find(index) == nullptr) return false;
  FSlots[index].reset();
  // Must come before the search below, which needs an occupied slot. Freeing the only shell, at 0,
  // makes a new one at 1.
  if (GetShellCount() == 0) CreateNewShell();
  for (unsigned i = 0; i < FSlots.size(); ++i) {
    if (FSlots[i] != nullptr) {
      // The active shell moves even when another one was freed: with 0, 1 and 2 occupied and 2
      // active, freeing 1 activates 0.
      FActive = i;
      break;
    }
  }
  return true;
}

bool TShellTable::FreeAllShells()
{
  if (FSlots.empty()) return false;
  FSlots.clear();
  FActive = CreateNewShell();
  return true;
}

TShellTable& Shells()
{
  static TShellTable table;
  return table;
}

} // namespace Guitalvero
