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

// After another company's books or settings were restored: the settings'
// company data become those of the newest book in `store`, the company's
// entry in the multi-company list takes that company's name (the window
// title shows it). The caller writes the settings file.
// The company's name; empty, changing nothing, when the store has no book.
QString MatchSettingsToBooks(const Dbstorage::TDBStorageCore& store);

// The message after a restore of the given kind (1 database, 2 settings):
// where the previous file was kept and how to bring it back (without a kept
// file, the window's own success text of its language section); with
// `companyName`, that the settings' company data now follow the books, and
// where the previous settings were kept.
QString RestoredText(const char* section, int kind, const QString& keptCopy, const QString& companyName = {},
                     const QString& keptSettings = {});

}  // namespace BackupGui
