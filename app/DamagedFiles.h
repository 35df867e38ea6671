#pragma once
// What the loading of a company does about a company file that cannot be
// read, so that nothing the user has is lost unasked:
//
// - a data file that did not load was copied aside (DataFileLoad.h); the
//   newest automatic backup of the company that loads whole, holds
//   anything and was not set aside by the user's word (the judge below) is
//   then named with its date and offered. Tak loads it and writes it as the data file
//   at once; Nie goes on with the empty store. The copy of the damaged file
//   and every automatic backup stay as they are either way;
// - a settings file that holds no settings (empty, cut before its first
//   section, or not text: a NUL byte anywhere makes it binary, whatever
//   section-like lines it has) is copied aside under the same "_bck" names and
//   not read: the company goes on with the default settings, and the user
//   is told where the old file was kept, or that it could not be copied and
//   is not replaced without the user's consent (app/StartUp.h).
//
// - a save stopped before its end (the program killed while it wrote) left
//   its temporaries beside the files (a temporary that the record of a pair
//   write or the journal of a company copy names is theirs, put back or
//   finished and told by them; a copied set's temporaries go untold, their
//   sources being where they were): at the next start what each temporary
//   holds is kept under the first free "_bck" name of its file (the
//   temporary goes; an empty one holds nothing and goes untold) and the user
//   is told when that save was stopped, whether what it wrote is whole (it
//   may then hold changes newer than the files) or only its beginning, and
//   what to do with it (a whole one of the data file is taken back in the
//   restore window). A write of the data file and the settings file
//   together is told as one: whole only when both files are, to be used
//   both at once or not at all. What holds nothing the file it was to
//   replace lacks goes untold: byte for byte the file (a save killed at its
//   last step), a data file whose blocks equal the file's (only its head's
//   save time later), a settings file differing only by the program's own
//   record of the copies kept aside, whose entries the file then takes over
//   beside its own (the user's answers survive). Nothing else of it is
//   removed unsaid.
//
// Throws: nothing; every failure is told. GUI thread only.
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace Dbstorage {
class TDBStorageCore;
struct TDataFileLoad;
}  // namespace Dbstorage

class THeldRecords;

// An automatic backup of the company: its file and the time it was saved.
struct TAutobackupFile {
  QString Path;           // empty when none was found
  TDateTime SaveTime = 0.0;
};

// The copies of the company's books beside its data file are judged by one
// judge, for a data file that loads and for one that did not alike: what
// each file holds, record by record (app/HeldRecords.h), whatever its
// format, head or save time. Of the copies kept aside (the data file's
// name + "_bck", "_bck2", ...) and, while the data file holds no book (or
// did not load), the automatic backups in the company's "Autobackup"
// folder, the newest by its save that loads whole, holds books (a backup
// offered for a damaged file: anything), was not set aside by the user's
// word and holds something the data file does not is offered: one holding
// every record of the data file and more with Tak the default, one where
// each holds something the other lacks with Nie the default. A copy
// holding the same as the data file, or less, is never offered, nor one of
// the data file's own format called newer in format.
//
// Books are set aside by the user's word when a Tak of the offer or a
// restore put other books in their place, and when the user answered that
// a copy is not to be offered again. The first two are recorded in the
// data file by the save that wrote the books taking their place (so
// neither a restored nor a lost settings file brings them back) and in the
// settings; the answer in the settings. Each is kept for the books, by the
// fingerprint of what they hold: every copy of the same books is passed
// over. A copy without such a record (an earlier version's) is judged by
// what it holds alone.
//
// OfferKeptAsideBooks offers such a copy, named with both files' dates and
// formats and the copy's years, at each start and each change to the
// company, until it is taken, holds no more than the data file, or the user
// answers that it is not to be offered again (kept in the settings, written
// at once; where they cannot be written, the user is told that the copy
// will be named again at the next start). The question names what each
// file holds that the other does not (the books' years, entries,
// customers, employees, fixed assets, the company data), or that the data
// file is empty. `folderProblem`, when not empty, is why the company folder
// takes no save now, told in the question. Tak keeps the data file aside
// under the next free "_bck" name, then loads the copy and writes it as the
// data file, naming again what the file kept aside holds; Nie (and Escape)
// goes on with the data file, both files staying as they are. Tak is the
// default only where the copy holds every record of the data file and the
// folder takes a save. True when the copy's books are in the program's
// store. A mark of the settings naming the books the data file holds (a
// settings file of before they were taken back) goes first.
bool OfferKeptAsideBooks(const QString& dataPath, const QString& folderProblem = {});

// Books the user set aside by her word (`setAside`, as the file kept aside
// holds them) are recorded in the store (written by the caller's next save
// of the data file) and marked in the settings (written by their next
// save), both by their fingerprint, with the books the file's own record
// names as set aside before (but those the store holds now); nothing for a
// file that did not load, holds nothing or holds what the store holds. The
// books the store holds are the user's choice, whatever she set aside
// before: their mark in the settings goes, so that a damaged data file's
// road offers their automatic backup.
void RecordSetAsideByUser(Dbstorage::TDBStorageCore& store, const THeldRecords& setAside);

// Marks the books of the fingerprint in the settings as not to be offered
// again and, `write`, writes the settings; empty, or why they could not be
// written.
QString MarkBooksNotOffered(const QByteArray& fingerprint, bool write);

// Tells the user about a data file that did not load, or loaded with
// repeated ids, and where its copy is (or that none could be made), by the
// copy's true name; for a file that did not load it offers the automatic
// backup of the company's "Autobackup" folder the judge above finds worth
// offering against the empty company (the newest that loads and holds
// anything, not set aside by the user's word) when there is one.
// True when the backup was restored into the program's store.
// `folderProblem`, when not empty, is why the company folder takes no save
// now, told in the offer.
bool TellDamagedDataFile(const Dbstorage::TDataFileLoad& load, const QString& folderProblem = {});

// Keeps and names the stopped saves of the company's data file and settings
// file (see above); the start-up runs it before any clean-up of temporaries.
void TellInterruptedSaves(const QString& dataPath, const QString& settingsPath);

// A new file the program writes beside the company's files stopped before
// its end (the program killed at the close or a company switch, or while it
// kept a file aside) left its temporary: an automatic backup's in the
// company's "Autobackup" folder, a copy kept aside beside the data file or
// the settings file. Only one shown cut goes; a whole one becomes the file
// it was to be, silently; one that could not be read (a read error, a lack
// of memory) or of a later version (its name or its content) is kept under
// the file's name and named with the reason, and so is a temporary that
// could not be removed or kept (it stays, out of reach of the clean-up of
// temporaries). Runs with TellInterruptedSaves, before that clean-up.
void SettleStoppedNewFiles(const QString& companyFolder);

// Test seam: called with each stopped temporary before it is read, as a read
// error or a lack of memory would raise. Empty = none.
void SetStoppedFileReadHook(std::function<void(const QString& temporary)> hook);

// Checks the company's settings file before it is read: false (after the
// file was copied aside and the user told) when it holds no settings;
// `copied` (when given) tells whether the copy was made.
bool CheckSettingsFile(const QString& path, bool* copied = nullptr);

// The settings that fall back to empty, for the user: the company data,
// the tax office, the kept answers about copies of the books, each unless
// `kept` says every one of its values is read (none given: all of them).
QString SettingsFallingBack(const std::function<bool(const char* section, const char* key)>& kept);

// After the company was read: a settings file cut short (its last line cut
// within, or the program's last section missing) is named with the
// settings that fall back to empty, those after the cut; a missing one is
// named so where the data file holds books. A file that holds no settings
// or could not be read was told when it was read.
void TellSettingsFallBack(const QString& path, bool dataHoldsBooks);
