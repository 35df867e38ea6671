#pragma once
// The model and the cell painter behind TSelectResultFrame's list: rows are
// the frame's FRows, columns its FColumnIds; texts are asked of the frame,
// which formats a record's cells when one of them is first shown.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class TSelectResultFrame;

class TSelectResultModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TSelectResultModel(TSelectResultFrame* frame);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Around a rebuild of the frame's rows or columns.
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void BeginRemoveRow(int row) { beginRemoveRows({}, row, row); }
  void EndRemoveRow() { endRemoveRows(); }
  // Every cell is painted again.
  void RepaintAll();

private:
  TSelectResultFrame* FFrame;
};

// Paints one cell as the list shows it: the check box in the first column,
// the selection colours, the owner's drawing event, the text padded by a
// space on its aligned side and cut with an ellipsis.
class TSelectResultDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit TSelectResultDelegate(TSelectResultFrame* frame);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  TSelectResultFrame* FFrame;
};
