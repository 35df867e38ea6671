#include "gui/framework/settings/AppSettingsFrame.h"

TAppSettingsFrame::TAppSettingsFrame(QWidget* parent)
  : TBaseForm(parent)
{
  // Shown inside the settings window, not as a window of its own.
  setWindowFlags(Qt::Widget);
  InitForm();
}

bool TAppSettingsFrame::ValidateSettings()
{
  return true;
}
