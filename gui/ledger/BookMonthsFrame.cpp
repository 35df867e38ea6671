/*
 * Fills a drop-down list with the months of FMonths and draws them, in the open list and in the
 * closed box, through the same DrawMonthItem. FillMonths stores a plain pointer to the month as
 * the item's user data; the drawing reads the status through it and GetSelectedMonth hands it out.
 * These pointers own nothing, so the list must be filled again before the months it shows are
 * destroyed. FMonths has to be set before FillMonths. A choice by the user reaches the owner
 * through CBMonthsSelect and OnMonthSelected.
 */
#include "gui/ledger/BookMonthsFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "ledger/BookMonth.h"
#include "ledger/ItemLists.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

constexpr int ItemHeight = 17;
constexpr int VisibleItems = 12;

QStringList LanguageList(const char* key)
{
  // Empty pieces keep their place, so an index still meets its own text: "a;;c" gives three
  // entries.
  return VRT_LngStrW("NUMBERS", key).split(QLatin1Char(';'));
}

Zkdataspace::TBookMonth* MonthOf(const QVariant& data)
{
  return static_cast<Zkdataspace::TBookMonth*>(data.value<void*>());
}

// Month name in navy at the left, "[status]" in grey at the right, both
// bold; a selected item in the highlight colours.
void DrawMonthItem(QPainter& painter, const QRect& itemRect, const QPalette& palette, QFont font, const QString& name,
                   const Zkdataspace::TBookMonth* month, bool selected)
{
  // The delegate draws with the view's own painter, so the pen and font changed here must be put
  // back for the next item.
  painter.save();
  painter.fillRect(itemRect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
  font.setBold(true);
  painter.setFont(font);
  const QRect rect = itemRect.adjusted(2, 0, -2, 0);
  const QString status =
      month != nullptr ? QStringLiteral("[%1]").arg(TBookMonthsFrame::StatusText(month->Status)) : QString();
  const QColor highlightText = palette.color(QPalette::HighlightedText);
  painter.setPen(selected ? highlightText : QColor(Qt::darkBlue));
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, name);
  painter.setPen(selected ? highlightText : QColor(Qt::gray));
  painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, status);
  painter.restore();
}

class TMonthItemDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    DrawMonthItem(*painter, option.rect, option.palette, option.font, index.data(Qt::DisplayRole).toString(),
                  MonthOf(index.data(Qt::UserRole)), (option.state & QStyle::State_Selected) != 0);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), ItemHeight));
    return size;
  }
};

// The closed list shows the chosen month the way the open list does.
class TMonthsCombo : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void paintEvent(QPaintEvent*) override
  {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the box without a text; DrawMonthItem then fills the edit field with the
    // name and the status.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Focus stands for selection here and gives the closed box the highlight colours. Without a
    // current item only the empty box is drawn.
    if (currentIndex() >= 0)
      DrawMonthItem(painter, field, palette(), font(), currentText(), MonthOf(currentData()), hasFocus());
  }
};

}  // namespace

TBookMonthsFrame::TBookMonthsFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("BookMonthsFrame"));
  CBMonths = new TMonthsCombo(this);
  CBMonths->setObjectName(QStringLiteral("CBMonths"));
  CBMonths->setMaxVisibleItems(VisibleItems);
  CBMonths->setItemDelegate(new TMonthItemDelegate(CBMonths));
  CBMonths->setMinimumWidth(220);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBMonths);
  // activated follows a choice by the user only, so setCurrentIndex in FillMonths does not call
  // OnMonthSelected.
  connect(CBMonths, &QComboBox::activated, this, &TBookMonthsFrame::CBMonthsSelect);
}

QString TBookMonthsFrame::StatusText(std::uint32_t status)
{
  const QStringList texts = LanguageList("MonthStatus");
  // The first text serves for a status above Closed and for one without an entry of its own: with
  // three texts, status 3 gives texts[0].
  return status < static_cast<std::uint32_t>(texts.size()) && status <= Zkdataspace::MonthStatus::Closed
             ? texts[static_cast<int>(status)]
             : texts.value(0);
}

void TBookMonthsFrame::FillMonths(std::int32_t month)
{
  const QStringList names = LanguageList("Months");
  // Cleared before the null check, so that a frame without months shows an empty list and
  // GetSelectedMonth returns null.
  CBMonths->clear();
  if (FMonths == nullptr) return;
  int position = 0;
  // Names go by position, not by the month's own data, so the list must run in calendar order.
  for (Zkdataspace::TBookMonth* bookMonth : ActiveItems<Zkdataspace::TBookMonth>(*FMonths))
    CBMonths->addItem(names.value(position++), QVariant::fromValue(static_cast<void*>(bookMonth)));
  // Month 3 selects index 2; 0 or 13 selects index 0.
  if (CBMonths->count() > 0) CBMonths->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : 0);
}

Zkdataspace::TBookMonth* TBookMonthsFrame::GetSelectedMonth() const
{
  return CBMonths->currentIndex() >= 0 ? MonthOf(CBMonths->currentData()) : nullptr;
}

void TBookMonthsFrame::CBMonthsSelect()
{
  if (OnMonthSelected) OnMonthSelected(this);
}
