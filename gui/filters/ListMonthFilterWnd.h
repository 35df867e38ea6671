#pragma once
// TListMonthFilterWnd: a date-column filter by calendar month (attached with
// the date-range kind). The drop-down offers the months in which the column
// has dates, or every month of a date range the owner hands in, optionally
// led by an entry for all dates and completed by the current month; the
// chosen month's values are its first and last day as "yyyy-mm-dd". The
// filter does nothing until SBCheck is down, and while off it shows no
// month: switching it off clears the choice, switching it on with none
// chosen takes the first item, and choosing a month switches it on. Texts
// that are no date are skipped; nothing here throws or shows a message.
#include "foundation/DateTime.h"
#include "gui/framework/lists/ListFilter.h"

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;

class TListMonthFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  // One entry of the list; month 0 (year 1899) is the all-dates entry.
  struct TMonth {
    std::uint16_t Month = 0;
    std::uint16_t Year = 0;
    TDateTime From = 0;  // day 1 of the month
    TDateTime To = 0;    // its last day
  };

  explicit TListMonthFilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  void SetFilterOn(bool on) override;
  int GetValueCount() const override { return 2; }
  // Index 0: the chosen entry's first day, 1: its last day; "" without a
  // chosen entry or for other indexes.
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override;
  void SetDescription(const QString& text) override;
  // The months of the column's dates, or of the range when
  // FMonthsFromResult is false.
  void LoadColumnValues(const TSelectResult& result, std::int32_t columnId) override;
  // Chooses the month of the "yyyy-mm-dd" text when it is offered and fires
  // FOnChange; changes nothing otherwise.
  void SetValue(const QString& text) override;
  // Leaves no entry chosen; fires nothing.
  void ClearValue() override;

  // Fills the list from date texts; while the filter is on it keeps the
  // chosen month while still offered, else chooses the first item, while
  // off it chooses nothing. Fires nothing; the texts are left as they came.
  virtual void SetItems(QStringList& items);
  virtual void SetAddCurrentMonth(bool add);
  virtual void SetAddAllEntry(bool add);
  // The chosen period as the drop-down names it ("Styczeń 2019"), for the
  // titles of printed lists; empty while off or with all dates chosen.
  virtual QString GetPeriodText() const;
  // Chooses today's month when it is offered (firing FOnChange while on).
  virtual void SelectCurrentMonth();
  // Refills the list with no dates: the all-dates entry and the current
  // month remain, as switched on.
  virtual void RefillItems();

  QLabel* LDescription = nullptr;
  QComboBox* CBMonths = nullptr;
  QToolButton* SBCheck = nullptr;

  // Set by the owning list window: whether the months come from the
  // column's values, else from FRangeFrom .. FRangeTo.
  bool FMonthsFromResult = true;
  TDateTime FRangeFrom = 0;
  TDateTime FRangeTo = 0;

  const std::vector<TMonth>& Months() const { return FMonths; }

protected:
  void CBMonthsSelect();
  virtual void SBCheckClick();
  // The range's months as the first day of each, "yyyy-mm-dd"; none with a
  // reversed range or an unset bound.
  QStringList RangeMonthTexts() const;
  // The chosen item's index; -1 when none.
  int SelectedIndex() const;
  // Chooses the index without firing anything.
  void SelectIndex(int index);
  // The year and month of a date text; false for a text that is no date.
  static bool ReadMonth(const QString& text, int& year, int& month);
  static TMonth MonthEntry(int year, int month);
  static TMonth AllDatesEntry();

  std::vector<TMonth> FMonths;
  bool FAddCurrentMonth = false;
  bool FAddAllEntry = false;
  // True while the window changes its own list and choice.
  bool FUpdating = false;
};

namespace PeriodTexts {

// The all-dates entry's bounds: 31 December 1899 .. 1 January 2100.
TDateTime AllDatesFrom();
TDateTime AllDatesTo();
// Item `index` of the list "Months" or "Quarters" of the period texts
// (item 0: "Wszystkie").
QString MonthName(int index);
QString QuarterName(int index);
// The last day of the month.
TDateTime MonthEnd(int year, int month);

}  // namespace PeriodTexts
