#pragma once
// TEmployeeContributionMonthsFrame: the twelve months of one settlement
// year of an employee, one read-only row a month with its gross pay, the
// employee's and the employer's contributions and the tax due (a month
// taxed flat says so beside its amount). A click on a row opens the month
// in the month editor; OnBeforeOpenMonth is called first, so the owner can
// store what it shows, and OnAfterOpenMonth once the editor is closed, so
// it can show what the month's computation kept in the terms. The frame never adds
// or removes months: a year always holds its twelve.
#include "gui/framework/items/ObjectsCheckFrame.h"

#include <functional>

class TEmployeeContributionMonthsFrame : public TObjectsCheckFrame {
  Q_OBJECT
public:
  explicit TEmployeeContributionMonthsFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;

  // Opens the row's month in the month editor. After "Zapisz", when the
  // month hands the later months other bases, the later months computed
  // before are recomputed (TLaterMonthsFollowUp), those typed over or with a
  // paid advance only after a question naming them; then the rows are
  // rewritten. A row without a month does nothing.
  virtual void OpenItem(TSmartListItem* AItem);
  virtual void ItemHoverEnded(TSmartListItem* AItem);
  virtual void ItemHoverStarted(TSmartListItem* AItem);

  std::function<void(TEmployeeContributionMonthsFrame* sender, TSmartListItem* row)> OnBeforeOpenMonth;
  std::function<void(TEmployeeContributionMonthsFrame* sender, TSmartListItem* row)> OnAfterOpenMonth;
};

// The background of the row under the mouse in the payroll's lists.
QColor PayrollHoverColor();

