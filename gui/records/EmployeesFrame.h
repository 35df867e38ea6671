#pragma once
// TEmployeesFrame: the employees of the payroll, one read-only row an
// employee: name, address, PESEL, NIP and the employment basis. A click on
// a row opens the employee in the employee editor; "Dodaj..." opens a new
// employee there and adds it only after "Zapisz". Archival employees are
// left out unless "Pokaż archiwalne" is ticked. Ticked rows are moved and
// deleted (after a question, No the default) by the base frame's buttons;
// for an employee whose pay the book holds the question names the months
// of her pay that go with her, those booked, and that marking her
// archival instead keeps them. The payroll window's warning then names
// what the book keeps of her.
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
  QString DeleteQuestion(const QByteArray& key, const std::vector<TSmartListItem*>& rows) const override;
  // Each person by her name, and where another entry of the list goes by
  // her name or PESEL (two contracts of one person), with its contract.
  QStringList RowNames(const std::vector<TSmartListItem*>& rows) const override;
  bool DoNewObject(TBasicDataObject* AObject) override;

  virtual void OpenItem(TSmartListItem* AItem);
  virtual void ItemHoverEnded(TSmartListItem* AItem);
  virtual void ItemHoverStarted(TSmartListItem* AItem);

  QCheckBox* CBShowArchival = nullptr;

private:
  void CBShowArchivalClick();

  bool FHideArchival = true;
};
