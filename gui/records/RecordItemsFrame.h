#pragma once
// TRecordItemsFrame: what the grids of the company's registers (fixed
// assets, equipment) share: read-only rows with a check column and a row
// number, a hand cursor and a hover colour; a click on a row or its row
// button opens the row's object (OpenItem); ticked rows are deleted after
// a question and the rows left are numbered again.
#include "gui/framework/items/ObjectsCheckFrame.h"

class TRecordItemsFrame : public TObjectsCheckFrame {
  Q_OBJECT
public:
  // numberColumn: the column that shows the row number.
  TRecordItemsFrame(QWidget* parent, const char* name, int numberColumn);

  bool DeleteChecked() override;

  virtual void OpenItem(TSmartListItem* AItem) = 0;
  virtual void ActionClicked(TSmartListItem* AItem);
  virtual void ItemClicked(TSmartListItem* AItem);
  virtual void ItemHoverStarted(TSmartListItem* AItem);
  virtual void ItemHoverEnded(TSmartListItem* AItem);

private:
  int FNumberColumn;
};
