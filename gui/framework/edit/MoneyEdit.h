#pragma once
// TMoneyEdit: the edit of every amount of money a user types. A number edit
// with grosze (two decimals), right-aligned, that takes amounts up to
// MaxTypedAmount either way, so no typed amount can push a sum of amounts
// out of Currency's range. It reads "12 345,67", "12345,67", "12.345,67",
// "12,345.67" and "12345.67" as 12345,67 and refuses "abc", "1e3" and
// "12,345" (three decimals in a field of grosze) with a message instead of
// storing 0 or another amount.
#include "gui/framework/edit/NumberEdit.h"

class TMoneyEdit : public TNumberEdit {
  Q_OBJECT
public:
  explicit TMoneyEdit(QWidget* parent = nullptr);

protected:
  const char* InvalidKey() const override;
};
