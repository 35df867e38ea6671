#pragma once
// A code choice of the book settings page (the account of a new entry, its
// VAT qualification, the sales a purchase serves): a drop-down of the ledger
// windows above the shell, made by the maker they install in the shell's
// hook set (app/ShellHooks.h).
#include "foundation/HookSet.h"

#include <cstdint>
#include <functional>

class QWidget;

struct TBookAccountChoice {
  // The choice's frame, owned by the parent given to the maker.
  QWidget* Frame = nullptr;
  // The chosen code; 0 when nothing is chosen.
  std::function<std::uint32_t()> Get;
  // Chooses the code; a code the choice does not offer leaves it.
  std::function<void(std::uint32_t code)> Set;
};

using TBookAccountChoiceMaker = THook<TBookAccountChoice(QWidget* parent)>;
