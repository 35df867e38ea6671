#pragma once
// TSettingsPageRy: the settings page of the sibling invoicing program's
// folder (setting "Directory" of section "TARVINLUMIREX"), where the import
// finds the program's company index and data. Besides the edit it offers a
// folder picker, a search of the registry's uninstall entries and a check
// that a folder holds the program (its "kx.exe") or, short of it, the data
// the import reads there; a data file that is empty, cut short, another
// program's or unreadable is named, as the import would fail on it. Shown in the settings
// window and alone in the import's settings window; every outcome is told
// by a message, nothing raises.
#include "gui/framework/settings/AppSettingsFrame.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Whether the folder (blanks around it ignored) holds the sibling program.
bool RyProgramInFolder(const QString& folder);
// Whether it holds what the import reads there: the data file of a single
// company, carrying the sibling program's signature, or the program's index
// of several companies.
bool RyDataInFolder(const QString& folder);
// The single company's data file of the folder (blanks around it ignored).
QString RyDataFileIn(const QString& folder);

class TSettingsPageRy : public TAppSettingsFrame {
  Q_OBJECT
public:
  explicit TSettingsPageRy(QWidget* parent = nullptr);

  void LoadSettings() override;
  // Stores the edit's folder without the blanks around it.
  void SaveSettings() override;
  // Looks through the registry's uninstall entries named after the program
  // for the first folder holding it and puts it into the edit as read;
  // false when none does. Saves nothing.
  virtual bool AutoSearchDirectory();

  void SBRyDirectoryClick();
  void BAutoSearchRyDirectoryClick();
  void BVerifyRyDirectoryClick();

  QGroupBox* GBRyDirectory = nullptr;
  QLabel* LRyInfo = nullptr;
  QLabel* LRyVersions = nullptr;
  QLineEdit* ERyDirectory = nullptr;
  QToolButton* SBRyDirectory = nullptr;
  QPushButton* BAutoSearchRyDirectory = nullptr;
  QPushButton* BVerifyRyDirectory = nullptr;
};
