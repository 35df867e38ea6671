// A language text: loaded into a shell, looked up (includes followed),
// written and loaded again; what loaded once must load again.
#include "tests/fuzz/FuzzTarget.h"

#include "translation/LanguageShell.h"

#include <cstdlib>

ZK_FUZZ_TARGET(Language)
{
  Guitalvero::LanguageShell shell;
  Guitalvero::TMemoryStream text = input;
  if (!shell.LoadStream(text)) return;
  const Guitalvero::SectionContainer& sections = shell.Sections();
  for (int s = 0; s < sections.Count() && s < 64; ++s) {
    const Guitalvero::Section& section = sections.Item(s);
    shell.GetString(section.GetName(), "missing key");
    for (int l = 0; l < section.Count() && l < 16; ++l) shell.GetString(section.GetName(), section.Item(l).Name(), {"a", "b"});
  }
  Guitalvero::TMemoryStream saved;
  shell.SaveStream(saved);
  Guitalvero::LanguageShell again;
  if (!again.LoadStream(saved)) std::abort();
}
