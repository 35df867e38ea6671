#include "gui/framework/lists/ListPeriodFilterWnd.h"

#include "datacore/SelectResult.h"
#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/StorageTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

namespace {

// The bounds of the entry that spans all dates.
const TDateTime EarliestDate = EncodeDate(1000, 1, 1);
const TDateTime LatestDate = EncodeDate(9999, 12, 31);

TDateTime LastDayOfMonth(int year, int month)
{
  return (month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1)) - 1;
}

}  // namespace

TListPeriodFilterWnd::TListPeriodFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListPeriodFilterWnd"));
  SBCheck = MakeComponent<QToolButton>(this, "SBCheck");
  SBCheck->setCheckable(true);
  SBCheck->setChecked(true);
  SBCheck->setText(QStringLiteral("\u2713"));
  CBMonths = MakeComponent<QComboBox>(this, "CBMonths");
  CBMonths->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CBMonths->setMaxVisibleItems(20);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SBCheck);
  layout->addWidget(CBMonths, 1);
  setFocusProxy(CBMonths);
  connect(CBMonths, &QComboBox::activated, this, &TListPeriodFilterWnd::CBMonthsSelect);
  connect(SBCheck, &QToolButton::clicked, this, &TListPeriodFilterWnd::SBCheckClick);
}

bool TListPeriodFilterWnd::IsFilterOn() const { return FOn && CBMonths->currentIndex() >= 0; }

void TListPeriodFilterWnd::SetFilterOn(bool on)
{
  FOn = on;
  SBCheck->setChecked(on);
}

int TListPeriodFilterWnd::GetValueCount() const { return IsFilterOn() ? 2 : 0; }

QString TListPeriodFilterWnd::GetValue(int index) const
{
  const int current = CBMonths->currentIndex();
  if (current < 0 || current >= static_cast<int>(FPeriods.size()) || index < 0 || index > 1) return {};
  const TPeriod& period = FPeriods[static_cast<std::size_t>(current)];
  return QString::fromLatin1(DateToDbStr(index == 0 ? period.First : period.Last));
}

void TListPeriodFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  CBMonths->setEnabled(!readOnly);
  SBCheck->setEnabled(!readOnly);
}

void TListPeriodFilterWnd::LoadColumnValues(const TSelectResult& result, std::int32_t columnId)
{
  if (!FPeriodsFromRows) return;
  const int column = result.IndexOfColumn(columnId);
  TDateTime first = 0;
  TDateTime last = 0;
  for (int row = 0; column >= 0 && row < result.GetRecordCount(); ++row) {
    const TDateTime date = DbStrToDate(result.GetRecord(static_cast<unsigned>(row))->GetValue(static_cast<unsigned>(column)));
    if (date == 0) continue;
    if (first == 0 || date < first) first = date;
    if (last == 0 || date > last) last = date;
  }
  FFirstDate = first;
  FLastDate = last;
  RebuildPeriods();
}

void TListPeriodFilterWnd::SetValue(const QString& text)
{
  const TDateTime first = DbStrToDate(text);
  for (std::size_t i = 0; i < FPeriods.size(); ++i) {
    if (FPeriods[i].First == first) {
      CBMonths->setCurrentIndex(static_cast<int>(i));
      DoChange();
      return;
    }
  }
}

void TListPeriodFilterWnd::SetOptions(int options) { FOptions = options; }

void TListPeriodFilterWnd::SetPeriodsFromRows(bool fromRows) { FPeriodsFromRows = fromRows; }

void TListPeriodFilterWnd::SetDateRange(TDateTime first, TDateTime last)
{
  FFirstDate = first;
  FLastDate = last;
}

void TListPeriodFilterWnd::AddPeriod(const QString& text, TDateTime first, TDateTime last)
{
  FPeriods.push_back({first, last});
  CBMonths->addItem(text);
}

// Newest year first; within a year the year itself, then each quarter
// followed by its months.
void TListPeriodFilterWnd::RebuildPeriods()
{
  const int current = CBMonths->currentIndex();
  const TDateTime chosen =
      current >= 0 && current < static_cast<int>(FPeriods.size()) ? FPeriods[static_cast<std::size_t>(current)].First : 0;
  const TDateTime chosenLast =
      current >= 0 && current < static_cast<int>(FPeriods.size()) ? FPeriods[static_cast<std::size_t>(current)].Last : 0;
  FPeriods.clear();
  CBMonths->clear();
  const QStringList months = VRT_LngStrW("NUMBERS", "Months").split(u';');
  const QStringList quarters = VRT_LngStrW("NUMBERS", "Quarters").split(u';');
  if (FOptions & poAllDates) AddPeriod(VRT_LngStrW("LISTPERIODFILTERWND", "AllDates"), EarliestDate, LatestDate);
  TDateTime first = FFirstDate;
  TDateTime last = FLastDate;
  if (FOptions & poAlwaysCurrentPeriod) {
    const TDateTime today = Date();
    first = first == 0 ? today : std::min(first, today);
    last = last == 0 ? today : std::max(last, today);
  }
  if (first != 0 && last != 0) {
    const int firstMonth = YearOf(first) * 12 + MonthOf(first) - 1;
    const int lastMonth = YearOf(last) * 12 + MonthOf(last) - 1;
    for (int year = YearOf(last); year >= YearOf(first); --year) {
      AddPeriod(QString::number(year), EncodeDate(year, 1, 1), EncodeDate(year, 12, 31));
      for (int quarter = 0; quarter < 4; ++quarter) {
        const int start = quarter * 3 + 1;
        if (year * 12 + start + 1 < firstMonth || year * 12 + start - 1 > lastMonth) continue;
        AddPeriod(quarters.value(quarter) + u' ' + QString::number(year), EncodeDate(year, start, 1),
                  LastDayOfMonth(year, start + 2));
        for (int month = start; month < start + 3; ++month) {
          const int index = year * 12 + month - 1;
          if (index < firstMonth || index > lastMonth) continue;
          AddPeriod(months.value(month - 1) + u' ' + QString::number(year), EncodeDate(year, month, 1),
                    LastDayOfMonth(year, month));
        }
      }
    }
  }
  for (std::size_t i = 0; i < FPeriods.size(); ++i) {
    if (FPeriods[i].First == chosen && FPeriods[i].Last == chosenLast) {
      CBMonths->setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
  CBMonths->setCurrentIndex(CBMonths->count() > 0 ? 0 : -1);
}

void TListPeriodFilterWnd::SelectCurrentPeriod()
{
  const TDateTime today = Date();
  const TDateTime first = EncodeDate(YearOf(today), MonthOf(today), 1);
  for (std::size_t i = 0; i < FPeriods.size(); ++i) {
    if (FPeriods[i].First == first && FPeriods[i].Last == LastDayOfMonth(YearOf(today), MonthOf(today))) {
      CBMonths->setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
}

void TListPeriodFilterWnd::CBMonthsSelect()
{
  DoChange();
  if (FOnPeriodChange) FOnPeriodChange(this);
}

void TListPeriodFilterWnd::SBCheckClick()
{
  SetFilterOn(SBCheck->isChecked());
  DoChange();
  if (FOnFilterChange) FOnFilterChange(this);
}
