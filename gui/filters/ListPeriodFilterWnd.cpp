#include "gui/filters/ListPeriodFilterWnd.h"

#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/StorageTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QLabel>
#include <QSet>
#include <QToolButton>

#include <algorithm>

namespace {

int QuarterOfMonth(int month) { return (month - 1) / 3 + 1; }

TDateTime QuarterEnd(int year, int quarter) { return PeriodTexts::MonthEnd(year, quarter * 3); }

// A calendar page in four parts: down, the list offers quarters.
QIcon QuarterGlyph()
{
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(QColor(0, 0, 0x80), 1.0));
  painter.setBrush(Qt::white);
  painter.drawRect(1, 2, 13, 12);
  painter.fillRect(2, 3, 12, 3, QColor(0x40, 0x70, 0xc0));
  painter.drawLine(8, 6, 8, 14);
  painter.drawLine(1, 10, 14, 10);
  return QIcon(pixmap);
}

}  // namespace

TListPeriodFilterWnd::TListPeriodFilterWnd(QWidget* parent)
  : TListMonthFilterWnd(parent)
{
  setObjectName(QStringLiteral("ListPeriodFilterWnd"));
  LDescription->setText(VRT_LngStrW("LISTPERIODFILTERWND", "LDescription"));
  SBPeriodType = MakeComponent<QToolButton>(this, "SBPeriodType");
  SBPeriodType->setCheckable(true);
  SBPeriodType->setFixedSize(22, 22);
  SBPeriodType->setFocusPolicy(Qt::StrongFocus);
  SBPeriodType->setIcon(QuarterGlyph());
  SBPeriodType->setIconSize(QSize(16, 16));
  SBPeriodType->setToolTip(VRT_LngStrW("PERIODFILTERS", "PeriodTypeHint"));
  // The on/off button moves one button left; the type switch takes the edge.
  auto* layout = static_cast<QGridLayout*>(this->layout());
  layout->removeWidget(SBCheck);
  layout->addWidget(SBCheck, 1, 1);
  layout->addWidget(SBPeriodType, 1, 2);
  layout->addWidget(LDescription, 0, 0, 1, 3);
  setTabOrder(CBMonths, SBCheck);
  setTabOrder(SBCheck, SBPeriodType);
  connect(SBPeriodType, &QToolButton::clicked, this, &TListPeriodFilterWnd::SBPeriodTypeClick);
}

QString TListPeriodFilterWnd::GetValue(int index) const
{
  if (FPeriodType == ptMonths) return TListMonthFilterWnd::GetValue(index);
  const int selected = SelectedIndex();
  if (selected < 0 || selected >= static_cast<int>(FQuarters.size()) || index < 0 || index > 1) return {};
  const TQuarter& quarter = FQuarters[static_cast<std::size_t>(selected)];
  return QString::fromLatin1(DateToDbStr(index == 0 ? quarter.From : quarter.To));
}

void TListPeriodFilterWnd::SetReadOnly(bool readOnly)
{
  TListMonthFilterWnd::SetReadOnly(readOnly);
  SBPeriodType->setEnabled(!readOnly);
}

void TListPeriodFilterWnd::SetItems(QStringList& items)
{
  const bool updating = FUpdating;
  FUpdating = true;
  const bool both = !FMonthsFromResult;
  const bool months = FPeriodType == ptMonths || both;
  const bool quarters = FPeriodType == ptQuarters || both;

  std::uint16_t rememberedNumber = 0;
  std::uint16_t rememberedYear = 0;
  const int selected = SelectedIndex();
  if (selected >= 0 && FShownPeriodType == FPeriodType) {
    if (FPeriodType == ptMonths && selected < static_cast<int>(FMonths.size())) {
      rememberedNumber = FMonths[static_cast<std::size_t>(selected)].Month;
      rememberedYear = FMonths[static_cast<std::size_t>(selected)].Year;
    } else if (FPeriodType == ptQuarters && selected < static_cast<int>(FQuarters.size())) {
      rememberedNumber = FQuarters[static_cast<std::size_t>(selected)].Quarter;
      rememberedYear = FQuarters[static_cast<std::size_t>(selected)].Year;
    }
  }
  FMonths.clear();
  FQuarters.clear();
  if (FAddCurrentMonth) items << QString::fromLatin1(DateToDbStr(Date()));
  if (FAddAllEntry) {
    if (months) FMonths.push_back(AllDatesEntry());
    if (quarters) FQuarters.push_back({0, 1899, PeriodTexts::AllDatesFrom(), PeriodTexts::AllDatesTo()});
  }
  QSet<int> seenMonths;    // year * 12 + month - 1
  QSet<int> seenQuarters;  // year * 4 + quarter - 1
  for (const QString& text : items) {
    int year = 0;
    int month = 0;
    if (!ReadMonth(text, year, month)) continue;
    if (months && !seenMonths.contains(year * 12 + month - 1)) {
      seenMonths.insert(year * 12 + month - 1);
      FMonths.push_back(MonthEntry(year, month));
    }
    const int quarter = QuarterOfMonth(month);
    if (quarters && !seenQuarters.contains(year * 4 + quarter - 1)) {
      seenQuarters.insert(year * 4 + quarter - 1);
      FQuarters.push_back({static_cast<std::uint16_t>(quarter), static_cast<std::uint16_t>(year),
                           EncodeDate(year, quarter * 3 - 2, 1), QuarterEnd(year, quarter)});
    }
  }
  if (FAddCurrentMonth) items.removeLast();

  int found = ShowPeriods(rememberedNumber, rememberedYear);
  if (found < 0) found = PendingIndex();
  FPendingYear = 0;
  if (!IsFilterOn())
    SelectIndex(-1);  // a filter that is off shows no period
  else if (found >= 0)
    SelectIndex(found);
  else
    SelectFirstPeriod();
  FUpdating = updating;
}

int TListPeriodFilterWnd::ShowPeriods(std::uint16_t number, std::uint16_t year)
{
  QStringList texts;
  int found = -1;
  const auto addText = [&](std::uint16_t entryNumber, std::uint16_t entryYear, const QString& name, std::size_t index) {
    texts << (entryNumber == 0 ? name : name + u' ' + QString::number(entryYear));
    if (year != 0 && entryNumber == number && entryYear == year) found = static_cast<int>(index);
  };
  if (FPeriodType == ptMonths) {
    std::sort(FMonths.begin(), FMonths.end(), [](const TMonth& a, const TMonth& b) { return a.From < b.From; });
    for (std::size_t i = 0; i < FMonths.size(); ++i)
      addText(FMonths[i].Month, FMonths[i].Year, PeriodTexts::MonthName(FMonths[i].Month), i);
  } else {
    std::sort(FQuarters.begin(), FQuarters.end(),
              [](const TQuarter& a, const TQuarter& b) { return a.From < b.From; });
    for (std::size_t i = 0; i < FQuarters.size(); ++i)
      addText(FQuarters[i].Quarter, FQuarters[i].Year, PeriodTexts::QuarterName(FQuarters[i].Quarter), i);
  }
  CBMonths->clear();
  CBMonths->addItems(texts);
  FShownPeriodType = FPeriodType;
  return found;
}

void TListPeriodFilterWnd::SelectFirstPeriod()
{
  const int count = CBMonths->count();
  SelectIndex(FAddAllEntry && count > 1 ? 1 : count > 0 ? 0 : -1);
}

void TListPeriodFilterWnd::SBCheckClick()
{
  // Switched on with nothing chosen: the first period after all dates.
  if (IsFilterOn() && SelectedIndex() < 0) SelectFirstPeriod();
  TListMonthFilterWnd::SBCheckClick();
}

void TListPeriodFilterWnd::SetPeriodType(std::int32_t type)
{
  if (type == FPeriodType) return;
  FShownPeriodType = FPeriodType;
  FPeriodType = type;
  SBPeriodType->setChecked(type == ptQuarters);
  PeriodTypeChanged();
}

void TListPeriodFilterWnd::SBPeriodTypeClick()
{
  FShownPeriodType = FPeriodType;
  FPeriodType = SBPeriodType->isChecked() ? ptQuarters : ptMonths;
  PeriodTypeChanged();
}

void TListPeriodFilterWnd::PeriodTypeChanged()
{
  FindPeriodOfNewType();
  if (FMonthsFromResult) {
    // The new type's periods come with the owner's reload, which chooses.
    SelectFirstPeriod();
  } else {
    // Both lists are built: the new type's periods are shown at once.
    const bool updating = FUpdating;
    FUpdating = true;
    ShowPeriods(0, 0);
    const int found = PendingIndex();
    FPendingYear = 0;
    if (found >= 0) SelectIndex(found);
    else SelectFirstPeriod();
    FUpdating = updating;
  }
  if (!IsFilterOn()) SelectIndex(-1);
  if (FOnPeriodTypeChange) FOnPeriodTypeChange(this);
}

void TListPeriodFilterWnd::FindPeriodOfNewType()
{
  FPendingNumber = 0;
  FPendingYear = 0;
  FPendingQuarter = 0;
  const int selected = SelectedIndex();
  if (selected < 0) return;
  const auto index = static_cast<std::size_t>(selected);
  if (FShownPeriodType == ptMonths && FPeriodType == ptQuarters && index < FMonths.size()) {
    const TMonth& month = FMonths[index];
    FKeptMonth = month.Month;
    FKeptYear = month.Year;
    FPendingNumber = month.Month == 0 ? 0 : static_cast<std::uint16_t>(QuarterOfMonth(month.Month));
    FPendingYear = month.Year;
  } else if (FShownPeriodType == ptQuarters && FPeriodType == ptMonths && index < FQuarters.size()) {
    const TQuarter& quarter = FQuarters[index];
    const bool keptInQuarter = quarter.Quarter != 0 && FKeptYear == quarter.Year && FKeptMonth != 0 &&
                               QuarterOfMonth(FKeptMonth) == quarter.Quarter;
    FPendingNumber = keptInQuarter ? FKeptMonth : static_cast<std::uint16_t>(quarter.Quarter * 3 - 2);
    if (quarter.Quarter == 0) FPendingNumber = 0;
    FPendingQuarter = quarter.Quarter;
    FPendingYear = quarter.Year;
  }
}

int TListPeriodFilterWnd::PendingIndex() const
{
  if (FPendingYear == 0) return -1;
  if (FPeriodType == ptQuarters) {
    for (std::size_t i = 0; i < FQuarters.size(); ++i)
      if (FQuarters[i].Quarter == FPendingNumber && FQuarters[i].Year == FPendingYear) return static_cast<int>(i);
    return -1;
  }
  for (std::size_t i = 0; i < FMonths.size(); ++i)
    if (FMonths[i].Month == FPendingNumber && FMonths[i].Year == FPendingYear) return static_cast<int>(i);
  // Else the quarter's earliest month on offer.
  int found = -1;
  for (std::size_t i = 0; i < FMonths.size() && FPendingQuarter != 0; ++i) {
    const TMonth& month = FMonths[i];
    if (month.Month == 0 || month.Year != FPendingYear || QuarterOfMonth(month.Month) != FPendingQuarter) continue;
    if (found < 0 || month.From < FMonths[static_cast<std::size_t>(found)].From) found = static_cast<int>(i);
  }
  return found;
}

void TListPeriodFilterWnd::SetValue(const QString& text)
{
  const bool updating = FUpdating;
  FUpdating = true;
  const TDateTime date = DbStrToDate(text);
  int found = -1;
  if (static_cast<int>(date) != 0) {
    const int year = YearOf(date);
    const int month = MonthOf(date);
    if (FPeriodType == ptMonths) {
      for (std::size_t i = 0; i < FMonths.size() && found < 0; ++i)
        if (FMonths[i].Month == month && FMonths[i].Year == year) found = static_cast<int>(i);
    } else {
      for (std::size_t i = 0; i < FQuarters.size() && found < 0; ++i)
        if (FQuarters[i].Quarter == QuarterOfMonth(month) && FQuarters[i].Year == year) found = static_cast<int>(i);
    }
  }
  if (found >= 0) SelectIndex(found);
  FUpdating = updating;
  if (found >= 0) DoChange();
}

void TListPeriodFilterWnd::SelectCurrentMonth()
{
  if (FPeriodType == ptMonths) {
    TListMonthFilterWnd::SelectCurrentMonth();
    return;
  }
  const TDateTime today = Date();
  for (std::size_t i = 0; i < FQuarters.size(); ++i) {
    if (FQuarters[i].Quarter == QuarterOfMonth(MonthOf(today)) && FQuarters[i].Year == YearOf(today)) {
      SelectIndex(static_cast<int>(i));
      if (IsFilterOn()) DoChange();
      return;
    }
  }
}
