// The settings INI reader, and the written text read back.
#include "tests/fuzz/FuzzTarget.h"

#include "foundation/IniFile.h"

#include <cstdlib>

ZK_FUZZ_TARGET(Ini)
{
  TMemIniFile ini;
  ini.SetText(input);
  const QStringList sections = ini.ReadSections();
  for (const QString& section : sections) {
    for (const QString& key : ini.ReadSection(section)) {
      ini.ReadInteger(section, key, 0);
      ini.ReadString(section, key, QString());
    }
  }
  TMemIniFile back;
  back.SetText(ini.GetText());
  // Fewer sections may come back, but not more: an extra one means that the written text reads
  // differently, and the abort reports it as a crash.
  if (back.ReadSections().size() > sections.size()) std::abort();
}
