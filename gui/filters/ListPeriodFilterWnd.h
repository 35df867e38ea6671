#pragma once
// TListPeriodFilterWnd: the month filter extended by quarters. One
// drop-down offers either the months or the quarters in which the list has
// data (or of the owner's date range), and the toggle SBPeriodType switches
// between the two (down: quarters). The chosen period's values are its first
// and last day as "yyyy-mm-dd". A change of type leaves the old items until
// the owner reloads (FOnPeriodTypeChange tells it); that fill then chooses
// item 1 (after the all-dates entry) or item 0. Nothing here throws.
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

  // 0 months, 1 quarters; a new type chooses item 1 or 0 at once and fires
  // FOnPeriodTypeChange. The current type changes nothing.
  virtual void SetPeriodType(std::int32_t type);

  std::int32_t GetPeriodType() const { return FPeriodType; }
  const std::vector<TQuarter>& Quarters() const { return FQuarters; }

  QToolButton* SBPeriodType = nullptr;
  TNotifyEvent FOnPeriodTypeChange;

protected:
  void SBPeriodTypeClick();

private:
  // Chooses item 1 after the all-dates entry, else item 0, firing nothing.
  void SelectFirstPeriod();
  // The new type's choice and the owner's notice.
  void PeriodTypeChanged();

  std::vector<TQuarter> FQuarters;
  std::int32_t FPeriodType = ptMonths;
  std::int32_t FShownPeriodType = ptMonths;
};
