#pragma once
// TEquipmentRecordItemsFrame: the items of the equipment record, one
// read-only row an item: number, acquisition date, document, name, cost,
// ledger position, and the liquidation date and reason ("n/d" while the
// item is not liquidated, whatever it keeps). A click on a row or its row
// button opens the item in the item editor; "Dodaj..." opens a new item
// there and adds it only after "Zapisz". Ticked rows are moved and deleted
// (after a question) by the frame's buttons.
#include "gui/records/RecordItemsFrame.h"

#include <QString>

class TEquipmentRecordItemWnd;

class TEquipmentRecordItemsFrame : public TRecordItemsFrame {
  Q_OBJECT
public:
  explicit TEquipmentRecordItemsFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
  // Looks the texts the rows share up once for the whole fill.
  void FillRows() override;
  // Only the record's items list is taken.
  void SetObjectList(TBasicObjectList* AList) override;
  bool DoNewObject(TBasicDataObject* AObject) override;

  void OpenItem(TSmartListItem* AItem) override;

  // The window the items are edited in; the shared one unless set.
  TEquipmentRecordItemWnd* ItemWindow = nullptr;

private:
  TEquipmentRecordItemWnd& Editor() const;

  // "n/d" of a not liquidated item; set only while the rows are filled.
  QString FNotApplicable;
};
