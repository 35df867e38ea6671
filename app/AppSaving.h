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
// are held there with the settings that belong to them: the settings file is
// not written either until the data file is, so that the two files on disk
// always belong together. A restore whose books bring settings with them is
// held so before its first write, which is then the pair's. The next save
// of the data file writes the pair:
// the settings' new content is put on disk first under a temporary name,
// then the data file is written, then the settings take the settings file's
// place (a rename), and the company list takes the company's new name. A
// failure before the data file is written leaves both files as they were
// and the pair held; a settings save before then writes nothing and says
// why; the close asks whether to give the restore up, the files on disk
// staying as they were; the end of the session writes the pair when the
// data file can be written, else neither. Should the last rename fail, the
// books are on disk beside the old settings: that is told as the failure it
// is, the settings stay in the program and every later save tries them
// again, and the close asks whether to end without them.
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

namespace Multistorage {
class TMultiStorageItem;
}

// Writes the store to the data file, uncompressed; true. Held restored books
// (see above) have their settings file written after it.
bool SaveData();
// SaveData after a restore put books in the store; when the data file is not
// written they are held (see above) and the failure passes on.
void SaveRestoredData();
// Whether restored books are held in the program because their data file
// was not written.
bool RestoredBooksHeld();
// Restored books that bring settings with them (another company's books, or
// a company's data for settings that named none) are held with them before
// anything is written: the settings follow the books in the program, and
// SaveRestoredData then writes the two as a pair (see above), so that a
// settings file that cannot be written stops it before the data file is
// replaced.
void HoldRestoredBooks();
// Why the last save of the data file wrote held books but not their
// settings (the settings file refused its last rename); empty when it did
// not.
QString HeldSettingsFailure();
// The company list's entry took the held books' company name (the previous
// name given): its information file is written with the pair.
void HoldCompanyEntry(Multistorage::TMultiStorageItem* item, const QString& previousName);
// Gives held restored books up before another company is loaded: the
// company list's entry takes its previous name back. Their settings still
// waiting for the settings file (see above) are let go as well.
void GiveUpRestoredBooks();
// SaveData after a window committed a change; the first save after this copy
// took the company's files over from a copy that ended says so.
void SaveDataAfterCommit();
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
// zipped with "CompressAutobackup".
bool MakeAutobackup(bool silent, QString* failure = nullptr);
// Closes the children of the main window, then settings, data file and
// automatic backup, stopping at the first step the user refuses. Beside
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
