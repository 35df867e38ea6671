#pragma once
// TListPeriodFilterWnd: the month filter extended by quarters. One
// drop-down offers either the months or the quarters in which the list has
// data (or of the owner's date range), and the toggle SBPeriodType switches
// between the two (down: quarters). The chosen period's values are its first
// and last day as "yyyy-mm-dd". A change of type tells the owner
// (FOnPeriodTypeChange), which reloads; the new type's periods are shown at
// once when both lists are built from a range, else they come with that
// reload. Either way the choice is the period of the new type that holds the
// one chosen before: the quarter of the month; back from a quarter, the
// month chosen before when it lies in that quarter, else the quarter's
// earliest month on offer; all dates stay all dates. Where that period is
// not offered, item 1 (after the all-dates entry) or item 0. As in the month
// filter, a filter that is off shows no period; switched on with none
// chosen it takes item 1 (after the all-dates entry) or item 0. Nothing
// here throws.
#include "gui/filters/ListMonthFilterWnd.h"

class TListPeriodFilterWnd : public TListMonthFilterWnd {
  Q_OBJECT
public:
  // One quarter entry; quarter 0 (year 1899) is the all-dates entry.
  struct TQuarter {
    std::uint16_t Quarter = 0;
    std::uint16_t Year = 0;
    TDateTime From = 0;
    TDateTime To = 0;
  };
  enum : std::int32_t { ptMonths = 0, ptQuarters = 1 };

  explicit TListPeriodFilterWnd(QWidget* parent = nullptr);

  QString GetValue(int index) const override;
  void SetReadOnly(bool readOnly) override;
  void SetValue(const QString& text) override;
  // Builds both lists when the periods come from a range, else the list of
  // the current type alone.
  void SetItems(QStringList& items) override;
  void SelectCurrentMonth() override;

  // 0 months, 1 quarters; a new type chooses its period at once and fires
  // FOnPeriodTypeChange. The current type changes nothing.
  virtual void SetPeriodType(std::int32_t type);

  std::int32_t GetPeriodType() const { return FPeriodType; }
  const std::vector<TQuarter>& Quarters() const { return FQuarters; }

  QToolButton* SBPeriodType = nullptr;
  TNotifyEvent FOnPeriodTypeChange;

protected:
  void SBPeriodTypeClick();
  void SBCheckClick() override;

private:
  // Chooses item 1 after the all-dates entry, else item 0, firing nothing.
  void SelectFirstPeriod();
  // The new type's choice and the owner's notice.
  void PeriodTypeChanged();
  // Sets the pending period to the one of the new type that holds the one
  // chosen in the shown list; none without a choice.
  void FindPeriodOfNewType();
  // Fills the drop-down with the current type's periods, in date order;
  // the index of the one of the number and year (year 0: none), else -1.
  int ShowPeriods(std::uint16_t number, std::uint16_t year);
  // The index of the pending period in the current type's list: the entry
  // itself or, for a month, the quarter's earliest month on offer; -1 when
  // none is pending or on offer.
  int PendingIndex() const;

  std::vector<TQuarter> FQuarters;
  std::int32_t FPeriodType = ptMonths;
  std::int32_t FShownPeriodType = ptMonths;
  // The period a change of type chose, kept for the next fill (year 0:
  // none); going to months, also the quarter it came from.
  std::uint16_t FPendingNumber = 0;
  std::uint16_t FPendingYear = 0;
  std::uint16_t FPendingQuarter = 0;
  // The month chosen when the list last went over to quarters.
  std::uint16_t FKeptMonth = 0;
  std::uint16_t FKeptYear = 0;
};
