#pragma once
// TFileReportWnd: the option windows that write a titled table to a file
// (HTML, spreadsheet, PDF) share one layout and the same answers: the title,
// the range, the columns, then a panel with the target file, the buttons
// Zapisz and Zamknij and whatever a window adds. Zapisz needs a ticked
// column and a file name that is not blank. Nothing here throws.
#include "gui/filters/ExportReportBaseWnd.h"

class QHBoxLayout;
class QVBoxLayout;

class TFileReportWnd : public TExportReportBaseWnd {
  Q_OBJECT
public:
  explicit TFileReportWnd(QWidget* parent = nullptr);

  void UpdateButtons() override;
  int GetSelectedRowsOnly() const override;
  void SetSelectedRowsOnly(bool selectedOnly) override;
  QString GetTitle() const override;
  void SetTitle(const QString& title) override;
  QString GetFileName() const override;
  void SetFileName(const QString& fileName) override;
  bool GetShowSaved() const override;

  QPushButton* BSave = nullptr;

protected:
  void FormShow() override;
  // Ends the window with OK.
  virtual void BSaveClick();
  // The extension the save dialog adds to a name without one.
  void SetDefaultExt(const char* ext) { FDefaultExt = ext; }
  // Where a window adds its own controls: the panel's column under the
  // file group, and the button row before Zapisz.
  QVBoxLayout* PanelLayout() const { return FPanelLayout; }
  QHBoxLayout* ButtonRow() const { return FButtonRow; }

private:
  void CreateComponents();

  const char* FDefaultExt = "";
  QVBoxLayout* FPanelLayout = nullptr;
  QHBoxLayout* FButtonRow = nullptr;
};
