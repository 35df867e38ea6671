#pragma once
// TIncidentalSalaryItemsFrame: the incidental salary items of one month
// (sick pay, bonuses), one editable row an item: title, amount and whether
// the amount enters the retirement, disability, health and tax bases. Each
// changed cell is stored into its item at once. An amount cell whose text
// is no amount of grosze is marked invalid and leaves the item's amount as
// it was; StoreRows with validation refuses it with a message.
#include "gui/framework/items/ObjectsCheckFrame.h"

class TIncidentalSalaryItemsFrame : public TObjectsCheckFrame {
  Q_OBJECT
public:
  enum : int { CheckColumn, TitleColumn, AmountColumn, RetirementColumn, DisabilityColumn, HealthColumn, TaxColumn };

  explicit TIncidentalSalaryItemsFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
};
