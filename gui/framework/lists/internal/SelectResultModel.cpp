/*
 * Serves a frame's rows and columns to a Qt table view and paints its cells. The model keeps no
 * data of its own: counts, texts, captions and alignments are read from the frame at each request.
 * The delegate goes back through the model for a cell's text and alignment, but asks the frame
 * directly for the record, the check box setting and the drawing handler.
 */
#include "gui/framework/lists/internal/SelectResultModel.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ProgressBox.h"

#include <QPainter>
#include <QTableView>

namespace {

Qt::Alignment QtAlignment(TColumnAlignment alignment)
{
  switch (alignment) {
  case TColumnAlignment::taRightJustify: return Qt::AlignRight;
  case TColumnAlignment::taCenter: return Qt::AlignHCenter;
  case TColumnAlignment::taLeftJustify: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

TSelectResultModel::TSelectResultModel(TSelectResultFrame* frame)
  : QAbstractTableModel(frame), FFrame(frame)
{
}

int TSelectResultModel::rowCount(const QModelIndex& parent) const
{
  // The table is flat, so a valid parent, which would be a cell, has no rows beneath it.
  return parent.isValid() ? 0 : static_cast<int>(FFrame->FRows.size());
}

int TSelectResultModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(FFrame->FColumnIds.size());
}

QVariant TSelectResultModel::data(const QModelIndex& index, int role) const
{
  // The frame raises FFetchSuspended while it sums a column or writes rows as text; a view that
  // asks meanwhile gets empty values and no record is fetched for it.
  if (!index.isValid() || FFrame->FFetchSuspended) return {};
  switch (role) {
  case Qt::DisplayRole:
    return FFrame->CellText(FFrame->GetRecord(index.row()), FFrame->ResultColumnOf(index.column()));
  case Qt::TextAlignmentRole: {
    const auto& alignments = FFrame->FAlignments;
    const std::size_t column = static_cast<std::size_t>(index.column());
    // Alignments count only when there is one for each column; otherwise the whole list is
    // left-aligned, and the index below stays in range.
    const Qt::Alignment horizontal =
        alignments.size() == FFrame->FColumnIds.size() ? QtAlignment(alignments[column]) : Qt::AlignLeft;
    return QVariant::fromValue(horizontal | Qt::AlignVCenter);
  }
  default:
    return {};
  }
}

QVariant TSelectResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  return FFrame->ColumnCaption(section);
}

void TSelectResultModel::RepaintAll()
{
  // index(0, 0) would be invalid in an empty table, so nothing is emitted then.
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TSelectResultDelegate::TSelectResultDelegate(TSelectResultFrame* frame)
  : QStyledItemDelegate(frame), FFrame(frame)
{
}

void TSelectResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  TSelectRecord* record = FFrame->GetRecord(index.row());
  if (record == nullptr) return;
  QRect rect = option.rect;
  const bool box = index.column() == 0 && FFrame->FCheckBoxes;
  // The box is a square as wide as the row is high: in a row 18 high the text area starts 18
  // further right.
  const int boxWidth = box ? rect.height() : 0;
  if (box) DrawProgressBox(*painter, rect.left(), rect.top(), rect.left() + rect.height(), rect.bottom(), record->Checked ? 1 : -1);

  const QString text = index.data(Qt::DisplayRole).toString();
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const bool focused = FFrame->List->hasFocus();
  const QPalette& palette = option.palette;
  QColor brush = palette.color(QPalette::Base);
  QColor pen = FFrame->List->palette().color(QPalette::Text);
  if (selected && FFrame->FHighlightSelection) {
    if (focused) {
      brush = palette.color(QPalette::Highlight);
      pen = Qt::white;
    } else {
      brush = palette.color(QPalette::Button);
    }
  }
  // With a handler set, the default drawing is off unless the handler turns it on.
  bool defaultDrawing = !FFrame->FOnDrawCell;
  if (FFrame->FOnDrawCell) {
    const int column = FFrame->ResultColumnOf(index.column());
    TSelectField* field = record->GetField(static_cast<unsigned>(column));
    FFrame->FOnDrawCell(FFrame, field, defaultDrawing, selected, rect, text);
  }
  if (!defaultDrawing) return;
  rect.setLeft(rect.left() + boxWidth);
  painter->fillRect(rect, brush);
  const Qt::Alignment alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
  QString padded = text;
  if (alignment & Qt::AlignRight) padded += u' ';
  else if (alignment & Qt::AlignHCenter) padded = u' ' + padded + u' ';
  else padded.prepend(u' ');
  // The background has filled the full cell; only the text keeps one pixel off the right and
  // bottom edges.
  rect.adjust(0, 0, -1, -1);
  painter->save();
  painter->setPen(pen);
  painter->setFont(option.font);
  // The padding is added before the cut, so its space counts towards the width.
  const QString shown = option.fontMetrics.elidedText(padded, Qt::ElideRight, rect.width());
  painter->drawText(rect, static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
  painter->restore();
}
