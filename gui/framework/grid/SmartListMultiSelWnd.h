#pragma once
// The edit dialogs of the grid's cells. TSmartListEditDialog is the base of a
// dialog that an edit button opens: the grid sets the row and the column it
// works on before showing it, and the dialog writes the value itself.
// TSmartListMultiSelWnd picks the ids of a dtBitSet cell from the column's
// dictionary; section [SMARTLISTMULTISELWND].
#include "foundation/BaseForm.h"

class QListWidget;
class QPushButton;
class TSmartListColumn;
class TSmartListItem;

class TSmartListEditDialog : public TBaseForm {
  Q_OBJECT
public:
  explicit TSmartListEditDialog(QWidget* parent = nullptr);
  TSmartListItem* Item() const { return FItem; }
  void SetItem(TSmartListItem* value) { FItem = value; }
  TSmartListColumn* Column() const { return FColumn; }
  void SetColumn(TSmartListColumn* value) { FColumn = value; }

private:
  TSmartListItem* FItem = nullptr;
  TSmartListColumn* FColumn = nullptr;
};

class TSmartListMultiSelWnd : public TSmartListEditDialog {
  Q_OBJECT
public:
  explicit TSmartListMultiSelWnd(QWidget* parent = nullptr);

  QListWidget* ListBox = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

  // Fills the list from the column's dictionary, the cell's ids selected.
  void FormShow() override;
  // Writes 0, then adds the id of each selected line, each through Values.
  void BOKClick();
  void BCancelClick();

private:
  void CreateComponents();
  void ConnectEvents();
};
