#pragma once
// TAppSettingsFrame: one page of the settings window. A page is a window of
// its own kind (its caption is its title in the window's list, its texts
// come from its own section) shown inside the settings window. It fills
// itself from the application settings and writes itself back; it may
// refuse invalid input in ValidateSettings, which keeps every page unsaved.
#include "foundation/BaseForm.h"

class TAppSettingsFrame : public TBaseForm {
  Q_OBJECT
public:
  explicit TAppSettingsFrame(QWidget* parent = nullptr);

  // Here: false, with the field named and focused, while a number edit or
  // an editable date of the page holds text that is no number or date. A
  // page reports what else it refuses itself and answers false.
  virtual bool ValidateSettings();
  virtual void LoadSettings() = 0;
  virtual void SaveSettings() = 0;
};
