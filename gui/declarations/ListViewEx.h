#pragma once
// TListViewEx: a one-column list whose rows all have the height its owner
// chooses, drawn by the owner's handler. With the item height 0 the rows keep
// the height the style measures for the font. The owner sets the height
// before the list is filled; every row then has it (uniform row sizes, so a
// long list is measured once).
#include <QListWidget>
#include <QStyledItemDelegate>

#include <functional>

class QPainter;

// The owner's row height at a screen's pixels per inch: 36 at 96, scaled in
// whole numbers with the remainder dropped.
int ListViewExRowHeight(int pixelsPerInch);

class TListViewEx : public QListWidget {
  Q_OBJECT
public:
  // Draws one row: painter, row index, row rectangle, whether it is selected.
  using TDrawItemEvent = std::function<void(QPainter& painter, int row, const QRect& rect, bool selected)>;

  explicit TListViewEx(QWidget* parent = nullptr);

  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int value);

  TDrawItemEvent OnDrawItem;

private:
  int FItemHeight = 0;
};
