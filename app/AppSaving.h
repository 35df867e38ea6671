#pragma once
// Writing the active company's state: the data file (the whole ledger store,
// after every committed change), the settings file, the automatic backup
// copy of the data file; the sequence that decides whether the program may
// close; opening the help file. The files live in the current company's
// folder; every one is written whole or not at all.
//
// The silent forms (company switch, restores) never ask: they go on, and
// hand the failure's text to the caller through `failure` so that it can
// tell the user without stopping. The other forms ask the user whether to go
// on after a failure (true: go on; false: stay); where going on drops what
// could not be written, No is the default button.
//
// Beside another running copy of the program, what this copy may not write
// into the company's files goes aside (app/CompanyFiles.h), and the user is
// told why and where, never that it was saved or will be.
//
// Books a restore put in the program whose data file could not be written
// are held there with the settings that belong to them: neither file is
// written until both can be, so that the two files on disk always belong
// together. A restore whose books bring settings with them is held so
// before its first write, which is then the pair's. Every later save of the
// data file (a settings save goes through it) writes the pair as one unit
// (storage/CompanyFilePair.h): both files take the restored books and their
// settings, and the company list takes the company's new name, or neither
// file changes, the pair stays held and the failure passes on; an
// interruption is put back at the next start. The close and a company
// switch ask whether to give the restore up (the files on disk staying as
// they were); the end of the session writes the pair when it can, else
// neither file.
//
// Throws: SaveData passes on the store's and the file's exceptions, and
// raises EDataFileKeptAside when this copy may not write the data file (the
// store then went aside, or could not: its message says where, or that the
// changes are only in memory). Each change of that (kept aside, only in
// memory, kept aside again, another reason) is told once:
// EDataFileKeptAside::ToldBefore while nothing changed. The main window's
// status line tells each such save, the failure too, until a save into the
// data file itself; the others catch what they report.
#include <QString>

#include <exception>

namespace Multistorage {
class TMultiStorageItem;
}

// Writes the store to the data file, uncompressed; true. Held restored books
// (see above) are written with their settings as a pair; when they are not,
// EDataFileKeptAside tells the whole of it (told once while it stays the
// same). After the restore was given up nothing is written, and the failure
// says why. While the company's pair stands apart (app/CompanyPairState.h)
// nothing is written either: EDataFileKeptAside says why and what to do.
bool SaveData();
// Why SaveData failed, as a clause to put in a longer text: for held
// restored books, the cause alone, not the whole message; when their files
// could not be put back after it, the write's own cause alone (why they
// could not is the pair's: CompanyPairPutBackFailureText).
QString SaveFailureReason(const std::exception& error);
// SaveData after a restore put books in the store; when the data file is not
// written they are held (see above) and the failure passes on. The books of
// the data file on disk, which the restore set aside, are recorded first in
// the store as set aside by the user's word (app/DamagedFiles.h).
void SaveRestoredData();
// Whether restored books are held in the program because their pair of
// files was not written.
bool RestoredBooksHeld();
// Restored books that bring settings with them (another company's books, or
// a company's data for settings that named none) are held with them before
// anything is written: the settings follow the books in the program, and
// SaveRestoredData then writes the two as a pair (see above), so that a
// settings file that cannot be replaced stops it before the data file is.
void HoldRestoredBooks();
// The company list's entry took the held books' company name (the previous
// name given): its information file is written with the pair, and the
// entry, found again by its folder, takes its name back when the restore
// is given up.
void HoldCompanyEntry(Multistorage::TMultiStorageItem* item, const QString& previousName);
// Before the program leaves the company's files (the close, a company
// switch), held restored books are written as a pair; when that fails, the
// user is asked whether to give the restore up (No the default), naming
// the restored company and why. Nothing is given up here: the caller does
// that once it goes on (GiveUpRestoredBooks).
enum class THeldRestoreLeave { Close, Switch };
enum class THeldRestoreEnd {
  Written,  // nothing was held, or the pair is on disk now
  GiveUp,   // the user chose to go on without the restore
  Stay,     // the user chose to stay
};
THeldRestoreEnd WriteOrGiveUpRestoredBooks(THeldRestoreLeave leave);
// Gives held restored books up: the company list's entry takes its
// previous name back, and neither company file is written again (SaveData
// fails and the settings saves write nothing, each saying why where it
// tells; the automatic backup takes the data file on disk) until the
// company's files are loaded again.
void GiveUpRestoredBooks();
// The company's files were loaded: whatever restore the program held went
// with the store and settings it replaced.
void ForgetRestoredBooks();
// Why no backup may be restored into the company now: its pair of files
// stands apart (app/CompanyPairState.h), or restored books are held
// unwritten (a restore would replace them; the user writes them or gives
// them up first). Empty when one may.
QString RestoreRefusalHere();
// Before the program leaves a company whose pair stands apart (the close,
// a company switch): the user is asked (No the default) whether to go on
// writing nothing, held restored books given up then. True to go on, and
// when the pair is not apart or the company was not read for a later
// version's format (nothing of it is in the program).
bool LeavePairApart(THeldRestoreLeave leave);
// SaveData after a window committed a change; the first save after this copy
// took the company's files over from a copy that ended says so.
void SaveDataAfterCommit();
// Tells what the saves could not tell at once (they may run at the end of
// the session, where nothing is shown): that taking the files over put a
// pair write back, that the company list's name was not written with held
// books, that this copy now writes into the data file it took over. Each
// once. The roads that may tell call it; the end of the session never does.
void TellTakeOver();
// SaveData; a failure asks whether to go on anyway.
bool SaveDataWithPrompt();
// Hands the printout formats to the settings and writes the settings file.
// A failure asks whether to end the program anyway (the close; No the
// default), or, `silent`, hands its text over. A damaged settings file that
// could not be copied aside is replaced only after a question (No the
// default), never at a silent save.
bool SaveSettings(bool silent, QString* failure = nullptr);
// SaveSettings after the user changed settings (the settings window, the
// book's company data): a failure is told with its reason, and that the
// settings hold in the program only, until a later save writes them.
void SaveChangedSettings();
// With "DoAutobackup" on, writes the store into the company's "Autobackup"
// folder under a name no other backup has (storage/AutobackupFiles.h),
// zipped with "CompressAutobackup". While restored books are held or given
// up, the data file on disk is backed up instead: never books that are not
// the company's files' own. While the pair stands apart nothing is backed
// up (`failure` says why); nor in a copy beside the one that owns the files
// while that copy's pair write's record stands in the company's folder: a
// silent call hands that over as `failure`, the close asks whether to end
// anyway (Yes the default; false for No). A failure (the folder too could
// not be made: a read-only disk or folder) gives the system's reason.
bool MakeAutobackup(bool silent, QString* failure = nullptr);
// Closes the children of the main window, then settings, data file and
// automatic backup, stopping at the first step the user refuses. Held
// restored books are written as a pair or given up (see above) after the
// automatic backup, which then holds the data file on disk. A pair apart
// is neither written nor backed up: one question (LeavePairApart). Beside
// another copy of the program, the files it may not write go aside and one
// question says where.
bool CanCloseApplication();
// Whether CanCloseApplication went through to its end (the data file was
// saved or the user chose to go on without it).
bool ClosedWithSave();
// Opens the help file in the system's program for it, or says why not.
void OpenHelpFile(const QString& path);

// The company's automatic-backup folder (no "/" at the end).
QString AutobackupFolderPath();
