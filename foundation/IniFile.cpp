/*
 * Parses INI text into an ordered list of sections, each with an ordered list of entries, and
 * turns that list back into text. The constructor reads the file and hands the bytes to SetText;
 * reads and writes of values then work on memory alone, and UpdateFile puts the result of GetText
 * on disk. Values are stored as text, and the integer, Boolean and float methods convert on the
 * way in and out. Lookups are linear and take the first match, which decides what a duplicate key
 * means.
 */
#include "foundation/IniFile.h"

#include "foundation/internal/FloatFormat.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// The class library's trim: every character up to the blank counts as space
// (so a no-break space or another Unicode blank is part of the value).
QString TrimControl(const QString& s)
{
  qsizetype first = 0;
  qsizetype last = s.size();
  while (first < last && s.at(first).unicode() <= 0x20) ++first;
  while (last > first && s.at(last - 1).unicode() <= 0x20) --last;
  return s.mid(first, last - first);
}

bool SameName(const QString& a, const QString& b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString OneLine(const QString& value)
{
  if (!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'))) return value;
  QString s = value;
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

int HexDigit(QChar c)
{
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

} // namespace

TMemIniFile::TMemIniFile(const QString& fileName) : FFileName(fileName)
{
  QByteArray bytes;
  const Platform::TBoundedRead read = Platform::ReadBoundedFile(fileName, MaxFileSize, bytes);
  // errno is saved at once, because building the message text below could change it before it
  // reaches the exception.
  const int error = errno;
  switch (read) {
  case Platform::TBoundedRead::Read: SetText(bytes); return;
  case Platform::TBoundedRead::Missing: return;
  case Platform::TBoundedRead::TooLarge:
    throw EFileReadError(QStringLiteral("\"%1\" is too large to be a settings file").arg(fileName), fileName, read, 0);
  case Platform::TBoundedRead::NotRegular:
    throw EFileReadError(QStringLiteral("\"%1\" is not a file").arg(fileName), fileName, read, 0);
  case Platform::TBoundedRead::Unreadable: break;
  }
  throw EFileReadError(QStringLiteral("Cannot read \"%1\"").arg(fileName), fileName, read, error);
}

void TMemIniFile::SetText(const QByteArray& utf8)
{
  QByteArrayView bytes(utf8);
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  SetText(QString::fromUtf8(bytes));
}

void TMemIniFile::SetText(const QString& text)
{
  FSections.clear();
  // Points into FSections, whose push_back may move the elements; current is therefore set anew
  // right after each push_back, and no older pointer is used.
  TSection* current = nullptr;
  qsizetype pos = 0;
  const qsizetype n = text.size();
  while (pos < n) {
    qsizetype end = pos;
    while (end < n && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r')) ++end;
    const QString line = TrimControl(text.mid(pos, end - pos));
    pos = end;
    // The two tests take CR, LF or CR LF as one break. An LF followed by a CR counts as two, with
    // an empty line between them that is skipped.
    if (pos < n && text.at(pos) == QLatin1Char('\r')) ++pos;
    if (pos < n && text.at(pos) == QLatin1Char('\n')) ++pos;

    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      const QString name = TrimControl(line.mid(1, line.size() - 2));
      // A repeated header finds the earlier section, so its keys are appended there. With [A] x=1
      // and later [a] x=2, both entries stay in the list and reads give 1.
      current = FindSection(name);
      if (!current) {
        FSections.push_back({name, {}});
        current = &FSections.back();
      }
      continue;
    }
    if (!current) continue; // text before the first section belongs to none
    // Only the first "=" splits: "a=b=c" gives the name a and the value b=c.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
      current->Entries.push_back({line, QString(), false});
    else
      current->Entries.push_back({TrimControl(line.left(eq)), TrimControl(line.mid(eq + 1)), true});
  }
}

QByteArray TMemIniFile::GetText() const
{
  QString text;
  for (const TSection& section : FSections) {
    text += QLatin1Char('[') + section.Name + QStringLiteral("]\n");
    for (const TEntry& entry : section.Entries) {
      text += entry.Name;
      // A bare line has HasValue false and goes out without "=", while "name=" keeps its sign with
      // an empty value.
      if (entry.HasValue) text += QLatin1Char('=') + entry.Value;
      text += QLatin1Char('\n');
    }
    text += QLatin1Char('\n');
  }
  return text.toUtf8();
}

void TMemIniFile::UpdateFile() const
{
  if (FFileName.isEmpty()) throw EFileError(QStringLiteral("The settings have no file to be written to"));
  Platform::TAtomicFile::WriteAll(FFileName, GetText());
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const QString& section) const
{
  for (const TSection& s : FSections)
    if (SameName(s.Name, section)) return &s;
  return nullptr;
}

TMemIniFile::TSection* TMemIniFile::FindSection(const QString& section)
{
  // Reuses the const search; as_const picks that overload, since a plain call would recurse into
  // this one.
  return const_cast<TSection*>(std::as_const(*this).FindSection(section));
}

const TMemIniFile::TEntry* TMemIniFile::FindEntry(const TSection& section, const QString& name)
{
  for (const TEntry& e : section.Entries)
    if (SameName(e.Name, name)) return &e;
  return nullptr;
}

bool TMemIniFile::SectionExists(const QString& section) const
{
  return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString& section, const QString& name) const
{
  const TSection* s = FindSection(section);
  return s && FindEntry(*s, name);
}

QStringList TMemIniFile::ReadSections() const
{
  QStringList names;
  for (const TSection& s : FSections) names << s.Name;
  return names;
}

QStringList TMemIniFile::ReadSection(const QString& section) const
{
  QStringList names;
  if (const TSection* s = FindSection(section))
    for (const TEntry& e : s->Entries) names << e.Name;
  return names;
}

void TMemIniFile::EraseSection(const QString& section)
{
  std::erase_if(FSections, [&](const TSection& s) { return SameName(s.Name, section); });
}

void TMemIniFile::DeleteKey(const QString& section, const QString& name)
{
  if (TSection* s = FindSection(section))
    std::erase_if(s->Entries, [&](const TEntry& e) { return SameName(e.Name, name); });
}

QString TMemIniFile::ReadString(const QString& section, const QString& name, const QString& defaultValue) const
{
  const TSection* s = FindSection(section);
  const TEntry* e = s ? FindEntry(*s, name) : nullptr;
  // A bare line counts as present, so it gives its empty value and not the default.
  return e ? e->Value : defaultValue;
}

void TMemIniFile::WriteString(const QString& section, const QString& name, const QString& value)
{
  // A name with a line break would be written as two lines: the second a
  // forged key or section, and the value lost on the next read.
  for (const QString* text : {&section, &name}) {
    // Both names are checked before the content changes, so a refused write leaves the INI as it
    // was.
    if (text->contains(QLatin1Char('\n')) || text->contains(QLatin1Char('\r')))
      throw EConvertError(QStringLiteral("An INI section or key name cannot hold a line break: \"%1\"").arg(*text));
  }
  TSection* s = FindSection(section);
  if (!s) {
    FSections.push_back({section, {}});
    s = &FSections.back();
  }
  for (TEntry& e : s->Entries) {
    if (SameName(e.Name, name)) {
      e.Value = OneLine(value);
      e.HasValue = true;
      return;
    }
  }
  s->Entries.push_back({name, OneLine(value), true});
}

// Accumulates the digits in 64 bits and stops as soon as the limit is passed, so acc cannot wrap
// however long the text is. The output value is written only on success.
bool TMemIniFile::TryStrToInt(const QString& text, qint32& value)
{
  const QString s = TrimControl(text);
  qsizetype i = 0;
  bool negative = false;
  if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
    negative = s.at(i) == QLatin1Char('-');
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s.at(i) == QLatin1Char('$')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s.at(i) == QLatin1Char('0') &&
             (s.at(i + 1) == QLatin1Char('x') || s.at(i + 1) == QLatin1Char('X'))) {
    hex = true;
    i += 2;
  }
  // Rejects texts with no digits left: an empty one, "-", "$" or "0x".
  if (i >= s.size()) return false;
  // Hexadecimal texts cover the 32 bits (FFFFFFFF is -1); decimal ones the
  // signed range.
  const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  quint64 acc = 0;
  for (; i < s.size(); ++i) {
    const int d = HexDigit(s.at(i));
    if (d < 0 || (!hex && d > 9)) return false;
    acc = acc * (hex ? 16 : 10) + static_cast<quint64>(d);
    if (acc > limit) return false;
  }
  // Hexadecimal digits are taken as a 32-bit pattern first, so $FFFFFFFF becomes -1. The sign is
  // applied in 64 bits, so "-2147483648" can negate 2147483648, which a qint32 could not hold.
  const qint64 signedValue = hex ? static_cast<qint64>(static_cast<qint32>(static_cast<quint32>(acc)))
                                 : static_cast<qint64>(acc);
  value = static_cast<qint32>(negative ? -signedValue : signedValue);
  return true;
}

qint32 TMemIniFile::ReadInteger(const QString& section, const QString& name, qint32 defaultValue) const
{
  const TSection* s = FindSection(section);
  const TEntry* e = s ? FindEntry(*s, name) : nullptr;
  qint32 value = 0;
  if (e && TryStrToInt(e->Value, value)) return value;
  return defaultValue;
}

void TMemIniFile::WriteInteger(const QString& section, const QString& name, qint32 value)
{
  WriteString(section, name, QString::number(value));
}

bool TMemIniFile::ReadBool(const QString& section, const QString& name, bool defaultValue) const
{
  // The text goes through ReadInteger, so "true" is no integer and gives the default, while "2"
  // gives true.
  return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(const QString& section, const QString& name, bool value)
{
  WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TDBSafeMemIniFile::ReadFloat(const QString& section, const QString& name, double defaultValue) const
{
  // Missing and empty keys look alike here because the fallback passed on is empty text. Text such
  // as "0,5" is not empty, so it gives 0 and not defaultValue.
  const QString text = TrimControl(ReadString(section, name, QString()));
  if (text.isEmpty()) return defaultValue;
  return SafeIniStrToFloat(text);
}

void TDBSafeMemIniFile::WriteFloat(const QString& section, const QString& name, double value)
{
  WriteString(section, name, SafeIniFloatToStr(value));
}

double SafeIniStrToFloat(const QString& text)
{
  const QString s = TrimControl(text);
  auto digitAt = [&](qsizetype i) { return i < s.size() && s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9'); };
  qsizetype i = 0;
  if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) ++i;
  // Counts the digits on both sides of the point, so ".5" and "5." pass this test while "." and
  // "-" do not.
  qsizetype digits = 0;
  while (digitAt(i)) ++i, ++digits;
  if (i < s.size() && s.at(i) == QLatin1Char('.')) {
    ++i;
    while (digitAt(i)) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
    ++i;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) ++i;
    if (!digitAt(i)) return 0;
    while (digitAt(i)) ++i;
  }
  if (i != s.size()) return 0;
  bool ok = false;
  const double value = s.toLatin1().toDouble(&ok);
  return ok ? value : 0;
}

QString SafeIniFloatToStr(double value)
{
  return FloatFormat::General(value, u'.');
}
