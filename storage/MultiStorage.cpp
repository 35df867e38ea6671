/*
 * Finds the folder that holds the active company's files and copies those files between folders.
 * LoadIndex scans the company folders, then takes the mode and the selected item from the index;
 * GetDataFolder derives the working path from these two. Items reach the root folder and the
 * switched names through their owner, so these must be set before a scan or a copy. A copy is
 * staged in full and then replaced as one set, and a deletion writes its mark before it removes
 * the "info" file.
 */
#include "storage/MultiStorage.h"

#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/FileUtils.h"
#include "foundation/IniFile.h"
#include "platform/AtomicFile.h"
#include "storage/CompanyFilePair.h"
#include "storage/CopyJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace Multistorage {

namespace {

constexpr char InfoSection[] = "INFO";
constexpr char DescriptionKey[] = "Description";
constexpr char ModeKey[] = "Mode";
constexpr char SelectedItemKey[] = "SelectedItem";
constexpr char DeletedKey[] = "Deleted";
// In these patterns "nn" is the minutes, since "mm" is the month.
constexpr char DeletedStampFormat[] = "yyyy-mm-dd hh:nn:ss";
constexpr char FolderStampFormat[] = "yyyymmdd hhnnss";

QString WithDelimiter(const QString& folder)
{
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Strips every slash at the end, so "/a//" becomes "/a", but stops at one character: "/" stays the
// root directory and does not turn into an empty path.
QString WithoutDelimiter(QString folder)
{
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  return folder;
}

// Three decimal digits, nothing else.
bool IsCompanyFolderName(const QString& name)
{
  if (name.size() != 3) return false;
  // Compared by range because QChar::isDigit would also accept the digits of other scripts.
  for (const QChar c : name)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Creates the folder, and its parent when that is missing too (0700 each).
bool ForceFolder(const QString& folder)
{
  const QFileInfo info(folder);
  if (info.isDir()) return true;
  if (info.exists()) return false;
  const QString parent = info.absolutePath();
  // At the top of the tree the parent equals the folder itself; that comparison ends the
  // recursion.
  if (parent != info.absoluteFilePath() && !QFileInfo(parent).isDir() && !ForceFolder(parent)) return false;
  // The second test accepts a folder that something else created between the check above and this
  // call.
  return CreateDirectoryForEveryone(folder, true) || QFileInfo(folder).isDir();
}

// A plain rename that never replaces an existing target, folders included.
bool RenameNoReplace(const QString& from, const QString& to)
{
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean that the flag is not supported. Any other, such as an existing
  // target, is a real refusal and must not reach the plain rename, which could replace a file.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: the check and the rename are separate.
  return !QFileInfo::exists(to) && ::rename(source.constData(), target.constData()) == 0;
}

// The whole content of a switched file, read while it is locked against other
// writers that lock it too (another instance of the program).
QByteArray ReadLocked(const QString& path)
{
  // OpenExisting keeps a missing file from being created empty and then copied as if it were the
  // company's data.
  const TFileHandle handle = CreateFileForEveryone(path, FileAccessRead, FileShareNone,
                                                   TCreationDisposition::OpenExisting);
  if (handle == InvalidFileHandle)
    throw EFileError(QStringLiteral("Cannot open \"%1\" for copying: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  QFile file;
  if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(handle);
    throw EFileError(QStringLiteral("Cannot open \"%1\" for copying: %2").arg(path, file.errorString()));
  }
  // The size is taken before reading because readAll returns whatever it got: 600 bytes out of
  // 1000 must raise an error, not be copied as a whole file.
  const qint64 size = file.size();
  QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError || content.size() != size)
    throw EFileError(QStringLiteral("Cannot read \"%1\" whole for copying: %2").arg(path, file.errorString()));
  return content;
}

// A folder whose pair may be two companies' takes no part in a copy.
void RefusePairApart(const QString& folder)
{
  // CopyFiles passes folders ending in "/", while the exception promises its folder without one.
  const QString cleaned = WithoutDelimiter(folder);
  const QStringList record = PairRecordFiles(cleaned);
  if (!record.isEmpty()) throw ECompanyCopyPairApart(cleaned, record);
}

}  // namespace

// ---- ECompanyCopyPairApart ---------------------------------------------------------

ECompanyCopyPairApart::ECompanyCopyPairApart(const QString& folder, const QStringList& files)
  : EFileError(QStringLiteral("The files in \"%1\" may belong to two companies (%2): they are not copied.")
                   .arg(folder, files.join(QStringLiteral(", ")))),
    FFolder(folder),
    FFiles(files)
{
}

// ---- TMultiStorageItem -----------------------------------------------------------

TMultiStorageItem::TMultiStorageItem(TMultiStorage* owner, const QString& name) : FOwner(owner), FName(name) {}

TMultiStorageItem::~TMultiStorageItem() = default;

// Worked out at each call, so a change of the owner's root folder moves the folder of every item
// with it.
QString TMultiStorageItem::GetFolder() const
{
  return FOwner->GetRootFolder() + u'/' + FName;
}

// The qualifier selects the free function; inside the class the bare name would find this member,
// which takes no argument.
bool TMultiStorageItem::ForceFolder() const
{
  return Multistorage::ForceFolder(GetFolder());
}

bool TMultiStorageItem::CopyFiles(const QString& source, const QString& destination)
{
  const QString from = WithDelimiter(source);
  const QString to = WithDelimiter(destination);
  RefusePairApart(from);
  RefusePairApart(to);

  // Every file is read first and written under a temporary name; only then
  // do they replace their targets, as one set that an interruption cannot
  // split, so no target ever holds part of a file and the company never gets
  // the data file of one source and the settings of another.
  std::vector<std::unique_ptr<Platform::TAtomicFile>> staged;
  for (const QString& name : FOwner->GetSwitchedFiles()) {
    // A company need not have every switched file, so one absent from the source is skipped and is
    // no error.
    if (!QFileInfo(from + name).isFile()) continue;
    const QByteArray content = ReadLocked(from + name);
    // If a later file cannot be read or written, the exception leaves before ReplaceAsOneSet is
    // reached, and no target has been replaced yet.
    staged.push_back(std::make_unique<Platform::TAtomicFile>(to + name, Platform::TAtomicFile::TTarget::Program,
                                                             Platform::TAtomicFile::TTemporary::CopiedSet));
    staged.back()->Write(content);
  }
  ReplaceAsOneSet(WithoutDelimiter(to), staged);

  // Reached only after the files were replaced, so a refused or failed copy leaves the
  // destination's switched folders alone. The stamp is taken once, so all folders put aside by one
  // copy carry the same one.
  const QString stamp = FormatDateTime(QLatin1String(FolderStampFormat), Now());
  for (const QString& name : FOwner->GetSwitchedFolders()) {
    const QString folder = to + name;
    // A failed rename (the stamped name exists) keeps the folder as it is.
    if (QFileInfo(folder).isDir()) RenameNoReplace(folder, folder + u'_' + stamp);
    CreateDirectoryForEveryone(folder, true);
  }
  return true;
}

bool TMultiStorageItem::Select()
{
  return FOwner->SelectItem(this);
}

bool TMultiStorageItem::Delete()
{
  return FOwner->DeleteItem(this);
}

bool TMultiStorageItem::ReadInfo()
{
  try {
    const TMemIniFile info(GetFolder() + u'/' + QLatin1String(TMultiStorage::InfoFileName));
    // When reading throws, the assignment does not happen and the description keeps its earlier
    // value.
    FDescription = info.ReadString(QLatin1String(InfoSection), QLatin1String(DescriptionKey), QString());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool TMultiStorageItem::WriteInfo()
{
  if (!ForceFolder()) return false;
  try {
    TMemIniFile info(GetFolder() + u'/' + QLatin1String(TMultiStorage::InfoFileName));
    info.WriteString(QLatin1String(InfoSection), QLatin1String(DescriptionKey), FDescription);
    // WriteString changes only the values in memory; this call puts them on disk.
    info.UpdateFile();
  } catch (const Exception&) {
    return false;
  }
  // Cleared only after the write succeeded, so InfoMissing stays true while the description is not
  // on disk.
  FInfoMissing = false;
  return true;
}

bool TMultiStorageItem::ImportFrom(const QString& folder)
{
  // Before the new company's folder is made.
  RefusePairApart(folder);
  // False means that the folder could not be made; trouble in the copy itself arrives as an
  // exception from CopyFiles, which checks both folders again.
  if (!ForceFolder()) return false;
  return CopyFiles(folder, GetFolder());
}

bool TMultiStorageItem::ImportFromWorkingFolder()
{
  return ImportFrom(FOwner->GetWorkingFolder());
}

// Puts the company's files where single mode looks for them, since GetDataFolder then returns the
// working folder.
bool TMultiStorageItem::ExportToWorkingFolder()
{
  return CopyFiles(GetFolder(), FOwner->GetWorkingFolder());
}

// ---- TMultiStorage ---------------------------------------------------------------

QStringList TMultiStorage::CompanyFolders() const
{
  QStringList folders;
  if (!FWorkingFolder.isEmpty()) folders << WithoutDelimiter(FWorkingFolder);
  if (!FRootFolder.isEmpty()) {
    // Company folders without an "info" file too: an import copies the files
    // before the description is written.
    for (const QString& name : QDir(FRootFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
      if (IsCompanyFolderName(name)) folders << FRootFolder + u'/' + name;
    }
  }
  // The working folder may itself be a company folder: with root "/data" and working folder
  // "/data/001/" both steps give "/data/001". They match only because the slash was stripped.
  folders.removeDuplicates();
  return folders;
}

int TMultiStorage::CleanUpInterruptedWrites() const
{
  QStringList folders;
  for (const QString& folder : CompanyFolders()) {
    folders << folder;
    for (const QString& name : FSwitchedFolders) folders << folder + u'/' + name;
  }
  folders.removeDuplicates();
  int cleaned = 0;
  // The order inside the loop matters: a cut copy is finished from the files staged beside their
  // targets, so these must still be there when FinishInterruptedCopy runs. One finished copy and
  // three leftovers count as 4.
  for (const QString& folder : folders) {
    if (FinishInterruptedCopy(folder)) ++cleaned;
    cleaned += Platform::TAtomicFile::RemoveLeftovers(folder);
  }
  return cleaned;
}

TMultiStorage::TMultiStorage() = default;

TMultiStorage::~TMultiStorage() = default;

void TMultiStorage::UseDataRoot(const QString& root)
{
  SetWorkingFolder(root);
  SetRootFolder(root);
  // Relies on SetWorkingFolder having added the slash: for "/data" the index is
  // "/data/multistorage.info", while the root is kept as "/data".
  FIndexFile = FWorkingFolder + QLatin1String(IndexFileName);
}

void TMultiStorage::SetWorkingFolder(const QString& folder)
{
  FWorkingFolder = WithDelimiter(folder);
}

void TMultiStorage::SetRootFolder(const QString& folder)
{
  FRootFolder = WithoutDelimiter(folder);
}

QString TMultiStorage::GetDataFolder() const
{
  if (FMode == ModeSingle) return FWorkingFolder;
  if (FMode == ModeMultiple && FSelectedItem != nullptr) return FSelectedItem->GetFolder() + u'/';
  // Callers must test for this empty result: a file name joined to it would be a path relative to
  // the current directory.
  return QString();
}

std::int32_t TMultiStorage::ModeToInfoValue(std::int32_t mode) const
{
  return mode == ModeSingle || mode == ModeMultiple ? mode : ModeUndecided;
}

// An unknown number in the index, such as 7, becomes 0, which LoadIndex then turns into single
// mode.
std::int32_t TMultiStorage::InfoValueToMode(std::int32_t value) const
{
  return value == ModeSingle || value == ModeMultiple ? value : ModeUndecided;
}

TMultiStorageItem* TMultiStorage::ItemAt(int position) const
{
  return FItems.At(position);
}

int TMultiStorage::ItemCount() const
{
  return FItems.Count();
}

bool TMultiStorage::SelectItem(TMultiStorageItem* item)
{
  // Refusing an unlisted item keeps the rule that FSelectedItem is null or one of FItems, on which
  // GetDataFolder depends. The choice reaches the disk only with SaveIndex.
  if (item == nullptr || FItems.IndexOf(item) < 0) return false;
  FSelectedItem = item;
  return true;
}

void TMultiStorage::ScanFolders()
{
  QStringList names;
  ListFiles(names, FRootFolder + QStringLiteral("/*"), FileAttrDirectory);
  // Cleared before the items, which the container owns: item pointers obtained before a scan must
  // not be used after it.
  FSelectedItem = nullptr;
  FItems.Clear();
  FFoldersWithoutInfo.clear();
  for (const QString& name : names) {
    if (!IsCompanyFolderName(name)) continue;
    const QString folder = FRootFolder + u'/' + name + u'/';
    // The mark wins over an "info" file: a deletion cut short between the
    // two writes was the user's word all the same.
    if (IsMarkedDeleted(name)) continue;
    if (!QFileInfo(folder + QLatin1String(InfoFileName)).isFile()) {
      for (const QString& file : FSwitchedFiles)
        if (QFileInfo(folder + file).isFile()) {
          // One switched file is enough, and leaving the loop keeps the name from being entered
          // twice. A folder with none of them is passed over.
          FFoldersWithoutInfo << name;
          break;
        }
      continue;
    }
    auto* item = new TMultiStorageItem(this, name);
    FItems.Add(item);
    // The result is not needed for listing: a company whose "info" file cannot be read stays
    // listed with an empty description.
    item->ReadInfo();
  }
}

void TMultiStorage::LoadIndex()
{
  ScanFolders();
  FSelectedNotFound.clear();
  // Set before the index is looked at, so each early return below leaves single mode with no
  // selected item.
  FMode = ModeSingle;
  const QFileInfo index(FIndexFile);
  if (!IsWindowsXPOrLater() || !index.isFile() || index.size() == 0) return;
  std::int32_t mode = ModeUndecided;
  QString selected;
  try {
    const TMemIniFile ini(FIndexFile);
    mode = InfoValueToMode(ini.ReadInteger(QLatin1String(InfoSection), QLatin1String(ModeKey), 0));
    selected = ini.ReadString(QLatin1String(InfoSection), QLatin1String(SelectedItemKey), QString());
  } catch (const Exception&) {
    return;  // an index that cannot be read is no index
  }
  TMultiStorageItem* item = FindByName(selected);
  // The company open last lost its "info" file: it is opened again, not
  // another one in its place (only in multiple mode, where it is opened).
  if (item == nullptr && mode == ModeMultiple) item = ListFolderWithoutInfo(selected);
  // Tested only now, because ListFolderWithoutInfo may just have added the first item.
  if (FItems.Count() == 0) return;
  // If the index names "004" and only "001" and "002" are listed, "001" is selected and "004" is
  // remembered as not found. An item is selected in single mode too, though GetDataFolder then
  // ignores it.
  FSelectedItem = item != nullptr ? item : FItems.At(0);
  if (item == nullptr && !selected.isEmpty()) FSelectedNotFound = selected;
  FMode = mode == ModeUndecided ? ModeSingle : mode;
}

TMultiStorageItem* TMultiStorage::ListFolderWithoutInfo(const QString& name)
{
  const qsizetype at = FFoldersWithoutInfo.indexOf(name);
  if (at < 0) return nullptr;
  // A name stands either here or among the items, not in both.
  FFoldersWithoutInfo.removeAt(at);
  auto* item = new TMultiStorageItem(this, name);
  item->FInfoMissing = true;
  // Finds the first item whose name is not smaller: "002" goes to position 1 between "001" and
  // "003". Comparing as text works because all names have three digits.
  int position = 0;
  while (position < FItems.Count() && FItems.At(position)->GetName() < name) ++position;
  FItems.Insert(item, static_cast<unsigned>(position));
  return item;
}

bool TMultiStorage::MarkFolderDeleted(const QString& name)
{
  if (!FFoldersWithoutInfo.contains(name)) return false;
  // The name leaves the list only once the mark is on disk, so after a failure the folder can
  // still be marked or listed. The description is empty because without an "info" file none is
  // known.
  if (!WriteDeletedMark(name, QString())) return false;
  FFoldersWithoutInfo.removeAll(name);
  return true;
}

bool TMultiStorage::IsMarkedDeleted(const QString& name) const
{
  // The mark's presence alone decides; its contents are not read, so an empty or damaged one
  // counts as well.
  return QFileInfo::exists(FRootFolder + u'/' + name + u'/' + QLatin1String(DeletedMarkName));
}

bool TMultiStorage::WriteDeletedMark(const QString& name, const QString& description) const
{
  try {
    TMemIniFile mark(FRootFolder + u'/' + name + u'/' + QLatin1String(DeletedMarkName));
    mark.WriteString(QLatin1String(InfoSection), QLatin1String(DeletedKey),
                     FormatDateTime(QLatin1String(DeletedStampFormat), Now()));
    mark.WriteString(QLatin1String(InfoSection), QLatin1String(DescriptionKey), description);
    mark.UpdateFile();
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void TMultiStorage::SetSingleMode()
{
  FMode = ModeSingle;
}

bool TMultiStorage::SaveIndex(bool writeItemInfos)
{
  if (writeItemInfos) {
    // A failure here returns before the index is written, but the "info" files of earlier items
    // have already been updated.
    for (int i = 0; i < FItems.Count(); ++i)
      if (!FItems.At(i)->WriteInfo()) return false;
  }
  try {
    TMemIniFile ini(FIndexFile);
    ini.WriteInteger(QLatin1String(InfoSection), QLatin1String(ModeKey), ModeToInfoValue(FMode));
    // With no item selected the key is not written at all.
    if (FSelectedItem != nullptr)
      ini.WriteString(QLatin1String(InfoSection), QLatin1String(SelectedItemKey), FSelectedItem->GetName());
    ini.UpdateFile();
  } catch (const Exception&) {
    return false;
  }
  return true;
}

TMultiStorageItem* TMultiStorage::AddItem()
{
  // A new item has no folder until something writes it, so the disk alone cannot show its number
  // as taken: two calls in a row on an empty root must give "001" and "002".
  QSet<QString> listed;
  for (int i = 0; i < FItems.Count(); ++i) listed.insert(FItems.At(i)->GetName());
  for (int n = 1; n <= HighestNumber; ++n) {
    // Padded to three digits, as IsCompanyFolderName demands: 7 becomes "007".
    const QString name = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    // Any entry of that name, a deleted company's folder among them, keeps
    // the number taken.
    if (listed.contains(name) || QFileInfo::exists(FRootFolder + u'/' + name)) continue;
    auto* item = new TMultiStorageItem(this, name);
    // Appended even when it fills a gap: with "001" and "003" listed, "002" stands last until the
    // next scan.
    FItems.Add(item);
    return item;
  }
  throw EMultiStorageError(
      QStringLiteral("No company number is free: every folder from 001 to %1 is taken.").arg(HighestNumber));
}

bool TMultiStorage::DeleteItem(TMultiStorageItem* item)
{
  if (item == nullptr || FItems.IndexOf(item) < 0) return false;
  // The mark first: a deletion cut short after it still holds. A folder
  // with neither an "info" file nor company files (a new company whose
  // first write failed) is no company without it.
  const QString folder = item->GetFolder() + u'/';
  const QString info = folder + QLatin1String(InfoFileName);
  // True when the folder would still show up in a later scan, as a company or as a folder kept
  // apart.
  bool held = QFileInfo::exists(info);
  for (const QString& file : FSwitchedFiles) held = held || QFileInfo::exists(folder + file);
  if (held && !WriteDeletedMark(item->GetName(), item->GetDescription())) return false;
  if (QFileInfo::exists(info) && !QFile::remove(info)) {
    // Takes the mark back, since the item stays listed: with the mark left behind, the next scan
    // would drop a company whose deletion was reported as failed.
    QFile::remove(folder + QLatin1String(DeletedMarkName));
    return false;
  }
  // Done before Remove, which destroys the item, so the selection is not left pointing at freed
  // memory.
  if (FSelectedItem == item) FSelectedItem = nullptr;
  FItems.Remove(item);
  return true;
}

TMultiStorageItem* TMultiStorage::FindByDescription(const QString& description) const
{
  // An empty text matches the first item that has no description.
  for (int i = 0; i < FItems.Count(); ++i)
    if (FItems.At(i)->GetDescription().compare(description, Qt::CaseInsensitive) == 0) return FItems.At(i);
  return nullptr;
}

TMultiStorageItem* TMultiStorage::FindByName(const QString& name) const
{
  for (int i = 0; i < FItems.Count(); ++i)
    if (FItems.At(i)->GetName().compare(name, Qt::CaseInsensitive) == 0) return FItems.At(i);
  return nullptr;
}

bool IsWindowsXPOrLater()
{
  return true;
}

TMultiStorage& MultiStorage()
{
  // Created at the first call, so it does not depend on the order in which static objects of other
  // source files are set up. Its folders are empty until UseDataRoot or the single setters are
  // called.
  static TMultiStorage storage;
  return storage;
}

}  // namespace Multistorage
