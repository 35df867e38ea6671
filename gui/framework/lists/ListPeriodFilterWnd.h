#pragma once
// TListPeriodFilterWnd: the column filter that keeps the rows of one period
// (a month, a quarter or a year) of a date column. Its list of periods is
// built either from the dates of the shown rows (the default) or from a date
// range its owner hands in, and may always offer the current period and an
// entry that spans all dates. The choice's values are the first and the last
// day of the period as "yyyy-mm-dd" (filter kind 23, a date range). SBCheck
// switches the filter on and off.
//
// Two change closures tell the owner: FOnPeriodChange when the user picks
// another period, FOnFilterChange when the filter is switched; both also
// re-filter the attached list. Nothing here throws.
#include "foundation/DateTime.h"
#include "gui/framework/lists/ListFilter.h"

#include <vector>

class QComboBox;
class QToolButton;

class TListPeriodFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  // Options: offer the current period even when no row falls in it, and
  // offer an entry spanning all dates.
  enum TOption { poAlwaysCurrentPeriod = 1, poAllDates = 2 };

  explicit TListPeriodFilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  void SetFilterOn(bool on) override;
  // Two values while on: the first and the last day of the period.
  int GetValueCount() const override;
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override { return FDescription; }
  void SetDescription(const QString& text) override { FDescription = text; }
  // Takes the date range of the column's values when the periods are built
  // from the rows.
  void LoadColumnValues(const TSelectResult& result, std::int32_t columnId) override;
  // Selects the period whose first day is the "yyyy-mm-dd" text.
  void SetValue(const QString& text) override;
  void ClearValue() override {}

  virtual void SetOptions(int options);
  // True (the default): the periods come from the shown rows' dates; false:
  // from the range of SetDateRange.
  virtual void SetPeriodsFromRows(bool fromRows);
  virtual void SetDateRange(TDateTime first, TDateTime last);
  // Builds the list of periods anew, keeping the chosen one when it is
  // still offered.
  virtual void RebuildPeriods();
  // Selects the month of today (fires nothing).
  virtual void SelectCurrentPeriod();

  QToolButton* SBCheck = nullptr;
  QComboBox* CBMonths = nullptr;
  TNotifyEvent FOnPeriodChange;
  TNotifyEvent FOnFilterChange;

private:
  struct TPeriod {
    TDateTime First = 0;
    TDateTime Last = 0;
  };
  void CBMonthsSelect();
  void SBCheckClick();
  void AddPeriod(const QString& text, TDateTime first, TDateTime last);

  int FOptions = 0;
  bool FPeriodsFromRows = true;
  bool FOn = true;
  TDateTime FFirstDate = 0;
  TDateTime FLastDate = 0;
  std::vector<TPeriod> FPeriods;
  QString FDescription;
};
