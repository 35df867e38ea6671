#include "gui/framework/settings/AppSettingsFrame.h"

#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"

TAppSettingsFrame::TAppSettingsFrame(QWidget* parent)
  : TBaseForm(parent)
{
  // Shown inside the settings window, not as a window of its own.
  setWindowFlags(Qt::Widget);
  InitForm();
}

bool TAppSettingsFrame::ValidateSettings()
{
  // A typed number or date that reads as none is never saved as 0 or as no
  // date: the page stays open on the field.
  return CheckNumberEdits(this) && CheckDateFrames(this);
}
