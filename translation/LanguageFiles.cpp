/*
 * Lists the language files that match a mask and writes language resources out to files.
 * ScanLanguageFiles refills FHeaders, which the find methods search, so pointers they returned
 * must not be kept across another scan.
 */
#include "translation/LanguageFiles.h"

#include "platform/AtomicFile.h"
#include "translation/AnsiText.h"
#include "translation/LibrarySettings.h"
#include "translation/ResourceModule.h"

#include <QDir>
#include <QFile>

namespace Guitalvero {

unsigned TAvailableHeaders::ScanLanguageFiles(const QByteArray& mask)
{
  FHeaders.clear();
  const qsizetype slash = mask.lastIndexOf('/');
  const QByteArray folderPart = mask.left(slash + 1);
  const QString pattern = QFile::decodeName(mask.mid(slash + 1));
  if (pattern.isEmpty()) return 0;
  const QDir folder = folderPart.isEmpty() ? QDir::current() : QDir(QFile::decodeName(folderPart));
  if (!folder.exists()) return 0;
  const QStringList names = folder.entryList(
    {pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) {
    LangHeader header;
    // The folder part is put back as written, so FileName keeps the form of the mask. Files
    // without an acceptable header are left out.
    if (ReadHeaderFromFile(folderPart + QFile::encodeName(name), header)) FHeaders.push_back(std::move(header));
  }
  return Count();
}

const LangHeader* TAvailableHeaders::FindAvailableHeader(unsigned index) const
{
  return index < FHeaders.size() ? &FHeaders[index] : nullptr;
}

const LangHeader* TAvailableHeaders::FindAvailableHeaderByFile(const QByteArray& fileName) const
{
  const QByteArray wanted = AnsiLower(fileName);
  for (const LangHeader& header : FHeaders) {
    // Names differing only in case match, and the first one listed wins.
    if (AnsiLower(header.FileName) == wanted) return &header;
  }
  return nullptr;
}

TAvailableHeaders& AvailableHeaders()
{
  static TAvailableHeaders headers;
  return headers;
}

bool RestoreLanguageFile(const QByteArray& path, int id)
{
  const std::optional<QByteArray> bytes = ResourceModule().FindRCData(id);
  if (!bytes || path.isEmpty()) return false;
  try {
    Platform::TAtomicFile::WriteAll(QFile::decodeName(path), *bytes);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool RestoreDefaultLanguageFile(const QByteArray&)
{
  return false;
}

QByteArray DefaultFileName()
{
  return {};
}

} // namespace Guitalvero
