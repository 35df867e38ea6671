/*
 * Configures the inherited number edit once, at construction, and supplies its own message key;
 * reading, checking and marking stay in TNumberEdit.
 */
#include "gui/framework/edit/MoneyEdit.h"

#include "foundation/AmountText.h"

namespace {

constexpr int Grosze = 2;

}  // namespace

TMoneyEdit::TMoneyEdit(QWidget* parent)
  : TNumberEdit(parent)
{
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetDecimals(Grosze);
  SetRange(-MaxTypedAmount, MaxTypedAmount);
}

const char* TMoneyEdit::InvalidKey() const
{
  return "InvalidAmount";
}
