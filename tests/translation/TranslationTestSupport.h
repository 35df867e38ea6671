#pragma once
// Helpers shared by the translation tests: compact dumps of parsed texts and
// shells, an in-memory resource module, and a guard that restores the
// library-wide settings a test changes.
#include "translation/IniFile.h"
#include "translation/LanguageShell.h"
#include "translation/LibrarySettings.h"
#include "translation/ResourceModule.h"

#include <QFile>
#include <QMap>
#include <string>

namespace TranslationTest {

// "[name]key=value,key=value" for each section, sections joined by " ".
inline std::string Dump(const CIniFile& parser)
{
  QString out;
  for (int s = 0; s < parser.SectionCount(); ++s) {
    if (s > 0) out += u' ';
    out += u'[' + QString::fromUtf8(parser.SectionName(s)) + u']';
    for (int e = 0; e < parser.EntryCount(s); ++e) {
      if (e > 0) out += u',';
      out += QString::fromUtf8(parser.EntryName(s, e)) + u'=' + parser.EntryValue(s, e, QString());
    }
  }
  return out.toStdString();
}

inline std::string Dump(const Guitalvero::LanguageShell& shell)
{
  QString out;
  const Guitalvero::SectionContainer& sections = shell.Sections();
  for (int s = 0; s < sections.Count(); ++s) {
    if (s > 0) out += u' ';
    const Guitalvero::Section& section = sections.Item(s);
    out += u'[' + QString::fromUtf8(section.GetName()) + u']';
    for (int l = 0; l < section.Count(); ++l) {
      if (l > 0) out += u',';
      out += QString::fromUtf8(section.Item(l).Name()) + u'=' + section.Item(l).Value();
    }
  }
  return out.toStdString();
}

// Resources held in memory: RCDATA and string-table texts by number.
class TFakeResourceModule : public Guitalvero::TResourceModule {
public:
  QMap<int, QByteArray> RCData;
  QMap<int, QString> Strings;

  std::optional<QByteArray> FindRCData(int id) const override
  {
    const auto it = RCData.constFind(ResourceNumber(id));
    if (it == RCData.cend()) return std::nullopt;
    return *it;
  }
  std::optional<QString> FindString(int id) const override
  {
    const auto it = Strings.constFind(ResourceNumber(id));
    if (it == Strings.cend()) return std::nullopt;
    return *it;
  }
};

// Restores the library-wide settings when a test ends.
struct TSettingsGuard {
  ~TSettingsGuard()
  {
    Guitalvero::SetStreamDecoder({});
    Guitalvero::SetResourceModule(nullptr);
    Guitalvero::SetShellLoadedHandler({});
  }
};

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write test file");
  file.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

// A minimal valid language text with the given body after its header.
inline QByteArray Language(const QByteArray& body, const QByteArray& symbol = "PL", const QByteArray& name = "Polski")
{
  return "[HEAD]\nSymbol=" + symbol + "\nName=" + name + "\n" + body;
}

} // namespace TranslationTest
