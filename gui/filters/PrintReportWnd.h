#pragma once
// TPrintReportWnd: the option window of a list printout: title, rows,
// columns, and the buttons Drukarka... (printer set-up through the printing
// service; nothing while printing is not installed), Format... (the
// list-report format in the print format window, stored on OK), Podgląd...
// and Drukuj. Podgląd... and Drukuj end the window with OK and leave the
// action (raPreview, raPrint) for the list window; they need a ticked
// column. One instance, PrintReportWnd. Section [PRINTREPORTWND].
#include "gui/filters/ExportReportBaseWnd.h"

class TPrintReportFormatWnd;

class TPrintReportWnd : public TExportReportBaseWnd {
  Q_OBJECT
public:
  // The format window is not owned; null takes the global one at use.
  explicit TPrintReportWnd(QWidget* parent = nullptr, TPrintReportFormatWnd* formatWnd = nullptr);

  void UpdateButtons() override;
  int GetSelectedRowsOnly() const override;
  void SetSelectedRowsOnly(bool selectedOnly) override;
  QString GetTitle() const override;
  void SetTitle(const QString& title) override;
  // A printout has no file: empty, and a name given is ignored.
  QString GetFileName() const override;
  void SetFileName(const QString& fileName) override;
  bool GetShowSaved() const override;
  // The list-report format into and out of the format window.
  virtual void LoadFormatParams();
  virtual void StoreFormatParams();

  QPushButton* BPrinter = nullptr;
  QPushButton* BFormat = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrint = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BFormatClick();
  TPrintReportFormatWnd* FormatWnd() const;

  TPrintReportFormatWnd* FFormatWnd = nullptr;
};

extern TPrintReportWnd* PrintReportWnd;
