/*
 * Builds and runs the backup window, whose one page writes the books or the settings to a file and
 * whose other page describes a chosen file and restores it. A chosen source goes through
 * DetectSourceType and ReadSource into FSourceType and FSummary, from which UpdateControls sets
 * the labels and buttons. Restoring reads the file again, asks, runs the Backup functions with the
 * owner's closures and ends in Restored. On the backup page, FNameTyped, FProposedStem and
 * FOwnChange record whether the target name is a proposal or the user's own, which decides whether
 * an existing file may be replaced.
 */
#include "gui/backup/BackupWnd.h"

#include "app/Program.h"
#include "backup/ArchiveRestore.h"
#include "backup/ArchiveSummary.h"
#include "backup/BackupHooks.h"
#include "datacore/StorageExceptions.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/FileUtils.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"
#include "foundation/SettingsBase.h"
#include "foundation/StorageTexts.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/backup/RestoreQuestions.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/ZkDBStorage.h"
#include "platform/AtomicFile.h"
#include "storage/MultiStorage.h"
#include "storage/StorageErrors.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char Section[] = "BACKUPWND";

QString Text(const char* key)
{
  return VRT_LngStrW(Section, key);
}

// The folder of a path with a trailing delimiter; empty when it names none.
QString FolderOf(const QString& path)
{
  if (path.isEmpty()) return {};
  const QString folder = QFileInfo(path).path();
  // QFileInfo answers "." for a bare file name, which counts as no folder unless the path itself
  // begins with a dot: "a.bck" gives an empty text, "./a.bck" gives "./".
  if (folder.isEmpty() || (folder == QLatin1String(".") && !path.startsWith(QLatin1String(".")))) return {};
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A closure that nobody has assigned is skipped, since calling an empty std::function would throw.
void Call(const TBackupWnd::TNotifyEvent& event, QObject* sender)
{
  if (event) event(sender);
}

}  // namespace

// CreateComponents has to come first, because the connections, the dialogs' folders and
// UpdateControls all use the widgets it makes. Without an application object the dialogs get an
// empty starting folder.
TBackupWnd::TBackupWnd(QWidget* parent) : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  const QString programFolder = MyApp() != nullptr ? MyApp()->Directory() : QString();
  OpenDialog->InitialDir = programFolder;
  DataSaveDialog->InitialDir = programFolder;
  SettingsSaveDialog->InitialDir = programFolder;
  UpdateControls();
  InitForm();
}

void TBackupWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("BackupWnd"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  PGC = MakeComponent<QTabWidget>(this, "PGC");
  TSBackup = MakeComponent<QWidget>(PGC, "TSBackup");
  TSRestore = MakeComponent<QWidget>(PGC, "TSRestore");
  PGC->addTab(TSBackup, QStringLiteral("TSBackup"));
  PGC->addTab(TSRestore, QStringLiteral("TSRestore"));

  LBackup = MakeComponent<QLabel>(TSBackup, "LBackup");
  LBackup->setWordWrap(true);
  LTargetType = MakeComponent<QLabel>(TSBackup, "LTargetType");
  RBDatabase = MakeComponent<QRadioButton>(TSBackup, "RBDatabase");
  // One kind must be chosen from the start, because the code reads the kind from RBDatabase alone
  // and takes "not checked" to mean settings.
  RBDatabase->setChecked(true);
  RBSettings = MakeComponent<QRadioButton>(TSBackup, "RBSettings");
  LDestinationFile = MakeComponent<QLabel>(TSBackup, "LDestinationFile");
  EDestinationFile = MakeComponent<QLineEdit>(TSBackup, "EDestinationFile");
  EDestinationFile->setMinimumWidth(420);
  LDestinationFile->setBuddy(EDestinationFile);
  SBDestinationFile = MakeComponent<QToolButton>(TSBackup, "SBDestinationFile");
  SBDestinationFile->setText(QStringLiteral("..."));
  CBCompress = MakeComponent<QCheckBox>(TSBackup, "CBCompress");
  BBackup = MakeComponent<QPushButton>(TSBackup, "BBackup");
  // Push buttons in a Qt dialog are auto-default unless told otherwise, so Enter in the file name
  // field could start a backup.
  BBackup->setAutoDefault(false);

  auto* kinds = new QHBoxLayout();
  kinds->addWidget(RBDatabase);
  kinds->addWidget(RBSettings);
  kinds->addStretch();
  auto* target = new QHBoxLayout();
  target->addWidget(EDestinationFile, 1);
  target->addWidget(SBDestinationFile);
  auto* backupStart = new QHBoxLayout();
  backupStart->addWidget(CBCompress);
  backupStart->addStretch();
  backupStart->addWidget(BBackup);
  auto* backupPage = new QVBoxLayout(TSBackup);
  backupPage->addWidget(LBackup);
  backupPage->addSpacing(6);
  backupPage->addWidget(LTargetType);
  backupPage->addLayout(kinds);
  backupPage->addWidget(LDestinationFile);
  backupPage->addLayout(target);
  backupPage->addLayout(backupStart);
  backupPage->addStretch();

  LRestore = MakeComponent<QLabel>(TSRestore, "LRestore");
  LRestore->setWordWrap(true);
  LSourceFile = MakeComponent<QLabel>(TSRestore, "LSourceFile");
  ESourceFile = MakeComponent<QLineEdit>(TSRestore, "ESourceFile");
  // The chosen file is shown, never typed: the field takes no focus and
  // looks as a text shown, and the label's key reaches the chooser.
  ESourceFile->setReadOnly(true);
  ESourceFile->setFocusPolicy(Qt::NoFocus);
  QPalette shown = ESourceFile->palette();
  shown.setColor(QPalette::Base, shown.color(QPalette::Window));
  ESourceFile->setPalette(shown);
  SBSourceFile = MakeComponent<QToolButton>(TSRestore, "SBSourceFile");
  SBSourceFile->setText(QStringLiteral("..."));
  LSourceFile->setBuddy(SBSourceFile);
  LArchiveDateTime = MakeComponent<QLabel>(TSRestore, "LArchiveDateTime");
  LSourceType = MakeComponent<QLabel>(TSRestore, "LSourceType");
  LArchiveContents = MakeComponent<QLabel>(TSRestore, "LArchiveContents");
  LArchiveContents->setWordWrap(true);
  // Room for the company (a long name takes two lines) and the years, so
  // that the window, sized once, never cuts them.
  LArchiveContents->setMinimumHeight(LArchiveContents->fontMetrics().lineSpacing() * 3);
  LArchiveContents->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  BRestore = MakeComponent<QPushButton>(TSRestore, "BRestore");
  BRestore->setAutoDefault(false);
  auto* source = new QHBoxLayout();
  source->addWidget(ESourceFile, 1);
  source->addWidget(SBSourceFile);
  auto* restoreStart = new QHBoxLayout();
  restoreStart->addStretch();
  restoreStart->addWidget(BRestore);
  auto* restorePage = new QVBoxLayout(TSRestore);
  restorePage->addWidget(LRestore);
  restorePage->addSpacing(6);
  restorePage->addWidget(LSourceFile);
  restorePage->addLayout(source);
  restorePage->addWidget(LArchiveDateTime);
  restorePage->addWidget(LSourceType);
  restorePage->addWidget(LArchiveContents);
  restorePage->addLayout(restoreStart);
  restorePage->addStretch();

  BClose = MakeComponent<QPushButton>(this, "BClose");
  BClose->setAutoDefault(false);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(BClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PGC);
  layout->addLayout(buttons);

  OpenDialog = MakeComponent<TOpenDialog>(this, "OpenDialog");
  OpenDialog->DefaultExt = QStringLiteral("bck");
  OpenDialog->Options = TOpenDialog::ofFileMustExist;
  DataSaveDialog = MakeComponent<TSaveDialog>(this, "DataSaveDialog");
  DataSaveDialog->DefaultExt = QStringLiteral("bck");
  SettingsSaveDialog = MakeComponent<TSaveDialog>(this, "SettingsSaveDialog");
  SettingsSaveDialog->DefaultExt = QStringLiteral("ini");

  // One chain runs through both pages, since Qt skips widgets that are not visible. ESourceFile is
  // left out because it takes no focus.
  setTabOrder(PGC, RBDatabase);
  setTabOrder(RBDatabase, RBSettings);
  setTabOrder(RBSettings, EDestinationFile);
  setTabOrder(EDestinationFile, SBDestinationFile);
  setTabOrder(SBDestinationFile, CBCompress);
  setTabOrder(CBCompress, BBackup);
  setTabOrder(BBackup, SBSourceFile);
  setTabOrder(SBSourceFile, BRestore);
  setTabOrder(BRestore, BClose);
}

void TBackupWnd::ConnectEvents()
{
  // Both radio buttons lead to the same slot, which looks at RBDatabase to learn the kind. The
  // clicked signal comes from the user's action and not from setChecked, so checking a button in
  // code does not renew the file name.
  connect(RBDatabase, &QRadioButton::clicked, this, &TBackupWnd::RBDatabaseClick);
  connect(RBSettings, &QRadioButton::clicked, this, &TBackupWnd::RBDatabaseClick);
  connect(CBCompress, &QCheckBox::clicked, this, &TBackupWnd::CBCompressClick);
  // Unlike clicked, textChanged is also emitted for a setText in code; the FOwnChange flag lets
  // the slot tell the two apart.
  connect(EDestinationFile, &QLineEdit::textChanged, this, &TBackupWnd::EDestinationFileChange);
  connect(SBDestinationFile, &QToolButton::clicked, this, &TBackupWnd::SBDestinationFileClick);
  connect(SBSourceFile, &QToolButton::clicked, this, &TBackupWnd::SBSourceFileClick);
  connect(BBackup, &QPushButton::clicked, this, &TBackupWnd::BBackupClick);
  connect(BRestore, &QPushButton::clicked, this, &TBackupWnd::BRestoreClick);
  connect(BClose, &QPushButton::clicked, this, &TBackupWnd::BCloseClick);
}

void TBackupWnd::OnBeforeShellLoad() {}

void TBackupWnd::OnShellLoaded()
{
  // The texts from the language section replace the filters and the labels
  // that code keeps up to date.
  OpenDialog->Filter = Text("OpenDialogFilter");
  DataSaveDialog->Filter = Text("DataSaveDialogFilter");
  SettingsSaveDialog->Filter = Text("SettingsSaveDialogFilter");
  UpdateControls();
}

// Picks the message for a file that could not be read as a database: no settings text at all, the
// company's own settings file, or some other settings file that is not an archive. Canonical paths
// are compared, so the live file is recognised through links and relative parts as well.
QString TBackupWnd::SettingsFileText(const QString& fileName, const QByteArray& bytes) const
{
  if (!TAppSettingsBase::IsSettingsText(bytes)) return Text("ErrorInvalidArchive");
  const QString name = QDir::toNativeSeparators(fileName);
  const bool live = QFileInfo(fileName).canonicalFilePath() == QFileInfo(LiveSettingsFile()).canonicalFilePath();
  return LngTextWithArgs(Section, live ? "ErrorCompanySettingsFile" : "ErrorSettingsFileNotArchive", {name});
}

// An assigned Store takes precedence over the program's own storage. Backup, question and restore
// all have to get it here, so that they work on the same books.
Dbstorage::TDBStorageCore& TBackupWnd::TheStore() const
{
  return Store != nullptr ? *Store : Dbstorage::ZkDBStorage();
}

QString TBackupWnd::CompanyFolder() const
{
  QString folder = Multistorage::MultiStorage().GetDataFolder();
  // File names are appended to this folder directly, so it needs the closing slash. An empty
  // folder stays empty, because a lone slash would point at the root.
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

void TBackupWnd::FormShow()
{
  // The proposal must be in the field before FKeptTarget copies it, since WorkChanged compares the
  // two. The last call is needed because the proposal may equal the text already shown, and then
  // no change signal updates the controls.
  MakeDefaultDestination();
  FKeptTarget = EDestinationFile->text();
  UpdateControls();
  PGC->setCurrentWidget(TSBackup);
  RBDatabase->setFocus();
}

// Works everything out anew from the fields and the widgets' present state, so it can be called at
// any time, but only after the caller has changed the fields it wants shown.
void TBackupWnd::UpdateControls()
{
  BBackup->setEnabled(!EDestinationFile->text().trimmed().isEmpty());
  // Only the database is written compressed; BBackupClick writes the settings text as it is,
  // whatever this box says.
  CBCompress->setEnabled(RBDatabase->isChecked());
  // An archive time of 0.0 means that no date is known.
  const QString time = FArchiveDateTime == 0.0 ? QStringLiteral("???")
                                               : FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), FArchiveDateTime);
  LArchiveDateTime->setText(VRT_LngStrW(Section, "ArchiveDateTime", time));
  LArchiveDateTime->setEnabled(FSourceType != 0);
  const char* kinds[] = {"LSourceTypeUnknown", "LSourceTypeData", "LSourceTypeSettings"};
  // A type outside 0 to 2 falls back to the first text, so the array is never read beyond its
  // ends.
  LSourceType->setText(Text(kinds[FSourceType >= 0 && FSourceType <= 2 ? FSourceType : 0]));
  LSourceType->setEnabled(FSourceType != 0);
  // The type can be known while the summary is empty, as when ReadSource could not summarise a
  // settings file; the contents then stay blank.
  LArchiveContents->setText(FSourceType != 0 && FSummary.Kind != 0 ? BackupGui::ContentsText(FSummary) : QString());
  LArchiveContents->setEnabled(FSourceType != 0);
  BRestore->setEnabled(FSourceType != 0);
}

// Proposes a name from the folder already in the field, or the company's folder when it names
// none, with the product, the kind and the current minute. For a product X, a zipped database gets
// "X - baza danych - ", the date and time, and ".zip". The stem is kept without extension or
// number, so that BBackupClick can look for a free name again.
void TBackupWnd::MakeDefaultDestination()
{
  QString folder = FolderOf(EDestinationFile->text().trimmed());
  if (folder.isEmpty()) folder = CompanyFolder();
  // The product name becomes part of a file name, so it goes through MakeValidFileName first.
  const QString product = MakeValidFileName(MyApp() != nullptr ? MyApp()->ProductName() : QString());
  const QString now = FormatDateTime(QStringLiteral("yyyymmdd hhnn"), Now());
  const QString stem = folder + product + (RBDatabase->isChecked() ? QStringLiteral(" - baza danych - ")
                                                                   : QStringLiteral(" - ustawienia - ")) + now;
  const QString extension = !RBDatabase->isChecked() ? QStringLiteral(".ini")
                            : CBCompress->isChecked() ? QStringLiteral(".zip")
                                                      : QStringLiteral(".bck");
  // A backup made earlier in the same minute keeps its file; the backup
  // itself takes the next free name if this one is taken by then.
  FProposedStem = stem;
  const Platform::TAtomicFile::TNames names = Platform::TAtomicFile::NumberedNames(stem, extension);
  QString name = names(1);
  for (int number = 2; QFileInfo::exists(name); ++number) name = names(number);
  SetTargetText(name);
  // SetTargetText leaves this flag as it was, so it is cleared here; otherwise a name typed
  // earlier would make the new proposal count as the user's own.
  FNameTyped = false;
  EDestinationFile->setCursorPosition(EDestinationFile->text().size());
  EDestinationFile->deselect();
}

// The textChanged slot runs inside setText, so raising the flag around this one call is enough to
// keep the change from counting as typed.
void TBackupWnd::SetTargetText(const QString& text)
{
  FOwnChange = true;
  EDestinationFile->setText(text);
  FOwnChange = false;
}

int TBackupWnd::DetectSourceType(const QString& fileName)
{
  // Not by the name: a settings backup saved as ".bck", and the copies of
  // the settings file a restore kept ("zk.ini_bck"), are settings too.
  const QByteArray archive = Backup::ReadArchiveFile(fileName);
  // Returns 2 only for content that SettingsText can read and IsSettingsArchive accepts. Anything
  // else counts as a database, including content rejected here as corrupted, and ReadSource then
  // finds out whether it is one. A failure to read the file itself goes to the caller.
  try {
    return Backup::IsSettingsArchive(Backup::SettingsText(archive)) ? 2 : 1;
  } catch (const Dbstorage::ECorruptedStorage&) {
    return 1;
  }
}

void TBackupWnd::RBDatabaseClick()
{
  // A typed name is replaced here and only its folder survives, because the kind is part of the
  // proposed name and decides its extension. Clicking the button that is already chosen renews the
  // name as well.
  MakeDefaultDestination();
  UpdateControls();
}

void TBackupWnd::CBCompressClick()
{
  // A zipped database backup is named ".zip", a plain one ".bck".
  const QString target = EDestinationFile->text();
  // The box has already changed state when clicked arrives, so a checked box means that the name
  // still carries the old ".bck": "a.bck" becomes "a.zip". Names with any other ending stay as
  // they are. The change does not touch FNameTyped, so a typed name remains the user's and a
  // proposal remains a proposal.
  const QString from = CBCompress->isChecked() ? QStringLiteral(".bck") : QStringLiteral(".zip");
  if (!RBDatabase->isChecked() || !target.endsWith(from, Qt::CaseInsensitive)) return;
  SetTargetText(target.left(target.size() - from.size()) +
                (CBCompress->isChecked() ? QStringLiteral(".zip") : QStringLiteral(".bck")));
}

void TBackupWnd::EDestinationFileChange()
{
  // Any change but the window's own makes the name the user's.
  if (!FOwnChange) FNameTyped = true;
  UpdateControls();
}

void TBackupWnd::SBDestinationFileClick()
{
  TSaveDialog* dialog = RBDatabase->isChecked() ? DataSaveDialog : SettingsSaveDialog;
  // The data dialog's extension follows the compress box at each opening; the settings dialog
  // keeps the "ini" it was given at creation.
  DataSaveDialog->DefaultExt = CBCompress->isChecked() ? QStringLiteral("zip") : QStringLiteral("bck");
  const QString name = EDestinationFile->text().trimmed();
  dialog->FileName = name;
  dialog->InitialDir = QFileInfo(name).path();
  // Set directly and not through SetTargetText, so a name picked in the dialog counts as the
  // user's and an existing file is replaced only after a question. Picking the very name already
  // shown emits no textChanged and leaves its standing unchanged.
  if (dialog->Execute(this)) EDestinationFile->setText(dialog->FileName);
}

// Fills FArchiveDateTime and FSummary for the given file. False means that the user has been told
// why the file is refused and that the earlier choice should stand. For a database both fields are
// assigned only once the summary has succeeded, so a refused file leaves the previous values in
// place.
bool TBackupWnd::ReadSource(const QString& fileName, int type)
{
  if (type == 1) {
    // Read whole, so that what it holds is shown and a file that would not
    // restore is refused at once.
    const QByteArray archive = Backup::ReadArchiveFile(fileName);
    try {
      FSummary = Backup::SummarizeDatabase(archive);
    } catch (const Dbstorage::ELaterFormat& later) {
      ErrorMsg(VRT_LngStrW(Section, "ErrorLaterArchiveFile",
                           VRT_StrArgsW(QDir::toNativeSeparators(fileName), QString::fromLatin1(later.Signature())), 2));
      return false;
    } catch (const Dbstorage::ECorruptedStorage&) {
      // A settings file without the head of a settings backup (the
      // company's own, or a copy the start kept of a stopped save of it) is
      // named for what it is, not as a damaged archive.
      ErrorMsg(SettingsFileText(fileName, archive));
      return false;
    }
    FArchiveDateTime = FSummary.Created;
    return true;
  }
  // Cleared first, so that a settings file without a usable date or summary does not show those of
  // the file chosen before it.
  FArchiveDateTime = 0.0;
  FSummary = {};
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return true;
  QTextStream lines(&file);
  while (!lines.atEnd()) {
    const QString line = lines.readLine();
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // The first line whose part before "=" is exactly this key, in any letter case, decides the
    // date, and the search ends there. Lines without "=" are passed over, and a value that cannot
    // be parsed leaves the date unknown.
    if (equals < 0 || line.left(equals).compare(QLatin1String("CreationDateTime"), Qt::CaseInsensitive) != 0) continue;
    try {
      FArchiveDateTime = DbStrToDateTime(line.mid(equals + 1));
    } catch (const std::exception&) {
      FArchiveDateTime = 0.0;
    }
    break;
  }
  file.close();
  try {
    FSummary = Backup::SummarizeSettings(Backup::ReadArchiveFile(fileName));
  } catch (const std::exception&) {
    // Not a settings archive: the restore refuses it.
  }
  return true;
}

void TBackupWnd::SBSourceFileClick()
{
  TWaitCursor wait;
  try {
    const QString current = ESourceFile->text().trimmed();
    OpenDialog->FileName = current;
    OpenDialog->InitialDir = current.isEmpty() ? CompanyFolder() : QFileInfo(current).path();
    if (!OpenDialog->Execute(this)) return;
    const QString chosen = OpenDialog->FileName;
    // The type stays in a local until ReadSource accepts the file. Setting FSourceType earlier
    // would pair the new type with the old path in the field, and BRestoreClick uses both.
    const int type = DetectSourceType(chosen);
    if (!ReadSource(chosen, type)) return;
    FSourceType = type;
    ESourceFile->setText(chosen);
    ESourceFile->setCursorPosition(chosen.size());
    UpdateControls();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

// An empty answer means that the name is the user's own. Otherwise the extension comes from the
// name in the field, because CBCompressClick may have changed it since the proposal while
// FProposedStem holds none: a target ending in ".zip" gives ".zip".
QString TBackupWnd::ProposedExtension(const QString& target) const
{
  if (FNameTyped || FProposedStem.isEmpty()) return {};
  return QStringLiteral(".") + QFileInfo(target).suffix();
}

void TBackupWnd::BBackupClick()
{
  const QString target = EDestinationFile->text().trimmed();
  if (target.isEmpty()) return;
  // A company not opened: the program holds nothing of it to back up.
  if (const QString refusal = BackupGui::BackupRefusal(); !refusal.isEmpty()) {
    ErrorMsg(refusal);
    return;
  }
  // A name the window proposed is never written over another file: the
  // backup takes the next free one. A name of the user's own is never one
  // of the company's files, and replaces an existing file only after a
  // question.
  const QString proposed = ProposedExtension(target);
  if (proposed.isEmpty() && !ConfirmSaveTarget(target)) return;
  try {
    TWaitCursor wait;
    const bool database = RBDatabase->isChecked();
    // The settings text is made before a target file is opened, so a failure here leaves the
    // target untouched.
    const QByteArray settings = database ? QByteArray() : Backup::SettingsArchiveText();
    if (proposed.isEmpty()) {
      if (database) {
        Platform::TAtomicFile file(target, Platform::TAtomicFile::TTarget::UserChosen);
        TheStore().WriteContent(file, CBCompress->isChecked());
        // Commit is reached only after WriteContent has finished; a throw in between goes to the
        // handler below without it.
        file.Commit();
      } else {
        Platform::TAtomicFile::WriteAll(target, settings, Platform::TAtomicFile::TTarget::UserChosen);
      }
    } else {
      const Platform::TAtomicFile::TNames names = Platform::TAtomicFile::NumberedNames(FProposedStem, proposed);
      const QString written = database ? TheStore().SaveToNewFile(names, CBCompress->isChecked())
                                       : Platform::TAtomicFile::WriteNew(names, settings);
      // The file may have got another number than the one shown, so the field takes the name
      // really written. Going through SetTargetText keeps it a proposal, and the next backup again
      // looks for a free name.
      if (written != target) SetTargetText(written);
    }
  } catch (const std::exception& error) {
    ShowException(error);
    // Returning here skips the success message and leaves FKeptTarget alone, so a typed name whose
    // backup failed still counts as unsaved work.
    return;
  }
  FKeptTarget = EDestinationFile->text();
  NotifyMsg(Text("CreatedSuccessfully"));
}

void TBackupWnd::BRestoreClick()
{
  const QString source = ESourceFile->text().trimmed();
  if (source.isEmpty() || (FSourceType != 1 && FSourceType != 2)) return;
  // A copy of the program that may not write the company's files says so
  // before it asks anything.
  const QString refusal = BackupGui::RestoreRefusal(FSourceType);
  if (!refusal.isEmpty()) {
    ErrorMsg(refusal);
    return;
  }
  // RestoreData and RestoreSettings report success themselves, as well as a restore whose file
  // could not be written. This handler gets the other failures, including a file that can no
  // longer be read.
  try {
    if (FSourceType == 1) {
      RestoreData(source);
    } else {
      RestoreSettings(source);
    }
  } catch (const std::exception& error) {
    BackupGui::TellRestoreFailure(Section, FSourceType, error);
  }
}

void TBackupWnd::RestoreData(const QString& source)
{
  // The same bytes serve the summary, the question and the restore, so a file replaced while the
  // question is open cannot bring in something the user was not asked about.
  const QByteArray archive = Backup::ReadArchiveFile(source);
  // The question is about the file as it is now.
  const Backup::TArchiveSummary summary = Backup::SummarizeDatabase(archive);
  bool otherCompany = false;
  if (!BackupGui::AskRestore(Section, summary, TheStore(), otherCompany, source)) return;
  // Started after the question, so the wait cursor covers the work and not the user's time to
  // answer.
  TWaitCursor wait;
  // AskRestore sets otherCompany, so this choice can only be made after it has returned.
  const BackupGui::TSettingsFollow follow = BackupGui::SettingsFollow(1, otherCompany);
  // The settings' company data change with another company's books: the
  // settings file is kept first, as the data file is.
  const QString keptSettings =
      follow == BackupGui::TSettingsFollow::TakeCompany ? Backup::SetSettingsFileAside(LiveSettingsFile()) : QString();
  // Settings that follow the books do so before the data file is written,
  // and are written with it as a pair.
  BackupGui::TFollowed followed;
  // The variable followed is declared outside the try because both outcomes report it. The second
  // closure fills it by reference, and it keeps its initial state if the restore stops before that
  // closure runs.
  try {
    // The first closure raises the owner's event before the restore. The second leaves the writing
    // to WriteRestoredBooks, which is given the owner's closing event as a callback, so that event
    // is not called directly here.
    const QString kept = Backup::RestoreDatabase(TheStore(), archive, LiveDataFile(),
                                                 {[this] { Call(OnBeforeDataRestore, this); },
                                                  [this, follow, &followed] {
                                                    BackupGui::WriteRestoredBooks(
                                                        TheStore(), follow,
                                                        [this] { Call(OnAfterDataRestore, this); }, followed);
                                                  }});
    Restored(1, kept, followed, keptSettings);
  } catch (const Backup::ENotWrittenAfterRestore& error) {
    // Still reported as a restore, with the error passed along: the message can then name the kept
    // copies and what followed, not just the failure.
    Restored(1, error.KeptCopy(), followed, keptSettings, &error);
  }
}

// Takes the same steps as RestoreData, but no settings copy is set aside separately, and the
// following step runs after the restore and not within its closures.
void TBackupWnd::RestoreSettings(const QString& source)
{
  const QByteArray text = Backup::ReadArchiveFile(source);
  const Backup::TArchiveSummary summary = Backup::SummarizeSettings(text);
  bool otherCompany = false;
  if (!BackupGui::AskRestore(Section, summary, TheStore(), otherCompany, source)) return;
  TWaitCursor wait;
  const BackupGui::TSettingsFollow follow = BackupGui::SettingsFollow(2, otherCompany);
  try {
    const QString kept = Backup::RestoreSettings(
        text, LiveSettingsFile(),
        {[this] { Call(OnBeforeSettingsRestore, this); }, [this] { Call(OnAfterSettingsRestore, this); }});
    // FollowRestoredSettings runs while the arguments are evaluated, so its result is ready before
    // Restored composes the message.
    Restored(2, kept, FollowRestoredSettings(follow), QString());
  } catch (const Backup::ENotWrittenAfterRestore& error) {
    Restored(2, error.KeptCopy(), FollowRestoredSettings(follow), QString(), &error);
  }
}

BackupGui::TFollowed TBackupWnd::FollowRestoredSettings(BackupGui::TSettingsFollow follow)
{
  // The settings change as by a settings restore: the main window's
  // closures keep the view and write the settings file. They follow the
  // restored settings also when their file was not written: they are in
  // the program.
  return BackupGui::FollowBooks(
      TheStore(), follow,
      {[this] { Call(OnBeforeSettingsRestore, this); }, [this] { Call(OnAfterSettingsRestore, this); }});
}

// Chooses the message by outcome: an error when notWritten is given, a plain notice when followed
// names nothing unwritten, and a warning otherwise. The windows are refreshed in all three cases,
// because the program may already hold the restored content even when a file was not written.
void TBackupWnd::Restored(int kind, const QString& kept, const BackupGui::TFollowed& followed,
                          const QString& keptSettings, const Backup::ENotWrittenAfterRestore* notWritten)
{
  if (notWritten != nullptr) {
    ErrorMsg(BackupGui::NotWrittenText(kind, *notWritten, followed, keptSettings));
  } else if (followed.NotWritten.isEmpty()) {
    NotifyMsg(BackupGui::RestoredText(Section, kind, kept, followed, keptSettings));
  } else {
    WarnMsg(BackupGui::RestoredText(Section, kind, kept, followed, keptSettings));
  }
  GetXDI().RefreshWindows();
}

// A proposed name is never work to lose. A typed one counts until it equals the name last proposed
// at showing or last backed up, which FKeptTarget holds.
bool TBackupWnd::WorkChanged()
{
  return FNameTyped && EDestinationFile->text() != FKeptTarget;
}

void TBackupWnd::BCloseClick()
{
  SetModalResult(mrCancel);
}
