#pragma once
// What the local and the online backup windows tell around a restore: the
// contents of an archive (its company by name and NIP, the years of its
// books), the question before the restore, which names both companies when
// the archive is another company's than the open one, the message after it,
// which says where the previous file was kept and how to bring it back, and
// the settings brought into line with the books after a restore that put
// another company's books or settings in place.
//
// Texts of section [BACKUPWND]. GUI thread only.
#include "backup/ArchiveRestore.h"
#include "backup/ArchiveSummary.h"

#include <QString>

#include <exception>
#include <functional>

namespace Dbstorage {
class TDBStorageCore;
}

namespace BackupGui {

// "name, NIP nnn", the name alone, or the text of an unnamed company.
QString CompanyText(const Backup::TCompanyIdentity& company);
// The archive's contents in lines: its company and, for a database, the
// years of its books.
QString ContentsText(const Backup::TArchiveSummary& summary);

// Why a restore of the given kind (1 database, 2 settings) may not run in
// this copy of the program now: another running copy owns the company's
// files, or saved into the file since this copy read it, so the restored
// content could not be written; the company's files may be two companies'
// (app/CompanyPairState.h); restored books are held unwritten, which a
// restore would replace (app/AppSaving.h). The message; empty when it may run. Asked
// before the restore's question.
QString RestoreRefusal(int kind);
// Why no backup (database or settings, local or online) may be made now:
// the company was not opened for work, so the program holds nothing of it
// (app/CompanyPairState.h). The message; empty when it may.
QString BackupRefusal();

// Asks whether to restore the archive into the company open in `store`:
// the question names the archive's contents before the window's own
// question (of its language section), or both companies when they are
// others; for a database, also the books of the open company that the
// archive lacks and that would go. `source` is the archive's file (empty:
// none on disk); a file a second copy of the program kept aside is told as
// such, with what the current data hold that it lacks (that they are newer,
// and how many of their records it does not have). True after Tak;
// `otherCompany` tells which question it was.
bool AskRestore(const char* section, const Backup::TArchiveSummary& summary, const Dbstorage::TDBStorageCore& store,
                bool& otherCompany, const QString& source = {});

// How the settings follow a restore of the given kind (1 database, 2
// settings), decided before it from the question's answer and the
// settings as they are.
enum class TSettingsFollow {
  Nothing,           // the open company's own archive, and settings that name a company
  FillCompany,       // a database restored where the settings name no company
  TakeCompany,       // another company's database
  KeepBooksCompany,  // another company's settings
};
TSettingsFollow SettingsFollow(int kind, bool otherCompany);

struct TFollowed {
  QString Company;       // the books' company now in the settings; empty: nothing changed
  bool Renamed = false;  // its entry in the multi-company list (the window title) took its name
  QString NotWritten;    // why the settings file did not take them; empty: it did
  bool Held = false;     // they wait in the program for the restored books' data file
  bool DeclarationsCleared = false;  // the previous company's declaration data left the settings
  QString DeclarationsKept;  // a settings copy a restore kept holding the books' company's declaration data
};

// After the restore: the settings' company data become those of the newest
// book in `store`; with TakeCompany the company's entry in the multi-company
// list takes that company's name too (the window title shows it), and the
// declaration data of the company before leave the settings; a settings
// copy an earlier restore kept that holds the declaration data of the
// books' company is named (DeclarationsKept), so that undoing a wrong
// restore says where they are. Nothing
// changes for Nothing, or when the newest book names no company. The
// steps run around the change as around a settings restore (the after-step
// writes the settings file); the reason the after-step failed is kept in
// NotWritten. While restored books are held unwritten (app/AppSaving.h),
// the settings and the list's name wait with them (Held).
TFollowed FollowBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow,
                      const Backup::TRestoreSteps& steps);
// Whether FollowBooks changes anything.
bool FollowsBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow);
// The after-step of a database restore; `writeData` is the main window's,
// which writes the data file. When the settings follow the books, the books
// are held with them (app/AppSaving.h) and they follow in the program first
// (FollowBooks without steps: nothing written), so that `writeData` writes
// the two files as a pair: both take the restored content, or neither does
// and the pair stays held. `followed` receives what followed and whether it
// is held; it is filled before `writeData`'s failure passes on.
void WriteRestoredBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow,
                        const std::function<void()>& writeData, TFollowed& followed);

// The message after a restore of the given kind: where the previous file
// was kept and how to bring it back (without a kept file, the window's own
// success text of its language section); what of the settings followed the
// books, and where the previous settings were kept.
QString RestoredText(const char* section, int kind, const QString& keptCopy, const TFollowed& followed = {},
                     const QString& keptSettings = {});
// The message after a restore whose content is in place in the program but
// whose file was not written: why, that the file still holds the previous
// content (for held restored books, that the settings file waits for the
// data file), and where its copy was kept and how to bring it back; then, as
// after a restore, what of the settings followed the books and where the
// previous settings were kept.
QString NotWrittenText(int kind, const Backup::ENotWrittenAfterRestore& error, const TFollowed& followed = {},
                       const QString& keptSettings = {});
// The message for a live file that could not be copied aside before a
// restore: which file (the data file or the settings file) and why, in the
// user's language.
QString SetAsideFailureText(const Backup::ESetAsideFailed& error);
// Tells the user of a restore of the given kind that stopped with `error`:
// a damaged archive ("ErrorInvalidArchive" of `section`), a live file that
// could not be kept, a restored file that was not written (the windows are
// refreshed then: the content is in place); anything else in the standard
// exception box.
void TellRestoreFailure(const char* section, int kind, const std::exception& error);

}  // namespace BackupGui
