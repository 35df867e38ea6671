#pragma once
// What a backup holds, told before it is restored: the company whose books
// (or settings) it carries, by name and NIP, the years of its books, when it
// was made and its kind; and whether that company is another than the one
// open in the program.
//
// A database archive is read whole into a store of its own, so a summary is
// only made of an archive that would restore; the open company's store is
// never touched. The company of a database is the taxpayer of its newest
// book (the highest year); of a settings text, its section "COMPANY".
//
// Throws: SummarizeDatabase raises ECorruptedStorage for an archive that is
// no complete database of this program; SummarizeSettings the same for a
// text that is no settings archive. GUI thread only.
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

class TMySettings;

namespace Dbstorage {
class TDBStorageCore;
}
namespace Zkdataspace {
class TCompany;
}

namespace Backup {

struct TCompanyIdentity {
  QString Name;  // the taxpayer's name, trimmed; empty when unknown
  QString Nip;   // the NIP as written; empty when unknown
  bool IsEmpty() const { return Name.isEmpty() && Nip.isEmpty(); }
};

struct TArchiveSummary {
  int Kind = 0;                // 1 database archive, 2 settings text
  TDateTime Created = 0.0;     // the save time; 0 when the archive tells none
  TCompanyIdentity Company;    // empty when the archive names none
  QList<int> Years;            // the books' years, ascending (database only)
  // Every object it holds, as ObjectKey, with a hash of its stored content
  // (database only).
  QHash<std::uint64_t, std::size_t> Objects;
};

// An object's key across stores: its type and id.
inline std::uint64_t ObjectKey(std::uint32_t typeId, std::uint32_t id)
{
  return (std::uint64_t{typeId} << 32) | id;
}

// What a restore of a database archive takes away from the open store: the
// years of its books the archive has no book of, ascending, and the number
// of its objects the restore removes or changes: those the archive lacks (by
// type and id) and those it holds with another content. An object added
// in the open store and another added in the archive's store take one id
// alike; the restore replaces the one by the other, and it is counted.
struct TRestoreLoss {
  QList<int> Years;
  int Objects = 0;
};
TRestoreLoss RestoreLoss(const TArchiveSummary& archive, const Dbstorage::TDBStorageCore& open);

// A database archive as stored or sent (zipped or plain).
TArchiveSummary SummarizeDatabase(const QByteArray& archive);
TArchiveSummary SummarizeSettings(const QByteArray& text);

// The taxpayer of the store's newest book; null when it has no book.
const Zkdataspace::TCompany* NewestBookCompany(const Dbstorage::TDBStorageCore& store);
// The company open in the program: the taxpayer of the newest book, each
// part the books leave empty taken from the settings' company data.
TCompanyIdentity OpenCompany(const Dbstorage::TDBStorageCore& store, const TMySettings& settings);

// Two companies are others when both have a NIP and the NIPs differ (only
// their digits count), or, when either lacks one, both have a name and the
// names differ (blanks around and letter case aside). Nothing to compare
// counts as the same company.
bool AreOtherCompanies(const TCompanyIdentity& first, const TCompanyIdentity& second);

}  // namespace Backup
