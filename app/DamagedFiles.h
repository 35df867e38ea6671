#pragma once
// What the loading of a company does about a company file that cannot be
// read, so that nothing the user has is lost unasked:
//
// - a data file that did not load was copied aside (DataFileLoad.h); the
//   newest automatic backup of the company that loads whole is then named
//   with its date and offered. Tak loads it and writes it as the data file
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
//   what to do with it. A write of the data file and the settings file
//   together is told as one: whole only when both files are, to be used
//   both at once or not at all. Nothing of it is removed unsaid.
//
// Throws: nothing; every failure is told. GUI thread only.
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QString>

namespace Dbstorage {
struct TDataFileLoad;
}

// An automatic backup of the company: its file and the time it was saved.
struct TAutobackupFile {
  QString Path;           // empty when none was found
  TDateTime SaveTime = 0.0;
};

// The newest automatic backup of the folder (by the moment it was made, as
// its name tells it; storage/AutobackupFiles.h) that loads whole as the
// company's data and holds at least one object: an empty store is no backup
// worth offering. Files that do not load, and files not named as automatic
// backups, are passed over.
TAutobackupFile NewestAutobackup(const QString& folder);

// A copy of the company's data file kept aside beside it (the data file's
// name + "_bck", "_bck2", ...) that holds the company's books.
struct TKeptAsideBooks {
  QString Path;           // empty when none was found
  QByteArray Format;      // its data-format signature
  TDateTime SaveTime = 0.0;
};

// For a data file that loaded but holds no book: the newest (by its save
// time) copy kept aside beside it that loads whole, holds books and was
// written in a later format than the data file, which must be one this
// program knows. That is the sign that an earlier version of the program,
// which could not read the copy's format, kept the file aside as damaged
// and wrote an empty company over it.
TKeptAsideBooks KeptAsideBooks(const QString& dataPath);

// Offers such a copy (KeptAsideBooks), named with its format and date, when
// the program's store holds no book. Tak restores it as a backup is
// restored: the empty data file is kept aside under the next free "_bck"
// name, the copy is loaded and written as the data file. Nie goes on with
// the empty company, every file staying as it is. True when the copy's books
// are in the program's store.
bool OfferKeptAsideBooks(const QString& dataPath);

// Tells the user about a data file that did not load, or loaded with
// repeated ids, and where its copy is (or that none could be made), by the
// copy's true name; for a file that did not load it offers the newest
// automatic backup of the company's "Autobackup" folder when there is one.
// True when the backup was restored into the program's store.
bool TellDamagedDataFile(const Dbstorage::TDataFileLoad& load);

// Keeps and names the stopped saves of the company's data file and settings
// file (see above); the start-up runs it before any clean-up of temporaries.
void TellInterruptedSaves(const QString& dataPath, const QString& settingsPath);

// An automatic backup stopped before its end (the program killed at the
// close or a company switch, after the data file was written) left its
// temporary in the company's "Autobackup" folder. A whole one becomes the
// automatic backup it was to be; one cut short holds no backup and is
// removed (a later version's, which this one cannot judge, is kept). Nothing
// is told: no data is lost either way. The start-up runs it with
// TellInterruptedSaves.
void SettleStoppedAutobackups(const QString& folder);

// Checks the company's settings file before it is read: false (after the
// file was copied aside and the user told) when it holds no settings;
// `copied` (when given) tells whether the copy was made.
bool CheckSettingsFile(const QString& path, bool* copied = nullptr);
