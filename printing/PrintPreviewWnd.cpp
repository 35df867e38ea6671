/*
 * Draws one page of a rendered document into a bitmap and shows it in a scroll area, with controls
 * for page, scale, printer and range. Changes of page or scale go through GoToPage or SetScale,
 * which store the new value, redraw with RefreshView and then bring the controls into line with
 * UpdateInterface. The renderer object, its parameters and the page size have to be set before the
 * window is shown, because FormShow draws at once. A new printer set-up can lay the document out
 * again through RebuildForPrinter. Printing is left to the caller, who reads the modal result and
 * the page range.
 */
#include "printing/PrintPreviewWnd.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/Pictavo.h"
#include "platform/Plandor.h"
#include "printing/PrintRangeWnd.h"
#include "printing/PrinterService.h"
#include "printing/Printing.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TPrintPreviewWnd* PrintPreviewWnd = nullptr;

namespace {

const QByteArray PreviewSection = QByteArrayLiteral("PRINTPREVIEWWND");
// One press of a zoom button adds or takes a quarter of the original size, so 100% becomes 125% or
// 75%.
constexpr double ScaleStep = 0.25;

// A picture drawn here for the zoom buttons, which the styles lack.
QIcon ZoomGlyph(QChar sign)
{
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 128), 1.5));
  painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  painter.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
  // The horizontal stroke serves both plus and minus; plus adds the vertical one, and the equals
  // sign stands for fit and gets a small page instead.
  if (sign == u'+' || sign == u'-') painter.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  if (sign == u'+') painter.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
  if (sign == u'=') painter.drawRect(QRectF(3.5, 3.5, 5, 5));
  return QIcon(pixmap);
}

QToolButton* MakeSpeedButton(QWidget* owner, const char* name, const char* theme, const QIcon& fallback)
{
  auto* button = MakeComponent<QToolButton>(owner, name);
  // The fallback icon is used only when the desktop's icon theme has none under this name.
  button->setIcon(QIcon::fromTheme(QLatin1String(theme), fallback));
  button->setAutoRaise(true);
  button->setFixedSize(26, 26);
  return button;
}

}  // namespace

TPrintPreviewWnd::TPrintPreviewWnd(QWidget* parent)
  : TBaseForm(parent)
{
  // This has to come first: it ends with the resize whose result is read below as the minimum
  // size.
  CreateComponents();
  ConnectEvents();
  // The designed size is the smallest the window may get.
  FMinWidth = width();
  FMinHeight = height();
  setMinimumSize(FMinWidth, FMinHeight);
  InitForm();
}

TPrintPreviewWnd::~TPrintPreviewWnd() = default;

void TPrintPreviewWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("PrintPreviewWnd"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  TopPanel = MakeComponent<QWidget>(this, "TopPanel");
  LPageNumber = MakeComponent<QLabel>(TopPanel, "LPageNumber");
  const auto style = [this](QStyle::StandardPixmap pixmap) { return this->style()->standardIcon(pixmap); };
  SBZoomOut = MakeSpeedButton(TopPanel, "SBZoomOut", "zoom-out", ZoomGlyph(u'-'));
  SBFit = MakeSpeedButton(TopPanel, "SBFit", "zoom-fit-best", ZoomGlyph(u'='));
  SBZoomIn = MakeSpeedButton(TopPanel, "SBZoomIn", "zoom-in", ZoomGlyph(u'+'));
  BFirst = MakeSpeedButton(TopPanel, "BFirst", "go-first", style(QStyle::SP_MediaSkipBackward));
  BPrevious = MakeSpeedButton(TopPanel, "BPrevious", "go-previous", style(QStyle::SP_ArrowLeft));
  BNext = MakeSpeedButton(TopPanel, "BNext", "go-next", style(QStyle::SP_ArrowRight));
  BLast = MakeSpeedButton(TopPanel, "BLast", "go-last", style(QStyle::SP_MediaSkipForward));
  CBScale = MakeComponent<QComboBox>(TopPanel, "CBScale");
  CBScale->setEditable(true);
  // A scale typed by hand is applied but does not join the list of fixed scales.
  CBScale->setInsertPolicy(QComboBox::NoInsert);
  CBScale->setEditText(QStringLiteral("100%"));
  CBScale->setMinimumWidth(80);
  const auto button = [this](const char* name) {
    auto* made = MakeComponent<QPushButton>(TopPanel, name);
    made->setText(QLatin1String(name));
    // Without this, a focused button would take over the default role that BPrint is given below.
    made->setAutoDefault(false);
    return made;
  };
  BPrint = button("BPrint");
  BPrinter = button("BPrinter");
  BRange = button("BRange");
  BClose = button("BClose");
  BPrint->setDefault(true);

  auto* top = new QHBoxLayout(TopPanel);
  top->setContentsMargins(4, 4, 4, 4);
  for (QWidget* w : {static_cast<QWidget*>(SBZoomOut), static_cast<QWidget*>(SBFit), static_cast<QWidget*>(SBZoomIn)})
    top->addWidget(w);
  top->addWidget(CBScale);
  top->addSpacing(12);
  for (QWidget* w : {BFirst, BPrevious}) top->addWidget(w);
  top->addWidget(LPageNumber);
  for (QWidget* w : {BNext, BLast}) top->addWidget(w);
  top->addStretch(1);
  for (QWidget* w : {BPrint, BPrinter, BRange, BClose}) top->addWidget(w);

  ScrollBox = MakeComponent<QScrollArea>(this, "ScrollBox");
  ScrollBox->setAlignment(Qt::AlignCenter);
  ScrollBox->setBackgroundRole(QPalette::Dark);
  Image = MakeComponent<QLabel>(ScrollBox, "Image");
  Image->setAutoFillBackground(true);
  ScrollBox->setWidget(Image);
  // Builds a panel with one button in it. The panel is a child of the scroll area and not of the
  // page, so it stays in place while the page scrolls; PlacePanels sets its position.
  const auto floating = [this](QWidget*& panel, const char* panelName, QToolButton*& speed, const char* name,
                               const char* theme, QStyle::StandardPixmap pixmap) {
    panel = MakeComponent<QWidget>(ScrollBox, panelName);
    speed = MakeSpeedButton(panel, name, theme, this->style()->standardIcon(pixmap));
    speed->setAutoRaise(false);
    panel->setFixedSize(speed->size());
  };
  floating(UpPanel, "UpPanel", SBUp, "SBUp", "go-up", QStyle::SP_ArrowUp);
  floating(DownPanel, "DownPanel", SBDown, "SBDown", "go-down", QStyle::SP_ArrowDown);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TopPanel);
  layout->addWidget(ScrollBox, 1);
  // The wheel events arrive at the viewport, so the filter has to sit there and not on the scroll
  // area.
  ScrollBox->viewport()->installEventFilter(this);
  // In design units: the form scales its size to the screen's dpi.
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() / 96.0 : 1.0;
  // The hint is in real pixels and is divided back: at 120 dpi the factor is 1.25, so a panel that
  // needs 1250 pixels asks for 1000 units. The width never goes below 800.
  resize(std::max(800, qRound(TopPanel->sizeHint().width() / dpi)), 560);
}

void TPrintPreviewWnd::ConnectEvents()
{
  connect(SBZoomIn, &QToolButton::clicked, this, &TPrintPreviewWnd::SBZoomInClick);
  connect(SBZoomOut, &QToolButton::clicked, this, &TPrintPreviewWnd::SBZoomOutClick);
  connect(SBFit, &QToolButton::clicked, this, &TPrintPreviewWnd::SBFitClick);
  connect(BFirst, &QToolButton::clicked, this, &TPrintPreviewWnd::BFirstClick);
  connect(BPrevious, &QToolButton::clicked, this, &TPrintPreviewWnd::BPreviousClick);
  connect(SBUp, &QToolButton::clicked, this, &TPrintPreviewWnd::BPreviousClick);
  connect(BNext, &QToolButton::clicked, this, &TPrintPreviewWnd::BNextClick);
  connect(SBDown, &QToolButton::clicked, this, &TPrintPreviewWnd::BNextClick);
  connect(BLast, &QToolButton::clicked, this, &TPrintPreviewWnd::BLastClick);
  connect(BPrinter, &QPushButton::clicked, this, &TPrintPreviewWnd::BPrinterClick);
  connect(BRange, &QPushButton::clicked, this, &TPrintPreviewWnd::BRangeClick);
  connect(BPrint, &QPushButton::clicked, this, &TPrintPreviewWnd::BPrintClick);
  connect(BClose, &QPushButton::clicked, this, &TPrintPreviewWnd::BCloseClick);
  // The activated signal comes only from a choice by the user, so the index changes made in
  // UpdateInterface do not set the scale again.
  connect(CBScale, qOverload<int>(&QComboBox::activated), this, &TPrintPreviewWnd::CBScaleSelect);
  connect(CBScale->lineEdit(), &QLineEdit::returnPressed, this, &TPrintPreviewWnd::DoSelectScale);
}

// Puts page, range and scale back to their starting values and draws the first page. With no
// renderer object set, the result is a blank white page.
void TPrintPreviewWnd::FormShow()
{
  CBScale->blockSignals(true);
  CBScale->clear();
  for (const char* item : {"25%", "50%", "75%", "100%", "125%", "150%", "200%", "300%", "400%", "500%"})
    CBScale->addItem(QLatin1String(item));
  CBScale->blockSignals(false);
  FCurrentPage = 0;
  // A range of 0 to 0 stands for all pages, the same pair that BRangeClick stores for that choice.
  FPageFrom = 0;
  FPageTo = 0;
  if (PrintRangeWnd) PrintRangeWnd->SetPrintRange(TPrintRangeWnd::prAllPages);
  // The clamp matters for a subclass whose limits, which are virtual, leave out 100%.
  FScale = std::clamp(1.0, GetMinScale(), GetMaxScale());
  RefreshView();
  UpdateInterface();
}

// Maximises the window only at its first activation; later ones keep the size the user has given
// it.
void TPrintPreviewWnd::FormActivate()
{
  if (!FFirstActivate) return;
  FFirstActivate = false;
  setWindowState(windowState() | Qt::WindowMaximized);
}

bool TPrintPreviewWnd::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == ScrollBox->viewport() && event->type() == QEvent::Wheel) {
    WheelScroll(static_cast<QWheelEvent*>(event)->angleDelta().y());
    // Returning true stops the scroll area from handling the same wheel movement a second time.
    return true;
  }
  return TBaseForm::eventFilter(watched, event);
}

void TPrintPreviewWnd::resizeEvent(QResizeEvent* event)
{
  TBaseForm::resizeEvent(event);
  PlacePanels();
}

// Puts the two buttons in the right-hand corners of the visible area, 2 pixels in, and raises them
// above the viewport that would otherwise cover them.
void TPrintPreviewWnd::PlacePanels()
{
  const QRect area = ScrollBox->viewport()->geometry();
  UpPanel->move(area.right() - UpPanel->width() - 2, area.top() + 2);
  DownPanel->move(area.right() - DownPanel->width() - 2, area.bottom() - DownPanel->height() - 2);
  UpPanel->raise();
  DownPanel->raise();
}

void TPrintPreviewWnd::WheelScroll(int delta)
{
  QScrollBar* bar = ScrollBox->verticalScrollBar();
  // Turning the wheel away from the user gives a positive delta, which lowers the value and moves
  // the view up. A usual notch of 120 scrolls 120 pixels, and the bar itself stops at its ends.
  bar->setValue(bar->value() - delta);
}

QPainter* TPrintPreviewWnd::GetPageCanvas() { return FPageCanvas; }

// The size is rounded down: a page 793 pixels wide at scale 1.25 gives 991.25 and is shown 991
// wide.
int TPrintPreviewWnd::GetPreviewWidth() { return CanScale() ? int(std::floor(FPageWidth * FScale)) : FPageWidth; }

int TPrintPreviewWnd::GetPreviewHeight() { return CanScale() ? int(std::floor(FPageHeight * FScale)) : FPageHeight; }

double TPrintPreviewWnd::GetMaxScale() { return 5.0; }

double TPrintPreviewWnd::GetMinScale() { return 0.25; }

bool TPrintPreviewWnd::CanScale()
{
  // World transforms are there on every system the program runs on.
  return true;
}

void TPrintPreviewWnd::SetTitle(const QString& title)
{
  FTitle = title;
  setWindowTitle(VRT_LngStrW(PreviewSection, "Caption", title));
}

void TPrintPreviewWnd::SetPage(int width, int height)
{
  FPageWidth = width;
  FPageHeight = height;
}

int TPrintPreviewWnd::PageCount() const { return FRendObj ? int(Folivar_GetPageCount(FRendObj)) : 0; }

QImage TPrintPreviewWnd::PagePicture() const { return Image->pixmap().toImage(); }

// Reads the scale from the digits of the text, so "150%" and "150" both give 1.5. Text without
// digits, zero or a number too large for an int leaves the scale as it was, while 900 is brought
// down to the maximum of 500%.
void TPrintPreviewWnd::DoSelectScale()
{
  QString digits;
  for (const QChar c : CBScale->currentText())
    if (c >= u'0' && c <= u'9') digits += c;
  bool ok = false;
  const int number = digits.toInt(&ok);
  if (!ok || number == 0) return;
  SetScale(std::clamp(number / 100.0, GetMinScale(), GetMaxScale()));
}

void TPrintPreviewWnd::CBScaleSelect(int index)
{
  // While this is set, UpdateInterface leaves the combo box alone, so the item just chosen stays
  // selected and its text is not rewritten in the middle of the choice.
  FScaleSelected = true;
  CBScale->setEditText(CBScale->itemText(index));
  DoSelectScale();
  FScaleSelected = false;
}

void TPrintPreviewWnd::SetScale(double scale)
{
  FScale = scale;
  RefreshView();
  UpdateInterface();
}

void TPrintPreviewWnd::SBZoomInClick()
{
  TWaitCursor wait;
  // The step counts from the present scale, not from the list: 110% goes to 135%, and 490% stops
  // at 500%.
  SetScale(std::min(FScale + ScaleStep, GetMaxScale()));
}

void TPrintPreviewWnd::SBZoomOutClick()
{
  TWaitCursor wait;
  SetScale(std::max(FScale - ScaleStep, GetMinScale()));
}

void TPrintPreviewWnd::SBFitClick()
{
  // A page without a size has nothing to fit, and its width is the divisor below.
  if (FPageWidth <= 0 || FPageHeight <= 0) return;
  QRect rect(0, 0, FPageWidth, FPageHeight);  // right and bottom at width - 1 and height - 1
  const QSize area = ScrollBox->viewport()->size();
  Plnd_FitRectangleIntoArea(unsigned(std::max(area.width(), 1)), unsigned(std::max(area.height(), 1)), rect, true);
  // The fitted width alone gives the scale, since one factor serves both directions: 400 pixels
  // for a page 800 wide make 0.5.
  SetScale(double(Plnd_RectWidth(rect)) / FPageWidth);
}

// Takes a page number counted from 0 and does not check it; the callers keep it within the
// document.
void TPrintPreviewWnd::GoToPage(int page)
{
  FCurrentPage = page;
  RefreshView();
  UpdateInterface();
}

void TPrintPreviewWnd::BFirstClick() { GoToPage(0); }

void TPrintPreviewWnd::BPreviousClick()
{
  if (FCurrentPage > 0) GoToPage(FCurrentPage - 1);
}

void TPrintPreviewWnd::BNextClick()
{
  if (FCurrentPage < PageCount() - 1) GoToPage(FCurrentPage + 1);
}

// With no pages the count less one would be -1, so the page stays 0.
void TPrintPreviewWnd::BLastClick() { GoToPage(std::max(PageCount() - 1, 0)); }

// Draws the current page and puts it into Image. The precise way asks the renderer for a larger
// picture and shrinks it; the other draws at screen resolution and lets the painter's transform do
// the scaling. Both end with a picture of the preview size, scrolled back to its top left corner.
void TPrintPreviewWnd::RefreshView()
{
  TWaitCursor wait;
  // At least one pixel each way, so that a page size not yet set still gives a valid bitmap.
  const int width = std::max(GetPreviewWidth(), 1);
  const int height = std::max(GetPreviewHeight(), 1);
  Image->setFixedSize(width, height);
  ScrollBox->horizontalScrollBar()->setValue(0);
  ScrollBox->verticalScrollBar()->setValue(0);
  const bool precise = FPrecisePreview && FRenderParams != nullptr;
  // A precise page is drawn at twice the resolution it is shown at, never
  // above the printer's, and shrunk to the preview. The layout does not
  // depend on the resolution, so the printer's own resolution would only add
  // pixels that the shrinking throws away, and a sheet at 600 dpi takes
  // seconds to fill and draw.
  const quint32 preciseDpi =
      precise ? std::min(FRenderParams->uResolution, quint32(std::ceil(2 * logicalDpiX() * FScale))) : 0;
  // Converts a length in printer pixels to the chosen resolution: 4961 pixels at 600 dpi become
  // 1587 at 192. The divisor is kept at 1 or more so that a resolution of 0 does not divide by
  // zero.
  const auto atPreciseDpi = [&](quint32 printerPixels) {
    return int(std::floor(double(printerPixels) * preciseDpi / std::max(FRenderParams->uResolution, 1u)));
  };
  const int bitmapWidth = precise ? atPreciseDpi(FRenderParams->uPhysicalWidth) : width;
  const int bitmapHeight = precise ? atPreciseDpi(FRenderParams->uPhysicalHeight) : height;
  const unsigned bitmap = Pictavo_ContextBitmap_Create(this, std::max(bitmapWidth, 1), std::max(bitmapHeight, 1), 32);
  // When no bitmap can be made the old picture is cleared, so that it is not taken for the page
  // now asked for.
  if (bitmap == PictavoNoBitmap) {
    Image->clear();
    return;
  }
  Pictavo_ContextBitmap_Clear(bitmap, 0x00FFFFFF);
  // GetPageCanvas hands out this painter while the renderer runs, so it has to be set before the
  // call and cleared before the bitmap goes.
  FPageCanvas = Pictavo_ContextBitmap_GetDC(bitmap);
  if (FRendObj != 0 && FPageCanvas) {
    // Only the plain way needs the transform: its request below uses the page size at scale 1. In
    // the precise way the scale is already part of the resolution, and a transform would apply it
    // twice.
    if (!precise && CanScale()) FPageCanvas->setWorldTransform(QTransform::fromScale(FScale, FScale));
    FOLIVAR request;
    request.hCanvas = FPageCanvas;
    // The renderer counts pages from 1 and the window from 0; the same first and last number asks
    // for a single page.
    request.uFirstPage = request.uLastPage = quint32(FCurrentPage + 1);
    if (precise) {
      request.uResolution = preciseDpi;
      request.uPhysicalWidth = quint32(bitmapWidth);
      request.uPhysicalHeight = quint32(bitmapHeight);
    } else {
      request.uResolution = quint32(logicalDpiX());
      request.uPhysicalWidth = quint32(FPageWidth);
      request.uPhysicalHeight = quint32(FPageHeight);
    }
    Folivar_RenderRange(FRendObj, request);
    FPageCanvas->resetTransform();
  }
  FPageCanvas = nullptr;
  // The page takes the bitmap's pixels over rather than copying them: the
  // copies of a page picture cost more than drawing it.
  QImage page = *Pictavo_ContextBitmap_GetHandle(bitmap);
  // The bitmap goes only after page has been taken from its handle.
  Pictavo_ContextBitmap_Destroy(bitmap);
  // The aspect ratio is ignored so that the picture matches the label exactly, even where the two
  // roundings differ by a pixel.
  if (precise) page = page.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  Image->setPixmap(QPixmap::fromImage(std::move(page)));
}

// Sets the controls from the current page, the page count and the scale. It has to run after each
// change of these, as nothing else updates the enabled states.
void TPrintPreviewWnd::UpdateInterface()
{
  const int count = PageCount();
  LPageNumber->setText(
      VRT_LngStrW(PreviewSection, "Page", VRT_StrArgsW(QString::number(FCurrentPage + 1), QString::number(count)), 2));
  for (QToolButton* button : {BFirst, BPrevious, BNext, BLast}) button->setText(QString());
  BRange->setEnabled(FAllowPrintRange);
  // With fewer than two pages all navigation is off. On page index 2 of 3, the buttons for going
  // back work and those for going on do not.
  const bool several = count >= 2;
  const bool notFirst = several && FCurrentPage > 0;
  const bool notLast = several && FCurrentPage < count - 1;
  BFirst->setEnabled(notFirst);
  BPrevious->setEnabled(notFirst);
  SBUp->setEnabled(notFirst);
  BNext->setEnabled(notLast);
  BLast->setEnabled(notLast);
  SBDown->setEnabled(notLast);
  SBZoomIn->setEnabled(FScale < GetMaxScale() && CanScale());
  SBZoomOut->setEnabled(FScale > GetMinScale() && CanScale());
  SBFit->setEnabled(CanScale());
  CBScale->setEnabled(CanScale());
  if (!FScaleSelected) {
    // The index goes first because setting it to -1 empties the edit text, which the next line
    // then fills.
    CBScale->setCurrentIndex(-1);
    // The small addition makes up for floating-point error: 0.29 times 100 comes out just under 29
    // and would be shown as 28%.
    CBScale->setEditText(QString::number(int(std::floor(FScale * 100 + 1e-9))) + QLatin1Char('%'));
  }
}

void TPrintPreviewWnd::BPrinterClick()
{
  try {
    // A cancelled set-up leaves the document as it is. The new layout runs inside the same try
    // block, so an exception from it gives the same message as one from the dialog.
    if (!Printer().SetupPrintout(this)) return;
    if (FAllowPaperSizeChange) RebuildForPrinter();
  } catch (const std::exception&) {
    ErrorMsg(VRT_LngStrW("ERRORS", "ErrorPrinterSetup"));
  }
}

// Lays the document out anew for the printer's new sheet.
void TPrintPreviewWnd::RebuildForPrinter()
{
  // A new layout needs the handler, the markup, the job record and the renderer object; without
  // any one of them the present layout stays.
  if (!FOnPageSizeChange || !FScript || !FRenderParams || !FRendObj) return;
  // The handler changes the markup in place, so it has to run before the markup is turned into the
  // buffer.
  FOnPageSizeChange(this, FScript);
  const QByteArray buffer = ScriptToBuffer(*FScript);
  // The record only borrows the buffer's memory, and the buffer ends with this method. Both fields
  // are therefore cleared right after the build, whether or not it succeeded.
  FRenderParams->lpXMLBuffer = buffer.constData();
  FRenderParams->nXMLBufferSize = quint32(buffer.size());
  const bool built = Folivar_LoadXML(FRendObj, *FRenderParams) && Folivar_BuildTree(FRendObj, *FRenderParams);
  FRenderParams->lpXMLBuffer = nullptr;
  FRenderParams->nXMLBufferSize = 0;
  if (!built) return;
  char16_t title[256];
  const int length = Folivar_GetDocTitle(FRendObj, title, 256);
  SetTitle(QString::fromUtf16(title, length).trimmed());
  // The same sheet is measured twice: at the printer's resolution for the renderer and at the
  // screen's for the preview.
  const QSize physical = SheetAtResolution(int(FRenderParams->uResolution));
  FRenderParams->hDevice = nullptr;
  FRenderParams->uPhysicalWidth = quint32(physical.width());
  FRenderParams->uPhysicalHeight = quint32(physical.height());
  const QSize screen = SheetAtResolution(logicalDpiX());
  SetPage(screen.width(), screen.height());
  // Pagination reads the record, so the new sheet size has to be in it by now.
  Folivar_Paginate(FRendObj, *FRenderParams);
  // Back to the first page, as the new layout may have fewer pages than the number shown before.
  GoToPage(0);
}

void TPrintPreviewWnd::BRangeClick()
{
  if (!FAllowPrintRange || !PrintRangeWnd) return;
  PrintRangeWnd->SetMinPage(1);
  // The limit is set at every opening because a new layout can change the page count. It stays at
  // 1 or more, so the range is valid even for an empty document.
  PrintRangeWnd->SetMaxPage(std::max(PageCount(), 1));
  PrintRangeWnd->move(BRange->mapToGlobal(QPoint(0, 0)));
  // Cancelling keeps the range chosen earlier.
  if (RunModal(*PrintRangeWnd) != mrOk) return;
  if (PrintRangeWnd->PrintRange() == TPrintRangeWnd::prPageNums) {
    FPageFrom = PrintRangeWnd->PageFrom();
    FPageTo = PrintRangeWnd->PageTo();
  } else {
    FPageFrom = 0;
    FPageTo = 0;
  }
}

void TPrintPreviewWnd::BPrintClick() { SetModalResult(mrOk); }

void TPrintPreviewWnd::BCloseClick() { SetModalResult(mrCancel); }
