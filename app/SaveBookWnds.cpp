/*
 * Sets up the two save-as dialogs over one base, which differ only in object name and default
 * extension. The name must be set before OnShellLoaded runs, since its upper-case form picks the
 * section the filter is read from.
 */
#include "app/SaveBookWnds.h"

#include "foundation/GuiTalvero.h"

TSaveHtmlBookWnd* SaveHtmlBookWnd = nullptr;
TSaveXlsBookWnd* SaveXlsBookWnd = nullptr;

TSaveBookWnd::TSaveBookWnd(QWidget* parent, const char* name, const char* defaultExt)
  : TSaveFileWnd(parent)
{
  setObjectName(QString::fromLatin1(name));
  FDefaultExt = QString::fromLatin1(defaultExt);
  SetFileName(QString());
  OnShellLoaded();
}

void TSaveBookWnd::OnShellLoaded()
{
  TSaveFileWnd::OnShellLoaded();
  FFilter = VRT_LngStrW(objectName().toUpper().toLatin1(), "Filter");
}

TSaveHtmlBookWnd::TSaveHtmlBookWnd(QWidget* parent)
  : TSaveBookWnd(parent, "SaveHtmlBookWnd", "html")
{
}

TSaveXlsBookWnd::TSaveXlsBookWnd(QWidget* parent)
  : TSaveBookWnd(parent, "SaveXlsBookWnd", "xls")
{
}
