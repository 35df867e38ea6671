/*
 * Builds a flat list of paths by walking the folders that CompanyFolders returns and naming what
 * the storage may keep in each. The fixed names are listed whether or not they exist; the copies
 * set aside are looked up on disk.
 */
#include "storage/KeptCompanyFiles.h"

#include "storage/CompanyFilePair.h"
#include "storage/CopyJournal.h"
#include "storage/MultiStorage.h"
#include "storage/SecondCopyFiles.h"

#include <QDir>

namespace Multistorage {

QStringList KeptCompanyFiles(const TMultiStorage& storage)
{
  QStringList kept;
  for (const QString& folder : storage.CompanyFolders()) {
    const QString in = folder + u'/';
    for (const QString& name : storage.GetSwitchedFiles())
      kept << in + name << in + u'.' + name + QLatin1String(PairPreviousMarker);
    kept << in + QLatin1String(TMultiStorage::InfoFileName) << in + QLatin1String(PairJournalName)
         << in + QLatin1String(CopyJournalName) << in + QLatin1String(KeptAsideToldFileName);
    // What a copy beside the owner kept aside: for some work the only copy.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (IsSecondCopyName(name)) kept << in + name;
    // The slash at the end marks a whole folder, where the entries above name single files.
    for (const QString& name : storage.GetSwitchedFolders()) kept << in + name + u'/';
  }
  if (!storage.GetIndexFile().isEmpty()) kept << storage.GetIndexFile();
  return kept;
}

}  // namespace Multistorage
