/*
 * Gives the line edit a frame and applies a changed alignment to it, centred vertically.
 */
#include "gui/framework/grid/SmartListEditors.h"

TSmartListEdit::TSmartListEdit(QWidget* parent)
  : QLineEdit(parent)
{
  setFrame(true);
}

void TSmartListEdit::SetAlignment(Qt::Alignment value)
{
  if (value == FAlignment) return;
  FAlignment = value;
  setAlignment(value | Qt::AlignVCenter);
}
