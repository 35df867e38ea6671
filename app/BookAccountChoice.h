#pragma once
// The code choices of the book settings page: the accounts of a new sales
// entry and of a new purchase entry, the VAT qualifications of both and the
// sales a purchase serves. Each choice is a drop-down of the ledger windows
// above the shell, which install its maker here. The page makes a kind's
// choices as soon as its maker is installed (when the page is made or when
// it next loads the settings); until then it shows none of them and keeps
// the stored codes as they are.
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

using TBookAccountChoiceMaker = std::function<TBookAccountChoice(QWidget* parent)>;

void SetBookAccountChoiceMaker(TBookAccountChoiceMaker maker);
const TBookAccountChoiceMaker& BookAccountChoiceMaker();

// The VAT qualification choice (its code 2 to the power of the item) and the
// choice of the sales a purchase serves (codes 1-3).
void SetVatQualificationChoiceMaker(TBookAccountChoiceMaker maker);
const TBookAccountChoiceMaker& VatQualificationChoiceMaker();
void SetVatSalesTypeChoiceMaker(TBookAccountChoiceMaker maker);
const TBookAccountChoiceMaker& VatSalesTypeChoiceMaker();
