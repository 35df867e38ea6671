#pragma once
// The names of what a copy of the program that does not own the company's
// files keeps aside in the company's folder (app/CompanyFiles.h): the store
// as "zk.dat_second-copy 2019-03-05 14.07.30.bck", the settings as
// "zk.ini_second-copy 2019-03-05 14.07.30.ini". The company file's name, the
// marker, the moment of that copy's first such write (to the second) and the
// extension; a name already taken gets a number
// ("zk.dat_second-copy 2019-03-05 14.07.30 (2).bck"), taken by the commit of
// the file itself (TAtomicFile::CommitNew), so that no file aside replaces
// another.
//
// Nothing here raises.
#include "foundation/DateTime.h"
#include "platform/AtomicFile.h"

#include <QString>
#include <QStringList>

namespace Multistorage {

// What follows the company file's name.
inline constexpr char SecondCopyMarker[] = "_second-copy ";
// The note in the company's folder of the files aside the user was told of
// (app/KeptAsideNotice.h).
inline constexpr char KeptAsideToldFileName[] = ".zk-kept-aside-told";
// The extensions of the store and of the settings kept aside.
inline constexpr char SecondCopyDataExtension[] = ".bck";
inline constexpr char SecondCopySettingsExtension[] = ".ini";

// The names, in the folder of the company file `path`, for that file kept
// aside at `moment` with `extension`: unnumbered first, then " (2)", " (3)" ...
Platform::TAtomicFile::TNames SecondCopyNames(const QString& path, TDateTime moment, const QString& extension);

// Whether `fileName` (no folder) names a file kept aside for the company
// file named `companyFileName` with `extension`, numbered or not.
bool IsSecondCopyFileName(const QString& fileName, const QString& companyFileName, const QString& extension);
// Whether `fileName` (no folder) names a file kept aside for any company
// file, with any extension.
bool IsSecondCopyName(const QString& fileName);

// The regular files in the folder of the company file `path` that are kept
// aside for it with `extension`: full paths, by name.
QStringList ListSecondCopyFiles(const QString& path, const QString& extension);

}  // namespace Multistorage
