#pragma once
// TAppSettingsFrame: one page of the settings window. A page is a window of
// its own kind (its caption is its title in the window's list, its texts
// come from its own section) shown inside the settings window. It fills
// itself from the application settings and writes itself back; it may
// refuse invalid input in ValidateSettings, which keeps every page unsaved.
// A page is no window of its own: Escape, and Enter where no button of the
// page is the default one, go on to the window that shows it.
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
  // Whether the user changed, since LoadSettings, what the page's controls
  // do not show (a window of its own that the page opens); here: false. The
  // settings window compares what the controls show itself.
  virtual bool ChangedOutsideControls() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;
};
