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
//   what to do with it (a whole one of the data file is taken back in the
//   restore window). A write of the data file and the settings file
//   together is told as one: whole only when both files are, to be used
//   both at once or not at all. What is kept byte for byte as the file it
//   was to replace (a save killed at its last step) holds nothing newer: the
//   kept copy goes and nothing is told. Nothing else of it is removed
//   unsaid.
//
// Throws: nothing; every failure is told. GUI thread only.
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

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

// A whole copy of the company's books beside its data file: a copy kept
// aside (the data file's name + "_bck", "_bck2", ...) or an automatic backup
// in the company's "Autobackup" folder.
struct TKeptAsideBooks {
  QString Path;           // empty when none was found
  bool Autobackup = false;
  QByteArray Format;      // its data-format signature
  TDateTime SaveTime = 0.0;
  QList<int> Years;       // its books' years, ascending
};

// The copy the start offers beside the data file, judged by what the files
// hold, whatever their formats (the data file's must be one this program
// reads). What a file holds is its blocks as this version writes them, so
// files of other formats, zipped or not, compare by content; the work a
// file holds was saved when the oldest copy kept aside or automatic backup
// holding the same blocks was saved (its own save when none does), however
// often it was written again since.
// - while the data file holds no book: the newest (by its save time) copy
//   kept aside or automatic backup that loads whole and holds books, of any
//   format this program reads. Nothing a later save writes hides it: a
//   backup without books is passed over, and no copy with books is ever
//   removed by the program;
// - while it holds books: the newest copy kept aside that loads whole,
//   holds books other than the data file's, and was written in a later
//   format than the data file's or holds a later save than the work the
//   data file holds. That is the road of an earlier version of the program,
//   which could not read the copy, kept it aside and went on with older
//   books from its own automatic backup, writing them again at each close.
// A copy the settings name as not to be offered again (the user's word, or
// books the user set aside by taking another copy) is passed over; it is
// known by its name, size and SHA-256.
TKeptAsideBooks KeptAsideBooks(const QString& dataPath, bool dataHoldsBooks);

// Offers such a copy (KeptAsideBooks), named with both files' dates and
// formats and the copy's years, at each start and each change to the
// company, until it is taken or the user answers that it is not to be
// offered again (kept in the settings, written at once). The question
// names what taking the copy sets aside: that the data file is empty, or
// holds exactly what an older copy or backup holds, or holds work no such
// file holds, and the customers, employees and company data it holds that
// the copy does not. `folderProblem`, when not empty, is why the company
// folder takes no save now, told in the question. Tak keeps the data file
// aside under the next free "_bck" name, then loads the copy and writes it
// as the data file, naming again what the file kept aside holds; Nie (and
// Escape) goes on with the data file, both files staying as they are. Tak
// is the default only where the data file holds nothing typed since the
// copy and the folder takes a save. True when the copy's books are in the
// program's store.
bool OfferKeptAsideBooks(const QString& dataPath, const QString& folderProblem = {});

// Tells the user about a data file that did not load, or loaded with
// repeated ids, and where its copy is (or that none could be made), by the
// copy's true name; for a file that did not load it offers the newest
// automatic backup of the company's "Autobackup" folder when there is one.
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
