#pragma once
// The colours that mark text no field takes: the editable grid's invalid
// cells and the number edits use the same pair, so a refused value looks the
// same everywhere.
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace InvalidMark {

inline const QColor Background(255, 214, 214);
inline const QColor Text(192, 0, 0);

// Marks a field whose text it refuses, with the reason as its tool tip, or
// gives a marked field its own look back; `marked` is whether it is marked.
inline void Show(QWidget& field, bool invalid, const QString& reason, bool& marked)
{
  if (invalid) {
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, Background);
    palette.setColor(QPalette::Text, Text);
    field.setPalette(palette);
    field.setToolTip(reason);
  } else if (marked) {
    field.setPalette(QPalette());
    field.setToolTip(QString());
  }
  marked = invalid;
}

}  // namespace InvalidMark
