#include "gui/framework/lists/ListHeaderMultifilterWnd.h"

#include "gui/framework/lists/ListMultifilterPickerWnd.h"
#include "gui/framework/windows/ModalRun.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// A small funnel: hollow while nothing is left out, filled while the column
// is filtered. Drawn here for desktops whose icon theme lacks the glyphs.
QIcon DrawnHeaderGlyph(bool active)
{
  QPixmap pixmap(7, 7);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const QColor colour = active ? QColor(0, 0, 160) : QColor(96, 96, 96);
  painter.setPen(colour);
  if (active) painter.setBrush(colour);
  const QPoint funnel[] = {{0, 0}, {6, 0}, {4, 3}, {4, 6}, {2, 6}, {2, 3}};
  painter.drawPolygon(funnel, 6);
  return QIcon(pixmap);
}

// The glyph from the icon theme: a drop-down mark while nothing is left out,
// the filter mark while the column is filtered.
QIcon FilterGlyph(bool active)
{
  return QIcon::fromTheme(active ? QStringLiteral("view-filter") : QStringLiteral("go-down"),
                          DrawnHeaderGlyph(active));
}

}  // namespace

TListHeaderMultifilterWnd::TListHeaderMultifilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListHeaderMultifilterWnd"));
  // 13 pixels at 96 dpi, as large as the header's text on a denser screen.
  const int side = 13 * logicalDpiX() / 96;
  setFixedSize(side, side);
  SpeedButton = new QToolButton(this);
  SpeedButton->setObjectName(QStringLiteral("SpeedButton"));
  SpeedButton->setGeometry(0, 0, side, side);
  SpeedButton->setIconSize(QSize(side * 7 / 13, side * 7 / 13));
  SpeedButton->setAutoRaise(false);
  SpeedButton->setFocusPolicy(Qt::NoFocus);
  connect(SpeedButton, &QToolButton::clicked, this, &TListHeaderMultifilterWnd::SpeedButtonClick);
  FHasExcludedValues = true;
  UpdateGlyph();
}

bool TListHeaderMultifilterWnd::IsFilterOn() const
{
  return FDict.GetUncheckedCount() != 0;
}

void TListHeaderMultifilterWnd::SetFilterOn(bool) {}

int TListHeaderMultifilterWnd::GetValueCount() const
{
  CollectPending();
  return FDict.GetCheckedCount();
}

QString TListHeaderMultifilterWnd::GetValue(int index) const
{
  CollectPending();
  return FDict.GetChecked(index);
}

int TListHeaderMultifilterWnd::GetExcludedValueCount() const
{
  CollectPending();
  return FDict.GetUncheckedCount();
}

QString TListHeaderMultifilterWnd::GetExcludedValue(int index) const
{
  CollectPending();
  return FDict.GetUnchecked(index);
}

void TListHeaderMultifilterWnd::SetReadOnly(bool) {}

QString TListHeaderMultifilterWnd::GetDescription() const
{
  return FDescription;
}

void TListHeaderMultifilterWnd::SetDescription(const QString& text)
{
  FDescription = text;
  SpeedButton->setToolTip(text);
}

void TListHeaderMultifilterWnd::LoadColumnValues(const TSelectResult& result, std::int32_t columnId)
{
  // While the choice lets every value through, the new values will all be
  // ticked: nothing is lost by taking them later.
  FPendingResult = &result;
  FPendingColumn = columnId;
  if (!FDict.LeavesOutNothing()) CollectPending();
  // The glyph tells whether this result's rows are filtered.
  UpdateGlyph();
}

void TListHeaderMultifilterWnd::CollectPending() const
{
  if (FPendingResult == nullptr) return;
  const TSelectResult* result = FPendingResult;
  FPendingResult = nullptr;
  if (FBeforeCollect) FBeforeCollect();
  QStringList values;
  CollectColumnValues(*result, FPendingColumn, values);
  FDict.SetItems(values, true);
}

void TListHeaderMultifilterWnd::DropPendingValues()
{
  FPendingResult = nullptr;
}

void TListHeaderMultifilterWnd::SetValue(const QString& text)
{
  CollectPending();
  FDict.CheckValue(text);
  UpdateGlyph();
  DoChange();
}

void TListHeaderMultifilterWnd::ClearValue()
{
  CollectPending();
  FDict.UncheckAll();
  UpdateGlyph();
}

void TListHeaderMultifilterWnd::SetItems(const QStringList& values)
{
  FPendingResult = nullptr;
  FDict.SetItems(values, true);
  UpdateGlyph();
}

void TListHeaderMultifilterWnd::UpdateGlyph()
{
  SpeedButton->setIcon(FilterGlyph(IsFilterOn()));
}

void TListHeaderMultifilterWnd::RestoreState(const QStringList& values, int rows, bool positive)
{
  CollectPending();
  FDict.RestoreState(values, rows, positive, true);
  UpdateGlyph();
}

void TListHeaderMultifilterWnd::SpeedButtonClick()
{
  CollectPending();
  TListMultifilterPickerWnd& picker = ListMultifilterPicker();
  picker.LoadItems(FDict);
  const QPoint anchor = SpeedButton->mapToGlobal(QPoint(0, SpeedButton->height()));
  picker.FAnchorX = anchor.x();
  picker.FAnchorY = anchor.y();
  picker.FAnchorWidth = SpeedButton->width();
  picker.FAnchorHeight = SpeedButton->height();
  if (RunModal(picker) != mrOk) return;
  FDict.RebuildViews();
  UpdateGlyph();
  DoChange();
}
