#pragma once
// The one call a window makes after it committed a change to the store: the
// company's data file is written back whole, through the writer the
// application installs at start-up (FrameworkHooks().SaveDataFile: it knows
// the active company's file). Without a writer nothing is written, which is
// the case only in tools and tests.
#include <QString>

class Exception;

void SaveDataFile();

// Why a save failed, in the user's language: for a file the program's writer
// could not write (a read-only file or folder, a read-only disk, a full
// disk, a device error) the language texts say it with the file's name;
// any other failure gives its own message.
QString SaveFailureReason(const Exception& error);
