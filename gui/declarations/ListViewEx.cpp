/*
 * Draws and measures the rows of a one-column list. The constructor installs a delegate that asks
 * the list, at each measuring and painting, for its row height and its OnDrawItem handler; without
 * a handler the style paints the row.
 */
#include "gui/declarations/ListViewEx.h"

#include <QPainter>

int ListViewExRowHeight(int pixelsPerInch)
{
  // Multiplying before dividing keeps the precision: 110 pixels per inch give 3960 / 96 = 41,
  // while 110 / 96 first would give 1 and a row of 36.
  return pixelsPerInch * 36 / 96;
}

namespace {

class TListViewExDelegate : public QStyledItemDelegate {
public:
  explicit TListViewExDelegate(TListViewEx* list) : QStyledItemDelegate(list), FList(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (FList->ItemHeight() != 0) size.setHeight(FList->ItemHeight());
    // One column as wide as the list: a long line is cut at the list's edge.
    size.setWidth(FList->viewport()->width());
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    if (!FList->OnDrawItem) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->save();
    // The handler gets the full viewport width from its left edge, not the option's own left and
    // width.
    const QRect row(0, option.rect.top(), FList->viewport()->width(), option.rect.height());
    FList->OnDrawItem(*painter, index.row(), row, option.state.testFlag(QStyle::State_Selected));
    painter->restore();
  }

private:
  TListViewEx* FList;
};

} // namespace

TListViewEx::TListViewEx(QWidget* parent) : QListWidget(parent)
{
  setItemDelegate(new TListViewExDelegate(this));
  setUniformItemSizes(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setResizeMode(QListView::Adjust);
}

void TListViewEx::SetItemHeight(int value)
{
  FItemHeight = value;
  // Rows already laid out are measured again with the new height.
  doItemsLayout();
}
