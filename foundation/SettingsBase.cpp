/*
 * Routes settings round trips through two pairs of virtual methods, one for INI content and one
 * for a registry key. INI saving runs through SaveInto, which writes the optional header and then
 * calls DoSave; the file, stream, text and line forms differ in where the INI object starts and
 * where its text goes. Loading fills a temporary INI object and passes it to DoLoad. The remaining
 * helpers serve derived classes on single values: registry access with defaults, escaping of texts
 * and range guards.
 */
#include "foundation/SettingsBase.h"

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/Registry.h"
#include "platform/Exception.h"

#include <QFileInfo>

namespace {

// A private-use character, to which Unicode assigns no meaning of its own.
constexpr char16_t EscapeChar = u'\uE000';

struct TSpecialChar {
  char16_t Plain;
  char16_t StandIn;
};
constexpr TSpecialChar SpecialChars[] = {
    {u'\n', u'\u00FA'},
    {u'\r', u'\u0171'},
    {u' ', u'\u00F7'},
    {u'"', u'\u016F'},
};

bool IsStandIn(char16_t c)
{
  for (const TSpecialChar& s : SpecialChars)
    if (s.StandIn == c) return true;
  return false;
}

} // namespace

TAppSettingsBase::TAppSettingsBase() : TAppSettingsBase(true, true) {}

TAppSettingsBase::TAppSettingsBase(bool lazyWrite, bool includeHeader)
    : FLazyWrite(lazyWrite), FIncludeHeader(includeHeader)
{
}

void TAppSettingsBase::LoadFromFile(const QString& path)
{
  if (!QFileInfo::exists(path)) return;
  const TDBSafeMemIniFile ini(path);
  DoLoad(ini);
}

bool TAppSettingsBase::IsSettingsText(const QByteArray& bytes)
{
  if (bytes.contains('\0')) return false;
  TMemIniFile ini;
  ini.SetText(bytes);
  return !ini.ReadSections().isEmpty();
}

void TAppSettingsBase::SaveInto(TDBSafeMemIniFile& ini)
{
  // DoSave runs on an object that already holds the header, so a derived class can still read or
  // replace it.
  if (FIncludeHeader) DoWriteHeader(ini);
  DoSave(ini);
}

void TAppSettingsBase::SaveToFile(const QString& path)
{
  TDBSafeMemIniFile ini(path);
  SaveInto(ini);
  ini.UpdateFile();
}

QByteArray TAppSettingsBase::FileContent(const QString& path)
{
  // Takes the same steps as SaveToFile except for the final write, so a change to one belongs in
  // the other as well.
  TDBSafeMemIniFile ini(path);
  SaveInto(ini);
  return ini.GetText();
}

void TAppSettingsBase::LoadFromStream(const QByteArray& stream)
{
  // Without a path the object starts empty, so nothing but the given bytes reaches DoLoad.
  TDBSafeMemIniFile ini;
  ini.SetText(stream);
  DoLoad(ini);
}

void TAppSettingsBase::SaveToStream(QByteArray& stream)
{
  TDBSafeMemIniFile ini;
  SaveInto(ini);
  stream = ini.GetText();
}

void TAppSettingsBase::LoadFromRegistry(TRegistryRoot root, const QString& path)
{
  TRegistry registry(root);
  if (!registry.OpenKeyReadOnly(path)) return;
  // A derived class without registry support raises EAbstractError here, but only once the key has
  // been found.
  DoLoad(registry);
  registry.CloseKey();
}

void TAppSettingsBase::SaveToRegistry(TRegistryRoot root, const QString& path)
{
  TRegistry registry(root);
  // Decides whether every value goes to the file as it is written or all of them together when the
  // key is closed.
  registry.SetLazyWrite(FLazyWrite);
  registry.OpenKey(path, true);
  DoSave(registry);
  // Under lazy writing this close is what writes the file; destroying the object would drop the
  // changes.
  registry.CloseKey();
}

void TAppSettingsBase::AsStrings(QStringList& list)
{
  list = AsString().split(QLatin1Char('\n'));
  // The text ends with a line break, which ends the last line rather than
  // starting an empty one.
  if (!list.isEmpty() && list.last().isEmpty()) list.removeLast();
}

void TAppSettingsBase::FromStrings(const QStringList& list)
{
  FromString(list.join(QLatin1Char('\n')));
}

QString TAppSettingsBase::AsString()
{
  QByteArray bytes;
  SaveToStream(bytes);
  return QString::fromUtf8(bytes);
}

void TAppSettingsBase::FromString(const QString& text)
{
  TDBSafeMemIniFile ini;
  ini.SetText(text);
  DoLoad(ini);
}

void TAppSettingsBase::DoLoad(TRegistry&)
{
  // Throwing at run time, instead of a pure virtual method, lets a class that uses only the INI
  // forms leave the registry ones out.
  throw EAbstractError(QStringLiteral("Abstract error"));
}

void TAppSettingsBase::DoSave(TRegistry&)
{
  throw EAbstractError(QStringLiteral("Abstract error"));
}

bool TAppSettingsBase::ReadBool(const TRegistry& registry, const QString& name, bool defaultValue) const
{
  try {
    return registry.ReadBool(name);
  } catch (const ERegistryException&) {
    return defaultValue;
  }
}

void TAppSettingsBase::WriteBool(TRegistry& registry, const QString& name, bool value)
{
  // Only the exception for a key not open for writing is dropped; a file error from an immediate
  // flush still reaches the caller.
  try {
    registry.WriteBool(name, value);
  } catch (const ERegistryException&) {
  }
}

QString TAppSettingsBase::ReadString(const TRegistry& registry, const QString& name, const QString& defaultValue) const
{
  try {
    return registry.ReadString(name);
  } catch (const ERegistryException&) {
    return defaultValue;
  }
}

void TAppSettingsBase::WriteString(TRegistry& registry, const QString& name, const QString& value)
{
  try {
    registry.WriteString(name, value);
  } catch (const ERegistryException&) {
  }
}

qint32 TAppSettingsBase::ReadInteger(const TRegistry& registry, const QString& name, qint32 defaultValue) const
{
  try {
    return registry.ReadInteger(name);
  } catch (const ERegistryException&) {
    return defaultValue;
  }
}

void TAppSettingsBase::WriteInteger(TRegistry& registry, const QString& name, qint32 value)
{
  try {
    registry.WriteInteger(name, value);
  } catch (const ERegistryException&) {
  }
}

void TAppSettingsBase::DoWriteHeader(TDBSafeMemIniFile& ini)
{
  ini.WriteString(QStringLiteral("HEAD"), QStringLiteral("CreationDateTime"),
                  DateTimeToQDateTime(Now()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString TAppSettingsBase::EncodeSpecialChars(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c == EscapeChar || IsStandIn(c)) {
      out += QChar(EscapeChar);
      out += ch;
      continue;
    }
    char16_t standIn = 0;
    for (const TSpecialChar& s : SpecialChars)
      if (s.Plain == c) standIn = s.StandIn;
    out += standIn ? QChar(standIn) : ch;
  }
  return out;
}

QString TAppSettingsBase::DecodeSpecialChars(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c == EscapeChar && i + 1 < text.size()) {
      const char16_t next = text.at(i + 1).unicode();
      if (next == EscapeChar || IsStandIn(next)) {
        out += QChar(next);
        ++i;
        continue;
      }
    }
    char16_t plain = 0;
    for (const TSpecialChar& s : SpecialChars)
      if (s.StandIn == c) plain = s.Plain;
    out += plain ? QChar(plain) : QChar(c);
  }
  return out;
}

qint32 TAppSettingsBase::EnsureIntegralRange(qint32 value, qint32 min, qint32 max)
{
  // With bounds 1 and 10, 50 gives 1. When min is above max, every value gives min.
  return value < min || value > max ? min : value;
}

quint32 TAppSettingsBase::EnsureIntegralRange(quint32 value, quint32 min, quint32 max)
{
  return value < min || value > max ? min : value;
}

qint32 TAppSettingsBase::EnsureIntegralExponentialRange(qint32 value, qint32 min, qint32 max)
{
  // The test is for evenness, not for a power of two: with bounds 2 and 64, 7 gives 2 while 6
  // stays 6. It holds for negative values as well, since -3 % 2 is -1.
  return value < min || value > max || value % 2 != 0 ? min : value;
}

quint32 TAppSettingsBase::EnsureIntegralExponentialRange(quint32 value, quint32 min, quint32 max)
{
  return value < min || value > max || value % 2 != 0 ? min : value;
}
