#include "gui/filters/ExportReportBaseWnd.h"

#include "datacore/SelectResult.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TExportReportBaseWnd::TExportReportBaseWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
  , FBoxFont(QStringLiteral("Arial"), 8)
{
  InitForm();
}

TExportReportBaseWnd::~TExportReportBaseWnd() = default;

int TExportReportBaseWnd::RowPitch() const
{
  return logicalDpiY() * 33 / 120;
}

void TExportReportBaseWnd::ClearColumns()
{
  FColumnBoxes.clear();
  delete FBoxFrame;
  FBoxFrame = nullptr;
}

bool TExportReportBaseWnd::ColumnsChanged()
{
  TColumnSet offered;
  if (FResult != nullptr) {
    for (int i = 0; i < FResult->GetColumnCount(); ++i) {
      const std::int32_t id = FResult->GetColumnSymbol(static_cast<unsigned>(i));
      if (!FHiddenColumns.Contains(static_cast<unsigned>(id))) offered.Include(static_cast<unsigned>(id));
    }
  }
  bool changed = false;
  for (unsigned id = 0; id < TColumnSet::Count && !changed; ++id)
    changed = offered.Contains(id) != FShownColumns.Contains(id);
  FShownColumns.Assign(offered);
  return changed;
}

void TExportReportBaseWnd::BuildColumns(QWidget* parent)
{
  if (FResult == nullptr || parent == nullptr || !ColumnsChanged()) return;
  ClearColumns();
  const int pitch = RowPitch();

  FBoxFrame = new QScrollArea(parent);
  FBoxFrame->setObjectName(QStringLiteral("BoxFrame"));
  FBoxFrame->setFrameShape(QFrame::NoFrame);
  FBoxFrame->setWidgetResizable(true);
  FBoxFrame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FBoxFrame->verticalScrollBar()->setSingleStep(pitch);
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  int widest = 0;
  for (int i = 0; i < FResult->GetColumnCount(); ++i) {
    const std::int32_t id = FResult->GetColumnSymbol(static_cast<unsigned>(i));
    if (FHiddenColumns.Contains(static_cast<unsigned>(id))) continue;
    auto* box = new QCheckBox(FResult->GetColumnAlias(static_cast<unsigned>(i)), content);
    SetComponentTag(box, id);
    box->setFont(FBoxFont);
    box->setChecked(true);
    connect(box, &QCheckBox::clicked, this, [this] { UpdateButtons(); });
    const int n = static_cast<int>(FColumnBoxes.size());
    grid->addWidget(box, n / 2, n % 2);
    widest = std::max(widest, box->sizeHint().width());
    FColumnBoxes.push_back(box);
  }
  const int rows = static_cast<int>(FColumnBoxes.size() + 1) / 2;
  for (int row = 0; row < rows; ++row) grid->setRowMinimumHeight(row, pitch);
  grid->setRowStretch(rows, 1);
  FBoxFrame->setWidget(content);

  // Ten rows show at once; more scroll. Both columns are as wide as the
  // widest caption, so no caption is cut.
  const int shownRows = std::min(rows, 10);
  FBoxFrame->setFixedHeight(pitch * shownRows);
  const int scrollBar = rows > 10 ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  FBoxFrame->setVerticalScrollBarPolicy(rows > 10 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  FBoxFrame->setMinimumWidth(std::min(2 * widest + scrollBar + 4, 1100));
  if (parent->layout() != nullptr) parent->layout()->addWidget(FBoxFrame);
  // Made while the window is being shown: shown at once, not after the
  // next round of the event loop.
  FBoxFrame->show();
  const int natural = parent->minimumSizeHint().height();
  parent->setFixedHeight(std::max(pitch * (shownRows + 1), natural));
}

TExportReportBaseWnd::TColumnSet TExportReportBaseWnd::GetSelectedColumns() const
{
  TColumnSet columns;
  for (const QCheckBox* box : FColumnBoxes)
    if (box->isChecked()) columns.Include(static_cast<unsigned>(ComponentTag(box)));
  return columns;
}

void TExportReportBaseWnd::SetSelectedColumns(const TColumnSet& columns)
{
  for (QCheckBox* box : FColumnBoxes) box->setChecked(columns.Contains(static_cast<unsigned>(ComponentTag(box))));
}

int TExportReportBaseWnd::GetSelectedColumnCount() const
{
  return static_cast<int>(
      std::count_if(FColumnBoxes.begin(), FColumnBoxes.end(), [](const QCheckBox* box) { return box->isChecked(); }));
}

std::int32_t TExportReportBaseWnd::GetSelectedColumn(int n) const
{
  for (const QCheckBox* box : FColumnBoxes) {
    if (!box->isChecked()) continue;
    if (n == 0) return ComponentTag(box);
    --n;
  }
  return 0;
}

bool TExportReportBaseWnd::IsVatRegisterReport() const
{
  return false;
}

void TExportReportBaseWnd::BeforeExport() {}

bool TExportReportBaseWnd::IsColumnSelected(std::int32_t columnId) const
{
  return std::any_of(FColumnBoxes.begin(), FColumnBoxes.end(),
                     [columnId](const QCheckBox* box) { return ComponentTag(box) == columnId && box->isChecked(); });
}

void TExportReportBaseWnd::MakeTitleGroup(QWidget* parent)
{
  GBTitle = MakeComponent<QGroupBox>(parent, "GBTitle");
  ETitle = MakeComponent<QLineEdit>(GBTitle, "ETitle");
  auto* layout = new QVBoxLayout(GBTitle);
  layout->addWidget(ETitle);
}

void TExportReportBaseWnd::MakeRangeGroup(QWidget* parent)
{
  GBRange = MakeComponent<QGroupBox>(parent, "GBRange");
  RBAll = MakeComponent<QRadioButton>(GBRange, "RBAll");
  RBSelected = MakeComponent<QRadioButton>(GBRange, "RBSelected");
  RBAll->setChecked(true);
  auto* layout = new QHBoxLayout(GBRange);
  layout->addWidget(RBAll);
  layout->addSpacing(24);
  layout->addWidget(RBSelected);
  layout->addStretch();
}

void TExportReportBaseWnd::MakeColumnsGroup(QWidget* parent)
{
  GBColumns = MakeComponent<QGroupBox>(parent, "GBColumns");
  const int pitch = RowPitch();
  auto* layout = new QVBoxLayout(GBColumns);
  layout->setContentsMargins(pitch / 4, 0, pitch / 4, pitch / 8);
}

void TExportReportBaseWnd::MakeFileGroup(QWidget* parent)
{
  GBFile = MakeComponent<QGroupBox>(parent, "GBFile");
  EFile = MakeComponent<QLineEdit>(GBFile, "EFile");
  EFile->setMinimumWidth(320);
  SBFile = DialogControls::MakeToolButton(GBFile, "SBFile", "document-open", QStyle::SP_DirOpenIcon);
  CBShowSaved = MakeComponent<QCheckBox>(GBFile, "CBShowSaved");
  auto* layout = new QGridLayout(GBFile);
  layout->addWidget(EFile, 0, 0);
  layout->addWidget(SBFile, 0, 1);
  layout->addWidget(CBShowSaved, 1, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  connect(EFile, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
}

QPushButton* TExportReportBaseWnd::MakeButton(QWidget* parent, const char* name, bool isDefault)
{
  auto* button = MakeComponent<QPushButton>(parent, name);
  button->setText(QLatin1String(name));
  button->setAutoDefault(false);
  button->setDefault(isDefault);
  return button;
}

int TExportReportBaseWnd::RangeSelectedOnly() const
{
  return RBSelected != nullptr && RBSelected->isChecked() ? 1 : 0;
}

void TExportReportBaseWnd::ChooseRange(bool selectedOnly)
{
  if (RBAll == nullptr) return;
  (selectedOnly ? RBSelected : RBAll)->setChecked(true);
}

QString TExportReportBaseWnd::TrimmedFileName() const
{
  return EFile != nullptr ? EFile->text().trimmed() : QString();
}

bool TExportReportBaseWnd::AnyColumnTicked() const
{
  return GetSelectedColumnCount() > 0;
}

void TExportReportBaseWnd::AskFileName(const char* defaultExt)
{
  TSaveDialog dialog(this);
  dialog.FileName = TrimmedFileName();
  dialog.DefaultExt = QLatin1String(defaultExt);
  dialog.Filter = VRT_LngStrW(objectName().toUpper().toLatin1(), "Filter");
  // The list window asks before it replaces an existing file.
  if (!dialog.Execute(this)) return;
  EFile->setText(dialog.FileName);
  UpdateButtons();
}

void TExportReportBaseWnd::showEvent(QShowEvent* event)
{
  TAsksBeforeDropping::showEvent(event);
  if (!event->spontaneous() && !ShownAgain()) FOpeningChoices.Take(this);
}

void TExportReportBaseWnd::AfterDropAgreed()
{
  FOpeningChoices.PutBack();
  UpdateButtons();
}

void TExportReportBaseWnd::PrepareShowing()
{
  BuildColumns(GBColumns);
  if (layout() != nullptr) {
    layout()->activate();
    resize(std::max(width(), sizeHint().width()), sizeHint().height());
  }
  UpdateButtons();
}
