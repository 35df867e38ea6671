#pragma once
// The multi-company storage: where the files of the active company live.
//
// Single mode (1): the company's files ("zk.dat", "zk.ini", "legacy.dat", the
// "Autobackup" folder) live in the working folder. Multiple mode (2): every
// company has a folder of its own under the root folder, named by three
// decimal digits ("001" ... "999") and marked by an "info" file (an INI file,
// section "INFO", key "Description"); one company is the selected one, and
// the program works directly in its folder. The index file
// "multistorage.info" (section "INFO", keys "Mode" and "SelectedItem")
// records the mode and the selected company.
//
// Deleting a company removes its "info" file and leaves its folder, with its
// files, on disk. Before that it writes the deletion mark "deleted" (section
// "INFO", keys "Deleted" and "Description") into the folder, so that a
// company the user deleted is told from one whose "info" file was lost: a
// folder with the mark is no company, whatever else it holds. A folder that
// holds a company's files with neither an "info" file nor the mark is a
// company without its description, or one an earlier version deleted (it
// removed the "info" file alone): it is kept apart, not listed, until the
// index selects it or the user brings it back (ListFolderWithoutInfo) or
// confirms it deleted (MarkFolderDeleted).
//
// The program keeps all of this under the per-user data root (UseDataRoot):
// single-company data, the index and the company folders side by side. The
// three paths can also be set one by one, so that another program's index
// and company folders can be read with an instance of its own.
//
// Folders are made 0700 and files 0600: data folders are the user's own.
// Copying a company's files stages every file under a temporary name beside
// its target and renames them into place as one set only when all were
// written whole, so a failed or interrupted copy never leaves a half-written
// file, nor a mix of two sources, behind.
//
// Ownership: the storage owns its items; the selected item is one of them.
//
// Throws: AddItem raises EMultiStorageError when every number 001-999 is
// taken; CopyFiles (and ImportFrom, ImportFromWorkingFolder,
// ExportToWorkingFolder, which call it) raise EFileError for a switched file
// that cannot be read, locked or written, leaving no file copied and no
// partial file, and ECompanyCopyPairApart for a folder whose pair stands
// apart, copying nothing. Everything else reports failure by its result;
// LoadIndex never fails. GUI thread only.
#include "datacore/CommonContainer.h"
#include "platform/Exception.h"
#include "platform/Object.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Multistorage {

class TMultiStorage;

// No company number is left for a new company.
class EMultiStorageError : public Exception {
public:
  using Exception::Exception;
};

// A company's files are not copied from, nor into, a folder whose data file
// and settings file may be two companies': a pair write there was neither
// finished nor put back (CompanyFilePair.h). Folder is that folder, without
// "/" at the end; Files the record and kept previous files found in it.
class ECompanyCopyPairApart : public EFileError {
public:
  ECompanyCopyPairApart(const QString& folder, const QStringList& files);
  const QString& Folder() const noexcept { return FFolder; }
  const QStringList& Files() const noexcept { return FFiles; }

private:
  QString FFolder;
  QStringList FFiles;
};

class TMultiStorageItem : public TObject {
public:
  TMultiStorageItem(TMultiStorage* owner, const QString& name);

  // Copies the switched files that exist in the source folder into the
  // destination folder, then puts each switched folder of the destination
  // aside under a time-stamped name and starts it afresh; true. Neither
  // folder may hold what an unfinished pair write leaves: then nothing is
  // copied and ECompanyCopyPairApart names the folder (the source's two
  // files may be two companies'; in the destination the next start would
  // put the previous files back over the copy).
  virtual bool CopyFiles(const QString& source, const QString& destination);
  ~TMultiStorageItem() override;
  // The owner's SelectItem and DeleteItem with this item (Delete destroys it).
  virtual bool Select();
  virtual bool Delete();
  // The description from the folder's "info" file (empty when the file has
  // none); false when the file cannot be read.
  virtual bool ReadInfo();
  // Creates the folder when missing and writes the description into its
  // "info" file; false when either fails. Once written, the info is no
  // longer missing.
  virtual bool WriteInfo();
  // Creates the folder when missing (false when that fails) and copies the
  // company files of the given folder into it.
  virtual bool ImportFrom(const QString& folder);
  virtual bool ImportFromWorkingFolder();
  virtual bool ExportToWorkingFolder();

  // The company folder: the root folder, "/" and the name.
  QString GetFolder() const;
  TMultiStorage* GetOwner() const { return FOwner; }
  const QString& GetName() const { return FName; }
  const QString& GetDescription() const { return FDescription; }
  void SetDescription(const QString& description) { FDescription = description; }
  // Listed although its folder holds no "info" file (a folder without one
  // that the index selects, or one the user brings back): its description
  // is not on disk until WriteInfo writes it.
  bool InfoMissing() const { return FInfoMissing; }

private:
  friend class TMultiStorage;
  // Creates the company folder (and the root above it) when missing.
  bool ForceFolder() const;

  TMultiStorage* FOwner;  // not owned
  QString FName;          // three decimal digits
  QString FDescription;   // the company's name as the user gave it
  bool FInfoMissing = false;
};

class TMultiStorage {
public:
  enum TMode : std::int32_t { ModeUndecided = 0, ModeSingle = 1, ModeMultiple = 2 };

  TMultiStorage();
  TMultiStorage(const TMultiStorage&) = delete;
  TMultiStorage& operator=(const TMultiStorage&) = delete;

  // Single mode: the working folder; multiple mode with a selected item: its
  // folder; otherwise empty. Folders end with "/".
  virtual QString GetDataFolder() const;
  // 1 and 2 map to themselves, any other value to 0.
  virtual std::int32_t ModeToInfoValue(std::int32_t mode) const;
  virtual std::int32_t InfoValueToMode(std::int32_t value) const;
  // The item at a position from 0 below ItemCount.
  virtual TMultiStorageItem* ItemAt(int position) const;
  virtual int ItemCount() const;
  virtual ~TMultiStorage();
  // Selects a listed item; false, changing nothing, for another.
  virtual bool SelectItem(TMultiStorageItem* item);
  // Rebuilds the items from the company folders under the root, in name
  // order: those with an "info" file and no deletion mark. The folders
  // without either that hold a company's files (a switched file) are kept
  // apart (GetFoldersWithoutInfo).
  virtual void ScanFolders();
  // Scans, then decides the mode and the selected item from the index file;
  // every doubt leads to single mode. In multiple mode the folder the index
  // selects is listed and selected also when its "info" file is missing
  // (ListFolderWithoutInfo): the company open last is opened again, not
  // another one.
  virtual void LoadIndex();
  virtual void SetSingleMode();
  // Writes the index file (first every item's "info" file, when asked);
  // false at the first failure.
  virtual bool SaveIndex(bool writeItemInfos);
  // A new item with the lowest free number and no description, appended;
  // nothing is written to disk. Raises EMultiStorageError past 999.
  virtual TMultiStorageItem* AddItem();
  // Unlists and destroys the item after writing the deletion mark into its
  // folder (where it holds an "info" file or company files) and deleting
  // its "info" file (the folder and its data stay on disk, and its number
  // stays taken); false, nothing changed, for an item not listed, a mark
  // that cannot be written or an "info" file that cannot be deleted.
  virtual bool DeleteItem(TMultiStorageItem* item);
  // The first item whose description, or folder name, equals the text with
  // letter case ignored; null when none.
  virtual TMultiStorageItem* FindByDescription(const QString& description) const;
  virtual TMultiStorageItem* FindByName(const QString& name) const;

  // Start-up clean-up after an interrupted run, in the working folder, every
  // company folder under the root and the switched folders of each: a
  // company copy that was cut short is finished (see CopyJournal.h), then
  // the temporary files of interrupted saves are removed; no other file is
  // touched, nor a temporary file a save may still be writing (see
  // AtomicFile.h). Returns the number of copies finished and files removed.
  // Call it after the folders and the switched folders are set, before
  // anything is read, and only while this program holds the data root: a
  // copy another running program is making would be taken for a cut one.
  int CleanUpInterruptedWrites() const;
  // The working folder and every company folder under the root (with or
  // without an "info" file), without "/" at the end.
  QStringList CompanyFolders() const;

  // The names of the folders kept apart by the last scan (see the head of
  // this file), in name order; a folder listed since is not among them.
  const QStringList& GetFoldersWithoutInfo() const { return FFoldersWithoutInfo; }
  // The folder the index selected where no company of it could be opened
  // (deleted with Usuń, or gone from the disk) and another was selected in
  // its place by LoadIndex; empty otherwise.
  const QString& GetSelectedNotFound() const { return FSelectedNotFound; }
  // Lists a folder kept apart as a company whose info is missing, in name
  // order among the items, with no description; nothing is written. Null
  // for a name not kept apart.
  TMultiStorageItem* ListFolderWithoutInfo(const QString& name);
  // Writes the deletion mark into a folder kept apart, which is then no
  // company (an earlier version's deletion, confirmed); false when the name
  // is not kept apart or the mark cannot be written.
  bool MarkFolderDeleted(const QString& name);
  // Whether the folder of that name holds the deletion mark.
  bool IsMarkedDeleted(const QString& name) const;

  // Sets the working folder and the root folder to the data root and the
  // index file to "multistorage.info" in it.
  void UseDataRoot(const QString& root);
  const QString& GetIndexFile() const { return FIndexFile; }
  void SetIndexFile(const QString& fileName) { FIndexFile = fileName; }
  // Kept with a trailing "/".
  const QString& GetWorkingFolder() const { return FWorkingFolder; }
  void SetWorkingFolder(const QString& folder);
  // Kept without a trailing "/".
  const QString& GetRootFolder() const { return FRootFolder; }
  void SetRootFolder(const QString& folder);
  std::int32_t GetMode() const { return FMode; }
  void SetMode(std::int32_t mode) { FMode = mode; }
  TMultiStorageItem* GetSelectedItem() const { return FSelectedItem; }
  // The files and folders that follow a company, in registration order.
  void AddSwitchedFile(const QString& name) { FSwitchedFiles << name; }
  void AddSwitchedFolder(const QString& name) { FSwitchedFolders << name; }
  const QStringList& GetSwitchedFiles() const { return FSwitchedFiles; }
  const QStringList& GetSwitchedFolders() const { return FSwitchedFolders; }

  static constexpr char IndexFileName[] = "multistorage.info";
  static constexpr char InfoFileName[] = "info";
  static constexpr char DeletedMarkName[] = "deleted";
  static constexpr int HighestNumber = 999;

private:
  // The deletion mark, with the time and the description the folder had.
  bool WriteDeletedMark(const QString& name, const QString& description) const;

  QString FIndexFile;
  QString FWorkingFolder;
  QString FRootFolder;
  CommonContainer<TMultiStorageItem> FItems;  // owning, scan order, new ones appended
  QStringList FFoldersWithoutInfo;            // kept apart, name order
  QString FSelectedNotFound;
  std::int32_t FMode = ModeUndecided;
  TMultiStorageItem* FSelectedItem = nullptr;  // one of FItems, or null
  QStringList FSwitchedFiles;
  QStringList FSwitchedFolders;
};

// Whether the system offers what multiple mode needs; always true here,
// where company folders are plain folders of the user's own.
bool IsWindowsXPOrLater();

// The program's one multi-company storage.
TMultiStorage& MultiStorage();

}  // namespace Multistorage
