#pragma once
// The one call a window makes after it committed a change to the store: the
// company's data file is written back whole. The application installs the
// writer at start-up (it knows the active company's file); a writer that
// fails reports the failure itself. Without a writer nothing is written,
// which is the case only in tools and tests.
#include <functional>

#include <QString>

class Exception;

using TDataFileSaver = std::function<void()>;

// Installs the process-wide writer and returns the one it replaces.
TDataFileSaver SetDataFileSaver(TDataFileSaver saver);

// Writes the company's data file through the installed writer.
void SaveDataFile();

// Why a save failed, in the user's language: for a file the program's writer
// could not write (a read-only file or folder, a read-only disk, a full
// disk, a device error) the language texts say it with the file's name;
// any other failure gives its own message.
QString SaveFailureReason(const Exception& error);
