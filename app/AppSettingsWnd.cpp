#include "app/AppSettingsWnd.h"

#include "app/SettingsPages.h"

#include <QFrame>

TAppSettingsWnd::TAppSettingsWnd(QWidget* parent)
  : TAppSettingsWndBase(parent)
{
  setObjectName(QStringLiteral("AppSettingsWnd"));
  InitPages();
}

void TAppSettingsWnd::CreatePages()
{
  PageCompany = new TSettingsPageCompany(ContentPanel);
  PageBook = new TSettingsPageBook(ContentPanel);
  PageDocuments = new TSettingsPageDocuments(ContentPanel);
  PageDeclarations = new TSettingsPageDeclarations(ContentPanel);
  PageRecords = new TSettingsPageRecords(ContentPanel);
  PageDatabase = new TSettingsPageDatabase(ContentPanel);
  AddPage(PageCompany, true);
  AddPage(PageBook, false);
  AddPage(PageDocuments, false);
  AddPage(PageDeclarations, false);
  AddPage(PageRecords, false);
  AddPage(PageDatabase, false);
}
