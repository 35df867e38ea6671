#pragma once
// TVatItemsFrame: the editable grid of the VAT lines of one entry's VAT
// record (or of a free list of lines, the proportional settlement's): per
// line its net value, rate, VAT and gross value, and two row buttons that
// compute the line from its net or from its gross value.
//
// A line knows whether the program computed it (a new line, "Jak do
// księgi", a row button) or the user typed its VAT (TVatItem::Made). Typing
// a number into a computed line's net value, gross value or rate computes
// it again at once, by the row buttons' rule, from the value typed (a rate,
// from the value the line was computed from); the other cells show the
// result while the typed cell keeps its text. A VAT typed makes the line
// the user's: its VAT then stays as typed, and typing its net or gross
// only records which of the two the user changed last (the save questions
// compute from it). Amounts
// are read as grosze and rates as a percentage or one of the language's
// reserved rate texts ("zw.", "n.p.", "-"). A cell whose text is neither is
// marked invalid and never becomes 0: storing without validation leaves
// that value of the line as it was, storing with validation refuses every
// row (nothing is written), names the line and the column and focuses the
// cell, and a row button refuses to compute from it the same way.
//
// While a cell is edited, Ctrl+N and Ctrl+B press the row's net and gross
// buttons.
//
// "Jak do księgi" replaces every line by one line derived from the entry's
// amount and qualification; "Dodaj" adds an empty line with the rate that
// suits the qualification. OnBeforeAdd lets the host write its controls
// into the entry before either. The frame owns neither the list nor the
// lines. Lines cannot be moved.
#include "gui/framework/items/ObjectsFrame.h"

#include <functional>

class QPushButton;

namespace Zkdataspace {
class TVatItem;
class TVatItemsList;
}  // namespace Zkdataspace

class TVatItemsFrame : public TObjectsFrame {
  Q_OBJECT
public:
  // The grid's columns.
  enum TColumn { ColumnNet, ColumnRate, ColumnVat, ColumnGross, ColumnActions };

  explicit TVatItemsFrame(QWidget* parent = nullptr);

  void SetEnabled(bool value) override;
  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
  // Takes a VAT items list or none; any other list changes nothing.
  void SetObjectList(TBasicObjectList* AList) override;
  bool DoNewObject(TBasicDataObject* AObject) override;
  void RefreshRows() override;
  // With validate, refuses every row while one holds a refused cell.
  bool StoreRows(bool Validate) override;
  virtual void CalculateFromNet(TSmartListItem* AItem);
  virtual void CalculateFromGross(TSmartListItem* AItem);

  void BAsInBookClick();
  void BAddClick();

  Zkdataspace::TVatItemsList* VatItems() const { return FVatItems; }

  QPushButton* BAsInBook = nullptr;
  // Whether "Jak do księgi" is shown (from the next RefreshRows).
  bool ShowAsInBook = true;
  std::function<void(TObjectsFrame* Sender)> OnBeforeAdd;
  // Which button started the current addition.
  bool AddingAsInBook = false;

protected:
  void DoValueChanged(TSmartListItem* AItem, int AIndex) override;

private:
  // A number typed into a value cell: the line takes it and, when computed,
  // is computed again.
  void FollowTypedValue(TSmartListItem* AItem, int AIndex);
  // Reads the cells of the columns into the line; with report, the first
  // refused cell is reported and focused and nothing is written.
  bool ReadCells(TSmartListItem* AItem, std::initializer_list<int> columns, bool report);
  // The message for a refused number or amount cell, naming its column and
  // line; empty for a cell that holds one.
  QString CellRefusal(const TSmartListItem* AItem, int column) const;
  void Recalculate(TSmartListItem* AItem, int mode, std::initializer_list<int> columns);
  Zkdataspace::TVatItemsList* FVatItems = nullptr;
};
