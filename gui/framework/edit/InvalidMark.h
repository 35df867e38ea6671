#pragma once
// The colours that mark text no field takes: the editable grid's invalid
// cells and the number edits use the same pair, so a refused value looks the
// same everywhere.
#include <QColor>

namespace InvalidMark {

inline const QColor Background(255, 214, 214);
inline const QColor Text(192, 0, 0);

}  // namespace InvalidMark
