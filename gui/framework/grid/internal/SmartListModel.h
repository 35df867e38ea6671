#pragma once
// The model and the delegate behind TSmartListView. The model reads rows and
// columns straight from the grid's collections (no item per cell); the
// delegate paints every cell (background, text, the look of its editor, its
// buttons, the grid lines) and makes the one live editor widget.
#include "gui/framework/grid/SmartListView.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class TSmartListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TSmartListModel(TSmartListView* list);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The grid tells the model about its changes through these.
  void BeginInsert(int row) { beginInsertRows({}, row, row); }
  void EndInsert() { endInsertRows(); }
  void BeginRemove(int row) { beginRemoveRows({}, row, row); }
  void EndRemove() { endRemoveRows(); }
  void BeginReset();
  void EndReset();
  bool Resetting() const { return FResetting; }
  void RowChanged(int row);
  void CellChanged(int row, int column);

private:
  TSmartListView* FList;
  bool FResetting = false;
};

// A button painted in a cell: a row button or the edit button.
struct TCellButton {
  enum TKind { Up, Down, Delete, User, Edit } Kind;
  QRect Rect;
  TSmartListUserAction* Action = nullptr;
};

class TSmartListDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit TSmartListDelegate(TSmartListView* list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The buttons of a cell in its rectangle, in the order they are laid out.
  static std::vector<TCellButton> Buttons(const TSmartListCell* cell, const QRect& rect);

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  void PaintEditor(QPainter* painter, const TSmartListCell* cell, const QRect& rect, const QPalette& palette) const;
  void PaintButton(QPainter* painter, const TCellButton& button, const QPalette& palette) const;
  TSmartListView* FList;
};
