/*
 * Parses language text into sections and entries and answers lookups on them. Load decodes the
 * bytes, cuts the text at the first U+0000 and passes it to FileLines, which splits it and gives
 * the non-empty lines to FileLine. Names and values are kept in lists in filing order, while hash
 * indexes map folded names to list positions. Code that adds to a list must therefore update the
 * matching index in the same step.
 */
#include "translation/IniFile.h"

#include "platform/BoundedFile.h"
#include "translation/AnsiText.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdio>

namespace {

// Turns the bytes into text: a leading byte-order mark selects its encoding
// and is dropped; anything else is UTF-8. A second mark stays in the text.
QString DecodeText(const QByteArray& bytes)
{
  auto decodeUtf16 = [&](QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
    // The decoder holds back half a code unit at the end, so an odd last byte is shown as one
    // replacement character. Dropping the two-byte mark does not change whether the size is odd.
    if (bytes.size() % 2 != 0) text.append(QChar(QChar::ReplacementCharacter));
    return text;
  };
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
  if (bytes.startsWith("\xFF\xFE")) return decodeUtf16(QStringConverter::Utf16LE);
  if (bytes.startsWith("\xFE\xFF")) return decodeUtf16(QStringConverter::Utf16BE);
  return QString::fromUtf8(bytes);
}

// Trims spaces, tabs, CR and LF (only those) from both ends of a name.
QByteArray TrimName(const QByteArray& name)
{
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  qsizetype begin = 0;
  qsizetype end = name.size();
  while (begin < end && blank(name[begin])) ++begin;
  while (end > begin && blank(name[end - 1])) --end;
  return name.mid(begin, end - begin);
}

bool PassesLeadingCheck(char16_t c)
{
  return (c >= 0x20 && c <= 0x7E) || c == 0x09;
}

} // namespace

CIniFile::CIniFile(const QByteArray& path) : path(path) {}

CIniFile::~CIniFile() = default;

// Nothing filed earlier is cleared, so a second Load on the same object adds to the sections
// already there.
bool CIniFile::Load(const Guitalvero::TMemoryStream* stream)
{
  QByteArray bytes;
  if (stream != nullptr) {
    bytes = *stream;
  } else {
    if (Platform::ReadBoundedFile(QFile::decodeName(path), MaxFileSize, bytes) != Platform::TBoundedRead::Read)
      return false;
  }
  QString text = DecodeText(bytes);
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  if (nul >= 0) text.truncate(nul);
  return FileLines(text);
}

bool CIniFile::FileLines(const QString& text)
{
  // Entries above the first section line go to a section with an empty name, which SetEntry
  // creates. A text holding only "a=b" therefore counts as having a section.
  QByteArray currentSection;
  bool firstLine = true;
  const qsizetype size = text.size();
  qsizetype start = 0;
  for (;;) {
    qsizetype end = start;
    while (end < size && text[end] != u'\r' && text[end] != u'\n') ++end;
    // Empty lines are dropped here, which FileLine relies on when it reads line[0]. They also
    // leave firstLine set, so the exemption goes to the first line that has content.
    if (end > start && !FileLine(text.mid(start, end - start), currentSection, firstLine)) return false;
    if (end >= size) break;
    // CR LF is one break; a lone CR or LF is one break too.
    start = end + ((text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ? 2 : 1);
  }
  return !sectionNames.isEmpty();
}

bool CIniFile::FileLine(const QString& line, QByteArray& currentSection, bool& firstLine)
{
  const char16_t first = line[0].unicode();
  if (!PassesLeadingCheck(first) && !firstLine) {
    // The parser's only trace of a refused text; the windowed program has
    // no console, so nobody but a developer sees it.
    std::printf("Failing on char %d\n", static_cast<int>(first));
    std::fflush(stdout);
    return false;
  }
  firstLine = false;

  qsizetype p = 0;
  while (p < line.size() && line[p] != u';' && line[p] != u'#' && line[p] != u'[' && line[p] != u'=') ++p;
  // The first of the four special characters decides the kind of line: "a=b;c" is an entry with
  // the value "b;c", but "a;b=c" is a comment "b=c". A line with none of them is ignored.
  if (p == line.size()) return true;
  const char16_t special = line[p].unicode();
  if (special == u';' || special == u'#') {
    const QByteArray comment = Guitalvero::ToAnsi(line.mid(p + 1));
    if (sectionNames.isEmpty())
      AddHeaderComment(comment);
    else
      AddSectionComment(currentSection, comment);
  } else if (special == u'[') {
    // The last bracket closes the name, so "[a]b]" names the section "a]b". Without a closing
    // bracket the line is ignored and the current section stays.
    const qsizetype q = line.lastIndexOf(u']');
    if (q > p) {
      currentSection = TrimName(Guitalvero::ToAnsi(line.mid(p + 1, q - p - 1)));
      if (FindSection(currentSection) < 0) AddSection(currentSection);
    }
  } else {
    SetEntry(currentSection, TrimName(Guitalvero::ToAnsi(line.left(p))), line.mid(p + 1), true);
  }
  return true;
}

int CIniFile::FindSection(const QByteArray& name) const
{
  return sectionIndex.value(FoldCase(name), -1);
}

int CIniFile::FindEntry(int section, const QByteArray& name) const
{
  if (section < 0 || section >= SectionCount()) return -1;
  return sectionRecords[section].entryIndex.value(FoldCase(name), -1);
}

// Appends even when the name is already filed. The index keeps the first section of a name, so a
// later duplicate can be reached only by its number. The names and records are parallel and must
// grow together.
int CIniFile::AddSection(const QByteArray& name)
{
  sectionNames.append(name);
  sectionRecords.emplace_back();
  const int index = SectionCount() - 1;
  const QByteArray folded = FoldCase(name);
  if (!sectionIndex.contains(folded)) sectionIndex.insert(folded, index);
  return index;
}

QByteArray CIniFile::SectionName(int section) const
{
  if (section < 0 || section >= SectionCount()) return {};
  return sectionNames[section];
}

int CIniFile::EntryCount(int section) const
{
  if (section < 0 || section >= SectionCount()) return 0;
  return static_cast<int>(sectionRecords[section].entryNames.size());
}

QByteArray CIniFile::EntryName(int section, int entry) const
{
  if (entry < 0 || entry >= EntryCount(section)) return {};
  return sectionRecords[section].entryNames[entry];
}

QString CIniFile::EntryValue(int section, int entry, const QString& defaultValue) const
{
  if (entry < 0 || entry >= EntryCount(section)) return defaultValue;
  return sectionRecords[section].entryValues[entry];
}

QString CIniFile::EntryValue(const QByteArray& section, const QByteArray& entry, const QString& defaultValue) const
{
  const int s = FindSection(section);
  if (s < 0) return defaultValue;
  // A missing entry arrives as -1, which the numeric overload turns into the default value.
  return EntryValue(s, FindEntry(s, entry), defaultValue);
}

bool CIniFile::SetEntry(const QByteArray& section, const QByteArray& entry, const QString& value, bool create)
{
  int s = FindSection(section);
  if (s < 0) {
    if (!create) return false;
    s = AddSection(section);
  }
  // Take this reference only after AddSection, because growing the vector can move the records and
  // leave an older reference dangling.
  key& record = sectionRecords[s];
  const int e = FindEntry(s, entry);
  if (e >= 0) {
    // A repeated entry keeps its first place and written form, takes the new value.
    record.entryValues[e] = value;
    return true;
  }
  if (!create) return false;
  record.entryNames.append(entry);
  record.entryValues.append(value);
  record.entryIndex.insert(FoldCase(entry), static_cast<int>(record.entryNames.size()) - 1);
  return true;
}

void CIniFile::AddHeaderComment(const QByteArray& comment)
{
  headerComments.append(comment);
}

bool CIniFile::AddSectionComment(int section, const QByteArray& comment)
{
  if (section < 0 || section >= SectionCount()) return false;
  sectionRecords[section].comments.append(comment);
  return true;
}

bool CIniFile::AddSectionComment(const QByteArray& section, const QByteArray& comment)
{
  return AddSectionComment(FindSection(section), comment);
}

// Every index key passes through here, both on insertion and on lookup; a name used unfolded would
// miss its record. Unlike AnsiLower, this leaves national letters distinct.
QByteArray CIniFile::FoldCase(const QByteArray& name) const
{
  if (!foldCase) return name;
  QByteArray folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}
