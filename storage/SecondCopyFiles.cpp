/*
 * Builds the names of files kept aside and recognizes them again in a folder. The date format in
 * SecondCopyNames and the patterns of both checks describe the same text, so they must change
 * together.
 */
#include "storage/SecondCopyFiles.h"

#include "foundation/DateTimeText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Multistorage {

Platform::TAtomicFile::TNames SecondCopyNames(const QString& path, TDateTime moment, const QString& extension)
{
  return Platform::TAtomicFile::NumberedNames(
      path + QLatin1String(SecondCopyMarker) + FormatDateTime(QStringLiteral("yyyy-mm-dd hh.nn.ss"), moment),
      extension);
}

bool IsSecondCopyFileName(const QString& fileName, const QString& companyFileName, const QString& extension)
{
  const QString head = companyFileName + QLatin1String(SecondCopyMarker);
  // The length test keeps head and extension from sharing characters.
  if (!fileName.startsWith(head) || !fileName.endsWith(extension) || fileName.size() < head.size() + extension.size())
    return false;
  // "yyyy-mm-dd hh.nn.ss", and " (n)" when numbered.
  static const QRegularExpression moment(
      QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}\.\d{2}\.\d{2}(?: \(\d{1,9}\))?$)"));
  // "zk.dat_second-copy 2019-03-05 14.07.30 (2).bck" has 46 characters; less 19 of head and 4 of
  // extension, 23 remain for the pattern.
  const QString middle = fileName.mid(head.size(), fileName.size() - head.size() - extension.size());
  return moment.match(middle).hasMatch();
}

bool IsSecondCopyName(const QString& fileName)
{
  // Not anchored at the start, so any company file name may precede the marker.
  static const QRegularExpression pattern(
      QStringLiteral(R"(_second-copy \d{4}-\d{2}-\d{2} \d{2}\.\d{2}\.\d{2}(?: \(\d{1,9}\))?\.[^./]+$)"));
  return pattern.match(fileName).hasMatch();
}

QStringList ListSecondCopyFiles(const QString& path, const QString& extension)
{
  const QFileInfo company(path);
  QStringList files;
  // Without QDir::Hidden, copies of a company file whose name begins with a dot would be left out
  // on Unix.
  const QFileInfoList entries =
      QDir(company.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
  for (const QFileInfo& entry : entries)
    if (IsSecondCopyFileName(entry.fileName(), company.fileName(), extension)) files << entry.absoluteFilePath();
  return files;
}

}  // namespace Multistorage
