#pragma once
// TContributionMonthsFrame: the twelve months of one person's own social and
// health contributions and income-tax advances, as an item frame over a
// TContributionMonthsList. Which cells take input depends on the book of the
// year (FBook, not owned): the contributions from the book's first month on,
// or for every month when the book continues a record kept before it; the
// advance only for the months of that earlier record. Cells that take no
// input show "n/d", or "auto" for an advance the ledger computes, and store
// 0. Amounts are Currency; the advance is kept in whole złoty. A cell whose
// text is no amount is refused when the rows are stored with validation (a
// message naming the column and the month, the cell focused) and otherwise
// leaves the month's value as it was; such a cell is marked as invalid while
// it holds that text.
#include "foundation/AmountText.h"
#include "foundation/Currency.h"
#include "gui/framework/items/ObjectsFrame.h"

#include <QString>

#include <functional>

namespace Zkdataspace {
class TBook;
}

// What the cells of one month allow, from the month, the book's first month
// and whether the book continues an earlier record.
struct TContributionMonthCells {
  bool ContributionsEditable = false;
  bool AdvanceEditable = false;
  // An advance that takes no input is computed ("auto") rather than not
  // applicable ("n/d").
  bool AdvanceComputed = false;

  static TContributionMonthCells For(int month, int firstMonth, bool continuesRecord);
};

// A cell's text read strictly as an amount of grosze, and the advance read
// with any decimals and rounded half away from zero to whole złoty; `value`
// is set only for Valid.
TNumberTextResult ContributionFromText(const QString& text, Currency& value);
TNumberTextResult AdvanceFromText(const QString& text, Currency& value);

class TContributionMonthsFrame : public TObjectsFrame {
  Q_OBJECT
public:
  explicit TContributionMonthsFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;

  Zkdataspace::TBook* FBook = nullptr;
  std::function<void(TContributionMonthsFrame* sender)> OnResize;

protected:
  void Resize() override;
  // Marks an amount cell whose text is no amount as the user types it.
  void DoValueChanged(TSmartListItem* AItem, int AIndex) override;

private:
  TContributionMonthCells CellsOf(int month) const;
};
