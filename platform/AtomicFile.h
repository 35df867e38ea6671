#pragma once
// Writes a file whole or not at all. Every file the program writes goes
// through here: a temporary file is created 0600 in the target's folder,
// written, fsync'ed and closed, renamed over the target, and the folder is
// fsync'ed. Any failure (fsync and close included) leaves the old file as it
// was, removes the temporary file and raises EFileError; nothing reports
// success for a file that was not written.
//
// Write permission the owner took away is kept: a read-only target file or
// a read-only folder (the owner's write bit clear) refuses the save with
// EACCES, also for the superuser, whom the system would let write; the
// writer never puts back write bits the user removed. A rename across file systems is
// a failure, never copy-then-delete. The space of a replaced file is given
// back after Commit returns, not during it.
//
// The temporary file is named "." + the target's name + a marker + six
// random characters, and is held locked (flock) while it is written. The
// marker tells what the save is part of (TTemporary): the start-up names and
// keeps what a stopped save of one file or of a company's pair wrote
// (app/DamagedFiles.h) before anything clears temporaries. A
// process killed mid-save leaves such a file behind and nothing else;
// RemoveLeftovers clears them from a folder (the program's start-up runs it
// over the company folders once it holds the data root), and the next save
// of a target removes those of that target's earlier saves (an output killed
// in the user's own folder is cleaned this way). Either takes only what no
// running save can still be writing: regular files of exactly this pattern,
// that no save holds locked and that have not been written to for a minute,
// so that a save running in another process (another copy of the program)
// keeps its file. Files of any other name are never touched.
//
// A new file that must never replace another (a backup, a copy kept aside)
// is committed with CommitNew under the first free name of a row of
// candidates: the name is taken by the commit itself, not by an earlier
// look, so two saves claiming one name at the same moment, in one process or
// two, both keep their file.
#include "platform/FileSaveError.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFileInfo;

namespace Platform {

class TAtomicFile {
public:
  // Whose file a save writes: one of the program's own (its data, settings,
  // records, backups), or a file the user chose (a printout's PDF, an
  // export, a JPK file, a backup's target). A file the user chose never
  // replaces a file the program keeps (platform/KeptFiles.h): such a save
  // raises EKeptFileError before anything is written.
  enum class TTarget { Program, UserChosen };
  // What the save is part of: a save of this one file; a write of a
  // company's data file and settings file together (storage/CompanyFilePair.h);
  // a set of files copied from elsewhere, whose sources stay where they were
  // (storage/CopyJournal.h).
  enum class TTemporary { Lone, Pair, CopiedSet };

  // Starts a save of `path`; nothing is created until the first Write or Commit.
  explicit TAtomicFile(const QString& path, TTarget target = TTarget::Program,
                       TTemporary temporary = TTemporary::Lone);
  // An uncommitted save is discarded: the temporary file is removed.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  void Write(const char* data, qint64 size);
  void Write(const QByteArray& data) { Write(data.constData(), data.size()); }
  // Makes the new content the file's content; raises EFileError on any failure.
  void Commit();

  // The candidate names of a new file, all in one folder, by number: 1 is
  // the plain name, 2, 3, ... the numbered ones.
  using TNames = std::function<QString(int number)>;
  // Makes the content a new file under the first of `names` that nothing
  // (no file, folder or link) holds at the moment of the commit and returns
  // its path; the file given to the constructor must be names(1). A name
  // taken meanwhile is passed over for the next one; an existing file is
  // never replaced. Raises EFileError on any other failure.
  QString CommitNew(const TNames& names);
  // Puts the whole content on disk under the temporary name (flushed and
  // closed) without replacing the target, and returns that name's full path.
  // For writers that replace several files together: they record the names
  // before any rename, then Commit each (a staged save commits the rename
  // and the folder flush only) or, once they have taken over the temporary
  // file, Release it. Raises EFileError on failure.
  QString Stage();
  // Forgets a staged temporary file without removing it: its new owner
  // renames or removes it.
  void Release();
  // Drops the temporary file; the target stays as it was.
  void Discard();

  const QString& Path() const { return FPath; }
  qint64 BytesWritten() const { return FWritten; }

  // Writes `data` as the whole content of `path`; raises EFileError on failure.
  static void WriteAll(const QString& path, const QByteArray& data, TTarget target = TTarget::Program);
  // Writes `data` as a new file under the first free of `names` (CommitNew);
  // its path.
  static QString WriteNew(const TNames& names, const QByteArray& data);
  // The names stem + extension, stem + " (2)" + extension, ...
  static TNames NumberedNames(const QString& stem, const QString& extension);
  // The highest number CommitNew tries before it gives up.
  static constexpr int MaxNumberedName = 100000;

  // Why a save of `size` bytes as `path` would fail now, as the error number
  // the save would meet: a missing folder, a write bit the owner removed
  // (EACCES, as above), a folder the system lets no one write into (a
  // read-only disk, an immutable folder), a disk without room for the new
  // file beside the old one (ENOSPC). 0 when nothing of this stands in the
  // way; a save may still fail. Nothing is written; nothing is thrown.
  static int SaveProblem(const QString& path, qint64 size);

  // Test seam: asked at each step with the bytes written so far; returning
  // false makes that step fail with EIO as if the system had refused it. The
  // step's system call has run by then and its failure branch is the one
  // taken, except for Rename, which is asked first so that a refused rename
  // has not replaced the file. Empty = no faults.
  using TFaultHook = std::function<bool(TAtomicStep step, qint64 written)>;
  static void SetFaultHook(TFaultHook hook);

  // File mode of the files this writer creates (0600: the user's own).
  static constexpr int FileMode = 0600;

  // The part of a temporary file's name between the target's name and the
  // six random characters, by what the save is part of.
  static constexpr char TempMarker[] = ".zk-save-";
  static constexpr char PairTempMarker[] = ".zk-savepair-";
  static constexpr char CopiedSetTempMarker[] = ".zk-saveset-";
  static QLatin1String Marker(TTemporary temporary);
  // Whether `fileName` (a name without folder) is one of this writer's
  // temporary names, of any kind.
  static bool IsTempName(const QString& fileName);
  // Whether `fileName` is a temporary name of a save of the file named
  // `targetName` (both without folder) of that kind: another target whose
  // name begins with this one's has longer temporary names.
  static bool IsTempNameOf(const QString& fileName, const QString& targetName, TTemporary temporary);
  // Removes the temporary files of interrupted saves from `folder` (not from
  // folders below it): regular files whose names are temporary names and
  // that no save is writing (see above), links and folders never. Returns
  // the number removed; nothing is thrown.
  static int RemoveLeftovers(const QString& folder);
  // Removes the left-over temporary files of `path`'s earlier saves, as the
  // next save does; returns the number removed; nothing is thrown.
  static int RemoveStaleTemps(const QString& path);
  // How long a left-over temporary file must have lain unwritten before it
  // is removed.
  static constexpr int StaleTempSeconds = 60;

private:
  void Open();
  // Fails the save when the owner removed the write bit of the folder or of
  // the regular file it would replace.
  void RefuseReadOnly(const QFileInfo& info);
  void Flush();
  // Flushes the target's folder after a rename; raises EFileSaveError.
  void SyncFolder();
  void Fail(TAtomicStep step, const QString& what, int err);
  bool Allowed(TAtomicStep step) const;
  // `ok` of a step's system call, turned into a failure (errno EIO) when the
  // seam refuses the step.
  bool Succeeded(TAtomicStep step, bool ok) const;

  QString FPath;
  TTarget FTarget;
  TTemporary FTemporary;
  QString FTempPath;
  int FFd = -1;
  qint64 FWritten = 0;
  bool FCommitted = false;
  bool FStaged = false;
};

} // namespace Platform
