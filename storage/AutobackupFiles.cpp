/*
 * Builds backup file names from a moment and reads the moment back out of such names.
 * ListAutobackups passes each folder entry through AutobackupTime, then sorts what remains. The
 * name alone decides time and order; the file's own timestamps and content are not consulted.
 */
#include "storage/AutobackupFiles.h"

#include "foundation/DateTimeText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace Multistorage {

namespace {

// "autobackup yyyy-mm-dd hh.nn[.ss][ (n)].bck|.zip"
const QRegularExpression& NamePattern()
{
  // Groups 1 to 6 are date and time, group 7 the number in brackets, whose limit of nine digits
  // keeps it within an int.
  static const QRegularExpression pattern(QStringLiteral(
      R"(^autobackup (\d{4})-(\d{2})-(\d{2}) (\d{2})\.(\d{2})(?:\.(\d{2}))?(?: \((\d{1,9})\))?\.(?:bck|zip)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

QString WithSlash(const QString& folder)
{
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

struct TNamed {
  TAutobackupFile File;
  int Number = 1;
};

}  // namespace

Platform::TAtomicFile::TNames AutobackupNames(const QString& folder, TDateTime moment, bool zipped)
{
  return Platform::TAtomicFile::NumberedNames(
      WithSlash(folder) + QStringLiteral("autobackup ") + FormatDateTime(QStringLiteral("yyyy-mm-dd hh.nn.ss"), moment),
      zipped ? QStringLiteral(".zip") : QStringLiteral(".bck"));
}

bool AutobackupTime(const QString& fileName, TDateTime& time)
{
  const QRegularExpressionMatch match = NamePattern().match(fileName);
  if (!match.hasMatch()) return false;
  // A missing seconds group is captured as empty text and converts to 0, so "14.07" reads as
  // 14:07:00.
  const auto part = [&match](int index) { return match.captured(index).toInt(); };
  TDateTime date = 0.0;
  TDateTime clock = 0.0;
  // The pattern checks digits only; a date such as 2019-02-30 fails here, before time is assigned.
  if (!TryEncodeDate(part(1), part(2), part(3), date) || !TryEncodeTime(part(4), part(5), part(6), 0, clock))
    return false;
  time = date + clock;
  return true;
}

std::vector<TAutobackupFile> ListAutobackups(const QString& folder)
{
  std::vector<TNamed> named;
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
  for (const QFileInfo& entry : entries) {
    TNamed item;
    if (!AutobackupTime(entry.fileName(), item.File.Time)) continue;
    item.File.Path = entry.absoluteFilePath();
    // A name without a number yields 0 and counts as 1, so "(2)" of the same moment sorts ahead of
    // it.
    item.Number = std::max(1, NamePattern().match(entry.fileName()).captured(7).toInt());
    named.push_back(item);
  }
  std::sort(named.begin(), named.end(), [](const TNamed& a, const TNamed& b) {
    if (a.File.Time != b.File.Time) return a.File.Time > b.File.Time;
    if (a.Number != b.Number) return a.Number > b.Number;
    return a.File.Path < b.File.Path;
  });
  std::vector<TAutobackupFile> files;
  files.reserve(named.size());
  for (const TNamed& item : named) files.push_back(item.File);
  return files;
}

}  // namespace Multistorage
