#pragma once
// Files and folders shared by the whole program: temporary files, valid file
// names, the data folders and files of the companies, the folder picker,
// folder listing and file sizes. Paths and names are texts (QString).
//
// Folders and files made here are the user's own (folders 0700, files 0600),
// never open to every user of the computer: the historical names
// `CreateDirectoryForEveryone` and `CreateFileForEveryone` are kept because
// the callers know them by these names. Only `MakeTempFileName` throws
// (EFileError); the others report failure through their result.
#include <QString>
#include <QStringList>

class QWidget;

// A new, empty file created exclusively (mode 0600) in the temporary folder,
// under a name nobody can predict; the caller owns it and deletes it. The
// prefix begins the file name; a unique number other than 0 follows it in
// hexadecimal, but the file is made the same way. Raises EFileError when no
// file can be made (no temporary folder, no room, no permission).
QString MakeTempFileName(const QString& prefix, unsigned uniqueNumber);

// Replaces each of the characters < > * ? \ / : " | by "_". Every other
// character, control characters included, stays.
void ReplaceInvalidFileNameChars(QString& name);
// A copy of `name` with ReplaceInvalidFileNameChars applied.
QString MakeValidFileName(const QString& name);

// Creates the one folder named by `path` (its parent must exist), mode 0700.
// True when the folder was created; false when it already exists or cannot be
// made. The permissions of a folder are not passed on here, so `inherit`
// changes nothing: every file the program writes is made 0600 on its own.
bool CreateDirectoryForEveryone(const QString& path, bool inherit);

// What CreateFileForEveryone opens the file for (flags).
enum TFileAccess : unsigned { FileAccessRead = 0x1, FileAccessWrite = 0x2 };
// What others may do with the file while it is open (flags). Without any
// sharing the file holds an exclusive lock for as long as it is open; the
// lock is advisory, so it stops only openers that ask for one as well.
enum TFileShare : unsigned { FileShareNone = 0x0, FileShareRead = 0x1, FileShareWrite = 0x2 };
enum class TCreationDisposition {
  CreateNew,        // a new file; fails when one exists
  CreateAlways,     // a new file, or an existing one emptied
  OpenExisting,     // fails when the file is missing
  OpenAlways,       // opens the file, creating it when missing
  TruncateExisting, // empties an existing file; fails when it is missing
};
using TFileHandle = int;
constexpr TFileHandle InvalidFileHandle = -1;

// Creates or opens the file; a new file gets mode 0600, an existing file
// keeps its own. Returns an open handle (a file descriptor the caller owns
// and closes), or InvalidFileHandle on failure.
TFileHandle CreateFileForEveryone(const QString& path, unsigned desiredAccess, unsigned shareMode,
                                  TCreationDisposition disposition);

// Asks the installed folder picker (foundation/FolderPicker.h) for a folder:
// true with the chosen folder in `path` when the user confirms one; false,
// with `path` unchanged, when the user cancels or no picker is installed.
bool BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder, QString& path);

// Attributes of folder entries, as ListFiles reports and selects them.
enum TFileAttribute : unsigned {
  FileAttrReadOnly = 0x01,  // a file the user cannot write
  FileAttrHidden = 0x02,    // a name beginning with "." (but "." and "..")
  FileAttrSystem = 0x04,    // neither a plain file nor a folder (device, socket, broken link)
  FileAttrDirectory = 0x10,
  FileAttrArchive = 0x20,   // a plain file
};

// Empties `list`, then appends the names (without folder) of the entries
// that match `mask` (a folder path, "/", and a pattern with * and ?, letter
// case ignored) and whose attributes share a bit with `attributeMask`.
// Hidden, system and folder entries come only when the mask asks for them;
// "." and ".." come with the folders. Names are in name order, letter case
// ignored. A missing folder gives an empty list.
void ListFiles(QStringList& list, const QString& mask, unsigned attributeMask);

// The size in bytes of the file; 0 when it cannot be opened for reading or
// is no plain file.
qint64 FileSizeOf(const QString& path);
