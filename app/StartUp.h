#pragma once
// The program's start-up and the reload of a company after a switch.
//
// LoadApplication(true) runs once, before any window exists: the title, the
// object factories, the multi-company storage under the per-user data root
// (created 0700), the translation library and the built-in language, the
// settings, the splash window, the support modules, the single-instance
// check, the clean-up of what an interrupted run left in the company folders
// (only by the copy that holds the data root: first a write of a data file
// and its settings file together that was cut short is put back, and the
// user told which company, storage/CompanyFilePair.h; a company whose pair
// could not be put back is not opened for work: neither file is read and
// nothing is written over them, app/CompanyPairState.h), the company's
// settings file and data file, and the online backup parameters. LoadApplication(false) is the
// reload after a company switch: a cut-short pair write of the company put
// back likewise, settings recreated (keeping the view mode) and read, the
// store emptied and the new company's data file loaded. Restored books the
// program held (app/AppSaving.h) go with the store either load replaces.
// Either load, in the copy that holds the data root, then tells of changes
// another copy kept aside in the company's folder (app/KeptAsideNotice.h).
//
// One instance works on a data root at a time: the first start takes a lock
// file in the runtime folder (app/CompanyFiles.h). A second start asks
// whether to go on; when it does, it writes the company's files only as
// app/CompanyFiles.h allows, so two programs never overwrite each other's
// work. It keeps what it read of the company's pair only when no pair write
// of the first copy could have fallen into the reads: the write's record
// stands neither before nor after them (else the company is not opened,
// app/CompanyPairState.h), and the settings file is the one there just
// before them (else both are read again; one replaced at each of a few
// reads keeps the company not opened too).
//
// A data file that a later version of the program wrote (its signature is
// of the program's family and later than every one it knows) is not
// damaged: the user is told its format, and the company is not opened
// (neither file is read, nothing is written over or beside them,
// app/CompanyPairState.h). A data file that loads is offered, at each start
// and change to the company, the copy of its books kept aside (or, while it
// holds no book, the automatic backup) that holds what the data file lacks,
// judged record by record, until it is taken, holds no more, or is answered
// not to be asked about again; books the user set aside by a Tak or a
// restore are never offered back (app/DamagedFiles.h). A settings file cut
// short, or missing beside books, is named with what falls back to empty. Why the company folder takes no save, or may
// soon not, is told before any offer and with it. The stopped temporaries
// of automatic backups and of copies kept aside become the files they were
// to be, go when shown cut, and are kept and named otherwise.
// A data file that fails to load is copied aside, the newest automatic
// backup that loads is offered, and without it the program goes on with an
// empty store; when the copy could not be made, the file is not overwritten
// until the user agrees (SaveData asks once). A settings file that holds no
// settings is copied aside and not read (DamagedFiles.h); one that could not
// be copied is not overwritten until the user agrees (SaveSettings asks).
//
// Either load, in the copy that holds the data root, then looks whether the
// company's folder takes a save of its files (a folder made read-only, a
// read-only or full disk) and, when it does not, says so with the reason at
// once, not only at the first save that fails.
//
// Throws: LoadApplication raises EStartUpAbort after it has told the user why
// the program cannot go on (or the user chose to stop); its exit code is the
// process's. Other exceptions pass to the caller.
#include "platform/Exception.h"

#include <QString>

#include <functional>


class EStartUpAbort : public Exception {
public:
  EStartUpAbort(const QString& message, int exitCode) : Exception(message), FExitCode(exitCode) {}
  int ExitCode() const { return FExitCode; }

private:
  int FExitCode;
};

// Exit codes of a start-up that does not reach the main window.
inline constexpr int ExitUserStopped = 0;
inline constexpr int ExitLibraryMissing = 2;
inline constexpr int ExitNoDisplay = 3;
inline constexpr int ExitStartUpFailed = 4;

// The folder of what ships with the program (the translation library, the
// help file): the program file's folder unless set (tests); "/" at the end.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

void LoadApplication(bool firstStart);

// Test seam of a copy that does not own the company's files: called at each
// read of the company's pair before the settings file, and between it and
// the data file, where another copy's write may fall. Empty = nothing.
enum class TPairReadMoment { BeforeTheFiles, BetweenTheFiles };
void SetPairReadHook(std::function<void(TPairReadMoment)> hook);
// Reads the current company's settings file into Settings and hands the
// printout formats to their printing modules; false after a reported failure.
bool LoadSettings();

// The company's data file, settings file and automatic-backup folder.
QString CurrentDataFilePath();
QString CurrentSettingsFilePath();
// The room left on the company folder's disk for the program's files, in
// bytes (for root the whole free room); -1 when it cannot be told.
qint64 CompanyFolderRoom();
// Bytes as the user reads them: "45 KB", "1,5 MB".
QString SizeText(qint64 bytes);

// A data file that could not be copied aside after a failed load: saving
// over it asks first. Cleared once the user agreed or the next load.
bool IsDataFileProtected();
void SetDataFileProtected(bool value);
// The same for a settings file that held no settings and could not be
// copied aside (SaveSettings asks before it writes the settings over it).
bool IsSettingsFileProtected();
void SetSettingsFileProtected(bool value);

// Printout formats kept in the settings but used by the printing modules
// through their own variables: moved from the settings to those variables
// and back by the hooks the modules install (app/ShellHooks.h).
void PrintFormatsFromSettings();
void PrintFormatsToSettings();

// Where the online backup object reaches its service. The settings file's
// section ONLINEBACKUP may name another address ("ServerAddress") and a PEM
// file whose certificates are then the only trust anchors of that service
// ("CertificateFile", empty: the system's certificate authorities); the
// client refuses any address that is not https.
// The account's login is the section's "Login" (empty: no account).
struct TOnlineBackupParams {
  QString ServerAddress;
  QString ApplicationCode;
  int ClientLanguage = 0;
  QString CertificateFile;
  QString Login;
};
const TOnlineBackupParams& OnlineBackupParams();
