#pragma once
// TDepreciationMonthsFrame: the twelve months of one depreciation year as
// the rows of an item frame over the year's TDepreciationMonthsList: the
// month's number, its amount and whether it was booked. The frame offers no
// way to add or delete a month. Its button BRecalculate is handled by the
// owning window, which decides whether the year may be computed again.
//
// An amount is read in grosze; a cell whose text is no amount is marked as
// invalid while it holds that text and leaves the month's amount as it was.
// An amount stored that differs from the month's marks the month typed
// (TDepreciationMonth::Typed): the plan keeps it as the user typed it. An
// amount typed shows as money once its edit is left.
// Stored with validation, such a cell is refused with a message naming the
// month, and the cell gets the focus.
//
// A month after the one its asset was sold or liquidated in shows 0,00 on
// grey and cannot be typed into; storing its row leaves its amount as
// stored. Such a month marked booked shows its booked amount instead, on
// orange: the book holds a charge the sale no longer allows.
//
// Handing the frame no list detaches it: the rows go, and storing the rows
// of a detached frame does nothing, so no row ever outlives its month.
#include "gui/framework/items/ObjectsFrame.h"

class QPushButton;

class TDepreciationMonthsFrame : public TObjectsFrame {
  Q_OBJECT
public:
  explicit TDepreciationMonthsFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
  // Takes a months list or none; any other list leaves the frame as it is.
  void SetObjectList(TBasicObjectList* AList) override;

  QPushButton* BRecalculate = nullptr;

protected:
  void DoValueChanged(TSmartListItem* AItem, int AIndex) override;

private:
  // The message for a row whose amount is refused, naming the column and
  // the month; empty while the amount is one.
  QString AmountRefusal(const TSmartListItem* AItem) const;
};
