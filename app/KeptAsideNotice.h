#pragma once
// The notice, when the copy of the program that owns the company's files
// loads a company, that a copy working beside it could not write its changes
// into the company's files and kept them aside in the company's folder
// (app/CompanyFiles.h, storage/SecondCopyFiles.h): nothing of them is in the
// data the program shows, and only the user can bring them in.
//
// Each file aside is told once. The company's folder keeps, in its file
// KeptAsideToldFileName, the names of the files aside told so far, each with
// its modification time as it was then; a load tells the files aside of the
// data file and of the settings file that the note does not name with their
// present time. Times are compared for sameness only, never for order, so
// that a file whose time lies behind the others' (another computer's clock)
// is told all the same. A file the other copy writes again (it went on
// working) is told again; files restored, moved or removed are not, and
// leave the note. When the note cannot be written, the same files are told
// at the next load, which loses nothing.
//
// Throws: nothing.
#include "storage/SecondCopyFiles.h"

#include <QString>
#include <QStringList>

// The note's name in the company's folder.
using Multistorage::KeptAsideToldFileName;

// The files aside of the company files `dataPath` and `settingsPath` (one
// folder) not told yet, oldest first; the note then counts them as told.
QStringList TakeUntoldFilesAside(const QString& dataPath, const QString& settingsPath);

// TakeUntoldFilesAside, and when it names any, the notice in an information
// box with where each file is.
void TellFilesKeptAside(const QString& dataPath, const QString& settingsPath);
