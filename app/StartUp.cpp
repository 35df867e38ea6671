#include "app/StartUp.h"

#include "app/AppSaving.h"
#include "app/CompaniesWithoutInfo.h"
#include "app/CompanyFiles.h"
#include "app/CompanyPairState.h"
#include "app/DamagedFiles.h"
#include "ledger/ZkObjectTypes.h"
#include "app/FixedTexts.h"
#include "app/KeptAsideNotice.h"
#include "app/ShellHooks.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/IniFile.h"
#include "foundation/Languages.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"
#include "foundation/SplashWnd.h"
#include "gui/framework/lists/ListReportFormat.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/AtomicFile.h"
#include "platform/Folivar.h"
#include "platform/Pictavo.h"
#include "platform/Plandor.h"
#include "platform/QuickPdf.h"
#include "platform/RyStorage.h"
#include "platform/Textmorf.h"
#include "resources/Resources.h"
#include "storage/AutobackupFiles.h"
#include "storage/CompanyFilePair.h"
#include "storage/DataFileLoad.h"
#include "storage/DatabaseClient.h"
#include "storage/MultiStorage.h"
#include "storage/StorageErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString FProgramFolder;
bool FDataFileProtected = false;
bool FSettingsFileProtected = false;
TOnlineBackupParams FOnlineBackup;

constexpr int BuiltinLanguageCode = 1;
constexpr char OnlineBackupServer[] = "https://backup.korvane-zorbika.pl/programs/onlinebackup/server.php";

QString WithSlash(QString folder)
{
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

// The per-user data root, made with its parents; the root itself 0700. A
// root that exists is left as it is until its company was read
// (CloseDataRoot): a start that refuses the company changes nothing there.
void ForceDataRoot(const QString& root)
{
  const QByteArray path = QFile::encodeName(root);
  struct stat info {};
  if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)) return;
  QDir().mkpath(root);
  ::chmod(path.constData(), 0700);
}

// A root that exists is closed to everyone else but keeps its owner's bits:
// one its owner made read-only stays so, and saving into it is refused and
// reported.
void CloseDataRoot(const QString& root)
{
  const QByteArray path = QFile::encodeName(root);
  struct stat info {};
  if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 077) != 0)
    ::chmod(path.constData(), info.st_mode & 0700);
}

void SetSplashLabel(const QByteArray& key)
{
  if (SplashWnd != nullptr) SplashWnd->SetLabel(VRT_LngStrW("INIT", key));
}

void DestroySplash()
{
  delete SplashWnd;
  SplashWnd = nullptr;
}

void SetUpMultiStorage()
{
  Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  const QString root = MyApp()->DataDirectory();
  ForceDataRoot(root);
  storage.UseDataRoot(root);
  const QStringList files = {MyApp()->DataFile(), MyApp()->IniFile(), QString::fromLatin1(MyApp()->LegacyDataFile())};
  for (const QString& file : files)
    if (!storage.GetSwitchedFiles().contains(file)) storage.AddSwitchedFile(file);
  const QString autobackup = QLatin1String(Multistorage::AutobackupFolderName);
  if (!storage.GetSwitchedFolders().contains(autobackup)) storage.AddSwitchedFolder(autobackup);
  storage.LoadIndex();
}

// The library's own file name: the one a user finds in the program folder.
[[noreturn]] void TranslationLibraryMissing()
{
  const QString text = FixedText("TalveroMissing").arg(QLatin1String(TalveroLibraryFileName));
  ErrorMsg(text);
  throw EStartUpAbort(text, ExitLibraryMissing);
}

void LoadTranslationLibrary()
{
  try {
    InitGUITalvero(ProgramFolder() + QLatin1String(TalveroLibraryFileName));
  } catch (const Exception&) {
    TranslationLibraryMissing();
  }
  VRT_SetAppObject(QCoreApplication::instance());
  VRT_SetResourceModule(nullptr);
  Resources::InitResources();
  LoadEmbeddedGUILang(BuiltinLanguageCode, QList<int32_t>(std::begin(Resources::BuiltinLanguage),
                                                          std::end(Resources::BuiltinLanguage)));
  TLanguageRecord* language = GUILanguages().FindByCode(BuiltinLanguageCode);
  if (language == nullptr || !language->Activate() || !language->Load()) TranslationLibraryMissing();
}

void LoadSupportLibraries()
{
  using TInit = void (*)(const QString&);
  struct TLibrary {
    const char* FileName;
    TInit Init;
  };
  static const TLibrary libraries[] = {
      {"textmorf.dll", &InitTextmorf},
      {"folivar.dll", &InitFolivar},
      {"plandor.dll", &InitPlandorLib},
      {"pictavo.dll", &InitPictavo},
      {"quickpdf.dll", [](const QString& path) { InitQuickPDF(path); }},
      {"rystoragelib.dll", &InitRyStorageLib},
  };
  for (const TLibrary& library : libraries) {
    const QString fileName = QLatin1String(library.FileName);
    try {
      library.Init(ProgramFolder() + fileName);
    } catch (const std::exception&) {
      const QString text = VRT_LngStrW("INIT", "ErrorCantLoadLibrary", fileName);
      ErrorMsg(text);
      DestroySplash();
      throw EStartUpAbort(text, ExitLibraryMissing);
    }
  }
}

void CheckSingleInstance()
{
  if (!CompanyFiles().IsAnotherInstanceRunning()) return;
  if (MsgBox(VRT_LngStrW("INIT", "MultipleInstancesPrompt"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    DestroySplash();
    throw EStartUpAbort(QString(), ExitUserStopped);
  }
  // The other copy may have ended while the question was open: this one
  // then owns the company's files from the start.
  CompanyFiles().IsAnotherInstanceRunning();
}

// What an interrupted run left in the company folders is cleared only by the
// copy that holds the data root, before it reads anything there: beside a
// running copy, a file it is writing or a set it is replacing would look
// like one left behind.
// A write of a company's data file and settings file together that an end
// of the program cut short is put back before either file is read, in each
// of `folders`, and the user told which company, what was done and why.
// False when the current company's pair could not be put back: it is then
// not read (app/CompanyPairState.h).
bool PutBackInterruptedPairs(const QStringList& folders)
{
  const QString current = QDir::cleanPath(QFileInfo(CurrentDataFilePath()).absolutePath());
  bool opened = true;
  for (const QString& folder : folders) {
    const QString dataPath = WithSlash(folder) + MyApp()->DataFile();
    const QString settingsPath = WithSlash(folder) + MyApp()->IniFile();
    const bool isCurrent = QDir::cleanPath(folder) == current;
    QString told;
    if (isCurrent) {
      opened = PutBackCompanyPair(dataPath, settingsPath, TPairApartAt::Load, &told);
      if (!told.isEmpty()) (opened ? WarnMsg(told) : ErrorMsg(told));
      continue;
    }
    // Another company's pair is put back again when it is chosen.
    std::exception_ptr why;
    switch (Multistorage::PutBackInterruptedPair(dataPath, settingsPath, &why)) {
    case Multistorage::TPairRecovery::Nothing: break;
    case Multistorage::TPairRecovery::PutBack:
      WarnMsg(VRT_LngStrW("GENERAL", "InterruptedPairPutBack", CompanyOfFolderText(folder)));
      break;
    case Multistorage::TPairRecovery::NotPutBack:
      ErrorMsg(LngTextWithArgs("GENERAL", "InterruptedPairNotPutBackOther",
                               {CompanyOfFolderText(folder), PutBackFailureText(why), QDir::toNativeSeparators(folder)}));
      break;
    }
  }
  return opened;
}

// A copy that does not own the company's files puts nothing back: a pair
// write's record standing in the current company's folder keeps the
// company not opened (app/CompanyPairState.h). False then.
bool OpenBesideOwner()
{
  QString told;
  if (CheckPairBesideOwner(CurrentDataFilePath(), CurrentSettingsFilePath(), &told)) return true;
  ErrorMsg(told);
  return false;
}

// What the stopped saves of each company's files wrote is kept and named
// before the clean-up takes the temporaries of interrupted writes; a pair
// write whose record stood was put back and told already.
void CleanUpInterruptedWrites()
{
  if (!CompanyFiles().OwnsCompanyFiles()) return;
  Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  for (const QString& folder : storage.CompanyFolders()) {
    TellInterruptedSaves(QDir(folder).filePath(MyApp()->DataFile()), QDir(folder).filePath(MyApp()->IniFile()));
    SettleStoppedNewFiles(folder);
  }
  storage.CleanUpInterruptedWrites();
}

void SetStoreSignatures()
{
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  // The data format the ledger's classes write, which moves on apart from the
  // program's version sign (the online backup's application code).
  store.SetDataSignature(Zkdataspace::ZkDataSignatures.back());
  store.SetArchiveSignature(MyApp()->ArchiveVersionSign().toLatin1());
}

// A data file of a later version's format is not opened: its company is
// not read, and nothing is written over or beside its files. False then,
// after the user was told.
bool RefuseLaterFormat(const QString& dataPath, const QByteArray& signature)
{
  Dbstorage::ZkDBStorage().ResetAll();
  QString told;
  SetCompanyOfLaterFormat(dataPath, CurrentSettingsFilePath(), signature, &told);
  ErrorMsg(told);
  return false;
}

// Whether a later version wrote the data file, from its head alone, before
// anything of the company is read (a settings file that holds no settings
// would be copied aside beside it). False after the user was told.
bool DataFileOfKnownFormat(const QString& dataPath)
{
  if (!QFileInfo::exists(dataPath)) return true;
  try {
    Dbstorage::ReadArchiveHead(Dbstorage::ZkDBStorage(), dataPath);
  } catch (const Dbstorage::ELaterFormat& later) {
    return RefuseLaterFormat(dataPath, later.Signature());
  } catch (const Exception&) {
    // Damaged or unreadable: the load tells it.
  }
  return true;
}

// Why the company folder takes no save, or may soon not: the text the
// start shows (empty when nothing stands in the way) and, where no save can
// be made now, the reason as a clause for the offers.
struct TFolderProblem {
  QString Text;
  QString Reason;
};

}  // namespace

QString SizeText(qint64 bytes)
{
  constexpr qint64 KiB = 1024;
  if (bytes < KiB * KiB) return QString::number(std::max<qint64>((bytes + KiB / 2) / KiB, bytes > 0 ? 1 : 0)) + QStringLiteral(" KB");
  return QString::number(static_cast<double>(bytes) / double(KiB * KiB), 'f', 1).replace(u'.', u',') + QStringLiteral(" MB");
}

qint64 CompanyFolderRoom()
{
  struct statvfs disk {};
  const QString folder = QFileInfo(CurrentDataFilePath()).absolutePath();
  if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0) return -1;
  return static_cast<qint64>((::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) * disk.f_frsize);
}

namespace {

// A company folder that takes no save is told now: every change made until
// it is mended stays in the program only. A disk whose room fits the data
// file and the settings file written anew beside the ones there, but not
// much more (an automatic backup, the data growing), is told as a save that
// may fail.
TFolderProblem CompanyFolderProblem()
{
  const QString dataPath = CurrentDataFilePath();
  qint64 files = 0;
  for (const QString& path : {dataPath, CurrentSettingsFilePath()}) files += QFileInfo(path).size();
  // Room for what a save writes beside the old files; a folder without them
  // (a new company) needs its first small ones.
  const qint64 save = std::max<qint64>(files, 4096);
  const int problem = Platform::TAtomicFile::SaveProblem(dataPath, 1);
  if (problem != 0) {
    const QString reason = ReasonText(EFileSaveError(QString(), dataPath, problem, Platform::TAtomicStep::Create));
    return {VRT_LngStrW("GENERAL", "CompanyFolderNotWritable", reason), reason};
  }
  const qint64 free = CompanyFolderRoom();
  if (free < 0) return {};
  const QString where = QDir::toNativeSeparators(QFileInfo(dataPath).absolutePath());
  if (free < save) {
    const QString text = LngTextWithArgs("GENERAL", "CompanyFolderNoRoom", {where, SizeText(free), SizeText(save)});
    const EFileSaveError reason(QString(), dataPath, ENOSPC, Platform::TAtomicStep::Write);
    return {text, ReasonText(reason)};
  }
  // The automatic backup at the close is another data file's size; the
  // margin lets the data grow a little.
  constexpr qint64 Margin = qint64{64} << 10;
  if (free < save + QFileInfo(dataPath).size() + Margin)
    return {LngTextWithArgs("GENERAL", "CompanyFolderLittleRoom", {where, SizeText(free), SizeText(files)}), {}};
  return {};
}

bool LoadDataFile()
{
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  SetStoreSignatures();
  // Empty as at a first start: a company without a data file (a new one)
  // starts its ids afresh instead of going on from the company before.
  store.ResetAll();
  FDataFileProtected = false;
  const Dbstorage::TDataFileLoad load = Dbstorage::LoadDataFile(store, CurrentDataFilePath());
  if (load.State == Dbstorage::TDataFileState::LaterFormat)
    return RefuseLaterFormat(CurrentDataFilePath(), load.LaterSignature);
  // Only the owner of the company's files tells and offers: a copy beside
  // it may be the one that keeps its changes aside. Why the folder takes no
  // save comes first, and again with any offer.
  const bool owner = CompanyFiles().OwnsCompanyFiles();
  const TFolderProblem problem = owner ? CompanyFolderProblem() : TFolderProblem{};
  if (!problem.Text.isEmpty()) WarnMsg(problem.Text);
  // Settings cut short, or missing beside books, are named with what
  // falls back to empty.
  if (load.State == Dbstorage::TDataFileState::Loaded && owner)
    TellSettingsFallBack(CurrentSettingsFilePath(), store.GetObjectCount(Zkdataspace::ZkType::Book) > 0);
  // An empty company beside a whole copy of its books, or books beside a
  // copy an earlier version kept aside unread: the copy is offered.
  if (load.State == Dbstorage::TDataFileState::Loaded && owner) OfferKeptAsideBooks(CurrentDataFilePath(), problem.Reason);
  if (load.MessageKey.isEmpty()) return true;
  FDataFileProtected = !load.CopiedAside;
  TellDamagedDataFile(load, problem.Reason);
  return true;
}

// One version of a file on disk: each save of a company file replaces it
// (a new file under the name) or at least changes its time or size.
struct TFileVersion {
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  time_t Seconds = 0;
  long Nanoseconds = 0;
  bool operator==(const TFileVersion&) const = default;
};

TFileVersion FileVersion(const QString& path)
{
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
  return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

std::function<void(TPairReadMoment)> FPairReadHook;

void PairReadMoment(TPairReadMoment moment)
{
  if (FPairReadHook) FPairReadHook(moment);
}

// How often a copy beside the owner reads the pair again when the owner
// saved its settings meanwhile.
constexpr int PairReadsBesideOwner = 3;

// The company's settings file, then its data file. Beside the owner, what
// was read must be one pair: a pair write of the owner renames the data
// file first, then the settings file, its record standing throughout, so a
// read of a half-written pair leaves either the record standing after the
// reads or the settings file replaced since just before them. The record
// keeps the company not opened, as at the check before; a replaced settings
// file (a save of the owner) means reading both again. False when nothing
// may be kept of what was read (told).
bool ReadCompanyFiles(bool firstStart, qint32 view)
{
  const bool beside = !CompanyFiles().OwnsCompanyFiles();
  const QString settingsPath = CurrentSettingsFilePath();
  const QString dataPath = CurrentDataFilePath();
  for (int read = 1;; ++read) {
    const TFileVersion settingsBefore = FileVersion(settingsPath);
    if (beside) PairReadMoment(TPairReadMoment::BeforeTheFiles);
    // Store signatures first: the format check reads through the store.
    SetStoreSignatures();
    if (!DataFileOfKnownFormat(dataPath)) return false;
    LoadSettings();
    CompanyFiles().NoteSettingsLoaded(settingsPath);
    if (beside) PairReadMoment(TPairReadMoment::BetweenTheFiles);
    if (firstStart) SetSplashLabel("LoadingDatabase");
    if (!LoadDataFile()) return false;
    CompanyFiles().NoteDataFileLoaded(dataPath);
    if (!beside) return true;
    QString told;
    if (!CheckPairBesideOwner(dataPath, settingsPath, &told)) {
      ErrorMsg(told);
      return false;
    }
    if (FileVersion(settingsPath) == settingsBefore) return true;
    if (read == PairReadsBesideOwner) {
      SetFilesChangingBesideOwner(dataPath, settingsPath, &told);
      ErrorMsg(told);
      return false;
    }
    RecreateSettings();
    Settings()->SetView(view);
  }
}

void ReadOnlineBackupSection()
{
  FOnlineBackup.ApplicationCode = MyApp()->VersionSign();
  FOnlineBackup.ClientLanguage = 0;
  FOnlineBackup.ServerAddress = QLatin1String(OnlineBackupServer);
  FOnlineBackup.CertificateFile.clear();
  FOnlineBackup.Login.clear();
  const QString path = CurrentSettingsFilePath();
  if (!QFileInfo::exists(path)) return;
  try {
    const TMemIniFile ini(path);
    const QString section = QStringLiteral("ONLINEBACKUP");
    const QString address = ini.ReadString(section, QStringLiteral("ServerAddress"), QString()).trimmed();
    if (!address.isEmpty()) FOnlineBackup.ServerAddress = address;
    FOnlineBackup.CertificateFile = ini.ReadString(section, QStringLiteral("CertificateFile"), QString()).trimmed();
    FOnlineBackup.Login = ini.ReadString(section, QStringLiteral("Login"), QString()).trimmed();
  } catch (const Exception&) {
    // The settings could not be read (LoadSettings has said so): the
    // built-in service stays.
  }
}

void ConfigureOnlineBackup()
{
  ReadOnlineBackupSection();
  if (ShellHooks().OnlineBackupConfigured) ShellHooks().OnlineBackupConfigured(FOnlineBackup);
}

}  // namespace

QString ProgramFolder()
{
  return FProgramFolder.isEmpty() ? MyApp()->Directory() : FProgramFolder;
}

void SetProgramFolder(const QString& folder)
{
  FProgramFolder = folder.isEmpty() ? QString() : WithSlash(folder);
}

QString CurrentDataFilePath()
{
  return Multistorage::MultiStorage().GetDataFolder() + MyApp()->DataFile();
}

QString CurrentSettingsFilePath()
{
  return Multistorage::MultiStorage().GetDataFolder() + MyApp()->IniFile();
}

bool IsDataFileProtected()
{
  return FDataFileProtected;
}

void SetDataFileProtected(bool value)
{
  FDataFileProtected = value;
}

bool IsSettingsFileProtected()
{
  return FSettingsFileProtected;
}

void SetSettingsFileProtected(bool value)
{
  FSettingsFileProtected = value;
}

void PrintFormatsFromSettings()
{
  const TMySettings& settings = *Settings();
  SetReportFontName(settings.ReportFontName());
  SetReportFontSize(settings.ReportFontSize());
  SetReportMarginLeft(static_cast<int>(settings.ReportMarginLeft()));
  SetReportMarginTop(static_cast<int>(settings.ReportMarginTop()));
  SetReportMarginRight(static_cast<int>(settings.ReportMarginRight()));
  SetReportMarginBottom(static_cast<int>(settings.ReportMarginBottom()));
  if (ShellHooks().VatRegisterFormatFromSettings) ShellHooks().VatRegisterFormatFromSettings();
}

void PrintFormatsToSettings()
{
  TMySettings& settings = *Settings();
  settings.SetReportFontName(GetReportFontName());
  settings.SetReportFontSize(GetReportFontSize());
  settings.SetReportMarginLeft(static_cast<quint32>(GetReportMarginLeft()));
  settings.SetReportMarginTop(static_cast<quint32>(GetReportMarginTop()));
  settings.SetReportMarginRight(static_cast<quint32>(GetReportMarginRight()));
  settings.SetReportMarginBottom(static_cast<quint32>(GetReportMarginBottom()));
  if (ShellHooks().VatRegisterFormatToSettings) ShellHooks().VatRegisterFormatToSettings();
}

const TOnlineBackupParams& OnlineBackupParams()
{
  return FOnlineBackup;
}

bool LoadSettings()
{
  const QString path = CurrentSettingsFilePath();
  bool read = true;
  FSettingsFileProtected = false;
  try {
    // A file that holds no settings is kept aside, not read.
    bool copied = true;
    read = CheckSettingsFile(path, &copied);
    FSettingsFileProtected = !read && !copied;
    if (read) Settings()->LoadFromFile(path);
    PrintFormatsFromSettings();
  } catch (const Exception& error) {
    WarnMsg(VRT_LngStrW("ERRORS", "ErrorLoadSettings", VRT_StrArgsW(QFileInfo(path).fileName(), error.Message()), 2) +
            u' ' + VRT_LngStrW("INIT", "SettingsFallBack", VRT_StrArgsW(SettingsFallingBack({})), 1));
    return false;
  }
  return read;
}

void SetPairReadHook(std::function<void(TPairReadMoment)> hook)
{
  FPairReadHook = std::move(hook);
}

void LoadApplication(bool firstStart)
{
  if (firstStart) {
    StartCompanyFilesAfresh();
    QCoreApplication::setApplicationName(MyApp()->Title());
    RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    SetDefaultDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    Network::SetDirectServer(&Network::ZkDBServer());
    Network::SetRequestClient(&Network::DatabaseClient());
    SetUpMultiStorage();
    LoadTranslationLibrary();
  }
  const qint32 view = Settings()->View();
  RecreateSettings();
  Settings()->SetView(view);
  ForgetCompanyPairApart();
  bool opened = true;
  if (firstStart) {
    SplashWnd = new TSplashWnd();
    SplashWnd->show();
    SetSplashLabel("InitializingApplication");
    LoadSupportLibraries();
    CheckSingleInstance();
    opened = CompanyFiles().OwnsCompanyFiles() ? PutBackInterruptedPairs(Multistorage::MultiStorage().CompanyFolders())
                                               : OpenBesideOwner();
    CleanUpInterruptedWrites();
    TellCompaniesWithoutInfo();
    SetSplashLabel("LoadingSettings");
  } else {
    opened = CompanyFiles().OwnsCompanyFiles() ? PutBackInterruptedPairs({QFileInfo(CurrentDataFilePath()).absolutePath()})
                                               : OpenBesideOwner();
  }
  ForgetRestoredBooks();
  if (opened) opened = ReadCompanyFiles(firstStart, view);
  if (!opened) {
    // Files that may be two companies' are not read, or what was read of
    // them goes: the company stays empty, the settings the defaults, and
    // nothing is written over them (app/CompanyPairState.h).
    Dbstorage::ZkDBStorage().ResetAll();
    RecreateSettings();
    Settings()->SetView(view);
    PrintFormatsFromSettings();
    ConfigureOnlineBackup();
    return;
  }
  if (firstStart) CloseDataRoot(MyApp()->DataDirectory());
  // Only the owner of the company's files tells: a copy beside it may be
  // the one that keeps its changes aside.
  if (CompanyFiles().OwnsCompanyFiles()) TellFilesKeptAside(CurrentDataFilePath(), CurrentSettingsFilePath());
  ConfigureOnlineBackup();
}
