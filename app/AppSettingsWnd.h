#pragma once
// TAppSettingsWnd: the program's settings window ("Ustawienia"): the
// settings window base with the program's pages, the company page selected,
// followed by the pages the installers of the subsystems above the shell
// add (AddPage) before the windows are translated.
// The caller writes the settings file after OK.
#include "gui/framework/settings/AppSettingsWndBase.h"

class TSettingsPageBook;
class TSettingsPageCompany;
class TSettingsPageDatabase;
class TSettingsPageDeclarations;
class TSettingsPageDocuments;
class TSettingsPageRecords;

class TAppSettingsWnd : public TAppSettingsWndBase {
  Q_OBJECT
public:
  explicit TAppSettingsWnd(QWidget* parent = nullptr);

  TSettingsPageCompany* PageCompany = nullptr;
  TSettingsPageBook* PageBook = nullptr;
  TSettingsPageDocuments* PageDocuments = nullptr;
  TSettingsPageDeclarations* PageDeclarations = nullptr;
  TSettingsPageRecords* PageRecords = nullptr;
  TSettingsPageDatabase* PageDatabase = nullptr;

protected:
  void CreatePages() override;
};
