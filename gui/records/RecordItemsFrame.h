#pragma once
// TRecordItemsFrame: what the grids of the company's registers (fixed
// assets, equipment) share: read-only rows with a check column and a row
// number, a hand cursor and a hover colour; a click on a row (not on its
// tick box) or its row button opens the row's object (OpenItem); ticked rows
// are deleted after a question and the rows left are numbered again.
#include "gui/framework/items/ObjectsCheckFrame.h"

#include <initializer_list>

// True when the last click on the list was on a tick box: it ticks the row
// and opens nothing.
bool ClickedOnTickBox(const TSmartListView& list);

class TRecordItemsFrame : public TObjectsCheckFrame {
  Q_OBJECT
public:
  // numberColumn: the column that shows the row number; negative for none.
  TRecordItemsFrame(QWidget* parent, const char* name, int numberColumn);

  bool DeleteChecked() override;

  virtual void OpenItem(TSmartListItem* AItem) = 0;
  virtual void ActionClicked(TSmartListItem* AItem);
  virtual void ItemClicked(TSmartListItem* AItem);
  virtual void ItemHoverStarted(TSmartListItem* AItem);
  virtual void ItemHoverEnded(TSmartListItem* AItem);

protected:
  struct TShownColumn {
    const char* Key;  // the caption's key in the section
    Qt::Alignment Alignment;
  };
  // Puts the check column and then the read-only columns captioned from the
  // language section in place of every column there was.
  void SetShownColumns(const char* section, std::initializer_list<TShownColumn> shown);

private:
  int FNumberColumn;
};
