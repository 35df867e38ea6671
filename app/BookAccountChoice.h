#pragma once
// The book-account choices of the book settings page (the accounts of a new
// sales entry and of a new purchase entry). The choice itself, a drop-down
// of the ledger's columns, belongs to the ledger windows above the shell,
// which install its maker here. The page makes its two choices as soon as a
// maker is installed (when it is made or when it next loads the settings);
// until then it shows none and keeps the stored accounts as they are.
#include <cstdint>
#include <functional>

class QWidget;

struct TBookAccountChoice {
  // The choice's frame, owned by the parent given to the maker.
  QWidget* Frame = nullptr;
  // The chosen account code; 0 when nothing is chosen.
  std::function<std::uint32_t()> Get;
  // Chooses the account; a code the choice does not offer leaves it.
  std::function<void(std::uint32_t account)> Set;
};

using TBookAccountChoiceMaker = std::function<TBookAccountChoice(QWidget* parent)>;

void SetBookAccountChoiceMaker(TBookAccountChoiceMaker maker);
const TBookAccountChoiceMaker& BookAccountChoiceMaker();
