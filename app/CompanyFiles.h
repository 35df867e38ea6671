#pragma once
// Which running copy of the program writes the company's files.
//
// One copy at a time owns the data root: the first to start takes a lock
// file in the runtime folder and keeps it until it ends (a copy that died
// leaves a lock the next start takes over). A copy the user started beside
// it writes neither the data file nor the settings file: before each write
// it tries to take the lock again, and has it once the other copy has ended.
// Taking the lock over, it first puts back a pair write that copy left cut
// short (app/CompanyPairState.h), as a start does; and while the pair stands
// apart, every look at a company file tries the put-back once more. Even then it writes a
// file only when the file still holds what this copy
// read from it (the other copy may have saved its own work there since, and
// this copy's write would replace it); a file that changed stays as the
// other copy left it for the rest of this run.
//
// What a copy may not write into the company's files goes aside, into the
// company's folder, in the forms the local restore reads: the store as
// "zk.dat_second-copy <time>.bck", the settings as
// "zk.ini_second-copy <time>.ini" (storage/SecondCopyFiles.h; the time of
// the first such write; one file a company file and a run, each later write
// replacing it). Once this copy has written the company file itself, its
// file aside holds nothing the company file lacks and is removed. A company
// file this copy cannot read to compare is not written either: its changes
// go aside, and the user is told of the read error.
//
// TCompanyFiles holds all of it for one run of the program: the lock, what
// this copy read of each company file, and its files aside. The program has
// one (CompanyFiles()); its first start makes it afresh.
//
// Throws: the writers aside pass on EFileError; the rest raises nothing.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

class QLockFile;

enum class TCompanyFileAccess {
  Write,               // this copy writes the file
  InUse,               // another running copy owns the company's files
  ChangedByOtherCopy,  // this copy owns them now, but the other one saved into this file after this copy read it
  ReadFailed,          // this copy owns them now, but could not read the file to see whether the other one saved into it
};

class TCompanyFiles {
public:
  TCompanyFiles();
  // Lets go of the lock.
  ~TCompanyFiles();
  TCompanyFiles(const TCompanyFiles&) = delete;
  TCompanyFiles& operator=(const TCompanyFiles&) = delete;

  // True when another program already works on this data root (its lock file
  // is held). The lock is taken here when it is free and kept until the end.
  bool IsAnotherInstanceRunning();
  // Whether this copy holds the data root's lock (tries nothing).
  bool OwnsCompanyFiles() const;

  // What this copy may do with a company file (the data file or the settings
  // file) now; the lock is tried first, and a pair apart put back once more
  // (RetryCompanyPairPutBack). While it stands apart the file is not
  // compared (Write, unless the other copy's saving was seen before): the
  // caller asks CompanyPairApart before it writes.
  TCompanyFileAccess CompanyFileAccess(const QString& path);

  // After a load of the company's files: what this copy read is remembered
  // while another copy owns them.
  void NoteDataFileLoaded(const QString& path);
  void NoteSettingsLoaded(const QString& path);
  // After this copy wrote the company file itself.
  void NoteDataFileWritten(const QString& path);
  void NoteSettingsWritten(const QString& path);

  // Whether the store (the settings) differs from what this copy read from the
  // company file, or went aside in this run already. True for a file this copy
  // never read while another copy owned it.
  bool DataChangedInThisCopy(const QString& path) const;
  bool SettingsChangedInThisCopy(const QString& path) const;

  // The whole message for a company file this copy may not write (access is
  // not Write): why, and where the store or the settings went instead; writing
  // them aside is part of it. `keptAside` tells whether that write succeeded.
  QString KeepDataAside(TCompanyFileAccess access, const QString& path, bool* keptAside = nullptr);
  QString KeepSettingsAside(TCompanyFileAccess access, const QString& path, bool* keptAside = nullptr);

  // The file aside this run keeps for the company file; empty while none is
  // there.
  QString FileAside(const QString& path) const;
  // Whether the last write aside of the company file ended otherwise than the
  // one the user was last told of: kept aside or only in memory, why this
  // copy may not write the file, which file aside. True for the first such
  // write and at each change (kept aside, then only in memory, then kept
  // again), which then counts as told; false while nothing changed. A load
  // or a write of the company file itself starts afresh.
  bool TakeChangeToTell(const QString& path);

  // The notice, once a run, that this copy took over the data file from a copy
  // that ended and wrote into it the changes it had kept aside; empty otherwise
  // and after it was taken.
  QString TakeOverNotice();
  // The notice that taking the files over put back a pair write the copy
  // that ended left cut short; empty otherwise and after it was taken.
  QString TakePutBackNotice();

private:
  enum class TFileKind { Data, Settings };
  // What this copy read of a company file while another copy owned it: the
  // hash of the file's content and of the content it gave the program, each
  // without the moment it was written (the data file's save time, the
  // settings' creation time), which every save changes.
  struct TSeenFile {
    TFileKind Kind = TFileKind::Data;
    QByteArray File;     // empty: there was no file
    QByteArray Content;  // the store or the settings as loaded
  };

  bool TakeLock();
  void PutBackOnTakeOver();
  void NoteLoaded(TFileKind kind, const QString& path);
  void NoteWritten(const QString& path);
  bool ChangedInThisCopy(TFileKind kind, const QString& path) const;
  // Notes how a write aside of the company file ended; forgets it, and what
  // was told of it, once the file is loaded or written itself.
  void NoteOutcome(TCompanyFileAccess access, const QString& path, bool kept);
  void ForgetOutcome(const QString& path);
  QString Refusal(TCompanyFileAccess access, const char* inUseKey, const char* changedKey, const char* unreadKey,
                  const QString& path) const;

  std::unique_ptr<QLockFile> FInstanceLock;
  // The lock was taken after the start, from a copy that ended.
  bool FTookOver = false;
  bool FNoticeGiven = false;
  QString FNotice;
  QString FPutBackNotice;
  QHash<QString, TSeenFile> FSeen;
  QSet<QString> FChangedByOther;
  // Why the last look at a company file failed (ReadFailed).
  QHash<QString, QString> FReadFailure;
  // The file aside of each company file, once made in this run.
  QHash<QString, QString> FAside;
  // How the last write aside of each company file ended, and how the one the
  // user was last told of ended (TakeChangeToTell).
  QHash<QString, QString> FAsideOutcome;
  QHash<QString, QString> FToldOutcome;
};

// The program's one TCompanyFiles.
TCompanyFiles& CompanyFiles();
// Replaces it by a fresh one, as at a start of the program (the old one's
// lock is let go first).
void StartCompanyFilesAfresh();

// The lock file of the current data root.
QString InstanceLockPath();
