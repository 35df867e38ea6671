#pragma once
// TPrintPreviewWnd: the pages of a document on screen, with zoom, fit to the
// window, page navigation, the printer set-up and the print range. The
// preview job hands over its renderer object and job record for as long as
// the window is shown modally and draws nothing itself; the window draws the
// shown page from them on demand, at screen resolution scaled by the zoom,
// or (precise preview) at twice the shown resolution, never above the
// printer's, shrunk to the screen.
// Its modal result is mrOk after Drukuj and mrCancel otherwise. Page, scale
// and range start anew at every showing. Section [PRINTPREVIEWWND].
#include "foundation/BaseForm.h"
#include "platform/Folivar.h"

#include <functional>

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
#include <QStringList>
class QToolButton;
class QWidget;

// Rewrites the markup for a new paper.
using TPreviewPageSizeChange = std::function<void(QObject* sender, QStringList* script)>;

class TPrintPreviewWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TPrintPreviewWnd(QWidget* parent = nullptr);
  ~TPrintPreviewWnd() override;

  virtual void WheelScroll(int delta);
  // The painter of the page being drawn; null between drawings.
  virtual QPainter* GetPageCanvas();
  virtual int GetPreviewWidth();
  virtual int GetPreviewHeight();
  virtual double GetMaxScale();
  virtual double GetMinScale();
  virtual void DoSelectScale();
  virtual bool CanScale();
  virtual void SetTitle(const QString& title);
  // The page size in screen pixels at scale 1.
  virtual void SetPage(int width, int height);

  const QString& Title() const { return FTitle; }
  TFolivarObject RendObj() const { return FRendObj; }
  void SetRendObj(TFolivarObject value) { FRendObj = value; }
  int PageWidth() const { return FPageWidth; }
  int PageHeight() const { return FPageHeight; }
  FOLIVAR* RenderParams() const { return FRenderParams; }
  void SetRenderParams(FOLIVAR* value) { FRenderParams = value; }
  bool AllowPaperSizeChange() const { return FAllowPaperSizeChange; }
  void SetAllowPaperSizeChange(bool value) { FAllowPaperSizeChange = value; }
  void SetOnPageSizeChange(TPreviewPageSizeChange handler) { FOnPageSizeChange = std::move(handler); }
  QStringList* Script() const { return FScript; }
  void SetScript(QStringList* value) { FScript = value; }
  bool PrecisePreview() const { return FPrecisePreview; }
  void SetPrecisePreview(bool value) { FPrecisePreview = value; }
  bool AllowPrintRange() const { return FAllowPrintRange; }
  void SetAllowPrintRange(bool value) { FAllowPrintRange = value; }
  int PageFrom() const { return FPageFrom; }
  int PageTo() const { return FPageTo; }
  int CurrentPage() const { return FCurrentPage; }
  double Scale() const { return FScale; }
  // The picture of the shown page.
  QImage PagePicture() const;

  QWidget* TopPanel = nullptr;
  QLabel* LPageNumber = nullptr;
  QToolButton* SBZoomOut = nullptr;
  QToolButton* SBFit = nullptr;
  QToolButton* SBZoomIn = nullptr;
  QToolButton* BFirst = nullptr;
  QToolButton* BPrevious = nullptr;
  QToolButton* BNext = nullptr;
  QToolButton* BLast = nullptr;
  QPushButton* BPrinter = nullptr;
  QPushButton* BClose = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BRange = nullptr;
  QComboBox* CBScale = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QLabel* Image = nullptr;
  QWidget* UpPanel = nullptr;
  QToolButton* SBUp = nullptr;
  QWidget* DownPanel = nullptr;
  QToolButton* SBDown = nullptr;

protected:
  void FormShow() override;
  void FormActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  int FMinWidth = 0;
  int FMinHeight = 0;
  bool FFirstActivate = true;
  int FCurrentPage = 0;
  QString FTitle;
  TFolivarObject FRendObj = 0;
  int FPageWidth = 0;
  int FPageHeight = 0;
  double FScale = 1.0;
  bool FScaleSelected = false;
  FOLIVAR* FRenderParams = nullptr;
  bool FAllowPaperSizeChange = false;
  TPreviewPageSizeChange FOnPageSizeChange;
  QStringList* FScript = nullptr;
  bool FPrecisePreview = true;
  bool FAllowPrintRange = false;
  int FPageFrom = 0;
  int FPageTo = 0;

private:
  void CreateComponents();
  void ConnectEvents();
  void RefreshView();
  void UpdateInterface();
  void PlacePanels();
  int PageCount() const;
  void SetScale(double scale);
  void GoToPage(int page);
  void SBZoomInClick();
  void SBZoomOutClick();
  void SBFitClick();
  void CBScaleSelect(int index);
  void BFirstClick();
  void BPreviousClick();
  void BNextClick();
  void BLastClick();
  void BPrinterClick();
  void BRangeClick();
  void BPrintClick();
  void BCloseClick();
  void RebuildForPrinter();

  QPainter* FPageCanvas = nullptr;
};

// The shared instance; see CreatePrintingWindows.
extern TPrintPreviewWnd* PrintPreviewWnd;
