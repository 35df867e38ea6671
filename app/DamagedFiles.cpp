#include "app/DamagedFiles.h"

#include "app/AppSaving.h"
#include "app/StartUp.h"
#include "foundation/DateTimeText.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxes.h"
#include "foundation/SettingsBase.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"
#include "ledger/ZkObjectTypes.h"
#include "platform/Exception.h"
#include "storage/AutobackupFiles.h"
#include "storage/DataFileLoad.h"
#include "storage/StorageErrors.h"
#include "datacore/StorageExceptions.h"
#include "foundation/MyApplication.h"
#include "ledger/Book.h"
#include "ledger/Customer.h"
#include "ledger/Employee.h"
#include "foundation/MySettings.h"
#include "platform/BoundedFile.h"
#include "platform/FileSaveError.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <map>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char Section[] = "INIT";

QString Text(const char* key, const QString& a1, const QString& a2 = {}, const QString& a3 = {},
             const QString& a4 = {})
{
  // The texts' line breaks as the messages' own: "\n".
  return VRT_LngStrW(Section, key, VRT_StrArgsW(a1, a2, a3, a4), 4).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString DateText(TDateTime moment)
{
  return FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), moment);
}

// The years of the store's books, ascending, each once.
QList<int> BookYears(const Dbstorage::TDBStorageCore& store)
{
  QList<int> years;
  const Dbstorage::TGlobalContainer* books = store.FindContainer(Zkdataspace::ZkType::Book);
  if (books == nullptr) return years;
  for (int i = 0; i < books->GetCount(); ++i)
    if (const auto* book = dynamic_cast<const Zkdataspace::TBook*>(books->GetObject(i)))
      if (!years.contains(std::int32_t(book->Year))) years << std::int32_t(book->Year);
  std::sort(years.begin(), years.end());
  return years;
}

QString YearsText(const QList<int>& years)
{
  QStringList texts;
  for (const int year : years) texts << QString::number(year);
  return texts.join(QStringLiteral(", "));
}

std::function<void(const QString&)> FStoppedFileReadHook;

// What a stopped save's temporary of a data file holds: shown cut only by a
// structure that ends before the file does (or is none).
Dbstorage::TStoppedJudgement JudgeStoredData(const QString& temporary)
{
  using Dbstorage::TStoppedContent;
  try {
    if (FStoppedFileReadHook) FStoppedFileReadHook(temporary);
    Dbstorage::TZkDBStorage store;
    store.LoadFromFile(temporary);
    return {TStoppedContent::Whole, {}};
  } catch (const Dbstorage::ELaterFormat&) {
    return {TStoppedContent::Later, {}};
  } catch (const Dbstorage::ECorruptedStorage&) {
    return {TStoppedContent::Cut, {}};
  } catch (const std::bad_alloc&) {
    return {TStoppedContent::NotRead, VRT_LngStrW(Section, "StoppedFileNoMemory")};
  } catch (const Exception& error) {
    return {TStoppedContent::NotRead, ReasonText(error)};
  }
}

// The same for a settings file's copy: whole when it holds settings.
Dbstorage::TStoppedJudgement JudgeSettingsText(const QString& temporary)
{
  using Dbstorage::TStoppedContent;
  try {
    if (FStoppedFileReadHook) FStoppedFileReadHook(temporary);
    QByteArray bytes;
    const Platform::TBoundedRead read = Platform::ReadBoundedFile(temporary, TMemIniFile::MaxFileSize, bytes);
    if (read == Platform::TBoundedRead::TooLarge) return {TStoppedContent::Cut, {}};
    if (read != Platform::TBoundedRead::Read)
      return {TStoppedContent::NotRead, ReadFailureText(temporary, static_cast<int>(read), errno)};
    return {TAppSettingsBase::IsSettingsText(bytes) ? TStoppedContent::Whole : TStoppedContent::Cut, {}};
  } catch (const std::bad_alloc&) {
    return {TStoppedContent::NotRead, VRT_LngStrW(Section, "StoppedFileNoMemory")};
  } catch (const Exception& error) {
    return {TStoppedContent::NotRead, ReasonText(error)};
  }
}

QString ErrnoText(const QString& path, int error)
{
  return ReasonText(EFileSaveError(QString(), path, error, Platform::TAtomicStep::Create));
}

// Names what a settled temporary left that the user must know of; a whole
// one kept and a cut one removed are told nothing, nothing being lost.
void TellStoppedNewFiles(const std::vector<Dbstorage::TStoppedNewFile>& settled)
{
  using Dbstorage::TStoppedContent;
  for (const Dbstorage::TStoppedNewFile& file : settled) {
    const QString stopped = DateText(QDateTimeToDateTime(file.WrittenAt));
    const QString target = file.Target;
    if (file.Content == TStoppedContent::Cut) {
      if (file.Removed) continue;
      WarnMsg(Text("StoppedFileNotRemoved", target, stopped, file.Temporary, ErrnoText(file.Temporary, file.Error)));
      continue;
    }
    if (file.KeptPath.isEmpty()) {
      WarnMsg(Text("StoppedFileNotKept", target, stopped, ErrnoText(file.Temporary, file.Error), file.Temporary));
      continue;
    }
    if (file.Content == TStoppedContent::NotRead)
      WarnMsg(Text("StoppedFileNotRead", target, stopped, file.Reason, file.KeptPath));
    else if (file.Content == TStoppedContent::Later)
      WarnMsg(Text("StoppedFileOfLaterVersion", target, stopped, file.KeptPath));
  }
}

// The copies kept aside beside the data file: its name + "_bck" and a
// number or none (Dbstorage::CopyNames).
QStringList KeptCopiesOf(const QString& dataPath)
{
  const QFileInfo data(dataPath);
  const QRegularExpression pattern(u'^' + QRegularExpression::escape(data.fileName()) + QStringLiteral("_bck[0-9]*$"));
  QStringList copies;
  for (const QFileInfo& file : QDir(data.absolutePath()).entryInfoList(QDir::Files | QDir::NoSymLinks))
    if (pattern.match(file.fileName()).hasMatch()) copies << file.absoluteFilePath();
  return copies;
}

bool HoldsObjects(const Dbstorage::TDBStorageCore& store)
{
  for (int i = 0; i < store.GetContainerCount(); ++i)
    if (store.GetContainerAt(i)->GetCount() > 0) return true;
  return false;
}

// A file of the company's books the start knows of beside its data file: a
// copy kept aside or an automatic backup, with its head.
struct TKnownCopy {
  QString Path;  // empty: none
  bool Autobackup = false;
  QByteArray Format;
  TDateTime SaveTime = 0.0;
};

// The length of a data file's head: its archive signature and save time.
constexpr qsizetype ArchiveHeadSize = Dbstorage::TDBStorageCore::ArchiveSignatureLength + qsizetype(sizeof(double));

// Why a copy could not be kept aside: what the writer could not write is
// a temporary in the folder, not the copy's name (which may be an earlier
// copy's), so the folder is named.
QString KeepAsideFailureText(const std::exception& error)
{
  using Platform::TAtomicStep;
  const auto* save = dynamic_cast<const EFileSaveError*>(&error);
  if (save == nullptr || dynamic_cast<const EKeptFileError*>(&error) != nullptr) return ReasonText(error);
  const TAtomicStep step = save->Step();
  if (step != TAtomicStep::Create && step != TAtomicStep::Write && step != TAtomicStep::Sync &&
      step != TAtomicStep::Close)
    return ReasonText(error);
  const QString folder = QDir::toNativeSeparators(QFileInfo(save->Path()).absolutePath());
  switch (save->ErrorNumber()) {
  case EACCES:
  case EPERM: return Text("FolderReadOnly", folder);
  case EROFS: return Text("FolderOnReadOnlyDisk", folder);
  case ENOSPC:
  case EDQUOT:
  case EFBIG: return Text("FolderNoSpace", folder);
  default: return Text("FolderTakesNoNewFile", folder, QString::number(save->ErrorNumber()));
  }
}

// What a data file or backup holds, as this version writes it: its blocks
// after the head, in today's format, so that files of other formats, zipped
// or not, saved at other moments, compare by their content alone. Empty
// when it does not load.
QByteArray HeldBlocks(const QString& path)
{
  try {
    Dbstorage::TZkDBStorage store;
    store.LoadFromFile(path);
    const Dbstorage::TZkDBStorage& live = Dbstorage::ZkDBStorage();
    store.SetDataSignature(live.GetDataSignature());
    store.SetArchiveSignature(live.GetArchiveSignature());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    store.SaveToStream(&buffer, false);
    return buffer.data().mid(ArchiveHeadSize);
  } catch (const Exception&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// The copies kept aside beside a data file and the automatic backups of its
// company whose heads read, with what each holds, read once.
class TCompanyCopies {
public:
  explicit TCompanyCopies(const QString& dataPath)
  {
    const auto add = [this](const QString& path, bool autobackup) {
      try {
        Dbstorage::TZkDBStorage store;
        const Dbstorage::TArchiveInformation head = Dbstorage::ReadArchiveHead(store, path);
        FFiles.push_back({path, autobackup, head.DataSignature, head.SaveTime});
      } catch (const Exception&) {
        // Cut, damaged, unreadable or a later version's: it holds nothing known.
      }
    };
    for (const QString& copy : KeptCopiesOf(dataPath)) add(copy, false);
    const QString folder =
        QDir(QFileInfo(dataPath).absolutePath()).filePath(QLatin1String(Multistorage::AutobackupFolderName));
    for (const Multistorage::TAutobackupFile& file : Multistorage::ListAutobackups(folder)) add(file.Path, true);
  }
  const std::vector<TKnownCopy>& Files() const { return FFiles; }
  const QByteArray& Blocks(const QString& path)
  {
    const auto found = FBlocks.find(path);
    if (found != FBlocks.end()) return found->second;
    return FBlocks.emplace(path, HeldBlocks(path)).first->second;
  }
  // The oldest known file other than `except`, saved before `moment` (or
  // at it, `atMoment`), that holds what `path` holds; none when no such
  // file loads.
  TKnownCopy EqualSavedBefore(const QString& path, TDateTime moment, const QString& except, bool atMoment = false)
  {
    TKnownCopy oldest;
    const QByteArray& held = Blocks(path);
    if (held.isEmpty()) return oldest;
    for (const TKnownCopy& file : FFiles) {
      if (file.Path == path || file.Path == except || file.SaveTime > moment || (!atMoment && file.SaveTime == moment))
        continue;
      if (!oldest.Path.isEmpty() && file.SaveTime >= oldest.SaveTime) continue;
      if (Blocks(file.Path) == held) oldest = file;
    }
    return oldest;
  }
  // When the work a file holds was saved: the save of the oldest known file
  // that holds the same, or the file's own (`saved`).
  TDateTime WorkSavedAt(const QString& path, TDateTime saved)
  {
    const TKnownCopy equal = EqualSavedBefore(path, saved, {}, true);
    return equal.Path.isEmpty() ? saved : equal.SaveTime;
  }

private:
  std::vector<TKnownCopy> FFiles;
  std::map<QString, QByteArray> FBlocks;
};

// The settings' key of a copy the start is not to offer again: its name,
// size and SHA-256, so that another file under its name is offered. Empty
// when it cannot be read.
QString CopyKey(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file) || file.error() != QFileDevice::NoError) return {};
  return QFileInfo(path).fileName() + u'|' + QString::number(file.size()) + u'|' +
         QString::fromLatin1(hash.result().toHex());
}

// What the settings keep of the copies kept aside: each copy's key with
// its mark, "O" named to the user and not answered for good, "N" not to be
// offered again.
constexpr char NamedMark[] = "O|";
constexpr char NotOfferedMark[] = "N|";

QStringList KeptAsideMarks()
{
  return Settings()->KeptAsideCopies().split(u';', Qt::SkipEmptyParts);
}

bool IsMarked(const QStringList& marks, const char* mark, const QString& key)
{
  return !key.isEmpty() && marks.contains(QLatin1String(mark) + key);
}

// Gives the copy the mark (or none: null), in place of any it had, and
// writes the settings when that changed them.
void MarkCopy(const QString& path, const char* mark)
{
  const QString key = CopyKey(path);
  if (key.isEmpty()) return;
  QStringList marks = KeptAsideMarks();
  QStringList kept;
  for (const QString& entry : marks)
    if (entry.mid(2) != key) kept << entry;
  if (mark != nullptr) kept << QLatin1String(mark) + key;
  if (kept == marks) return;
  Settings()->SetKeptAsideCopies(kept.join(u';'));
  SaveChangedSettings();
}

// The names of the objects of a type in the store, each once.
template <typename TObject>
QStringList NamesOf(const Dbstorage::TDBStorageCore& store, std::uint32_t type, QString (*name)(const TObject&))
{
  QStringList names;
  const Dbstorage::TGlobalContainer* container = store.FindContainer(type);
  if (container == nullptr) return names;
  for (int i = 0; i < container->GetCount(); ++i)
    if (const auto* object = dynamic_cast<const TObject*>(container->GetObject(i))) {
      const QString text = name(*object).trimmed();
      if (!text.isEmpty() && !names.contains(text, Qt::CaseInsensitive)) names << text;
    }
  return names;
}

QString CustomerName(const Zkdataspace::TCustomer& customer)
{
  return customer.Name.AsString();
}

QString EmployeeName(const Zkdataspace::TEmployee& employee)
{
  return employee.GetFullName();
}

// What the data file holds besides books that the copy does not hold: its
// customers and employees the copy does not name, and the company's data
// where the copy holds none; empty when nothing.
QString HeldBesideBooksText(const Dbstorage::TDBStorageCore& data, const Dbstorage::TDBStorageCore& copy)
{
  QStringList parts;
  // The names the copy lacks, the first ten of them and how many more: a
  // company of hundreds of customers is named in a question that fits.
  const auto missing = [](const QStringList& held, const QStringList& there) {
    constexpr qsizetype Named = 10;
    QStringList names;
    for (const QString& name : held)
      if (!there.contains(name, Qt::CaseInsensitive)) names << name;
    if (names.size() > Named + 1) {
      const qsizetype more = names.size() - Named;
      names.resize(Named);
      names << Text("HeldMore", QString::number(more));
    }
    return names;
  };
  const QStringList customers = missing(NamesOf(data, Zkdataspace::ZkType::Customer, &CustomerName),
                                        NamesOf(copy, Zkdataspace::ZkType::Customer, &CustomerName));
  if (!customers.isEmpty()) parts << Text("HeldCustomers", customers.join(QStringLiteral(", ")));
  const QStringList employees = missing(NamesOf(data, Zkdataspace::ZkType::Employee, &EmployeeName),
                                        NamesOf(copy, Zkdataspace::ZkType::Employee, &EmployeeName));
  if (!employees.isEmpty()) parts << Text("HeldEmployees", employees.join(QStringLiteral(", ")));
  const auto companies = [](const Dbstorage::TDBStorageCore& store) {
    const Dbstorage::TGlobalContainer* container = store.FindContainer(Zkdataspace::ZkType::Company);
    return container == nullptr ? 0 : container->GetCount();
  };
  if (companies(data) > 0 && companies(copy) == 0) parts << VRT_LngStrW(Section, "HeldCompanyData");
  return parts.join(QStringLiteral("; "));
}


// Loads the backup into the program's store and writes the data file;
// true when the store holds it.
bool RestoreAutobackup(const TAutobackupFile& backup)
{
  try {
    Dbstorage::ZkDBStorage().LoadFromFile(backup.Path);
  } catch (const Exception& error) {
    ErrorMsg(Text("ErrorAutobackupNotRestored", backup.Path, UserErrorText(error)));
    return false;
  }
  try {
    SaveData();
  } catch (const Exception& error) {
    WarnMsg(Text("AutobackupRestoredNotSaved", DateText(backup.SaveTime), CurrentDataFilePath(), UserErrorText(error)));
    return true;
  }
  NotifyMsg(Text("AutobackupRestored", DateText(backup.SaveTime), CurrentDataFilePath()));
  return true;
}

// Whether the kept content of a stopped save is whole: a data file that
// loads, a settings file that holds settings.
bool IsWholeSave(const QString& kept, bool settings)
{
  if (settings) {
    QFile file(kept);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.read(TMemIniFile::MaxFileSize + 1);
    return file.error() == QFileDevice::NoError && bytes.size() <= TMemIniFile::MaxFileSize &&
           TAppSettingsBase::IsSettingsText(bytes);
  }
  try {
    Dbstorage::TZkDBStorage store;
    store.LoadFromFile(kept);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

QString FileTimeText(const QString& path)
{
  const QFileInfo file(path);
  return file.exists() ? DateText(QDateTimeToDateTime(file.lastModified()))
                       : VRT_LngStrW(Section, "InterruptedSaveNoFile");
}

// Whether a stopped save's kept content is byte for byte the file it was
// to replace: it then holds nothing the file lacks, and the kept copy goes.
bool SameBytes(const QString& path, const QString& kept)
{
  if (kept.isEmpty()) return false;
  QByteArray file;
  QByteArray copy;
  constexpr qint64 AnySize = qint64{1} << 40;
  return Platform::ReadBoundedFile(path, AnySize, file) == Platform::TBoundedRead::Read &&
         Platform::ReadBoundedFile(kept, AnySize, copy) == Platform::TBoundedRead::Read && file == copy;
}

bool SettledAsEqual(const QString& path, const QString& kept)
{
  return SameBytes(path, kept) && QFile::remove(kept);
}

void TellLoneSavesOf(const QString& path, bool settings)
{
  const QString fileTime = FileTimeText(path);
  for (const Dbstorage::TInterruptedSave& save :
       Dbstorage::KeepInterruptedSaves(path, Platform::TAtomicFile::TTemporary::Lone)) {
    if (SettledAsEqual(path, save.KeptPath)) continue;
    const QString stopped = DateText(QDateTimeToDateTime(save.WrittenAt));
    if (save.KeptPath.isEmpty())
      WarnMsg(Text("InterruptedSaveNotKept", path, stopped, save.Temporary));
    else if (IsWholeSave(save.KeptPath, settings))
      // The data file's is taken back in the restore window.
      WarnMsg(Text(settings ? "InterruptedSaveWhole" : "InterruptedDataSaveWhole", path, stopped, save.KeptPath,
                   fileTime));
    else
      WarnMsg(Text("InterruptedSavePartial", path, stopped, save.KeptPath, fileTime));
  }
}

// A write of the data file and the settings file together stopped before
// its record stood: what it wrote of the two is told as one, since the two
// files are used together or not at all.
void TellPairSave(const QString& dataPath, const QString& settingsPath)
{
  using Platform::TAtomicFile;
  const QString dataTime = FileTimeText(dataPath);
  const QString settingsTime = FileTimeText(settingsPath);
  const std::vector<Dbstorage::TInterruptedSave> data =
      Dbstorage::KeepInterruptedSaves(dataPath, TAtomicFile::TTemporary::Pair);
  const std::vector<Dbstorage::TInterruptedSave> settings =
      Dbstorage::KeepInterruptedSaves(settingsPath, TAtomicFile::TTemporary::Pair);
  if (data.empty() && settings.empty()) return;
  // A pair whose every kept file is byte for byte the file it was to
  // replace holds nothing newer: it is settled untold.
  const auto equal = [](const std::vector<Dbstorage::TInterruptedSave>& saves, const QString& path) {
    return std::all_of(saves.begin(), saves.end(), [&path](const Dbstorage::TInterruptedSave& save) {
      return SameBytes(path, save.KeptPath);
    });
  };
  if (equal(data, dataPath) && equal(settings, settingsPath)) {
    for (const auto& [saves, path] : {std::pair{&data, dataPath}, std::pair{&settings, settingsPath}})
      for (const Dbstorage::TInterruptedSave& save : *saves) QFile::remove(save.KeptPath);
    return;
  }
  QDateTime stopped;
  QStringList kept;
  QStringList notKept;
  // Whole when the stopped write staged both files and each is whole.
  bool whole = data.size() == 1 && settings.size() == 1;
  for (const auto& [saves, isSettings] : {std::pair{&data, false}, std::pair{&settings, true}}) {
    for (const Dbstorage::TInterruptedSave& save : *saves) {
      if (!stopped.isValid() || save.WrittenAt > stopped) stopped = save.WrittenAt;
      if (save.KeptPath.isEmpty()) {
        notKept << save.Temporary;
        whole = false;
      } else {
        kept << Text(isSettings ? "InterruptedPairSettingsKept" : "InterruptedPairDataKept", save.KeptPath);
        whole = whole && IsWholeSave(save.KeptPath, isSettings);
      }
    }
  }
  const QString folder = QFileInfo(dataPath).absolutePath();
  QString text = Text("InterruptedPairSave", QDir::toNativeSeparators(folder), DateText(QDateTimeToDateTime(stopped)));
  if (!kept.isEmpty()) {
    const QString names =
        kept.size() == 2 ? Text("InterruptedPairBothKept", kept[0], kept[1]) : kept.join(QStringLiteral(", "));
    text += QStringLiteral("\n\n") +
            Text(whole ? "InterruptedPairSaveWhole" : "InterruptedPairSavePartial", names, dataTime, settingsTime);
  }
  if (!notKept.isEmpty())
    text += QStringLiteral("\n\n") + Text("InterruptedPairSaveNotKept", notKept.join(QStringLiteral(", ")));
  WarnMsg(text);
}

}  // namespace

void TellInterruptedSaves(const QString& dataPath, const QString& settingsPath)
{
  TellPairSave(dataPath, settingsPath);
  TellLoneSavesOf(dataPath, false);
  TellLoneSavesOf(settingsPath, true);
}

void SetStoppedFileReadHook(std::function<void(const QString& temporary)> hook)
{
  FStoppedFileReadHook = std::move(hook);
}

void SettleStoppedNewFiles(const QString& companyFolder)
{
  const QString dataPath = QDir(companyFolder).filePath(MyApp()->DataFile());
  const QString settingsPath = QDir(companyFolder).filePath(MyApp()->IniFile());
  TellStoppedNewFiles(Dbstorage::SettleStoppedAutobackups(
      QDir(companyFolder).filePath(QLatin1String(Multistorage::AutobackupFolderName)), JudgeStoredData));
  TellStoppedNewFiles(Dbstorage::SettleStoppedCopiesAside(dataPath, JudgeStoredData));
  TellStoppedNewFiles(Dbstorage::SettleStoppedCopiesAside(settingsPath, JudgeSettingsText));
}

TAutobackupFile NewestAutobackup(const QString& folder)
{
  // Newest by the moment each backup was made, as its name tells it: a
  // file's time of writing changes when it is copied or restored from
  // elsewhere.
  for (const Multistorage::TAutobackupFile& file : Multistorage::ListAutobackups(folder)) {
    Dbstorage::TZkDBStorage store;
    try {
      store.LoadFromFile(file.Path);
      if (!HoldsObjects(store)) continue;
      Dbstorage::TArchiveInformation information;
      store.ReadFileArchiveInformation(file.Path, information);
      return {file.Path, information.SaveTime};
    } catch (const Exception&) {
      continue;
    }
  }
  return {};
}

namespace {

// KeptAsideBooks among the known copies, which keep what each holds for the
// offer's judgement.
TKeptAsideBooks KeptAsideBooksAmong(TCompanyCopies& copies, const QString& dataPath, bool dataHoldsBooks)
{
  Dbstorage::TArchiveInformation data;
  try {
    Dbstorage::TZkDBStorage store;
    data = Dbstorage::ReadArchiveHead(store, dataPath);
  } catch (const Exception&) {
    return {};
  }
  const unsigned dataOrder = Zkdataspace::ZkSignatureOrder(data.DataSignature);
  if (dataOrder == 0) return {};
  // When the data file's work was saved, read only where a copy asks it.
  std::optional<TDateTime> dataWork;
  const auto workOfData = [&]() {
    if (!dataWork) dataWork = copies.WorkSavedAt(dataPath, data.SaveTime);
    return *dataWork;
  };
  const QStringList marks = KeptAsideMarks();
  // Newest first by the save time each file's head tells.
  std::vector<TKnownCopy> candidates;
  for (const TKnownCopy& copy : copies.Files())
    if (!copy.Autobackup || !dataHoldsBooks) candidates.push_back(copy);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TKnownCopy& a, const TKnownCopy& b) { return a.SaveTime > b.SaveTime; });
  for (const TKnownCopy& candidate : candidates) {
    const unsigned order = Zkdataspace::ZkSignatureOrder(candidate.Format);
    if (order == 0) continue;
    const QString key = CopyKey(candidate.Path);
    if (IsMarked(marks, NotOfferedMark, key)) continue;
    // Books beside the copy: offered where the copy is of a later format
    // (an earlier version could not read it), holds a later save than the
    // work the data file holds, or was named before and not answered for
    // good, and differs from the data file.
    if (dataHoldsBooks && order <= dataOrder && !IsMarked(marks, NamedMark, key) &&
        copies.WorkSavedAt(candidate.Path, candidate.SaveTime) <= workOfData())
      continue;
    if (dataHoldsBooks && copies.Blocks(candidate.Path) == copies.Blocks(dataPath)) continue;
    try {
      Dbstorage::TZkDBStorage store;
      store.LoadFromFile(candidate.Path);
      const QList<int> years = BookYears(store);
      if (!years.isEmpty()) return {candidate.Path, candidate.Autobackup, candidate.Format, candidate.SaveTime, years};
    } catch (const Exception&) {
      continue;
    } catch (const std::bad_alloc&) {
      continue;
    }
  }
  return {};
}

}  // namespace

TKeptAsideBooks KeptAsideBooks(const QString& dataPath, bool dataHoldsBooks)
{
  TCompanyCopies copies(dataPath);
  return KeptAsideBooksAmong(copies, dataPath, dataHoldsBooks);
}

bool OfferKeptAsideBooks(const QString& dataPath, const QString& folderProblem)
{
  const Dbstorage::TZkDBStorage& live = Dbstorage::ZkDBStorage();
  const QList<int> dataYears = BookYears(live);
  const bool dataHoldsBooks = !dataYears.isEmpty();
  TCompanyCopies copies(dataPath);
  const TKeptAsideBooks kept = KeptAsideBooksAmong(copies, dataPath, dataHoldsBooks);
  if (kept.Path.isEmpty()) return false;
  Dbstorage::TArchiveInformation data;
  Dbstorage::TZkDBStorage copy;
  try {
    Dbstorage::TZkDBStorage store;
    data = Dbstorage::ReadArchiveHead(store, dataPath);
    copy.LoadFromFile(kept.Path);
  } catch (const Exception&) {
    return false;
  }
  const QString dataFormat = QString::fromLatin1(data.DataSignature);
  const QString copyFormat = QString::fromLatin1(kept.Format);
  const bool laterCopy = Zkdataspace::ZkSignatureOrder(kept.Format) > Zkdataspace::ZkSignatureOrder(data.DataSignature);
  // Whether the data file holds work typed since the copy, by what it
  // holds: nothing when it is empty or holds what a copy or backup saved
  // before the copy holds, however often it was written since.
  const bool empty = !HoldsObjects(live);
  const TKnownCopy equal = empty ? TKnownCopy{} : copies.EqualSavedBefore(dataPath, kept.SaveTime, kept.Path);
  const bool workSince = !empty && equal.Path.isEmpty();
  const auto text = [](const char* key, const QStringList& args) {
    return LngTextWithArgs(Section, key, args).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  };
  QString question;
  if (dataHoldsBooks) {
    question = text("OfferNewerKeptAsideBooks", {dataPath, dataFormat, DateText(data.SaveTime), YearsText(dataYears),
                                                 kept.Path, DateText(kept.SaveTime), copyFormat, YearsText(kept.Years)});
  } else {
    question = text(kept.Autobackup ? "OfferAutobackupBooks" : "OfferKeptAsideBooks",
                    {dataPath, dataFormat, DateText(data.SaveTime), kept.Path, DateText(kept.SaveTime), copyFormat,
                     YearsText(kept.Years)});
    if (laterCopy && !kept.Autobackup) question += u' ' + VRT_LngStrW(Section, "KeptAsideBooksLaterFormat");
  }
  // What taking the copy sets aside: what the data file holds and the copy
  // does not, or that it holds nothing.
  const QString setAside = HeldBesideBooksText(live, copy);
  if (empty)
    question += u' ' + VRT_LngStrW(Section, "KeptAsideBooksDataEmpty");
  else if (workSince)
    question += u' ' + VRT_LngStrW(Section, "KeptAsideBooksDataHoldsWork");
  else
    question += u' ' + text("KeptAsideBooksDataHoldsCopy", {equal.Path, DateText(equal.SaveTime)});
  if (!setAside.isEmpty()) question += u' ' + text("KeptAsideBooksSetsAside", {setAside});
  question += QStringLiteral("\n\n") + text(dataHoldsBooks ? "KeptAsideBooksChoiceBooks" : "KeptAsideBooksChoiceEmpty",
                                             {kept.Path});
  // Tak keeps the data file aside and writes the copy's data anew beside
  // it: a disk without room for both fails it.
  const qint64 room = CompanyFolderRoom();
  // Each file takes whole blocks of the disk.
  constexpr qint64 Block = 4096;
  const auto blocks = [](qint64 size) { return (size + Block - 1) / Block * Block; };
  const qint64 needed = blocks(QFileInfo(dataPath).size()) + blocks(QFileInfo(kept.Path).size());
  const bool noRoom = folderProblem.isEmpty() && room >= 0 && room < needed;
  if (!folderProblem.isEmpty())
    question += QStringLiteral("\n\n") + text("KeptAsideBooksFolderProblem", {folderProblem});
  else if (noRoom)
    question += QStringLiteral("\n\n") + text("KeptAsideBooksNoRoom", {SizeText(room), SizeText(needed)});
  // Tak is the default only where it sets nothing typed aside and can be
  // done now.
  const bool cautious = workSince || !folderProblem.isEmpty() || noRoom;
  const std::vector<TMsgButton> buttons{
      {IDYES, VRT_LngStrW(Section, "KeptAsideBooksTake")},
      {IDNO, VRT_LngStrW(Section, "KeptAsideBooksLeave")},
      {IDIGNORE, VRT_LngStrW(Section, "KeptAsideBooksNotAgain")},
  };
  const int answer = ButtonsMsg(question, buttons, IDNO, MB_ICONWARNING | (cautious ? MB_DEFBUTTON2 : MB_DEFBUTTON1));
  if (answer != IDYES) {
    // Named now, it is named again at each start until taken or answered
    // for good, whatever later saves of the data file hold.
    MarkCopy(kept.Path, answer == IDIGNORE ? NotOfferedMark : NamedMark);
    return false;
  }
  // As a backup is restored: the file it replaces is kept aside first, the
  // copy is loaded whole or not at all, then written as the data file.
  QString dataKept;
  try {
    dataKept = Dbstorage::KeepCopyAside(dataPath);
  } catch (const std::exception& error) {
    ErrorMsg(Text("ErrorKeptAsideBooksNotRestored", kept.Path,
                  Text("DataFileNotKeptAside", dataPath, KeepAsideFailureText(error))));
    return false;
  }
  try {
    Dbstorage::ZkDBStorage().LoadFromFile(kept.Path);
  } catch (const Exception& error) {
    ErrorMsg(Text("ErrorKeptAsideBooksNotRestored", kept.Path, ReasonText(error)) + u' ' +
             Text("KeptAsideBooksDataKeptToo", dataKept));
    return false;
  }
  // The copy taken is the data file's now; the books set aside are the
  // user's choice against it: the start does not offer them back over it.
  MarkCopy(kept.Path, nullptr);
  if (dataHoldsBooks) MarkCopy(dataKept, NotOfferedMark);
  const QString keptHolds = setAside.isEmpty() ? QString() : u' ' + Text("KeptAsideBooksKeptHolds", setAside);
  try {
    SaveData();
  } catch (const Exception& error) {
    WarnMsg(Text("KeptAsideBooksNotSaved", kept.Path, dataPath, ReasonText(error), dataKept) + keptHolds);
    return true;
  }
  NotifyMsg(Text("KeptAsideBooksRestored", kept.Path, dataPath, dataKept) + keptHolds);
  return true;
}

bool TellDamagedDataFile(const Dbstorage::TDataFileLoad& load, const QString& folderProblem)
{
  const QStringList& args = load.MessageArgs;
  const QString told =
      VRT_LngStrW(Section, load.MessageKey, VRT_StrArgsW(args.value(0), args.value(1), args.value(2)),
                  static_cast<uint32_t>(args.size()));
  // Where the file is now, whatever name its copy took.
  const QString kept = told + QStringLiteral("\n\n") +
                       (load.CopiedAside ? Text("DamagedDataFileKept", load.CopyPath)
                                         : Text("DamagedDataFileNotCopied", CurrentDataFilePath()));
  const bool notLoaded =
      load.State == Dbstorage::TDataFileState::Damaged || load.State == Dbstorage::TDataFileState::Unreadable;
  if (!notLoaded) {
    WarnMsg(kept);
    return false;
  }
  const TAutobackupFile backup = NewestAutobackup(AutobackupFolderPath());
  if (backup.Path.isEmpty()) {
    WarnMsg(kept);
    return false;
  }
  QString question = kept + QStringLiteral("\n\n") + Text("OfferAutobackup", DateText(backup.SaveTime), backup.Path);
  if (!folderProblem.isEmpty()) question += QStringLiteral("\n\n") + Text("AutobackupFolderProblem", folderProblem);
  if (MsgBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  return RestoreAutobackup(backup);
}

bool CheckSettingsFile(const QString& path, bool* copied)
{
  if (copied != nullptr) *copied = true;
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return true;  // missing: defaults; unreadable: told by the load
  const QByteArray bytes = file.read(TMemIniFile::MaxFileSize + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > TMemIniFile::MaxFileSize) return true;
  file.close();
  if (TAppSettingsBase::IsSettingsText(bytes)) return true;
  const QString copy = Dbstorage::CopyAside(path);
  if (copied != nullptr) *copied = !copy.isEmpty();
  WarnMsg(copy.isEmpty() ? Text("ErrorDamagedSettingsNotCopied", path) : Text("ErrorDamagedSettingsFile", path, copy));
  return false;
}
