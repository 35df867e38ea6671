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
#include "backup/ArchiveSummary.h"

#include <QString>

namespace Dbstorage {
class TDBStorageCore;
}

namespace BackupGui {

// "name, NIP nnn", the name alone, or the text of an unnamed company.
QString CompanyText(const Backup::TCompanyIdentity& company);
// The archive's contents in lines: its company and, for a database, the
// years of its books.
QString ContentsText(const Backup::TArchiveSummary& summary);

// Asks whether to restore the archive into the company open in `store`:
// the question names the archive's contents before the window's own
// question (of its language section), or both companies when they are
// others. True after Tak; `otherCompany` tells which question it was.
bool AskRestore(const char* section, const Backup::TArchiveSummary& summary, const Dbstorage::TDBStorageCore& store,
                bool& otherCompany);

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
};

// After the restore: the settings' company data become those of the newest
// book in `store`; with TakeCompany the company's entry in the multi-company
// list takes that company's name too (the window title shows it). Nothing
// changes for Nothing, or when the newest book names no company. The caller
// writes the settings file.
TFollowed FollowBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow);
// Whether FollowBooks changes anything.
bool FollowsBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow);

// The message after a restore of the given kind: where the previous file
// was kept and how to bring it back (without a kept file, the window's own
// success text of its language section); what of the settings followed the
// books, and where the previous settings were kept.
QString RestoredText(const char* section, int kind, const QString& keptCopy, const TFollowed& followed = {},
                     const QString& keptSettings = {});

}  // namespace BackupGui
