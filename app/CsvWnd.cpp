/*
 * Runs the window that exports a list of records to a CSV file or imports one from it. FormShow
 * loads the window from the exchange description in FExchange, and BExecuteClick checks the input,
 * writes the choices back through StoreSettings and then calls Export or Import. Both work from
 * the stored description and not from the controls alone, so storing has to come first. Import
 * changes no record until the required columns, the file and the user's consent have been settled.
 * The chosen list is a TCsvExchangeItem whose pointer sits in the entry of CBDatabase.
 */
#include "app/CsvWnd.h"

#include "app/MainCommands.h"
#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/OutsideOpening.h"
#include "foundation/PluralTexts.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/framework/frames/DateFormatFrame.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataExchange.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/Textmorf.h"
#include "storage/CsvExchange.h"
#include "storage/DatabaseClient.h"
#include "storage/ProtocolKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

using Dataexchange::TCsvExchangeItem;
using Dataexchange::TCsvExchangeUtility;

TCsvWnd* CsvWnd = nullptr;

namespace {

// The operations are positions in CBOperationType, so they must follow the order in which
// CreateComponents adds its entries.
constexpr int ExportOperation = 0;
constexpr int ImportOperation = 1;
// Import modes count from 1 while the combo box counts from 0: AddNewMode is entry 1, and
// StoreSettings adds the one back.
constexpr int ReplaceMode = 1;
constexpr int AddNewMode = 2;
// The position of the point in CBDecimalSeparator, where the comma is entry 0.
constexpr int PointSeparator = 1;
constexpr char RequiredColumnsAction[] = "16";
// The property id travels with the list entry, so a column is still known after the arrows have
// changed its row.
constexpr int PropertyIdRole = Qt::UserRole;
const char FileFilter[] = "Pliki CSV (*.csv)|*.csv|Wszystkie pliki (*.*)|*.*";

QString CsvText(const char* key)
{
  return VRT_LngStrW("CSVWND", key);
}

std::uint32_t PropertyId(const QListWidgetItem* entry)
{
  return entry->data(PropertyIdRole).toUInt();
}

// Id, title and tick are set together, so an entry cannot show one column's title while standing
// for another.
void SetColumn(QListWidgetItem* entry, std::uint32_t propertyId, bool ticked)
{
  entry->setData(PropertyIdRole, propertyId);
  entry->setText(Dbstorage::ZkDBStorage().GetColumnTitle(propertyId));
  entry->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QToolButton* MakeArrowButton(QWidget* owner, const char* name, QStyle::StandardPixmap picture)
{
  auto* button = MakeComponent<QToolButton>(owner, name);
  button->setIcon(owner->style()->standardIcon(picture));
  button->setFixedSize(24, 24);
  return button;
}

// Whether a file's lines hold no record: every line but the heading is empty.
bool HoldsNoRecord(const QByteArrayList& lines, bool headingRow)
{
  // A heading line is skipped whatever it holds. The lines "Name;City" and "" hold no record with
  // a heading row, but do hold one without it. An empty list of lines holds none either way.
  for (qsizetype i = headingRow ? 1 : 0; i < lines.size(); ++i)
    if (!lines[i].isEmpty()) return false;
  return true;
}

}  // namespace

TCsvWnd::TCsvWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  // The order matters: the signals can only be connected once the controls exist.
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TCsvWnd::CreateComponents()
{
  GBOperation = MakeComponent<QGroupBox>(this, "GBOperation");
  LOperationType = MakeComponent<QLabel>(GBOperation, "LOperationType");
  CBOperationType = MakeComponent<QComboBox>(GBOperation, "CBOperationType");
  CBOperationType->addItems({QStringLiteral("export"), QStringLiteral("import")});
  LDatabase = MakeComponent<QLabel>(GBOperation, "LDatabase");
  CBDatabase = MakeComponent<QComboBox>(GBOperation, "CBDatabase");
  LImportMode = MakeComponent<QLabel>(GBOperation, "LImportMode");
  CBImportMode = MakeComponent<QComboBox>(GBOperation, "CBImportMode");
  CBImportMode->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  auto* operation = new QGridLayout(GBOperation);
  operation->addWidget(LOperationType, 0, 0);
  operation->addWidget(CBOperationType, 0, 1);
  operation->addWidget(LDatabase, 1, 0);
  operation->addWidget(CBDatabase, 1, 1);
  operation->addWidget(LImportMode, 2, 0);
  operation->addWidget(CBImportMode, 2, 1);
  operation->setColumnStretch(1, 1);

  GBData = MakeComponent<QGroupBox>(this, "GBData");
  LColumns = MakeComponent<QLabel>(GBData, "LColumns");
  ColumnsList = MakeComponent<QListWidget>(GBData, "ColumnsList");
  ColumnsList->setMinimumHeight(110);
  SBItemUp = MakeArrowButton(GBData, "SBItemUp", QStyle::SP_ArrowUp);
  SBItemDown = MakeArrowButton(GBData, "SBItemDown", QStyle::SP_ArrowDown);
  CBHeadingRow = MakeComponent<QCheckBox>(GBData, "CBHeadingRow");
  CBFlattenMultiLineText = MakeComponent<QCheckBox>(GBData, "CBFlattenMultiLineText");
  LSeparator = MakeComponent<QLabel>(GBData, "LSeparator");
  RBTabulator = MakeComponent<QRadioButton>(GBData, "RBTabulator");
  RBSemicolon = MakeComponent<QRadioButton>(GBData, "RBSemicolon");
  RBComma = MakeComponent<QRadioButton>(GBData, "RBComma");
  RBOther = MakeComponent<QRadioButton>(GBData, "RBOther");
  EOther = MakeComponent<QLineEdit>(GBData, "EOther");
  EOther->setText(QStringLiteral(","));
  // The field separator is a single character in the exchange description, so no more than one can
  // be typed.
  EOther->setMaxLength(1);
  EOther->setFixedWidth(40);
  LDecimalSeparator = MakeComponent<QLabel>(GBData, "LDecimalSeparator");
  CBDecimalSeparator = MakeComponent<QComboBox>(GBData, "CBDecimalSeparator");
  CBDecimalSeparator->addItems({QStringLiteral(","), QStringLiteral(".")});
  LDateFormat = MakeComponent<QLabel>(GBData, "LDateFormat");
  DateFormatFrame = new TDateFormatFrame(GBData);
  LCharset = MakeComponent<QLabel>(GBData, "LCharset");
  CharsetFrame = new TCharsetFrame(GBData);
  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{CBHeadingRow, CBFlattenMultiLineText, RBTabulator, RBSemicolon, RBComma,
                                               RBOther})
    button->setText(button->objectName());

  auto* arrows = new QVBoxLayout;
  arrows->addWidget(SBItemUp);
  arrows->addWidget(SBItemDown);
  arrows->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(ColumnsList, 1);
  columns->addLayout(arrows);
  auto* separators = new QGridLayout;
  separators->addWidget(RBTabulator, 0, 0);
  separators->addWidget(RBSemicolon, 0, 1);
  separators->addWidget(RBComma, 1, 0);
  auto* other = new QHBoxLayout;
  other->addWidget(RBOther);
  other->addWidget(EOther);
  other->addStretch();
  separators->addLayout(other, 1, 1);
  auto* formats = new QGridLayout;
  formats->addWidget(LDecimalSeparator, 0, 0);
  formats->addWidget(CBDecimalSeparator, 0, 1);
  formats->addWidget(LDateFormat, 1, 0);
  formats->addWidget(DateFormatFrame, 1, 1);
  formats->addWidget(LCharset, 2, 0);
  formats->addWidget(CharsetFrame, 2, 1);
  formats->setColumnStretch(1, 1);
  auto* data = new QVBoxLayout(GBData);
  data->addWidget(LColumns);
  data->addLayout(columns, 1);
  data->addWidget(CBHeadingRow);
  data->addWidget(CBFlattenMultiLineText);
  data->addWidget(LSeparator);
  data->addLayout(separators);
  data->addLayout(formats);

  GBFile = MakeComponent<QGroupBox>(this, "GBFile");
  EFile = MakeComponent<QLineEdit>(GBFile, "EFile");
  EFile->setMinimumWidth(320);
  SBFile = MakeComponent<QToolButton>(GBFile, "SBFile");
  SBFile->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  SBFile->setFixedSize(24, 24);
  CBShowFile = MakeComponent<QCheckBox>(GBFile, "CBShowFile");
  CBShowFile->setText(QStringLiteral("CBShowFile"));
  auto* path = new QHBoxLayout;
  path->addWidget(EFile, 1);
  path->addWidget(SBFile);
  auto* file = new QVBoxLayout(GBFile);
  file->addLayout(path);
  file->addWidget(CBShowFile);

  BExecute = MakeComponent<QPushButton>(this, "BExecute");
  BExecute->setText(QStringLiteral("BExecute"));
  BExecute->setDefault(true);
  BClose = MakeComponent<QPushButton>(this, "BClose");
  BClose->setText(QStringLiteral("BClose"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BExecute);
  buttons->addWidget(BClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBOperation);
  layout->addWidget(GBData, 1);
  layout->addWidget(GBFile);
  layout->addLayout(buttons);

  OpenDlg = MakeComponent<TOpenDialog>(this, "OpenDlg");
  OpenDlg->DefaultExt = QStringLiteral("csv");
  OpenDlg->Filter = QString::fromUtf8(FileFilter);
  OpenDlg->Options = TOpenDialog::ofFileMustExist;
  setWindowTitle(QStringLiteral("CsvWnd"));

  // Each call links one control to the next, so the calls form a chain. A control added in the
  // middle needs both its neighbours' calls changed, or it falls out of the order. For the two
  // frames the chain names the combo box inside.
  setTabOrder(CBOperationType, CBDatabase);
  setTabOrder(CBDatabase, CBImportMode);
  setTabOrder(CBImportMode, ColumnsList);
  setTabOrder(ColumnsList, SBItemUp);
  setTabOrder(SBItemUp, SBItemDown);
  setTabOrder(SBItemDown, CBHeadingRow);
  setTabOrder(CBHeadingRow, CBFlattenMultiLineText);
  setTabOrder(CBFlattenMultiLineText, RBTabulator);
  setTabOrder(RBTabulator, RBSemicolon);
  setTabOrder(RBSemicolon, RBComma);
  setTabOrder(RBComma, RBOther);
  setTabOrder(RBOther, EOther);
  setTabOrder(EOther, CBDecimalSeparator);
  setTabOrder(CBDecimalSeparator, DateFormatFrame->CBDateFormat);
  setTabOrder(DateFormatFrame->CBDateFormat, CharsetFrame->CBCharset);
  setTabOrder(CharsetFrame->CBCharset, EFile);
  setTabOrder(EFile, SBFile);
  setTabOrder(SBFile, CBShowFile);
  setTabOrder(CBShowFile, BExecute);
  setTabOrder(BExecute, BClose);
  // What the window keeps from one showing to the next is no work that
  // closing drops: the chosen list and operation, the import mode, the
  // file and its opening, and the date layout, which its frame keeps.
  for (QWidget* kept : std::initializer_list<QWidget*>{CBDatabase, CBOperationType, CBImportMode, EFile, CBShowFile,
                                                       DateFormatFrame})
    MarkNotData(kept);
}

void TCsvWnd::ConnectEvents()
{
  // The activated signal comes only from the user's choice, not from setCurrentIndex. The handlers
  // can therefore set these boxes without calling themselves again, and FormShow has to call
  // CBDatabaseSelect itself.
  connect(CBDatabase, &QComboBox::activated, this, &TCsvWnd::CBDatabaseSelect);
  connect(CBOperationType, &QComboBox::activated, this, &TCsvWnd::CBOperationTypeSelect);
  connect(CBImportMode, &QComboBox::activated, this, &TCsvWnd::CBOperationTypeSelect);
  connect(ColumnsList, &QListWidget::currentItemChanged, this, &TCsvWnd::ColumnsListSelectItem);
  connect(SBItemUp, &QToolButton::clicked, this, &TCsvWnd::SBItemUpClick);
  connect(SBItemDown, &QToolButton::clicked, this, &TCsvWnd::SBItemDownClick);
  // The clicked signal is not sent by setChecked, so restoring the separator in FormShow does not
  // pull the focus into EOther.
  connect(RBOther, &QRadioButton::clicked, this, &TCsvWnd::RBOtherClick);
  connect(SBFile, &QToolButton::clicked, this, &TCsvWnd::SBFileClick);
  connect(BExecute, &QPushButton::clicked, this, &TCsvWnd::BExecuteClick);
  connect(BClose, &QPushButton::clicked, this, &TCsvWnd::BCloseClick);
}

// Returns null while no list is chosen, which the callers check. The pointer is only borrowed from
// the exchange description, so the items must live as long as the entries that refer to them.
TCsvExchangeItem* TCsvWnd::ChosenItem() const
{
  if (CBDatabase->currentIndex() < 0) return nullptr;
  return static_cast<TCsvExchangeItem*>(CBDatabase->currentData().value<void*>());
}

void TCsvWnd::FormShow()
{
  if (FExchange == nullptr) return;
  // The lists are added only while the box is empty, so a later showing keeps the one chosen
  // before.
  if (CBDatabase->count() == 0) {
    for (int i = 0; i < FExchange->GetCount(); ++i) {
      TCsvExchangeItem* item = FExchange->GetItem(i);
      CBDatabase->addItem(Dbstorage::ZkDBStorage().GetQueryTitle(item->FQueryId), QVariant::fromValue<void*>(item));
    }
    if (CBDatabase->count() > 0) CBDatabase->setCurrentIndex(0);
  }
  switch (FExchange->FFieldSeparator) {
    case ',': RBComma->setChecked(true); break;
    case ';': RBSemicolon->setChecked(true); break;
    case '\t': RBTabulator->setChecked(true); break;
    default:
      RBOther->setChecked(true);
      // A separator outside the three named ones is a byte of the ANSI code page and is turned
      // into its Unicode character for display; StoreSettings converts it back.
      EOther->setText(QString(QChar(Platform::AnsiCharToUnicode(static_cast<unsigned char>(FExchange->FFieldSeparator)))));
      break;
  }
  // Any stored separator other than a point is shown as the comma.
  CBDecimalSeparator->setCurrentIndex(FExchange->FDecimalSeparator == '.' ? PointSeparator : 0);
  CharsetFrame->SetCharset(FExchange->FCharset);
  CBHeadingRow->setChecked(FExchange->FIncludeHeaders);
  CBFlattenMultiLineText->setChecked(FExchange->FFlattenMultiLineText);
  // Fills the columns and sets the enabled states for the restored list, which nothing above has
  // done.
  CBDatabaseSelect();
  CBOperationType->setFocus();
}

void TCsvWnd::CBDatabaseSelect()
{
  TCsvExchangeItem* item = ChosenItem();
  if (item == nullptr) return;
  // A list that allows only one direction forces the operation to it, and UpdateControls then
  // locks the box. Where both are allowed, the user's last choice stays.
  if (item->FImportAllowed && !item->FExportAllowed) CBOperationType->setCurrentIndex(ImportOperation);
  if (item->FExportAllowed && !item->FImportAllowed) CBOperationType->setCurrentIndex(ExportOperation);
  FillColumns();
  UpdateControls();
}

void TCsvWnd::FillColumns()
{
  TCsvExchangeItem* item = ChosenItem();
  if (item == nullptr) return;
  // Repainting is held back while the entries are replaced, so the list does not flicker through
  // its partly filled states.
  ColumnsList->setUpdatesEnabled(false);
  ColumnsList->clear();
  for (const unsigned propertyId : item->FPossibleColumns.Items()) {
    // Created with the list as its parent, the entry adds itself to the list, which then owns it
    // and deletes it at the next clear.
    auto* entry = new QListWidgetItem(ColumnsList);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    SetColumn(entry, propertyId, item->IsColumnSelected(propertyId));
  }
  ColumnsList->setUpdatesEnabled(true);
  if (ColumnsList->count() > 0) ColumnsList->setCurrentRow(0);
  // Called directly as well, because a list without columns gets no current row, and the arrows
  // must still be switched off.
  ColumnsListSelectItem();
}

void TCsvWnd::SwapColumns(QListWidgetItem* first, QListWidgetItem* second)
{
  // The two entries stay in their rows and trade contents, so the first one's id and tick are put
  // aside before being overwritten. Making the second entry current lets the selection follow the
  // moved column: moved up from row 3, it is still selected in row 2, and the next click moves it
  // on.
  const std::uint32_t firstId = PropertyId(first);
  const bool firstTicked = first->checkState() == Qt::Checked;
  SetColumn(first, PropertyId(second), second->checkState() == Qt::Checked);
  SetColumn(second, firstId, firstTicked);
  first->setSelected(false);
  ColumnsList->setCurrentItem(second);
}

void TCsvWnd::UpdateControls()
{
  if (TCsvExchangeItem* item = ChosenItem()) {
    const bool both = item->FImportAllowed && item->FExportAllowed;
    CBOperationType->setEnabled(both);
    LOperationType->setEnabled(both);
  }
  const bool exporting = CBOperationType->currentIndex() == ExportOperation;
  const bool importing = CBOperationType->currentIndex() == ImportOperation;
  CBShowFile->setEnabled(exporting);
  CBFlattenMultiLineText->setEnabled(exporting);
  CBImportMode->setEnabled(importing);
  LImportMode->setEnabled(importing);
  // An export has no import mode, so the box is left without a choice. Coming back to import then
  // finds -1 and starts at adding again, even if replacing had been chosen earlier.
  if (exporting) CBImportMode->setCurrentIndex(-1);
  // An import starts by adding: replacing everything must be chosen.
  if (importing && CBImportMode->currentIndex() < 0) CBImportMode->setCurrentIndex(AddNewMode - 1);
}

// Called by Export once the target file is agreed and before the lines are made, so preparing the
// item here would still affect what is written.
void TCsvWnd::BeforeExport(TCsvExchangeItem* /*item*/) {}

bool TCsvWnd::ConfirmImport(TCsvExchangeItem* /*item*/)
{
  // The second button, No, is the default, so a hasty Enter does not start the import.
  return MsgBox(CsvText("ImportPrompt"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void TCsvWnd::CBOperationTypeSelect()
{
  UpdateControls();
}

void TCsvWnd::ColumnsListSelectItem()
{
  // Without a current entry the row counts as -1 and both arrows go off. With five columns, row 0
  // can only go down and row 4 only up.
  const int row = ColumnsList->currentItem() != nullptr ? ColumnsList->currentRow() : -1;
  SBItemUp->setEnabled(row > 0);
  SBItemDown->setEnabled(row >= 0 && row < ColumnsList->count() - 1);
}

void TCsvWnd::SBItemUpClick()
{
  // The row is checked here too, so that row - 1 cannot fall before the list even if the button's
  // state is out of date.
  const int row = ColumnsList->currentRow();
  if (ColumnsList->currentItem() == nullptr || row <= 0) return;
  SwapColumns(ColumnsList->item(row), ColumnsList->item(row - 1));
}

void TCsvWnd::SBItemDownClick()
{
  const int row = ColumnsList->currentRow();
  if (ColumnsList->currentItem() == nullptr || row + 1 >= ColumnsList->count()) return;
  SwapColumns(ColumnsList->item(row), ColumnsList->item(row + 1));
}

void TCsvWnd::RBOtherClick()
{
  EOther->setFocus();
}

void TCsvWnd::SBFileClick()
{
  if (CBOperationType->currentIndex() == ImportOperation) {
    // The path already in the field is handed to the dialog as its starting name, and a cancelled
    // dialog leaves the field as it was.
    OpenDlg->FileName = EFile->text().trimmed();
    if (OpenDlg->Execute(this)) EFile->setText(OpenDlg->FileName);
    return;
  }
  // Replacing an existing file is asked about when the export runs.
  TSaveDialog dialog;
  dialog.DefaultExt = QStringLiteral("csv");
  dialog.Filter = QString::fromUtf8(FileFilter);
  dialog.FileName = EFile->text().trimmed();
  if (dialog.Execute(this)) EFile->setText(dialog.FileName);
}

void TCsvWnd::BCloseClick()
{
  // StoreSettings is not called on this way out, so choices made since the last run do not reach
  // the exchange description.
  SetModalResult(mrCancel);
}

void TCsvWnd::StoreSettings(TCsvExchangeItem* item)
{
  // The comma is both the choice of RBComma and the fallback. For RBOther the first byte of the
  // converted text is taken, which needs EOther to be filled; BExecuteClick refuses an empty one
  // before coming here.
  char separator = ',';
  if (RBSemicolon->isChecked()) separator = ';';
  else if (RBTabulator->isChecked()) separator = '\t';
  else if (RBOther->isChecked()) separator = Platform::UnicodeToAnsi(EOther->text().left(1)).at(0);
  FExchange->FFieldSeparator = separator;
  FExchange->FDecimalSeparator = CBDecimalSeparator->currentIndex() == PointSeparator ? '.' : ',';
  FExchange->FDateFormat = DateFormatFrame->GetDateFormat().toLower();
  FExchange->FCharset = CharsetFrame->GetCharset();
  FExchange->FIncludeHeaders = CBHeadingRow->isChecked();
  FExchange->FFlattenMultiLineText = CBFlattenMultiLineText->isChecked();
  // The box position plus one gives the mode. During an export the position is -1, so the stored
  // mode is 0, which is neither ReplaceMode nor AddNewMode.
  FExchange->FImportMode = CBImportMode->currentIndex() + 1;
  // The old selection is dropped and the ticked columns are selected again from the top row down.
  // This is how an order made with the arrows reaches the item.
  item->ClearSelection();
  for (int row = 0; row < ColumnsList->count(); ++row)
    if (ColumnsList->item(row)->checkState() == Qt::Checked) item->SelectColumn(PropertyId(ColumnsList->item(row)));
}

void TCsvWnd::BExecuteClick()
{
  TWaitCursor wait;
  bool ticked = false;
  for (int row = 0; row < ColumnsList->count(); ++row)
    ticked = ticked || ColumnsList->item(row)->checkState() == Qt::Checked;
  // Each refusal tells the reason, moves the focus to the control concerned and returns before
  // anything is stored, so the exchange description keeps its earlier settings.
  if (!ticked) {
    ErrorMsg(CsvText("ErrorNoColumn"));
    ColumnsList->setFocus();
    return;
  }
  if (RBOther->isChecked() && EOther->text().isEmpty()) {
    ErrorMsg(CsvText("ErrorNoSeparator"));
    EOther->setFocus();
    return;
  }
  const QString path = EFile->text().trimmed();
  if (path.isEmpty()) {
    ErrorMsg(CsvText("ErrorNoFile"));
    EFile->setFocus();
    return;
  }
  TCsvExchangeItem* item = ChosenItem();
  if (item == nullptr || FExchange == nullptr) return;
  // Has to run before either operation: the item's selected columns are set here, and
  // ReadImportFile reads the mode, character set and heading choice from FExchange.
  StoreSettings(item);
  // The settings are the description's now: closing drops none of them.
  TakeStart();
  if (CBOperationType->currentIndex() == ExportOperation) Export(item, path);
  else if (CBOperationType->currentIndex() == ImportOperation) Import(item, path);
}

void TCsvWnd::Export(TCsvExchangeItem* item, const QString& path)
{
  // Asked before any line is made, so declining costs nothing and leads back to the file field.
  if (!ConfirmSaveTarget(path)) {
    EFile->setFocus();
    return;
  }
  BeforeExport(item);
  QByteArrayList lines;
  {
    // A text the chosen character set cannot hold is asked about before
    // the file is written; Nie leaves the choice of another set to the user.
    TCharsetLossWatch watch;
    // The lines are made in memory only, which is what allows the question about lost characters
    // while the target file is still untouched.
    item->WriteCsv(lines);
    if (!CharsetFrame->AcceptLoss(watch)) return;
  }
  QByteArray bytes;
  // The last line gets its line end too, so reading such a file back through SplitCsvLines gives
  // one more, empty line at the end.
  for (const QByteArray& line : lines) bytes += line + "\r\n";
  try {
    Platform::TAtomicFile::WriteAll(path, bytes, Platform::TAtomicFile::TTarget::UserChosen);
  } catch (const EFileError& error) {
    // Only file errors are told here, and the user can then pick another path; other exceptions go
    // on to the caller.
    ErrorMsg(OutputNotWrittenText(error));
    EFile->setFocus();
    return;
  }
  if (CBShowFile->isChecked()) OpenSavedFile(path);
  else NotifyMsg(CsvText("ExportSuccessful"));
}

// True means that the import must stop, false that it may go on. Agreeing to the correction also
// gives true: the missing columns are only ticked in the window, and the user starts the import
// again, when StoreSettings passes the ticks on.
bool TCsvWnd::CorrectRequiredColumns(TCsvExchangeItem* item)
{
  Network::TDatabaseClient& client = Network::DatabaseClient();
  client.ClearRequest();
  client.AddToRequest(Network::KeyAction, QLatin1String(RequiredColumnsAction));
  client.AddToRequest(Network::KeyObjectType, QString::number(item->FObjectType));
  const QByteArray answer = client.ExecuteText();
  // The answer is either OK, when nothing needs checking, or a list of column ids with semicolons
  // between them.
  if (answer.trimmed().compare("OK", Qt::CaseInsensitive) == 0) return false;
  QList<std::uint32_t> required;
  for (const QByteArray& part : answer.split(';')) {
    bool ok = false;
    const std::uint32_t id = part.trimmed().toUInt(&ok);
    // Parts that are not numbers are passed over: "12; 7;" gives the ids 12 and 7, and the empty
    // end is dropped.
    if (ok) required.append(id);
  }
  bool corrected = false;
  for (const std::uint32_t id : required)
    if (!item->IsColumnSelected(id)) {
      // One question covers all missing columns, so the search ends at the first. Answering No
      // stops the import with the ticks unchanged.
      if (MsgBox(CsvText("CorrectColumnsPrompt"), MB_YESNO | MB_ICONWARNING) != IDYES) return true;
      corrected = true;
      break;
    }
  if (!corrected) return false;
  // Ticks each required column found in the list; those already ticked stay so, and the other
  // columns are not touched.
  for (int row = 0; row < ColumnsList->count(); ++row)
    if (required.contains(PropertyId(ColumnsList->item(row)))) ColumnsList->item(row)->setCheckState(Qt::Checked);
  return true;
}

void TCsvWnd::Import(TCsvExchangeItem* item, const QString& path)
{
  // The steps from here to the import can each end it without a record changed. The methods called
  // tell their own reasons, so a plain return is enough.
  if (CorrectRequiredColumns(item)) return;
  QByteArrayList lines;
  if (!ReadImportFile(path, lines)) return;
  if (!ConfirmImport(item)) return;
  // Replacing with nothing would empty the whole dictionary: asked once more.
  if (FExchange->FImportMode == ReplaceMode && HoldsNoRecord(lines, FExchange->FIncludeHeaders)
      && MsgBox(CsvText("EmptyReplacePrompt"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  QStringList notes;
  const int count = item->ImportCsv(lines, &notes);
  // Comes before the saving, so the open windows are refreshed even when the data file then cannot
  // be written.
  GetXDI().RefreshWindows();
  // The imported records are committed: written to the data file at once,
  // as every other change. Success is told only once the file holds them;
  // a file that cannot be written has been told about already.
  if (!SaveDataFile()) return;
  // Every row left out is no success: the notes say why.
  if (count == 0 && !notes.isEmpty())
    WarnMsg(ImportReport(count, notes));
  else
    NotifyMsg(ImportReport(count, notes));
}

bool TCsvWnd::ReadImportFile(const QString& path, QByteArrayList& lines)
{
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  // Catches both a file that did not open and one that failed partway through reading, which would
  // otherwise pass as a shorter file.
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    ErrorMsg(VRT_LngStrW("CSVWND", "ErrorCantLoadSource", file.errorString()));
    return false;
  }
  lines = SplitCsvLines(bytes);
  // Passing false makes the first line count too, so this refuses files with nothing but empty
  // lines. The second test is for a file of just the three UTF-8 mark bytes: SplitCsvLines strips
  // the mark only from longer input, so it comes back here as the single line.
  if (HoldsNoRecord(lines, false) || (lines.size() == 1 && lines[0] == "\xEF\xBB\xBF")) {
    ErrorMsg(VRT_LngStrW("CSVWND", "ErrorEmptyFile", path));
    return false;
  }
  // A result above zero is the number of the first line that does not read as text in the chosen
  // character set, and it is put into the message as it stands.
  const int line = Dataexchange::FirstLineNotText(lines, FExchange->FCharset);
  if (line > 0) {
    ErrorMsg(VRT_LngStrW("CSVWND", "ErrorNotText",
                         VRT_StrArgsW(path, CharsetFrame->CBCharset->currentText(), QString::number(line)), 3));
    return false;
  }
  // Only a heading: nothing to add or update (replacing asks its own question).
  if (FExchange->FImportMode != ReplaceMode && HoldsNoRecord(lines, FExchange->FIncludeHeaders)) {
    ErrorMsg(VRT_LngStrW("CSVWND", "ErrorNoRecord", path));
    return false;
  }
  return true;
}

QString TCsvWnd::ImportReport(int count, const QStringList& notes)
{
  // No records together with notes means that rows were left out, and gets its own text. No
  // records without notes is still reported as success, with a count of zero.
  QString report = count == 0 && !notes.isEmpty()
                       ? VRT_LngStrW("CSVWND", "ImportNothing")
                       : VRT_LngStrW("CSVWND", "ImportSuccessful", CountedText("Records", count));
  if (notes.isEmpty()) return report;
  // Keeps the message box to a readable height: of 25 notes, 20 are listed and the last line
  // speaks of 5 more.
  constexpr qsizetype ShownNotes = 20;
  report += QStringLiteral("\n\n") + VRT_LngStrW("CSVWND", "ImportNotes", QString::number(notes.size()));
  for (qsizetype i = 0; i < notes.size() && i < ShownNotes; ++i) report += u'\n' + notes[i];
  if (notes.size() > ShownNotes)
    report += u'\n' + VRT_LngStrW("CSVWND", "ImportMoreNotes", CountedText("FurtherNotes", notes.size() - ShownNotes));
  return report;
}

// Cuts the bytes at CR LF, at a single CR and at a single LF, leaving the line ends out. The bytes
// "a\r\nb\n" give "a", "b" and an empty last line.
QByteArrayList TCsvWnd::SplitCsvLines(const QByteArray& bytes)
{
  QByteArrayList lines;
  // Skips a leading UTF-8 mark, so that it does not become part of the first field.
  qsizetype start = (bytes.size() > 3 && bytes.startsWith("\xEF\xBB\xBF")) ? 3 : 0;
  qsizetype i = start;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.append(bytes.mid(start, i - start));
    // CR followed by LF is one line end and is stepped over as a pair; taken singly, the two would
    // put an empty line after each real one.
    i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // What follows the last line end is added even when empty, so the result has at least one line,
  // also for empty input.
  lines.append(bytes.mid(start));
  return lines;
}

void CreateCsvWindow()
{
  // The window is made once and reused, which is why its choices last from one showing to the
  // next.
  if (CsvWnd == nullptr) CsvWnd = new TCsvWnd();
  MainCommands().AExchange = [](TZK630KRV19&) {
    // Set at each run before the window is shown, since FormShow fills nothing while FExchange is
    // null.
    CsvWnd->FExchange = Zkdataspace::CustomersCsvExchange();
    RunModal(*CsvWnd);
  };
}
