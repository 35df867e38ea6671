#pragma once
// The PDF option window of the list outputs and its page dialog.
//
// TPdfReportWnd: title, rows, columns, target file, and three buttons that
// lead further: Parametry... (the page of the list PDFs in
// TPdfExportParamsWnd, stored on OK), Format... (the list-report format in
// the print format window, stored on OK) and Podgląd... (ends the window
// with OK and the preview request; always enabled, also without a file name:
// the list window then asks for the path after the preview). One instance,
// PdfReportWnd. Section [PDFREPORTWND].
//
// TPdfExportParamsWnd: orientation, page format and resolution of page
// images; edits its own copy, which the caller reads after OK. One instance,
// PdfExportParamsWnd; Cancel asks before it drops a changed choice
// (TAsksBeforeDropping). Section [PDFEXPORTPARAMSWND]. Nothing here throws.
#include "foundation/BaseForm.h"
#include "gui/filters/FileReportWnd.h"
#include "gui/framework/edit/DiscardAskingForm.h"

class QComboBox;
class QLabel;
class TPrintReportFormatWnd;

class TPdfExportParamsWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TPdfExportParamsWnd(QWidget* parent = nullptr);

  // The page format of an index of CBFormat (portrait, mm): A2 to A6,
  // Legal, Letter; A4 for any other index. And back: the index of a size,
  // A4's for a size not in the table.
  static void FormatSize(int index, int& width, int& height);
  static int FormatIndex(int width, int height);
  // The dots per inch of an index of CBResolution (150, 300, 600, 900,
  // 1200; 600 for any other), and back (600's index for any other value).
  static int ResolutionOf(int index);
  static int ResolutionIndex(int resolution);

  bool FOrientation = false;  // landscape
  int FPageWidth = 210;
  int FPageHeight = 297;
  int FResolution = 600;

  QGroupBox* GBPage = nullptr;
  QLabel* LLayout = nullptr;
  QRadioButton* RBPortrait = nullptr;
  QRadioButton* RBLandscape = nullptr;
  QLabel* LFormat = nullptr;
  QComboBox* CBFormat = nullptr;
  QGroupBox* GBResolution = nullptr;
  QComboBox* CBResolution = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void BOKClick();
};

class TPdfReportWnd : public TFileReportWnd {
  Q_OBJECT
public:
  // The dialogs are not owned; null takes the global ones at use.
  explicit TPdfReportWnd(QWidget* parent = nullptr, TPrintReportFormatWnd* formatWnd = nullptr,
                         TPdfExportParamsWnd* paramsWnd = nullptr);

  void UpdateButtons() override;
  bool GetPreviewRequested() const override { return FPreview; }
  virtual void LoadFormatParams();
  virtual void StoreFormatParams();
  virtual void LoadPdfParams();
  virtual void StorePdfParams();

  QPushButton* BParams = nullptr;
  QPushButton* BFormat = nullptr;
  QPushButton* BPreview = nullptr;

protected:
  void FormShow() override;
  void BSaveClick() override;

private:
  TPrintReportFormatWnd* FormatWnd() const;
  TPdfExportParamsWnd* ParamsWnd() const;
  void BParamsClick();
  void BFormatClick();

  TPrintReportFormatWnd* FFormatWnd = nullptr;
  TPdfExportParamsWnd* FParamsWnd = nullptr;
  bool FPreview = false;
};

extern TPdfReportWnd* PdfReportWnd;
extern TPdfExportParamsWnd* PdfExportParamsWnd;
