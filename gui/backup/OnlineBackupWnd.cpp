/*
 * Lists the archives of a remote backup account and runs the commands on them: login, transfer in
 * both directions, restore, delete, lock, description and password. A command finds its archives
 * through the selected rows, each of which holds a bare pointer to an archive of the remote
 * folder, so a new listing has to be followed by a refill of the tree. For a transfer the window
 * hangs callbacks on the shared online backup object, and scope guards take them off again on
 * success, return and exception alike. RefreshControls derives what is visible and enabled from
 * the connection, the password and the selection.
 */
#include "gui/backup/OnlineBackupWnd.h"

#include "app/Program.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "backup/ArchiveRestore.h"
#include "backup/ArchiveSummary.h"
#include "backup/BackupHooks.h"
#include "backup/OnlineBackup.h"
#include "datacore/StorageExceptions.h"
#include "foundation/DateTimeText.h"
#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/FileUtils.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/PluralTexts.h"
#include "foundation/MyApplication.h"
#include "foundation/Rounding.h"
#include "foundation/TextOrder.h"
#include "gui/backup/BackupWindows.h"
#include "gui/backup/OnlineBackupDialogs.h"
#include "gui/backup/RestoreQuestions.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/ZkDBStorage.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using Onlinebackup::OnlineBackup;
using Onlinebackup::TRemoteArchive;

namespace {

constexpr char WndSection[] = "ONLINEBACKUPWND";

QString WndText(const char* key)
{
  return VRT_LngStrW(WndSection, key);
}

// The four state pictures: a database archive or another one, each
// unprotected or protected against deletion.
QIcon StateImage(bool database, bool locked)
{
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(64, 64, 64));
  painter.setBrush(database ? QColor(70, 120, 200) : QColor(160, 160, 160));
  if (database) {
    painter.drawEllipse(QRectF(2, 1.5, 10, 4));
    painter.drawRect(QRectF(2, 3.5, 10, 9));
    painter.drawEllipse(QRectF(2, 10.5, 10, 4));
  } else {
    painter.drawRect(QRectF(2.5, 1.5, 9, 13));
  }
  // The lock is painted last and so lies over the picture's lower right corner: its body runs from
  // x 8.5 to 15.5, while the archive's shape ends near x 12.
  if (locked) {
    painter.setBrush(QColor(200, 50, 40));
    painter.setPen(QColor(120, 20, 20));
    painter.drawRect(QRectF(8.5, 9.5, 7, 6));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. 180 *
    // 16 is therefore half a circle, the upper half, which makes the shackle above the lock's
    // body.
    painter.drawArc(QRectF(9.5, 6, 5, 7), 0, 180 * 16);
  }
  // Painting ends before the pixmap is handed to the icon, so that the icon does not share a
  // picture with an active painter.
  painter.end();
  return QIcon(picture);
}

// A key, for the password commands where the desktop has no picture.
QIcon KeyImage()
{
  QPixmap picture(24, 24);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(150, 110, 20), 2.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(3, 7, 9, 9));
  painter.drawLine(QPointF(12, 11.5), QPointF(21, 11.5));
  painter.drawLine(QPointF(18, 11.5), QPointF(18, 16));
  painter.drawLine(QPointF(21, 11.5), QPointF(21, 15));
  painter.end();
  return QIcon(picture);
}

const char* FileTypeKey(std::int32_t fileType)
{
  switch (fileType) {
  case 1: return "FileTypeData";
  case 2: return "FileTypeSettings";
  case 3: return "FileTypeCustom";
  default: return nullptr;
  }
}

// A window of the popup parent (a child window standing over it) for as
// long as the transfer runs, so that it stays over it and can be answered.
void SetPopupParent(QWidget* window, QWidget* parent)
{
  // A window already under this parent is left alone. The visibility is read before setParent
  // because Qt hides a widget when its parent changes, and a window that was on screen is shown
  // again afterwards. The Qt::Dialog flag keeps it a window of its own instead of a part drawn
  // inside the parent. The parent may be null, which is how EndTransferProgress lets a progress
  // window go.
  if (window == nullptr || window->parentWidget() == parent) return;
  const bool shown = window->isVisible();
  window->setParent(parent, window->windowFlags() | Qt::Dialog);
  if (shown) window->show();
}

// Runs a function when the scope is left, by its end, a return or an exception. Several guards in
// one scope run in reverse order of their making, which Retrieve relies on. The function must not
// let an exception out, since one leaving a destructor ends the program. Copying is forbidden
// because each copy would run the function again.
class TScopeGuard {
public:
  explicit TScopeGuard(std::function<void()> end) : FEnd(std::move(end)) {}
  ~TScopeGuard()
  {
    if (FEnd) FEnd();
  }
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;

private:
  std::function<void()> FEnd;
};

}  // namespace

namespace {

QString OnlineBackupInfoFile(const QString& programFolder)
{
  return QDir(programFolder).filePath(QStringLiteral("OnlineBackup/info.html"));
}

}  // namespace

QString OnlineBackupInfoAddress(const QString& programFolder)
{
  return QUrl::fromLocalFile(OnlineBackupInfoFile(programFolder)).toString();
}

// False for a missing path and for a folder of that name. RefreshControls then disables the help
// command and puts the reason in its tooltip.
bool OnlineBackupInfoShipped(const QString& programFolder)
{
  return QFileInfo(OnlineBackupInfoFile(programFolder)).isFile();
}

// The components come first, since the connections and the subfolder frame need them. The frame
// keeps the address of the remote folder's structure from here on, so that object has to stay in
// place for as long as the window exists. The controls get their first state before InitForm.
TOnlineBackupWnd::TOnlineBackupWnd(QWidget* parent) : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  OnlineBackupSubfoldersListFrame->FStructure = &OnlineBackup().GetRemoteFolder()->Structure();
  OnlineBackupSubfoldersListFrame->OnSubfolderSelect = [this] { SubfolderSelected(); };
  RefreshControls();
  InitForm();
}

// Makes a command whose text is its component name until OnShellLoaded puts the translated text
// there. The picture is the desktop theme's icon of the given name, or else the style's standard
// picture, whose QStyle number is passed as an int, or else the painted key when both are empty.
QAction* TOnlineBackupWnd::MakeAction(const char* name, const char* icon, int fallback)
{
  auto* action = MakeComponent<QAction>(this, name);
  action->setText(QLatin1String(name));
  QIcon picture = QIcon::fromTheme(QLatin1String(icon), style()->standardIcon(QStyle::StandardPixmap(fallback)));
  if (picture.isNull()) picture = KeyImage();
  action->setIcon(picture);
  addAction(action);
  return action;
}

QToolButton* TOnlineBackupWnd::MakeButton(const char* name, QAction* action)
{
  auto* button = MakeComponent<QToolButton>(this, name);
  // With a default action the button takes its picture, tooltip and enabled state from the action
  // and triggers it when pressed. RefreshControls therefore enables the actions and touches the
  // buttons just to show or hide them.
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  button->setIconSize(QSize(24, 24));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return button;
}

void TOnlineBackupWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("OnlineBackupWnd"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  AConnect = MakeAction("AConnect", "network-connect", QStyle::SP_DialogYesButton);
  ADisconnect = MakeAction("ADisconnect", "network-disconnect", QStyle::SP_DialogNoButton);
  AStoreData = MakeAction("AStoreData", "document-save", QStyle::SP_DialogSaveButton);
  AStoreSettings = MakeAction("AStoreSettings", "preferences-system", QStyle::SP_FileDialogDetailedView);
  ARetrieve = MakeAction("ARetrieve", "document-save-as", QStyle::SP_ArrowDown);
  ARestore = MakeAction("ARestore", "document-revert", QStyle::SP_BrowserReload);
  ADelete = MakeAction("ADelete", "edit-delete", QStyle::SP_TrashIcon);
  ALock = MakeAction("ALock", "object-locked", QStyle::SP_DialogApplyButton);
  AUnlock = MakeAction("AUnlock", "object-unlocked", QStyle::SP_DialogResetButton);
  ADescription = MakeAction("ADescription", "document-edit", QStyle::SP_FileDialogInfoView);
  ACreatePassword = MakeAction("ACreatePassword", "dialog-password", QStyle::SP_VistaShield);
  AResetPassword = MakeAction("AResetPassword", "dialog-password", QStyle::SP_VistaShield);
  AList = MakeAction("AList", "view-refresh", QStyle::SP_BrowserReload);
  ARemindPassword = MakeAction("ARemindPassword", "mail-send", QStyle::SP_MessageBoxQuestion);
  AHelp = MakeAction("AHelp", "help-about", QStyle::SP_MessageBoxInformation);

  SBConnect = MakeButton("SBConnect", AConnect);
  SBDisconnect = MakeButton("SBDisconnect", ADisconnect);
  SBStoreData = MakeButton("SBStoreData", AStoreData);
  SBStoreSettings = MakeButton("SBStoreSettings", AStoreSettings);
  SBRetrieve = MakeButton("SBRetrieve", ARetrieve);
  SBRestore = MakeButton("SBRestore", ARestore);
  SBDelete = MakeButton("SBDelete", ADelete);
  SBLock = MakeButton("SBLock", ALock);
  SBUnlock = MakeButton("SBUnlock", AUnlock);
  SBDescription = MakeButton("SBDescription", ADescription);
  SBRefresh = MakeButton("SBRefresh", AList);
  SBCreatePassword = MakeButton("SBCreatePassword", ACreatePassword);
  SBResetPassword = MakeButton("SBResetPassword", AResetPassword);
  SBRemindPassword = MakeButton("SBRemindPassword", ARemindPassword);
  SBHelp = MakeButton("SBHelp", AHelp);

  DirectoryListing = MakeComponent<QTreeWidget>(this, "DirectoryListing");
  DirectoryListing->setRootIsDecorated(false);
  DirectoryListing->setItemsExpandable(false);
  DirectoryListing->setUniformRowHeights(true);
  DirectoryListing->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DirectoryListing->setSelectionBehavior(QAbstractItemView::SelectRows);
  DirectoryListing->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Qt's own sorting would compare the cell texts and put "10K" before "9K". SortListing orders
  // the rows by the archives' values instead.
  DirectoryListing->setSortingEnabled(false);
  DirectoryListing->setColumnCount(5);
  DirectoryListing->setHeaderLabels({QStringLiteral("Program"), QStringLiteral("Czas utworzenia"),
                                     QStringLiteral("Rozmiar"), QStringLiteral("Typ"), QStringLiteral("Opis")});
  // Starting widths; the last column stretches to the edge of the list, so its 200 counts only
  // towards the window's first size below.
  const int widths[] = {176, 160, 96, 96, 200};
  for (int column = 0; column < 5; ++column) DirectoryListing->setColumnWidth(column, widths[column]);
  DirectoryListing->header()->setSectionsClickable(true);
  DirectoryListing->header()->setStretchLastSection(true);
  QPalette dark = DirectoryListing->palette();
  // Set without a colour group, the colour holds for the disabled state as well, so the text does
  // not turn paler when the list is disabled without a connection.
  dark.setColor(QPalette::Text, QColor(64, 64, 64));
  DirectoryListing->setPalette(dark);
  LDirectory = MakeComponent<QLabel>(this, "LDirectory");
  LDirectory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LSubDirs = MakeComponent<QLabel>(this, "LSubDirs");
  OnlineBackupSubfoldersListFrame = new TOnlineBackupSubfoldersListFrame(this);
  LSubDirs->setBuddy(OnlineBackupSubfoldersListFrame->CBSubfolders);

  DatabaseSaveDialog = MakeComponent<TSaveDialog>(this, "DatabaseSaveDialog");
  DatabaseSaveDialog->DefaultExt = QStringLiteral("bck");
  SettingsSaveDialog = MakeComponent<TSaveDialog>(this, "SettingsSaveDialog");
  SettingsSaveDialog->DefaultExt = QStringLiteral("ini");

  auto* tools = new QHBoxLayout();
  tools->setSpacing(2);
  for (QToolButton* button : {SBConnect, SBDisconnect, SBRefresh, SBStoreData, SBStoreSettings, SBRetrieve,
                              SBRestore, SBDelete, SBLock, SBUnlock, SBDescription, SBCreatePassword,
                              SBResetPassword, SBRemindPassword, SBHelp})
    tools->addWidget(button);
  tools->addStretch();
  auto* filter = new QHBoxLayout();
  filter->addWidget(LSubDirs);
  filter->addWidget(OnlineBackupSubfoldersListFrame);
  filter->addStretch();
  filter->addWidget(LDirectory, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addLayout(filter);
  layout->addWidget(DirectoryListing, 1);
  // The column widths and 40 for the margins add up to 768, which is more than 640, so the window
  // opens 768 wide. The lower bound would count only if the columns were made narrower.
  resize(std::max(640, 176 + 160 + 96 + 96 + 200 + 40), 400);
  setMinimumSize(640, 360);
  setTabOrder(OnlineBackupSubfoldersListFrame->CBSubfolders, DirectoryListing);
}

void TOnlineBackupWnd::ConnectEvents()
{
  connect(AConnect, &QAction::triggered, this, &TOnlineBackupWnd::AConnectExecute);
  connect(ADisconnect, &QAction::triggered, this, &TOnlineBackupWnd::ADisconnectExecute);
  connect(AStoreData, &QAction::triggered, this, &TOnlineBackupWnd::AStoreDataExecute);
  connect(AStoreSettings, &QAction::triggered, this, &TOnlineBackupWnd::AStoreSettingsExecute);
  connect(ARetrieve, &QAction::triggered, this, &TOnlineBackupWnd::ARetrieveExecute);
  connect(ARestore, &QAction::triggered, this, &TOnlineBackupWnd::ARestoreExecute);
  connect(ADelete, &QAction::triggered, this, &TOnlineBackupWnd::ADeleteExecute);
  connect(ALock, &QAction::triggered, this, &TOnlineBackupWnd::ALockExecute);
  connect(AUnlock, &QAction::triggered, this, &TOnlineBackupWnd::AUnlockExecute);
  connect(ADescription, &QAction::triggered, this, &TOnlineBackupWnd::ADescriptionExecute);
  connect(ACreatePassword, &QAction::triggered, this, &TOnlineBackupWnd::ACreatePasswordExecute);
  connect(AResetPassword, &QAction::triggered, this, &TOnlineBackupWnd::AResetPasswordExecute);
  connect(AList, &QAction::triggered, this, &TOnlineBackupWnd::AListExecute);
  connect(ARemindPassword, &QAction::triggered, this, &TOnlineBackupWnd::ARemindPasswordExecute);
  connect(AHelp, &QAction::triggered, this, &TOnlineBackupWnd::AHelpExecute);
  connect(DirectoryListing, &QTreeWidget::itemSelectionChanged, this, &TOnlineBackupWnd::DirectoryListingSelectItem);
  // The header reports clicks because CreateComponents made its sections clickable; the tree's own
  // sorting, which would do so by itself, is switched off.
  connect(DirectoryListing->header(), &QHeaderView::sectionClicked, this,
          &TOnlineBackupWnd::DirectoryListingColumnClick);
  // Escape closes the window (the dialog's own handling of the key).
}

// Puts the translated texts over the names and captions that CreateComponents left as
// placeholders. RefreshControls has to come last: it sets the texts that depend on the connection,
// and it replaces the help command's tooltip, which the loop has just written, when the
// information page is missing.
void TOnlineBackupWnd::OnShellLoaded()
{
  const std::pair<QAction*, const char*> hints[] = {
      {AConnect, "AConnect"},           {ADisconnect, "ADisconnect"},       {AStoreData, "AStoreData"},
      {AStoreSettings, "AStoreSettings"}, {ARetrieve, "ARetrieve"},         {ARestore, "ARestore"},
      {ADelete, "ADelete"},             {ALock, "ALock"},                   {AUnlock, "AUnlock"},
      {ADescription, "ADescription"},   {ACreatePassword, "ACreatePassword"}, {AResetPassword, "AResetPassword"},
      {AList, "AList"},                 {ARemindPassword, "ARemindPassword"}, {AHelp, "AInfo"}};
  for (const auto& [action, key] : hints) {
    const QString hint = WndText(key);
    action->setText(hint);
    action->setToolTip(hint);
  }
  // The column captions come as one ";"-separated list, from the first column on.
  const QStringList captions = WndText("DirectoryListing").split(QLatin1Char(';'));
  // Stops at the shorter of the list and the columns. An empty part keeps the caption that is
  // there: "A;;C" changes the first and third columns and leaves the other three as they were.
  for (int column = 0; column < captions.size() && column < DirectoryListing->columnCount(); ++column)
    if (!captions[column].isEmpty()) DirectoryListing->headerItem()->setText(column, captions[column]);
  DatabaseSaveDialog->Filter = WndText("DatabaseSaveDialogFilter");
  SettingsSaveDialog->Filter = WndText("SettingsSaveDialogFilter");
  RefreshControls();
}

// The dialogs are made first because they are used right below. The subfolder list is reloaded
// before the archives, since FillListing filters by the chosen subfolder, and the controls come
// last because they count the selected rows.
void TOnlineBackupWnd::FormShow()
{
  MakeOnlineBackupDialogs();
  SetPopupParent(OnlineBackupPasswordWnd(), this);
  SetPopupParent(OnlineBackupFileDescriptionWnd(), this);
  SetPopupParent(CreateOnlineBackupPasswordWnd(), this);
  OnlineBackupSubfoldersListFrame->Reload();
  FillListing();
  RefreshControls();
}

Onlinebackup::TRemoteArchive* TOnlineBackupWnd::ItemArchive(const QTreeWidgetItem* item)
{
  // The pointer was stored as a void pointer and has to be read back as one; a row without it
  // gives null, as a null row does. The row does not own the archive.
  return item == nullptr ? nullptr : static_cast<TRemoteArchive*>(item->data(0, Qt::UserRole).value<void*>());
}

// The size in whole kilobytes, with the fraction cut off by the cast: 1536 bytes are 1.5 and show
// as "1K". A file that is not empty shows at least "1K", so 300 bytes do not look like nothing,
// while 0 bytes stay "0K".
QString TOnlineBackupWnd::SizeText(std::int32_t size)
{
  auto kilobytes = static_cast<std::int64_t>(RoundToDecimals(double(size) / 1024.0, 2));
  if (kilobytes == 0 && size != 0) kilobytes = 1;
  return QString::number(kilobytes) + QLatin1Char('K');
}

// Sets every control anew from the current state, so it can be called at any time and as often as
// needed. It reads the selection from the tree; after a refill, which sends no selection signal,
// RefreshAfterCall therefore calls it last.
void TOnlineBackupWnd::RefreshControls()
{
  Onlinebackup::TOnlineBackup& online = OnlineBackup();
  const bool connected = online.IsConnected();
  const auto selected = static_cast<int>(DirectoryListing->selectedItems().size());
  const bool password = online.HasPassword();
  setWindowTitle(WndText(connected ? "OnlineBackupWndConnected" : "OnlineBackupWndNotConnected"));
  if (connected) {
    const QString occupancy =
        VRT_LngStrW(WndSection, "LDirectoryConnected",
                    VRT_StrArgsW(QString::number(online.GetRemoteFolder()->Count()),
                                 CountedText("Files", online.GetMaxFileCount())),
                    2);
    LDirectory->setText(occupancy);
  } else {
    LDirectory->setText(WndText("LDirectoryNotConnected"));
  }
  // Two pairs of buttons share a place each: connect or disconnect, and create or reset the
  // password. Exactly one of a pair is visible.
  SBConnect->setVisible(!connected);
  SBDisconnect->setVisible(connected);
  SBResetPassword->setVisible(password);
  SBCreatePassword->setVisible(!password);
  OnlineBackupSubfoldersListFrame->SetEnabled(connected);
  LDirectory->setEnabled(connected);
  DirectoryListing->setEnabled(connected);
  LSubDirs->setEnabled(connected);
  AConnect->setEnabled(!connected);
  for (QAction* action : {ADisconnect, AStoreData, AStoreSettings, AList}) action->setEnabled(connected);
  // These commands work on a single archive, the next ones on any number from one up. Retrieve
  // tests for exactly one again by itself.
  for (QAction* action : {ARetrieve, ARestore, ADescription}) action->setEnabled(connected && selected == 1);
  for (QAction* action : {ADelete, ALock, AUnlock}) action->setEnabled(connected && selected >= 1);
  ACreatePassword->setEnabled(connected && !password);
  AResetPassword->setEnabled(connected && password);
  // The reminder is for a user who cannot log in, so it is offered just while there is no
  // connection.
  ARemindPassword->setEnabled(!connected);
  const bool infoShipped = OnlineBackupInfoShipped(ProgramFolder());
  AHelp->setEnabled(infoShipped);
  if (!infoShipped) AHelp->setToolTip(VRT_LngStrW("GENERAL", "CannotFindHelpFile"));
}

// Rebuilds the rows from the remote folder in memory, without asking the service. The old rows and
// their selection go; without a connection the list stays empty. Signals are blocked so that
// clearing does not run RefreshControls in the middle of the rebuild, and the guard turns painting
// on again even if a row cannot be made.
void TOnlineBackupWnd::FillListing()
{
  const QSignalBlocker quiet(DirectoryListing);
  DirectoryListing->setUpdatesEnabled(false);
  TScopeGuard updates([this] { DirectoryListing->setUpdatesEnabled(true); });
  DirectoryListing->clear();
  Onlinebackup::TOnlineBackup& online = OnlineBackup();
  if (online.IsConnected()) {
    Onlinebackup::TRemoteFolder& folder = *online.GetRemoteFolder();
    const Onlinebackup::TSubfolder* root = folder.Structure().GetRoot();
    const Onlinebackup::TSubfolder* chosen = OnlineBackupSubfoldersListFrame->GetSelectedSubfolder();
    // No subfolder chosen (the remembered one is gone) shows every archive.
    const bool filtered = chosen != nullptr && chosen != root;
    for (int i = 0; i < folder.Count(); ++i) {
      TRemoteArchive* archive = folder.Item(i);
      // The root stands for the whole account, so choosing it filters nothing; any other subfolder
      // shows the archives that carry its id.
      if (filtered && archive->FFolder != chosen->FId) continue;
      auto* item = new QTreeWidgetItem(DirectoryListing);
      // Stored before FillItem, which finds the archive through this pointer and would leave the
      // row blank without it.
      item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(archive)));
      FillItem(item);
    }
  }
  SortListing();
}

void TOnlineBackupWnd::FillItem(QTreeWidgetItem* item)
{
  const TRemoteArchive* archive = ItemArchive(item);
  if (archive == nullptr) return;
  item->setText(0, archive->FAppName);
  item->setIcon(0, StateImage(archive->FFileType == 1, archive->FLocked));
  // The state as a number, matching the four pictures: 0 and 1 for an unprotected database and
  // another archive, 2 and 3 for the protected ones. A locked settings archive gives 1 + 2 = 3.
  item->setData(0, Qt::UserRole + 1, (archive->FFileType == 1 ? 0 : 1) + (archive->FLocked ? 2 : 0));
  item->setText(1, DateTimeToStr(archive->FCreationTime));
  item->setText(2, SizeText(archive->FSize));
  const char* type = FileTypeKey(archive->FFileType);
  item->setText(3, type != nullptr ? WndText(type) : QStringLiteral("???"));
  item->setText(4, archive->FDescription);
  item->setTextAlignment(1, Qt::AlignCenter);
  item->setTextAlignment(2, Qt::AlignCenter);
  item->setTextAlignment(3, Qt::AlignCenter);
}

// Writes the texts and pictures of the existing rows again and so keeps the selection, which
// FillListing would lose. SetLocked uses it after a change of protection; no sorting is needed,
// since the protection is not among the sorted columns.
void TOnlineBackupWnd::RefreshItems()
{
  DirectoryListing->setUpdatesEnabled(false);
  for (int i = 0; i < DirectoryListing->topLevelItemCount(); ++i) FillItem(DirectoryListing->topLevelItem(i));
  DirectoryListing->setUpdatesEnabled(true);
}

// Negative, zero or positive, as SortListing needs it. Time and size are compared as values, not
// as the shown texts, and without subtraction, which could overflow for sizes. The type is
// compared by its translated text, so the order is the one the user reads. A row without an
// archive counts as equal to any other.
int TOnlineBackupWnd::DirectoryListingCompare(const QTreeWidgetItem* item1, const QTreeWidgetItem* item2) const
{
  const TRemoteArchive* a = ItemArchive(item1);
  const TRemoteArchive* b = ItemArchive(item2);
  if (a == nullptr || b == nullptr) return 0;
  switch (FSortColumn) {
  case 0: return CompareTextOrder(a->FAppName, b->FAppName);
  case 1: return a->FCreationTime > b->FCreationTime ? 1 : a->FCreationTime < b->FCreationTime ? -1 : 0;
  case 2: return a->FSize > b->FSize ? 1 : a->FSize < b->FSize ? -1 : 0;
  case 3: return CompareTextOrder(item1->text(3), item2->text(3));
  case 4: return CompareTextOrder(a->FDescription, b->FDescription);
  default: return 0;
  }
}

void TOnlineBackupWnd::SortListing()
{
  // With no valid sort column the rows stay in the order of the remote folder and no sort arrow is
  // set.
  if (FSortColumn < 0 || FSortColumn > 4) return;
  QList<QTreeWidgetItem*> items;
  while (DirectoryListing->topLevelItemCount() > 0) items.append(DirectoryListing->takeTopLevelItem(0));
  // The sort is stable, so rows that compare equal keep their earlier order: a click on the
  // program column and then on the type column gives the types in order and, within each type, the
  // programs in order.
  std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* x, const QTreeWidgetItem* y) {
    return DirectoryListingCompare(x, y) < 0;
  });
  // The rows taken out belong to nobody until they are added here again. They are the same
  // objects, so pointers to them stay valid, but their selection is gone.
  DirectoryListing->addTopLevelItems(items);
  DirectoryListing->header()->setSortIndicatorShown(true);
  // The order is ascending in every case; a second click on the same column does not turn it
  // round.
  DirectoryListing->header()->setSortIndicator(FSortColumn, Qt::AscendingOrder);
}

void TOnlineBackupWnd::DirectoryListingColumnClick(int column)
{
  FSortColumn = column;
  // Remembered before the sort, because taking the rows out of the tree clears their selection. It
  // is put back while signals are blocked, so the controls, which depend on how many rows are
  // selected, need no refresh: the number is the same afterwards.
  const QList<QTreeWidgetItem*> selected = DirectoryListing->selectedItems();
  const QSignalBlocker quiet(DirectoryListing);
  SortListing();
  for (QTreeWidgetItem* item : selected) item->setSelected(true);
}

void TOnlineBackupWnd::DirectoryListingSelectItem()
{
  RefreshControls();
}

QList<QTreeWidgetItem*> TOnlineBackupWnd::SelectedItems() const
{
  // In list order, whatever order they were picked in.
  QList<QTreeWidgetItem*> items;
  // The tree is flat, as FillListing adds every row at the top level, so this loop sees them all.
  for (int i = 0; i < DirectoryListing->topLevelItemCount(); ++i)
    if (DirectoryListing->topLevelItem(i)->isSelected()) items.append(DirectoryListing->topLevelItem(i));
  return items;
}

QList<TRemoteArchive*> TOnlineBackupWnd::SelectedArchives() const
{
  QList<TRemoteArchive*> archives;
  for (const QTreeWidgetItem* item : SelectedItems())
    if (TRemoteArchive* archive = ItemArchive(item)) archives.append(archive);
  return archives;
}

void TOnlineBackupWnd::SubfolderSelected()
{
  FillListing();
}

// Brings the whole window in line with the online backup object after a call. The order matters:
// the subfolder choice decides which archives are listed, and the new rows start without a
// selection, which the controls then take into account.
void TOnlineBackupWnd::RefreshAfterCall()
{
  OnlineBackupSubfoldersListFrame->Reload();
  FillListing();
  RefreshControls();
}

// For calls that do not change the listing but may end the session. While the connection holds,
// the rows and their selection stay as they are; once it is lost, the subfolders and the archives
// are emptied too.
void TOnlineBackupWnd::RefreshConnection()
{
  if (OnlineBackup().IsConnected()) {
    RefreshControls();
  } else {
    RefreshAfterCall();
  }
}

void TOnlineBackupWnd::ReloadListing()
{
  // The guard refills the window also when the listing fails, so the rows are matched to whatever
  // the folder then holds. The exception goes on to the caller, which reports it.
  TScopeGuard refresh([this] { RefreshAfterCall(); });
  OnlineBackup().ListArchives();
}

// ---- Connection ----------------------------------------------------------

void TOnlineBackupWnd::AConnectExecute()
{
  try {
    TWaitCursor wait;
    // Both guards stand inside the try block, so they have finished before the catch block runs:
    // the window already shows the true state and the normal cursor when the error box opens.
    TScopeGuard refresh([this] { RefreshAfterCall(); });
    Onlinebackup::TOnlineBackup& online = OnlineBackup();
    // Read before Connect, which changes it. A failed listing then ends a session that this
    // command opened, but not one that was there before.
    const bool wasConnected = online.IsConnected();
    online.Connect();
    try {
      online.ListArchives();
    } catch (...) {
      // A connect is the login and the listing: without the folder it has
      // not connected, and the window says so.
      if (!wasConnected) online.ForgetSession();
      throw;
    }
    const QByteArray message = online.GetUserMessage();
    if (!message.isEmpty()) {
      TOnlineBackupUserMessageWnd* window = OnlineBackupUserMessageWnd();
      window->ShowMessageText(message);
      RunModal(*window);
    }
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void TOnlineBackupWnd::ADisconnectExecute()
{
  try {
    TWaitCursor wait;
    // Runs also when the disconnect fails, so the window shows the connection as it then is, not
    // as it was asked to be.
    TScopeGuard refresh([this] { RefreshAfterCall(); });
    OnlineBackup().Disconnect();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

// ---- Transfers -----------------------------------------------------------

void TOnlineBackupWnd::ShowTransferProgress(TProgressWnd* progress)
{
  // The progress window is reused, and TransferProgress does not let the position fall. A 100 left
  // by the last transfer would hold the bar at its end from the start.
  progress->ResetProgress();
  // Over the main window and modal of its own, so that its "Anuluj" can be
  // pressed while this window waits; a new login's password prompt stands
  // over it, not over this window, which is disabled.
  SetPopupParent(progress, MainWindow);
  SetPopupParent(OnlineBackupPasswordWnd(), progress);
  setEnabled(false);
  // Set before show, because Qt does not apply a change of modality to a window that is already
  // visible.
  progress->setWindowModality(Qt::ApplicationModal);
  progress->show();
}

void TOnlineBackupWnd::EndTransferProgress(TProgressWnd* progress)
{
  // Undoes ShowTransferProgress. This window is enabled again before the progress window is
  // hidden, so that it can take the focus back, and the password prompt is moved back here before
  // its parent disappears. The null test is for a guard that runs when no progress window was
  // made.
  if (progress == nullptr) return;
  setEnabled(true);
  SetPopupParent(OnlineBackupPasswordWnd(), this);
  progress->hide();
  SetPopupParent(progress, nullptr);
}

void TOnlineBackupWnd::ShowStoreProgress()
{
  ShowTransferProgress(OnlineBackupStoreProgressWnd());
}

// May be called twice for one transfer, by the handler for a corrupted archive and then by the
// guard: the second call finds the window hidden and does nothing.
void TOnlineBackupWnd::CloseRetrieveProgress()
{
  if (OnlineBackupRetrieveProgressWnd() != nullptr && OnlineBackupRetrieveProgressWnd()->isVisible())
    EndTransferProgress(OnlineBackupRetrieveProgressWnd());
}

// Called from within the running transfer. The percentage multiplies before it divides, as whole
// numbers would otherwise give 0: 50 of 200 bytes give 5000 / 200 = 25. A count of 210 of 200
// gives 105 and is held at 100, and a total of 0 shows 100 at once.
void TOnlineBackupWnd::TransferProgress(TProgressWnd* progress, std::int64_t count, std::int64_t total)
{
  // The transfer runs in the window's own thread, so a press of the cancel button is noticed, and
  // the bar painted, only when events are handled here. The exception below leaves through the
  // transfer call and is reported by Store or Retrieve.
  QCoreApplication::processEvents();
  if (progress->Aborted()) throw Exception(WndText("OperationAborted"));
  // The posted body is larger than the text it is measured against: the
  // position stays within the bar.
  std::int64_t position = total != 0 ? std::clamp<std::int64_t>(count * 100 / total, 0, 100) : 100;
  // The wait for the answer after an upload reports 0 bytes read: the bar
  // does not run back.
  position = std::max<std::int64_t>(position, progress->GetProgress());
  progress->SetProgress(int(position));
  progress->SetStatusText(QString::number(position) + QLatin1Char('%'));
}

void TOnlineBackupWnd::StoreProgress(std::int64_t count)
{
  // The total is read at each report, so a size that is set after the transfer began still counts.
  TransferProgress(OnlineBackupStoreProgressWnd(), count, OnlineBackup().FUploadSize);
}

void TOnlineBackupWnd::RetrieveProgress(std::int64_t count)
{
  TransferProgress(OnlineBackupRetrieveProgressWnd(), count, OnlineBackup().FDownloadSize);
}

// The callbacks hold this window and stay on the shared object until they are taken off. Left
// there, a later call such as a listing could report to a progress window that is no longer in
// use.
void TOnlineBackupWnd::UnsetEvents()
{
  OnlineBackup().OnArchiveRetrieved = {};
  OnlineBackup().OnProgress = {};
}

void TOnlineBackupWnd::Store(int fileType)
{
  if (fileType != 1 && fileType != 2) return;
  // A company not opened: the program holds nothing of it to store.
  if (const QString refusal = BackupGui::BackupRefusal(); !refusal.isEmpty()) {
    ErrorMsg(refusal);
    return;
  }
  MakeOnlineBackupDialogs();
  Onlinebackup::TOnlineBackup& online = OnlineBackup();
  try {
    TWaitCursor wait;
    {
      // The inner block ends before the success message. Otherwise the message would open while
      // this window is disabled and the application-modal progress window is still up. An
      // exception passes through the same guard before the catch block shows it.
      TScopeGuard end([this] {
        EndTransferProgress(OnlineBackupStoreProgressWnd());
        UnsetEvents();
      });
      online.OnProgress = [this](TObject*, Onlinebackupclient::TWorkMode, std::int64_t count) { StoreProgress(count); };
      ShowStoreProgress();
      // Lets the progress window paint itself before the upload takes over the thread.
      QCoreApplication::processEvents();
      if (fileType == 1) {
        online.StoreDatabase();
      } else {
        online.StoreSettings();
      }
    }
    // Told as the local backup tells it, once the service has the copy.
    NotifyMsg(WndText(fileType == 1 ? "DataStoredSuccessfully" : "SettingsStoredSuccessfully"));
    // Fetches the list anew so that the stored archive appears in it. If this fails, the error
    // comes after the success message, so the user already knows that the copy was stored.
    ReloadListing();
  } catch (const std::exception& error) {
    RefreshConnection();
    ShowException(error);
  }
}

// Downloads the selected archive and either saves it to a file or restores it. The callbacks do
// the work in between: SaveRetrievedArchive writes the file, while ConfirmRestore asks and decides
// whether the restore goes on. They report back through members of this window, which the texts at
// the end are made from.
void TOnlineBackupWnd::Retrieve(bool saveToDisk)
{
  const QList<TRemoteArchive*> archives = SelectedArchives();
  if (archives.size() != 1) return;
  TRemoteArchive* archive = archives.front();
  // Copied before the transfer, because the messages and the catch blocks need the type afterwards
  // and should not depend on the archive still being in the listing.
  const std::int32_t fileType = archive->FFileType;
  // A copy of the program that may not write the company's files says so
  // before anything is fetched or asked.
  if (!saveToDisk && (fileType == 1 || fileType == 2)) {
    const QString refusal = BackupGui::RestoreRefusal(fileType);
    if (!refusal.isEmpty()) {
      ErrorMsg(refusal);
      return;
    }
  }
  MakeOnlineBackupDialogs();
  Onlinebackup::TOnlineBackup& online = OnlineBackup();
  try {
    TWaitCursor wait;
    TScopeGuard unset([this] { UnsetEvents(); });
    bool wentOn = false;
    // Cleared for each run, as the callbacks set these members only on the way to success. A value
    // left from an earlier run would announce a file that was not saved or settings that were not
    // kept.
    FSaved = false;
    FFollow = BackupGui::TSettingsFollow::Nothing;
    FKeptSettings.clear();
    FFollowed = {};
    {
      TScopeGuard close([this] { CloseRetrieveProgress(); });
      // Settings that follow restored books do so before the data file is
      // written, and the main window's after-step writes them with it as a
      // pair.
      const Onlinebackup::TRestoreEvent writeData = online.OnAfterRestore;
      // Puts the usual handler back at the end of the inner block. That has to happen before
      // FollowBooks, which calls this event itself for a settings restore and must reach the plain
      // handler, not the wrapper set below.
      TScopeGuard events([&online, writeData] { online.OnAfterRestore = writeData; });
      if (!saveToDisk && fileType == 1) {
        // Wraps the usual handler for a database restore: WriteRestoredBooks gets it as a function
        // to call, so the settings can follow first. FFollow is read when the event comes, not
        // when the wrapper is made, because ConfirmRestore sets it in the meantime.
        online.OnAfterRestore = [this, writeData](Onlinebackup::TOnlineBackup* sender, TRemoteArchive* restored) {
          const Dbstorage::TDBStorageCore& store = sender->Store != nullptr ? *sender->Store : Dbstorage::ZkDBStorage();
          BackupGui::WriteRestoredBooks(
              store, FFollow,
              [&] {
                if (writeData) writeData(sender, restored);
              },
              FFollowed);
        };
      }
      if (saveToDisk) {
        // SaveRetrievedArchive sets goOn to false at once, so saving to disk ends here and does
        // not lead into a restore.
        online.OnArchiveRetrieved = [this](Onlinebackup::TOnlineBackup*, TRemoteArchive* retrieved, QBuffer* data,
                                           bool& goOn) { SaveRetrievedArchive(retrieved, data, goOn); };
      } else {
        online.OnArchiveRetrieved = [this](Onlinebackup::TOnlineBackup*, TRemoteArchive* retrieved, QBuffer* data,
                                           bool& goOn) { ConfirmRestore(retrieved, data, goOn); };
      }
      online.OnProgress = [this](TObject*, Onlinebackupclient::TWorkMode, std::int64_t count) {
        RetrieveProgress(count);
      };
      ShowTransferProgress(OnlineBackupRetrieveProgressWnd());
      try {
        wentOn = online.RetrieveArchive(archive);
      } catch (const Dbstorage::ECorruptedStorage&) {
        // Closed by hand before the message. The guard would do it only after the message had been
        // answered, and until then the application-modal progress window would stand in its way.
        CloseRetrieveProgress();
        ErrorMsg(WndText("ErrorInvalidArchive"));
        return;
      }
    }
    if (saveToDisk) {
      // Without a saved file, for example after a cancelled dialog, nothing is said.
      if (FSaved) NotifyMsg(WndText("SavedSuccessfully"));
    } else if (wentOn && (fileType == 1 || fileType == 2)) {
      // For a database this just fetches the result that the wrapped event stored; for settings
      // the work is done now, after the transfer has ended. If something could not be written, the
      // message becomes a warning, though the restore itself took place.
      const BackupGui::TFollowed followed = FollowBooks(fileType);
      const QString text = BackupGui::RestoredText(WndSection, fileType, online.FKeptCopy, followed, FKeptSettings);
      if (followed.NotWritten.isEmpty()) {
        NotifyMsg(text);
      } else {
        WarnMsg(text);
      }
      GetXDI().RefreshWindows();
    }
  } catch (const Backup::ENotWrittenAfterRestore& error) {
    // The restored content is in the program although its file was not
    // written: the settings follow it in the program, and wait with it
    // for the data file before either is written.
    const BackupGui::TFollowed followed = FollowBooks(fileType);
    // This handler has to stand before the general one, which would report the restore as failed
    // although the program already works with the restored content. For the same reason the open
    // windows are refreshed here too.
    ErrorMsg(BackupGui::NotWrittenText(fileType, error, followed, FKeptSettings));
    GetXDI().RefreshWindows();
  } catch (const std::exception& error) {
    BackupGui::TellRestoreFailure(WndSection, fileType, error);
  }
  // Reached after success and after the errors handled above, since a transfer may have opened or
  // lost the session.
  RefreshConnection();
}

void TOnlineBackupWnd::ConfirmRestore(TRemoteArchive* archive, QBuffer* data, bool& goOn)
{
  // For other types there is nothing to ask, and goOn keeps the value it came with.
  if (archive->FFileType != 1 && archive->FFileType != 2) return;
  // What the archive holds is known once it is here; one that would not
  // restore is refused before the question.
  const Backup::TArchiveSummary summary = archive->FFileType == 1
                                              ? Backup::SummarizeDatabase(data->data())
                                              : Backup::SummarizeSettings(Backup::SettingsText(data->data()));
  // The online object's own store if it has one, otherwise the program's. Retrieve and FollowBooks
  // choose in the same way, and the three have to agree: the question must be about the same books
  // that are then replaced.
  const Dbstorage::TDBStorageCore& store =
      OnlineBackup().Store != nullptr ? *OnlineBackup().Store : Dbstorage::ZkDBStorage();
  bool otherCompany = false;
  if (!BackupGui::AskRestore(WndSection, summary, store, otherCompany)) {
    // Refused by the user or by the checks: the restore stops before anything is changed, and
    // FFollow stays at Nothing.
    goOn = false;
    return;
  }
  // Left in a member for later steps: the wrapped event reads it for a database, FollowBooks for
  // settings.
  FFollow = BackupGui::SettingsFollow(archive->FFileType, otherCompany);
  // The settings' company data change with another company's books: the
  // settings file is kept first, as the data file is.
  if (FFollow == BackupGui::TSettingsFollow::TakeCompany)
    FKeptSettings = Backup::SetSettingsFileAside(LiveSettingsFile());
}

BackupGui::TFollowed TOnlineBackupWnd::FollowBooks(std::int32_t fileType)
{
  // The settings of a restored database have already followed inside the wrapped event, before the
  // data file was written. Doing it here again would repeat the change.
  if (fileType == 1) return FFollowed;
  Onlinebackup::TOnlineBackup& online = OnlineBackup();
  const Dbstorage::TDBStorageCore& store = online.Store != nullptr ? *online.Store : Dbstorage::ZkDBStorage();
  // The settings change as by a settings restore: the main window's events
  // keep the view and write the settings file.
  TRemoteArchive settings;
  // The events expect an archive and look at its type, so they get a local one marked as settings
  // (2). The lambdas refer to it and must therefore run within this call.
  settings.FFileType = 2;
  return BackupGui::FollowBooks(store, FFollow,
                                {[&online, &settings] {
                                   // Either event may be unset, and calling an empty std::function
                                   // would throw.
                                   if (online.OnBeforeRestore) online.OnBeforeRestore(&online, &settings);
                                 },
                                 [&online, &settings] {
                                   if (online.OnAfterRestore) online.OnAfterRestore(&online, &settings);
                                 }});
}

void TOnlineBackupWnd::SaveRetrievedArchive(TRemoteArchive* archive, QBuffer* data, bool& goOn)
{
  // Set first, so that each way out of this method, a cancelled dialog included, keeps the archive
  // from being restored.
  goOn = false;
  if (archive->FFileType != 1 && archive->FFileType != 2) return;
  const bool database = archive->FFileType == 1;
  const QString product = MakeValidFileName(MyApp() != nullptr ? MyApp()->ProductName() : QString());
  // The suggested name: product, kind, and time of the archive. In this format nn means minutes,
  // because mm is the month, and there is no colon, which Windows forbids in file names. A
  // settings archive made at 14:07 gets a name ending in " 1407.ini".
  const QString name = product + (database ? QStringLiteral(" - baza danych - ") : QStringLiteral(" - ustawienia - ")) +
                       FormatDateTime(QStringLiteral("yyyymmdd hhnn"), archive->FCreationTime) +
                       (database ? QStringLiteral(".bck") : QStringLiteral(".ini"));
  TSaveDialog* dialog = database ? DatabaseSaveDialog : SettingsSaveDialog;
  dialog->FileName = name;
  if (!dialog->Execute(this)) return;
  const QString target = dialog->FileName;
  // Never over the company's own files; an existing file only after a question.
  if (!ConfirmSaveTarget(target)) return;
  // As it came from the service: a database archive stays zipped.
  Platform::TAtomicFile::WriteAll(target, data->data(), Platform::TAtomicFile::TTarget::UserChosen);
  // Reached only when the file has been written. A failed write throws past this line, and
  // Retrieve then reports the error instead of a success.
  FSaved = true;
}

// ---- Archive commands ----------------------------------------------------

void TOnlineBackupWnd::ADeleteExecute()
{
  const QList<TRemoteArchive*> archives = SelectedArchives();
  if (archives.isEmpty()) return;
  // The question names the archive as the list shows it, or counts them.
  QStringList names;
  for (const QTreeWidgetItem* item : SelectedItems())
    if (ItemArchive(item) != nullptr) names << item->text(0);
  const QString question = NamedDeleteQuestion("ONLINEBACKUPWND", "DeletePrompt", names);
  // "No" is the default button, so a hasty Enter deletes nothing.
  if (MsgBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  try {
    TWaitCursor wait;
    OnlineBackup().DeleteArchives(archives.data(), int(archives.size()));
    // The rows go only after the service has deleted the archives; after an error they stay.
    // Deleting a tree item also takes it out of the tree, so no row is left pointing to an archive
    // that is gone.
    qDeleteAll(SelectedItems());
    RefreshControls();
  } catch (const std::exception& error) {
    RefreshConnection();
    ShowException(error);
  }
}

void TOnlineBackupWnd::SetLocked(bool locked)
{
  const QList<TRemoteArchive*> archives = SelectedArchives();
  if (archives.isEmpty()) return;
  // Only switching the protection off is confirmed, since the archives can be deleted afterwards;
  // switching it on costs nothing.
  if (!locked && !CautiousConfirmMsg(WndText("SwitchOffDeleteProtectionPrompt"))) return;
  try {
    TWaitCursor wait;
    if (locked) {
      OnlineBackup().LockArchives(archives.data(), int(archives.size()));
    } else {
      OnlineBackup().UnlockArchives(archives.data(), int(archives.size()));
    }
    // Rewrites the rows in place, so the selection is still there for the next command.
    RefreshItems();
    RefreshControls();
  } catch (const std::exception& error) {
    RefreshConnection();
    ShowException(error);
  }
}

void TOnlineBackupWnd::ADescriptionExecute()
{
  const QList<QTreeWidgetItem*> items = SelectedItems();
  if (items.isEmpty()) return;
  QTreeWidgetItem* item = items.front();
  TRemoteArchive* archive = ItemArchive(item);
  if (archive == nullptr) return;
  MakeOnlineBackupDialogs();
  TOnlineBackupFileDescriptionWnd* editor = OnlineBackupFileDescriptionWnd();
  // The editor is one window used again and again, so it still holds the text of the last archive
  // until this call.
  editor->SetDescription(archive->FDescription);
  if (RunModal(*editor) != mrOk) return;
  try {
    TWaitCursor wait;
    OnlineBackup().SetArchiveDescription(archive, editor->GetDescription());
    // Reached only when the service has taken the new text. The row is rewritten where it stands,
    // even if the list is sorted by description.
    FillItem(item);
  } catch (const std::exception& error) {
    RefreshConnection();
    ShowException(error);
  }
}

void TOnlineBackupWnd::Password(bool create)
{
  MakeOnlineBackupDialogs();
  TCreateOnlineBackupPasswordWnd* dialog = CreateOnlineBackupPasswordWnd();
  if (RunModal(*dialog) != mrOk) return;
  try {
    // GetPassword empties the dialog's entries as it reads them, so it can be called just once,
    // and the bytes are held here for the call.
    QByteArray password = dialog->GetPassword();
    struct TWipe {
      QByteArray& Bytes;
      // Overwrites the bytes on each way out, an exception included. The guard is declared after
      // the password and so runs while the array still exists.
      ~TWipe() { Bytes.fill('\0'); }
    } wipe{password};
    TWaitCursor wait;
    if (create) {
      OnlineBackup().CreatePassword(password, dialog->GetEmail());
    } else {
      OnlineBackup().ResetPassword(password, dialog->GetEmail());
    }
  } catch (const std::exception& error) {
    RefreshConnection();
    ShowException(error);
    // Leaves before the success message below, which would otherwise follow the error.
    return;
  }
  // Comes before the message, so that the create and reset buttons have already changed places
  // when it opens.
  RefreshConnection();
  NotifyMsg(WndText(create ? "NotifyPasswordCreated" : "NotifyPasswordChanged"));
}

void TOnlineBackupWnd::ARemindPasswordExecute()
{
  if (MsgBox(WndText("RemindPasswordPrompt"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  try {
    QByteArray message;
    {
      // The wait cursor ends with this block, so the service's answer is shown with the normal
      // one. The message is declared outside to outlive it.
      TWaitCursor wait;
      message = OnlineBackup().RemindPassword();
    }
    RefreshConnection();
    if (!message.isEmpty()) NotifyMsg(Platform::AnsiToUnicode(message));
  } catch (const std::exception& error) {
    RefreshConnection();
    ShowException(error);
  }
}

void TOnlineBackupWnd::AHelpExecute()
{
  MakeOnlineBackupDialogs();
  TOnlineBackupInfoWnd* window = OnlineBackupInfoWnd();
  window->SetURL(OnlineBackupInfoAddress(ProgramFolder()));
  RunModal(*window);
}

// The numbers are the archive types of FileTypeKey, 1 for data and 2 for settings. For Retrieve,
// true saves the archive to a file and false restores it.
void TOnlineBackupWnd::AStoreDataExecute() { Store(1); }
void TOnlineBackupWnd::AStoreSettingsExecute() { Store(2); }
void TOnlineBackupWnd::ARetrieveExecute() { Retrieve(true); }
void TOnlineBackupWnd::ARestoreExecute() { Retrieve(false); }
void TOnlineBackupWnd::ALockExecute() { SetLocked(true); }
void TOnlineBackupWnd::AUnlockExecute() { SetLocked(false); }
void TOnlineBackupWnd::ACreatePasswordExecute() { Password(true); }
void TOnlineBackupWnd::AResetPasswordExecute() { Password(false); }

void TOnlineBackupWnd::AListExecute()
{
  try {
    TWaitCursor wait;
    // ReloadListing refreshes the window itself, on failure too, so the catch block has nothing
    // left to do but show the error.
    ReloadListing();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}
