#include "gui/filters/HtmlReportWnd.h"

#include <QLabel>
#include <QVBoxLayout>

THtmlReportWnd* HtmlReportWnd = nullptr;
TXlsReportWnd* XlsReportWnd = nullptr;

THtmlReportWnd::THtmlReportWnd(QWidget* parent)
  : TFileReportWnd(parent)
{
  SetDefaultExt("html");
  setWindowTitle(QStringLiteral("HtmlReportWnd"));
  InitForm();
}

TXlsReportWnd::TXlsReportWnd(QWidget* parent)
  : TFileReportWnd(parent)
{
  SetDefaultExt("xls");
  LRemarks = MakeComponent<QLabel>(ButtonsPanel, "LRemarks");
  LRemarks->setWordWrap(true);
  PanelLayout()->insertWidget(1, LRemarks);
  setWindowTitle(QStringLiteral("XlsReportWnd"));
  InitForm();
}
