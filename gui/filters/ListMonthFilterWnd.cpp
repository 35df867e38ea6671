/*
 * Offers months in a drop-down list and yields the first and last day of the chosen one as filter
 * values. LoadColumnValues gathers date texts from the result or from the stored range, SetItems
 * reduces them to one sorted entry per month in FMonths and fills the combo from it, and GetValue
 * looks the bounds up by the combo's index. The rows of the combo and FMonths must therefore stay
 * in the same order. Picks and button clicks settle the button and the choice before DoChange.
 */
#include "gui/filters/ListMonthFilterWnd.h"

#include "datacore/SelectResult.h"
#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/StorageTexts.h"
#include "gui/filters/internal/FilterControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSet>
#include <QToolButton>

#include <algorithm>

namespace PeriodTexts {

// Doubles as a marker: GetPeriodText gives no text for a period starting on or before this day.
TDateTime AllDatesFrom() { return EncodeDate(1899, 12, 31); }

TDateTime AllDatesTo() { return EncodeDate(2100, 1, 1); }

QString MonthName(int index)
{
  return VRT_GetListItemW2("PERIODFILTERS", "Months", static_cast<std::uint32_t>(index));
}

QString QuarterName(int index)
{
  return VRT_GetListItemW2("PERIODFILTERS", "Quarters", static_cast<std::uint32_t>(index));
}

// Takes the day before the first of the next month, so month lengths and leap years need no table:
// 2024 and 2 give 2024-03-01 less one day, 2024-02-29. December goes on to January of the next
// year.
TDateTime MonthEnd(int year, int month)
{
  return (month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1)) - 1;
}

}  // namespace PeriodTexts

// FRangeTo copies FRangeFrom, so FRangeFrom must be declared first in the class. Until it is
// changed, the range covers just the current month.
TListMonthFilterWnd::TListMonthFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
  , FRangeFrom(Now())
  , FRangeTo(FRangeFrom)
{
  setObjectName(QStringLiteral("ListMonthFilterWnd"));
  FAllowExclusionTest = false;
  LDescription = FilterControls::MakeDescription(this, "LISTMONTHFILTERWND");
  CBMonths = MakeComponent<QComboBox>(this, "CBMonths");
  CBMonths->setEditable(false);
  CBMonths->setMaxVisibleItems(16);
  CBMonths->setMinimumContentsLength(16);
  CBMonths->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  SBCheck = FilterControls::MakeCheckButton(this);
  LDescription->setBuddy(CBMonths);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(2);
  layout->setVerticalSpacing(1);
  layout->addWidget(LDescription, 0, 0, 1, 3);
  layout->addWidget(CBMonths, 1, 0);
  layout->addWidget(SBCheck, 1, 2);
  layout->setColumnStretch(0, 1);
  setFocusProxy(CBMonths);
  connect(CBMonths, &QComboBox::activated, this, &TListMonthFilterWnd::CBMonthsSelect);
  connect(SBCheck, &QToolButton::clicked, this, &TListMonthFilterWnd::SBCheckClick);
}

bool TListMonthFilterWnd::IsFilterOn() const { return SBCheck->isChecked(); }

void TListMonthFilterWnd::SetFilterOn(bool on) { SBCheck->setChecked(on); }

int TListMonthFilterWnd::SelectedIndex() const { return CBMonths->currentIndex(); }

// Puts the former FUpdating back instead of false, so a call from within SetItems does not lower
// the flag too early.
void TListMonthFilterWnd::SelectIndex(int index)
{
  const bool updating = FUpdating;
  FUpdating = true;
  CBMonths->setCurrentIndex(index);
  FUpdating = updating;
}

QString TListMonthFilterWnd::GetValue(int index) const
{
  const int selected = SelectedIndex();
  // No selection, or an index other than 0 and 1, gives an empty text. April 2024 gives
  // "2024-04-01" and "2024-04-30".
  if (selected < 0 || selected >= static_cast<int>(FMonths.size()) || index < 0 || index > 1) return {};
  const TMonth& month = FMonths[static_cast<std::size_t>(selected)];
  return QString::fromLatin1(DateToDbStr(index == 0 ? month.From : month.To));
}

void TListMonthFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  LDescription->setEnabled(!readOnly);
  CBMonths->setEnabled(!readOnly);
  SBCheck->setEnabled(!readOnly);
}

QString TListMonthFilterWnd::GetDescription() const { return LDescription->text(); }

QString TListMonthFilterWnd::GetPeriodText() const
{
  if (!IsFilterOn() || CBMonths->currentIndex() < 0) return {};
  if (DbStrToDate(GetValue(0)) <= PeriodTexts::AllDatesFrom()) return {};
  return CBMonths->currentText();
}

void TListMonthFilterWnd::SetDescription(const QString& text) { LDescription->setText(text); }

// Gives the first day of each month the range touches, whatever its days: 2023-11-20 to 2024-02-03
// gives four texts, from 2023-11-01 to 2024-02-01. A reversed range, or one with an end at day
// number 0, gives none.
QStringList TListMonthFilterWnd::RangeMonthTexts() const
{
  QStringList texts;
  if (FRangeFrom > FRangeTo || static_cast<int>(FRangeFrom) == 0 || static_cast<int>(FRangeTo) == 0) return texts;
  int year = YearOf(FRangeFrom);
  int month = MonthOf(FRangeFrom);
  const int lastYear = YearOf(FRangeTo);
  const int lastMonth = MonthOf(FRangeTo);
  while (year < lastYear || (year == lastYear && month <= lastMonth)) {
    texts << QString::fromLatin1(DateToDbStr(EncodeDate(year, month, 1)));
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return texts;
}

void TListMonthFilterWnd::LoadColumnValues(const TSelectResult& result, std::int32_t columnId)
{
  QStringList texts;
  if (FMonthsFromResult)
    CollectColumnValues(result, columnId, texts);
  else
    texts = RangeMonthTexts();
  SetItems(texts);
}

void TListMonthFilterWnd::SetItems(QStringList& items)
{
  const bool updating = FUpdating;
  FUpdating = true;
  const int selected = SelectedIndex();
  const bool remember = selected >= 0 && selected < static_cast<int>(FMonths.size());
  // Month and year are kept rather than the row, because the rows are rebuilt and may shift.
  const std::uint16_t rememberedMonth = remember ? FMonths[static_cast<std::size_t>(selected)].Month : 0;
  const std::uint16_t rememberedYear = remember ? FMonths[static_cast<std::size_t>(selected)].Year : 0;
  FMonths.clear();
  // Today is added to the caller's own list and taken off again after the loop, so the caller gets
  // the list back as it was.
  if (FAddCurrentMonth) items << QString::fromLatin1(DateToDbStr(Date()));
  if (FAddAllEntry) FMonths.push_back(AllDatesEntry());
  // The number differs for each month: December 2023 gives 24287 and January 2024 gives 24288.
  // Several dates of one month thus make one entry.
  QSet<int> seen;  // year * 12 + month - 1 of the entries made
  for (const QString& text : items) {
    int year = 0;
    int month = 0;
    if (!ReadMonth(text, year, month) || seen.contains(year * 12 + month - 1)) continue;
    seen.insert(year * 12 + month - 1);
    FMonths.push_back(MonthEntry(year, month));
  }
  if (FAddCurrentMonth) items.removeLast();
  // Sorting by start puts the all-dates entry, which begins on 1899-12-31, ahead of the months
  // from 1900 on.
  std::sort(FMonths.begin(), FMonths.end(), [](const TMonth& a, const TMonth& b) { return a.From < b.From; });

  CBMonths->clear();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(FMonths.size()));
  int found = -1;
  for (std::size_t i = 0; i < FMonths.size(); ++i) {
    const TMonth& month = FMonths[i];
    texts << (month.Month == 0 ? PeriodTexts::MonthName(0)
                               : PeriodTexts::MonthName(month.Month) + u' ' + QString::number(month.Year));
    if (remember && month.Month == rememberedMonth && month.Year == rememberedYear) found = static_cast<int>(i);
  }
  CBMonths->addItems(texts);
  // While the filter is on, the remembered month is chosen again in its new row; if it is gone,
  // the first row is taken, or none when the list is empty.
  if (!IsFilterOn())
    SelectIndex(-1);  // a filter that is off shows no month
  else
    SelectIndex(found >= 0 ? found : (CBMonths->count() > 0 ? 0 : -1));
  FUpdating = updating;
}

bool TListMonthFilterWnd::ReadMonth(const QString& text, int& year, int& month)
{
  const TDateTime date = DbStrToDate(text);
  // Day number 0 counts as no date, so such a text makes no entry.
  if (static_cast<int>(date) == 0) return false;
  int day = 0;
  DecodeDate(date, year, month, day);
  return true;
}

TListMonthFilterWnd::TMonth TListMonthFilterWnd::MonthEntry(int year, int month)
{
  return {static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(year), EncodeDate(year, month, 1),
          PeriodTexts::MonthEnd(year, month)};
}

// Month 0 sets this entry apart from real months: SetItems names it without a year, and SetValue
// cannot hit it, since a date's month runs from 1 to 12.
TListMonthFilterWnd::TMonth TListMonthFilterWnd::AllDatesEntry()
{
  return {0, 1899, PeriodTexts::AllDatesFrom(), PeriodTexts::AllDatesTo()};
}

// Any day stands for its month, so "2024-05-17" selects May 2024. When the text holds no date or
// the month is not listed, the choice stays and nothing is fired.
void TListMonthFilterWnd::SetValue(const QString& text)
{
  const TDateTime date = DbStrToDate(text);
  if (static_cast<int>(date) == 0) return;
  const int year = YearOf(date);
  const int month = MonthOf(date);
  for (std::size_t i = 0; i < FMonths.size(); ++i) {
    if (FMonths[i].Month == month && FMonths[i].Year == year) {
      SelectIndex(static_cast<int>(i));
      DoChange();
      return;
    }
  }
}

void TListMonthFilterWnd::ClearValue() { SelectIndex(-1); }

// The flag is read by SetItems, so the rows change when that next runs.
void TListMonthFilterWnd::SetAddCurrentMonth(bool add)
{
  FAddCurrentMonth = add;
  DoChange();
}

void TListMonthFilterWnd::SetAddAllEntry(bool add)
{
  FAddAllEntry = add;
  DoChange();
}

void TListMonthFilterWnd::SelectCurrentMonth()
{
  const TDateTime today = Date();
  for (std::size_t i = 0; i < FMonths.size(); ++i) {
    if (FMonths[i].Month == MonthOf(today) && FMonths[i].Year == YearOf(today)) {
      SelectIndex(static_cast<int>(i));
      // The month is selected even while the filter is off, but the list is told only when it
      // filters.
      if (IsFilterOn()) DoChange();
      return;
    }
  }
}

// With no dates passed in, the rows come from the flags alone: today's month with FAddCurrentMonth
// and the all-dates entry with FAddAllEntry.
void TListMonthFilterWnd::RefillItems()
{
  QStringList none;
  SetItems(none);
}

void TListMonthFilterWnd::CBMonthsSelect()
{
  // Choosing a month filters by it.
  SBCheck->setChecked(true);
  DoChange();
}

void TListMonthFilterWnd::SBCheckClick()
{
  const int first = CBMonths->count() > 0 ? 0 : -1;
  // The button already has its new state here. Switching off yields -1; switching on with nothing
  // chosen yields row 0, or -1 when there are no rows.
  SelectIndex(FilterControls::ChoiceAfterSwitch(IsFilterOn(), SelectedIndex(), first));
  DoChange();
}
