#pragma once
// Replacing a company's data file and settings file as one unit: after a
// failure at any step, and after the program is ended or killed at any
// moment, the folder holds the old pair or the new pair, never one file of
// each.
//
// A pair write first looks whether each file can be replaced (a missing or
// read-only folder or file, a full or read-only disk, a file the system lets
// no one write to, such as an immutable one), so that the common causes fail
// before anything is written. Then both new contents are written whole under
// the atomic writer's temporary names of a pair (TTemporary::Pair), the previous files are kept beside
// the targets under a second name of their own (a hard link, or a copy where
// the folder takes no links), and an intent record naming all of them is
// written into the folder. Only then is the data file renamed into place and
// the folder flushed, then the settings file and the folder again; the
// record goes last, the kept previous files after it.
//
// A failure after the record stands puts the previous files back (undo) and
// the write reports that both files are unchanged. Should even putting back
// fail, the record stays, and the next pair write, or the next start
// (PutBackInterruptedPair), puts them back before anything reads them. An
// interruption is always undone, never finished: the files the user had
// before the write are what the next start shows, and it is told so. What a
// write stopped before its record stood wrote is kept and named by the next
// start as one pair (app/DamagedFiles.h).
//
// Throws nothing for a failure of the files: Write reports what it did and
// why. Only the content writers' own exceptions of another kind pass on.
#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace Multistorage {

// The intent record's name in the company's folder; no temporary name of the
// atomic writer.
inline constexpr char PairJournalName[] = ".zk-pair-journal";
// What the name of a kept previous file adds to "." + the target's name.
inline constexpr char PairPreviousMarker[] = ".zk-pair-previous";

// The steps of a pair write, in order.
enum class TPairStep {
  CheckTargets,    // each file can be replaced
  StageSettings,   // the settings' new content whole under a temporary name
  StageData,       // the data's new content likewise
  KeepPrevious,    // the previous files kept under their second names
  WriteJournal,    // the intent record
  RenameData,      // the data file takes its new content
  FlushData,       // the folder flushed
  RenameSettings,  // the settings file takes its new content
  FlushSettings,   // the folder flushed
  RemoveJournal,   // the record removed: the write is done
};

// What a pair write did.
enum class TPairWrite {
  Written,           // both files hold the new content
  Unchanged,         // both files hold what they held before
  LeftForNextStart,  // the previous data file could not be put back: the record
                     // stands, and the next pair write or start puts both back
};

struct TPairOutcome {
  TPairWrite What = TPairWrite::Written;
  // Why, when not Written (a file failure: EFileError or EFileSaveError).
  std::exception_ptr Failure;
  // Why the files could not be put back (LeftForNextStart): as `why` of
  // PutBackInterruptedPair.
  std::exception_ptr PutBackFailure;
};

// A record that names other files than the company's two (or one of them
// twice): it is not followed. Path is the record's.
class EPairRecordRefused : public EFileError {
public:
  EPairRecordRefused(const QString& message, const QString& path) : EFileError(message), FPath(path) {}
  const QString& Path() const noexcept { return FPath; }

private:
  QString FPath;
};

// What the start found of an interrupted pair write in a folder.
enum class TPairRecovery {
  Nothing,    // no record
  PutBack,    // the previous pair is in place again
  NotPutBack, // the record could not be read or the files not put back: left as they are
};

class TCompanyFilePair {
public:
  // Both files in one folder.
  TCompanyFilePair(const QString& dataPath, const QString& settingsPath);

  // Writes the settings' bytes and the data that `writeData` writes into
  // the file it is given (not committed) as one unit, as described above.
  TPairOutcome Write(const std::function<void(Platform::TAtomicFile&)>& writeData, const QByteArray& settings);

  const QString& DataPath() const { return FDataPath; }
  const QString& SettingsPath() const { return FSettingsPath; }

  // Test seam: asked before each step; returning false makes the step fail
  // as if the system had refused it (EIO). Empty = no faults.
  using TStepHook = std::function<bool(TPairStep step)>;
  static void SetStepHook(TStepHook hook);

private:
  QString FDataPath;
  QString FSettingsPath;
};

// Puts back the previous pair of a pair write an interruption left in the
// folder of the company's two files (see above), and removes kept previous
// files no record names. A record that names any other file than these two
// (or one of them twice) is not followed: it stays, NotPutBack. `why`
// receives the reason when it returns NotPutBack: EFileSaveError naming the
// file that could not be put back or removed, EFileReadError for a record
// that could not be read, EPairRecordRefused. Nothing is thrown.
TPairRecovery PutBackInterruptedPair(const QString& dataPath, const QString& settingsPath,
                                     std::exception_ptr* why = nullptr);

// What a pair write that was neither finished nor put back leaves in
// `folder`: its record and the previous files kept beside the targets
// (plain names, the record first; empty when there is none). While any
// stands, the folder's data file and settings file may be two companies'.
QStringList PairRecordFiles(const QString& folder);

// The temporary files (plain names) the record of a pair write left in
// `folder` names, whatever else it holds: the put-back removes them, or
// leaves them with the record. Empty when there is no record; false when one
// stands that cannot be read (any temporary file of the folder may then be
// its own). Nothing is thrown.
bool PairRecordTemporaries(const QString& folder, QStringList& names);

}  // namespace Multistorage
