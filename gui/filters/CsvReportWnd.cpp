/*
 * Collects the settings of a CSV export, with rows and columns on TSReport and the file and its
 * format on TSCSV, and hands them out through getters. With a result in FResult both pages are
 * offered; ExecuteForFile clears it, shows the file page only and runs the caller's make once the
 * target is confirmed. BSaveClick closes the window only when the two separators differ.
 * FCharsetRefused carries a refused character set from AcceptEncoded to the next FormShow, which
 * leads the user back to that choice.
 */
#include "gui/filters/CsvReportWnd.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/framework/frames/DateFormatFrame.h"
#include "platform/Textmorf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TCsvReportWnd* CsvReportWnd = nullptr;

TCsvReportBaseWnd::TCsvReportBaseWnd(QWidget* parent)
  : TExportReportBaseWnd(parent)
{
  InitForm();
}

TCsvReportWnd::TCsvReportWnd(QWidget* parent)
  : TCsvReportBaseWnd(parent)
{
  CreateComponents();
  ConnectEvents();
  setWindowTitle(QStringLiteral("CsvReportWnd"));
  InitForm();
}

void TCsvReportWnd::CreateComponents()
{
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");
  TSReport = MakeComponent<QWidget>(PageControl, "TSReport");
  TSCSV = MakeComponent<QWidget>(PageControl, "TSCSV");
  PageControl->addTab(TSReport, QStringLiteral("TSReport"));
  PageControl->addTab(TSCSV, QStringLiteral("TSCSV"));

  // The group makers set GBRange and GBColumns, and MakeFileGroup below sets GBFile, so they have
  // to run before the layouts take those pointers.
  MakeRangeGroup(TSReport);
  MakeColumnsGroup(TSReport);
  auto* report = new QVBoxLayout(TSReport);
  report->addWidget(GBRange);
  report->addWidget(GBColumns);
  report->addStretch();

  MakeFileGroup(TSCSV);
  auto* csv = new QVBoxLayout(TSCSV);
  csv->addWidget(GBFile);
  csv->addWidget(MakeFormatGroup(TSCSV));
  csv->addStretch();

  BSave = MakeButton(this, "BSave", true);
  BClose = MakeButton(this, "BClose");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BSave);
  buttons->addWidget(BClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl);
  layout->addLayout(buttons);

  setTabOrder(RBAll, RBSelected);
  setTabOrder(EFile, SBFile);
  setTabOrder(SBFile, CBShowSaved);
}

// Makes the group with its first choices and returns it, so that the caller can put it straight
// into the page's layout.
QWidget* TCsvReportWnd::MakeFormatGroup(QWidget* parent)
{
  GBFormat = MakeComponent<QGroupBox>(parent, "GBFormat");
  LSeparator = MakeComponent<QLabel>(GBFormat, "LSeparator");
  RBTabulator = MakeComponent<QRadioButton>(GBFormat, "RBTabulator");
  RBSemicolon = MakeComponent<QRadioButton>(GBFormat, "RBSemicolon");
  RBComma = MakeComponent<QRadioButton>(GBFormat, "RBComma");
  RBOther = MakeComponent<QRadioButton>(GBFormat, "RBOther");
  EOther = MakeComponent<QLineEdit>(GBFormat, "EOther");
  EOther->setMaxLength(1);
  // The separator is one byte in every character set the file may take:
  // a printable ASCII character.
  EOther->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7e]?")), EOther));
  EOther->setText(QStringLiteral(","));
  EOther->setFixedWidth(EOther->fontMetrics().horizontalAdvance(u'W') * 3);
  // A semicolon: the decimal comma offered first is no field separator.
  RBSemicolon->setChecked(true);
  LDecimalSeparator = MakeComponent<QLabel>(GBFormat, "LDecimalSeparator");
  CBDecimalSeparator = MakeComponent<QComboBox>(GBFormat, "CBDecimalSeparator");
  CBDecimalSeparator->addItems({QStringLiteral(","), QStringLiteral(".")});
  LDateFormat = MakeComponent<QLabel>(GBFormat, "LDateFormat");
  DateFormatFrame = new TDateFormatFrame(GBFormat);
  LCharset = MakeComponent<QLabel>(GBFormat, "LCharset");
  CharsetFrame = new TCharsetFrame(GBFormat);
  CBIncludeHeadingRow = MakeComponent<QCheckBox>(GBFormat, "CBIncludeHeadingRow");
  // A shortcut letter in the label's text then moves the focus to the combo box.
  LDecimalSeparator->setBuddy(CBDecimalSeparator);

  auto* separators = new QHBoxLayout;
  // The casts give the list one element type; the radio buttons and the edit have different
  // classes.
  for (QWidget* widget : {static_cast<QWidget*>(RBTabulator), static_cast<QWidget*>(RBSemicolon),
                          static_cast<QWidget*>(RBComma), static_cast<QWidget*>(RBOther),
                          static_cast<QWidget*>(EOther)})
    separators->addWidget(widget);
  separators->addStretch();
  auto* grid = new QGridLayout(GBFormat);
  grid->addWidget(LSeparator, 0, 0, 1, 2);
  grid->addLayout(separators, 1, 0, 1, 2);
  grid->addWidget(LDecimalSeparator, 2, 0);
  grid->addWidget(CBDecimalSeparator, 2, 1);
  grid->addWidget(LDateFormat, 3, 0);
  grid->addWidget(DateFormatFrame, 3, 1);
  grid->addWidget(LCharset, 4, 0);
  grid->addWidget(CharsetFrame, 4, 1);
  grid->addWidget(CBIncludeHeadingRow, 5, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  return GBFormat;
}

void TCsvReportWnd::ConnectEvents()
{
  connect(BSave, &QPushButton::clicked, this, &TCsvReportWnd::BSaveClick);
  connect(BClose, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(SBFile, &QToolButton::clicked, this, [this] { AskFileName("csv"); });
  // Only a click moves the focus to the field; checking the button from code does not.
  connect(RBOther, &QRadioButton::clicked, this, [this] { EOther->setFocus(); });
}

void TCsvReportWnd::FormShow()
{
  // The rows page only for a list's rows; a box left from the last list
  // stays unseen otherwise.
  const bool rows = FResult != nullptr;
  PageControl->setTabVisible(PageControl->indexOf(TSReport), rows);
  // Shown again after its file was refused, the page the user was on stays.
  if (!ShownAgain()) PageControl->setCurrentWidget(rows ? TSReport : TSCSV);
  PrepareShowing();
  // Takes precedence over the page kept or chosen above. The flag is cleared at once, so it
  // directs one showing only.
  if (FCharsetRefused) {
    FCharsetRefused = false;
    PageControl->setCurrentWidget(TSCSV);
    CharsetFrame->setFocus();
  } else if (!rows) {
    EFile->setFocus();
  }
}

// Clearing the result makes FormShow hide the rows page and UpdateButtons ignore the columns. An
// empty proposedPath leaves the file name from the last use in the field.
bool TCsvReportWnd::ExecuteForFile(const QString& proposedPath, const std::function<void()>& make)
{
  SetResult(nullptr);
  SetHiddenColumns(TColumnSet());
  if (!proposedPath.isEmpty()) SetFileName(proposedPath);
  // make runs only after the target is confirmed. If the target or the character set is refused,
  // the window is shown again with its settings kept.
  return ShowUntilAccepted(*this, [&] { return ConfirmSaveTarget(GetFileName()) && AcceptEncoded(make); });
}

bool TCsvReportWnd::AcceptEncoded(const std::function<void()>& make)
{
  // Has to exist before make runs, so that it can notice characters the chosen set cannot hold.
  // The loss is judged after make has finished, so a refused round has already run it and the next
  // accepted showing runs it again.
  TCharsetLossWatch watch;
  make();
  FCharsetRefused = !CharsetFrame->AcceptLoss(watch);
  return !FCharsetRefused;
}

void TCsvReportWnd::UpdateButtons()
{
  // The ticked columns matter only for a list's rows. A file name of nothing but spaces is trimmed
  // to empty and keeps the button disabled.
  BSave->setEnabled((FResult == nullptr || AnyColumnTicked()) && !TrimmedFileName().isEmpty());
}

void TCsvReportWnd::BSaveClick()
{
  // Compares the characters that would be used, not the buttons: RBOther with an empty field
  // counts as a comma and clashes with a decimal comma. On a clash no modal result is set, so the
  // window stays open at the decimal separator.
  if (GetSeparator() == GetDecimalSeparator()) {
    ErrorMsg(VRT_LngStrW("CSVREPORTMESSAGES", "ErrorSameSeparators"));
    PageControl->setCurrentWidget(TSCSV);
    CBDecimalSeparator->setFocus();
    return;
  }
  SetModalResult(mrOk);
}

int TCsvReportWnd::GetSelectedRowsOnly() const
{
  return RangeSelectedOnly();
}

void TCsvReportWnd::SetSelectedRowsOnly(bool selectedOnly)
{
  ChooseRange(selectedOnly);
}

QString TCsvReportWnd::GetTitle() const
{
  return QString();
}

// A CSV export takes no title here: the value is dropped, and GetTitle returns an empty text
// whatever was set.
void TCsvReportWnd::SetTitle(const QString&) {}

QString TCsvReportWnd::GetFileName() const
{
  return TrimmedFileName();
}

void TCsvReportWnd::SetFileName(const QString& fileName)
{
  EFile->setText(fileName);
}

bool TCsvReportWnd::GetShowSaved() const
{
  return CBShowSaved->isChecked();
}

// RBComma is not asked about, because the comma is what remains: for that button and for RBOther
// with nothing typed. The validator admits ASCII only, so the mask changes no typed character; a
// vertical bar, 0x7C, stays 0x7C.
char TCsvReportWnd::GetSeparator() const
{
  if (RBTabulator->isChecked()) return '\t';
  if (RBSemicolon->isChecked()) return ';';
  if (RBOther->isChecked() && !EOther->text().isEmpty())
    return static_cast<char>(EOther->text().at(0).unicode() & 0xFF);
  return ',';
}

char TCsvReportWnd::GetDecimalSeparator() const
{
  // Relies on the order in which MakeFormatGroup adds the items, comma at 0 and point at 1. With
  // no item selected the index is -1 and gives the comma.
  return CBDecimalSeparator->currentIndex() > 0 ? '.' : ',';
}

QByteArray TCsvReportWnd::GetDateFormat() const
{
  return DateFormatFrame->GetDateFormat();
}

int TCsvReportWnd::GetCharset() const
{
  return CharsetFrame->GetCharset();
}

bool TCsvReportWnd::GetIncludeHeadingRow() const
{
  return CBIncludeHeadingRow->isChecked();
}
