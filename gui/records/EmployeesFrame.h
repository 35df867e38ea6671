#pragma once
// TEmployeesFrame: the employees of the payroll, one read-only row an
// employee: name, address, PESEL, NIP and the employment basis. A click on
// a row opens the employee in the employee editor; "Dodaj..." opens a new
// employee there and adds it only after "Zapisz". Archival employees are
// left out unless "Pokaż archiwalne" is ticked. Ticked rows are moved and
// deleted (after a question) by the base frame's buttons; deleting an
// employee whose pay is booked names the book's entries it leaves apart.
#include "gui/framework/items/ObjectsCheckFrame.h"

class QCheckBox;

class TEmployeesFrame : public TObjectsCheckFrame {
  Q_OBJECT
public:
  explicit TEmployeesFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
  bool AcceptsObject(TBasicDataObject* AObject) override;
  bool DoNewObject(TBasicDataObject* AObject) override;

  virtual void OpenItem(TSmartListItem* AItem);
  virtual void ItemHoverEnded(TSmartListItem* AItem);
  virtual void ItemHoverStarted(TSmartListItem* AItem);

  QCheckBox* CBShowArchival = nullptr;

private:
  void CBShowArchivalClick();

  bool FHideArchival = true;
};
