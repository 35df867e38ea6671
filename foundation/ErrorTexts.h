#pragma once
// The text a user is shown for a failure. A file the program's writer could
// not write (EFileSaveError) is told in the user's language from the
// language section "GENERAL", naming the file: one of the program's own
// files, which a file the user chose may not replace, a read-only file or folder, a
// read-only disk, a full disk, a device error, a missing folder, a folder in
// the file's place, or else the step of the save that failed with the
// system's error number. A file that could not be read (EFileReadError) is
// told so too: no regular file, too large, no permission, a device error, or
// the system's error number. Any other failure gives its own message: the
// program's own failures carry texts from the language files already.
// Nothing here raises.
#include <QString>

#include <exception>

QString UserErrorText(const std::exception& error);

// Why the file at `path` could not be read, as a clause: a result of
// Platform::ReadBoundedFile other than Read or Missing and, for an
// unreadable file, errno.
QString ReadFailureText(const QString& path, int result, int errorNumber);

// UserErrorText as a clause to put inside a longer message: without the full
// stop a message of its own ends with.
QString ReasonText(const std::exception& error);

// The message for an output file (a printout's PDF, a list's CSV, HTML or
// spreadsheet file, a JPK file, a backup) that could not be written: GENERAL
// "OutputNotWritten" with the reason. The writer made no file then, and left
// a file of that name as it was.
QString OutputNotWrittenText(const std::exception& error);

// The text as a message of its own: the file-save reasons above are clauses
// made to sit inside a longer message ("Komunikat błędu: %s."), so alone they
// get a capital first letter and a closing full stop. A text that already
// starts with a capital is left as it is.
QString AsSentence(const QString& text);
