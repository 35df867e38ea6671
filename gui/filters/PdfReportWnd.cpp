/*
 * Moves PDF settings between their stored values, two dialogs and the report window. TPdfReportWnd
 * copies the stored page settings into the public fields of TPdfExportParamsWnd, runs it modally,
 * and copies them back only on mrOk. Inside that dialog FormShow carries the fields to the
 * controls and BOKClick carries them back, so the fields must be filled before it is shown. The
 * report format takes the same load, run and store route through the print format window. A
 * preview request also ends the report window with mrOk, and FPreview marks it.
 */
#include "gui/filters/PdfReportWnd.h"

#include "gui/filters/PrintReportFormatWnd.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/lists/ListReportFormat.h"
#include "gui/framework/windows/ModalRun.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

// Both start as null, and the report window looks them up only when a button needs them, so a
// dialog may be created after it.
TPdfReportWnd* PdfReportWnd = nullptr;
TPdfExportParamsWnd* PdfExportParamsWnd = nullptr;

namespace {

struct TPdfPageFormat {
  const char* Name;
  int Width;
  int Height;
};

// The position in this table is also the item index in CBFormat. Sizes must stay distinct, because
// FormatIndex returns the first match.
const TPdfPageFormat PdfPageFormats[] = {
    {"A2", 420, 594}, {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210},
    {"A6", 105, 148}, {"Legal", 216, 356}, {"Letter", 216, 279},
};
// Counts from 0 and must follow A4 if entries are moved, since it is both the preselected item and
// the fallback.
constexpr int PdfA4Index = 2;
// The offered values must come first: CBResolution is filled from the start of this table, and its
// item index is used directly as an index here.
const int PdfResolutions[] = {150, 300, 600, 900, 1200};
constexpr int PdfOfferedResolutions = 3;
// Points at 600 and must stay below PdfOfferedResolutions, or CBResolution would have no such
// item.
constexpr int PdfDefaultResolutionIndex = 2;

}  // namespace

TPdfExportParamsWnd::TPdfExportParamsWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  setWindowTitle(QStringLiteral("PdfExportParamsWnd"));
  InitForm();
}

void TPdfExportParamsWnd::CreateComponents()
{
  GBPage = MakeComponent<QGroupBox>(this, "GBPage");
  LLayout = MakeComponent<QLabel>(GBPage, "LLayout");
  RBPortrait = MakeComponent<QRadioButton>(GBPage, "RBPortrait");
  RBLandscape = MakeComponent<QRadioButton>(GBPage, "RBLandscape");
  LFormat = MakeComponent<QLabel>(GBPage, "LFormat");
  CBFormat = MakeComponent<QComboBox>(GBPage, "CBFormat");
  for (const TPdfPageFormat& format : PdfPageFormats) CBFormat->addItem(QLatin1String(format.Name));
  CBFormat->setCurrentIndex(PdfA4Index);
  LFormat->setBuddy(CBFormat);
  auto* page = new QGridLayout(GBPage);
  page->addWidget(LLayout, 0, 0);
  page->addWidget(RBPortrait, 0, 1);
  page->addWidget(RBLandscape, 0, 2);
  page->addWidget(LFormat, 1, 0);
  page->addWidget(CBFormat, 1, 1, 1, 2);
  page->setColumnStretch(2, 1);

  GBResolution = MakeComponent<QGroupBox>(this, "GBResolution");
  CBResolution = MakeComponent<QComboBox>(GBResolution, "CBResolution");
  for (int i = 0; i < PdfOfferedResolutions; ++i) CBResolution->addItem(QString::number(PdfResolutions[i]));
  CBResolution->setCurrentIndex(PdfDefaultResolutionIndex);
  Label1 = MakeComponent<QLabel>(GBResolution, "Label1");
  Label1->setText(QStringLiteral("DPI"));
  auto* resolution = new QHBoxLayout(GBResolution);
  resolution->addWidget(CBResolution);
  resolution->addWidget(Label1);
  resolution->addStretch();

  // The call fills BOK and BCancel, so the connects below have to come after it.
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, DialogControls::TRowEnter::Standard);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBPage);
  layout->addWidget(GBResolution);
  layout->addStretch();
  layout->addLayout(buttons);
  connect(BOK, &QPushButton::clicked, this, &TPdfExportParamsWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TPdfExportParamsWnd::FormatSize(int index, int& width, int& height)
{
  // Also catches the -1 that a combo box reports when nothing is selected: index 5 gives 216 x
  // 356, while -1 gives 210 x 297.
  const bool known = index >= 0 && index < static_cast<int>(std::size(PdfPageFormats));
  const TPdfPageFormat& format = PdfPageFormats[known ? index : PdfA4Index];
  width = format.Width;
  height = format.Height;
}

// Width and height must match exactly and in portrait order. 297 x 420 gives index 1, but 420 x
// 297 matches no entry and gives A4's index.
int TPdfExportParamsWnd::FormatIndex(int width, int height)
{
  for (int i = 0; i < static_cast<int>(std::size(PdfPageFormats)); ++i)
    if (PdfPageFormats[i].Width == width && PdfPageFormats[i].Height == height) return i;
  return PdfA4Index;
}

int TPdfExportParamsWnd::ResolutionOf(int index)
{
  // Checks against the whole table, not just the offered part, so indexes 3 and 4 still yield 900
  // and 1200.
  const bool known = index >= 0 && index < static_cast<int>(std::size(PdfResolutions));
  return PdfResolutions[known ? index : PdfDefaultResolutionIndex];
}

int TPdfExportParamsWnd::ResolutionIndex(int resolution)
{
  for (int i = 0; i < static_cast<int>(std::size(PdfResolutions)); ++i)
    if (PdfResolutions[i] == resolution) return i;
  return PdfDefaultResolutionIndex;
}

void TPdfExportParamsWnd::FormShow()
{
  (FOrientation ? RBLandscape : RBPortrait)->setChecked(true);
  CBFormat->setCurrentIndex(FormatIndex(FPageWidth, FPageHeight));
  // 900 and 1200 dpi are read but not offered: such a value shows as 600.
  const int resolution = ResolutionIndex(FResolution);
  // 300 has index 1 and is selected as it is; 1200 has index 4, which is not below 3, so index 2
  // is selected.
  CBResolution->setCurrentIndex(resolution < PdfOfferedResolutions ? resolution : PdfDefaultResolutionIndex);
  CBFormat->setFocus();
}

// The only place where the dialog changes its fields, so after Cancel they still hold what the
// caller loaded. All four are rewritten from the controls: a resolution of 1200 that was shown as
// 600 comes back as 600.
void TPdfExportParamsWnd::BOKClick()
{
  FOrientation = !RBPortrait->isChecked();
  FormatSize(CBFormat->currentIndex(), FPageWidth, FPageHeight);
  FResolution = ResolutionOf(CBResolution->currentIndex());
  SetModalResult(mrOk);
}

TPdfReportWnd::TPdfReportWnd(QWidget* parent, TPrintReportFormatWnd* formatWnd, TPdfExportParamsWnd* paramsWnd)
  : TFileReportWnd(parent)
  , FFormatWnd(formatWnd)
  , FParamsWnd(paramsWnd)
{
  SetDefaultExt("pdf");
  BParams = MakeButton(ButtonsPanel, "BParams");
  BFormat = MakeButton(ButtonsPanel, "BFormat");
  BPreview = MakeButton(ButtonsPanel, "BPreview");
  ButtonRow()->insertWidget(0, BParams);
  ButtonRow()->insertWidget(1, BFormat);
  // Positions count the row as it stands at each call. After the two inserts above, the base row's
  // former first item is at 2, and BPreview goes right behind it.
  ButtonRow()->insertWidget(3, BPreview);
  setTabOrder(BFormat, BPreview);
  setTabOrder(BPreview, BSave);
  connect(BParams, &QPushButton::clicked, this, &TPdfReportWnd::BParamsClick);
  connect(BFormat, &QPushButton::clicked, this, &TPdfReportWnd::BFormatClick);
  connect(BPreview, &QPushButton::clicked, this, [this] {
    // Set before the window ends, so the caller finds it when the modal run returns. This path
    // does not go through BSaveClick, which would clear it.
    FPreview = true;
    SetModalResult(mrOk);
  });
  setWindowTitle(QStringLiteral("PdfReportWnd"));
  InitForm();
}

void TPdfReportWnd::BSaveClick()
{
  // Cleared before the base handler runs, so that a save is not taken for a preview if the handler
  // ends the window.
  FPreview = false;
  TFileReportWnd::BSaveClick();
}

void TPdfReportWnd::FormShow()
{
  // The same window can be shown again. Without this, a cancelled run would still report the
  // preview request of an earlier one.
  FPreview = false;
  TFileReportWnd::FormShow();
}

void TPdfReportWnd::UpdateButtons()
{
  // The base call comes first so that its own handling of the buttons cannot undo the line below.
  TFileReportWnd::UpdateButtons();
  BPreview->setEnabled(true);
}

// The dialog given to the constructor wins over the global one. The result can still be null, so
// each caller checks it.
TPrintReportFormatWnd* TPdfReportWnd::FormatWnd() const
{
  return FFormatWnd != nullptr ? FFormatWnd : PrintReportFormatWnd;
}

TPdfExportParamsWnd* TPdfReportWnd::ParamsWnd() const
{
  return FParamsWnd != nullptr ? FParamsWnd : PdfExportParamsWnd;
}

void TPdfReportWnd::LoadFormatParams()
{
  if (TPrintReportFormatWnd* window = FormatWnd()) LoadReportFormat(*window);
}

void TPdfReportWnd::StoreFormatParams()
{
  if (TPrintReportFormatWnd* window = FormatWnd()) StoreReportFormat(*window);
}

void TPdfReportWnd::LoadPdfParams()
{
  TPdfExportParamsWnd* window = ParamsWnd();
  if (window == nullptr) return;
  window->FOrientation = GetPdfOrientation();
  window->FResolution = GetPdfResolution();
  window->FPageWidth = GetPdfPageWidth();
  window->FPageHeight = GetPdfPageHeight();
}

// Meant to run after the dialog ended with mrOk; the fields then hold the confirmed choice.
// Without a dialog the stored settings stay as they are.
void TPdfReportWnd::StorePdfParams()
{
  TPdfExportParamsWnd* window = ParamsWnd();
  if (window == nullptr) return;
  SetPdfOrientation(window->FOrientation);
  SetPdfResolution(window->FResolution);
  SetPdfPageWidth(window->FPageWidth);
  SetPdfPageHeight(window->FPageHeight);
}

void TPdfReportWnd::BParamsClick()
{
  TPdfExportParamsWnd* window = ParamsWnd();
  if (window == nullptr) return;
  // Loading before each run makes the dialog start from the stored settings, even if they changed
  // since it was last open.
  LoadPdfParams();
  if (RunModal(*window) == mrOk) StorePdfParams();
}

void TPdfReportWnd::BFormatClick()
{
  TPrintReportFormatWnd* window = FormatWnd();
  if (window == nullptr) return;
  // The format window keeps its values in its controls, so a cancelled edit would still be there
  // at the next run. Loading first replaces it with the stored format.
  LoadFormatParams();
  if (RunModal(*window) == mrOk) StoreFormatParams();
}
