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

// Tells the user about a data file that did not load, or loaded with
// repeated ids, and where its copy is (or that none could be made), by the
// copy's true name; for a file that did not load it offers the newest
// automatic backup of the company's "Autobackup" folder when there is one.
// True when the backup was restored into the program's store.
bool TellDamagedDataFile(const Dbstorage::TDataFileLoad& load);

// Keeps and names the stopped saves of the company's data file and settings
// file (see above); the start-up runs it before any clean-up of temporaries.
void TellInterruptedSaves(const QString& dataPath, const QString& settingsPath);

// Checks the company's settings file before it is read: false (after the
// file was copied aside and the user told) when it holds no settings;
// `copied` (when given) tells whether the copy was made.
bool CheckSettingsFile(const QString& path, bool* copied = nullptr);
