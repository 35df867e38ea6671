// The entry points of libtalvero.so that edit the sections and values of the
// active shell, save shells, and keep and restore their backup copies.
#include "translation/internal/TalveroExport.h"

#include "translation/AnsiText.h"

using namespace Guitalvero;
using namespace Guitalvero::Export;

// Sections of the active shell.

uint32_t VRT_GetSectionCount()
{
  return InActiveShell(0u, [](LanguageShell& shell) { return static_cast<uint32_t>(shell.Sections().Count()); });
}

void VRT_GetSectionName(uint32_t index, char* result, uint32_t resultsize)
{
  InActiveShell(0, [&](LanguageShell& shell) {
    // Compared as unsigned, so an index such as 4294967295 fails here instead of turning into -1
    // in the cast below. An index past the end still writes an empty text to the caller's buffer.
    const bool found = index < static_cast<uint32_t>(shell.Sections().Count());
    CopyResult(found ? shell.Sections().Item(static_cast<int>(index)).GetName() : QByteArray(), result, resultsize);
    return 0;
  });
}

int32_t VRT_GetSectionIndex(const char* name)
{
  // The name is passed on as raw bytes; section and value names get no ANSI conversion, unlike
  // value texts.
  return InActiveShell(-1, [&](LanguageShell& shell) { return shell.GetSectionIndex(Text(name)); });
}

bool VRT_SetSectionName(uint32_t index, const char* name)
{
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.SetSectionName(index, Text(name)); });
}

int32_t VRT_SetSectionIndex(uint32_t section, uint32_t newindex)
{
  return InActiveShell(-1, [&](LanguageShell& shell) { return shell.SetSectionIndex(section, newindex); });
}

uint32_t VRT_AddSection(const char* name)
{
  return InActiveShell(TalveroNoIndex, [&](LanguageShell& shell) {
    const int index = shell.AddSection(Text(name));
    // The shell reports failure as a negative number, which this unsigned result cannot carry, so
    // it is mapped to the library's own marker.
    return index < 0 ? TalveroNoIndex : static_cast<uint32_t>(index);
  });
}

bool VRT_DeleteSection(uint32_t index)
{
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.DeleteSection(index); });
}

// Values of a section of the active shell.

uint32_t VRT_GetValueCount(uint32_t section)
{
  return InActiveShell(0u, [&](LanguageShell& shell) {
    const bool found = section < static_cast<uint32_t>(shell.Sections().Count());
    // An index past the last section gives 0, the same answer as a section without values.
    return found ? static_cast<uint32_t>(shell.Sections().Item(static_cast<int>(section)).Count()) : 0u;
  });
}

void VRT_GetValueName(uint32_t section, uint32_t value, char* result, uint32_t resultsize)
{
  InActiveShell(0, [&](LanguageShell& shell) {
    QByteArray name;
    // The section has to be checked before Item is called with it, and the value is then checked
    // against that section's own count.
    if (section < static_cast<uint32_t>(shell.Sections().Count())) {
      const Section& found = shell.Sections().Item(static_cast<int>(section));
      if (value < static_cast<uint32_t>(found.Count())) name = found.Item(static_cast<int>(value)).Name();
    }
    // Copied outside both tests, so a bad section or value clears the caller's text instead of
    // leaving old content in the buffer.
    CopyResult(name, result, resultsize);
    return 0;
  });
}

int32_t VRT_GetValueIndex(uint32_t section, const char* value)
{
  // `value` is the name to look for, not the value's text; the result is its position within the
  // section.
  return InActiveShell(-1, [&](LanguageShell& shell) { return shell.GetValueIndex(section, Text(value)); });
}

bool VRT_SetValueName(uint32_t section, uint32_t index, const char* name)
{
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.SetValueName(section, index, Text(name)); });
}

int32_t VRT_SetValueIndex(uint32_t section, uint32_t value, uint32_t newindex)
{
  return InActiveShell(-1, [&](LanguageShell& shell) { return shell.SetValueIndex(section, value, newindex); });
}

int32_t VRT_AddValue(uint32_t section, const char* name, const char16_t* text)
{
  // The name is 8-bit and the text UTF-16. A null text adds the value with an empty text.
  return InActiveShell(-1, [&](LanguageShell& shell) { return shell.AddValue(section, Text(name), WideText(text)); });
}

bool VRT_DeleteValue(uint32_t section, uint32_t index)
{
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.DeleteValue(section, index); });
}

void VRT_GetValue(uint32_t section, uint32_t value, char* result, uint32_t resultsize)
{
  InActiveShell(0, [&](LanguageShell& shell) {
    // The type of `result` picks the CopyResult overload: this one converts the text with ToAnsi
    // and counts the buffer in bytes.
    CopyResult(shell.GetValue(section, value), result, resultsize);
    return 0;
  });
}

void VRT_GetValueW(uint32_t section, uint32_t value, char16_t* result, uint32_t resultsize)
{
  InActiveShell(0, [&](LanguageShell& shell) {
    // Takes the UTF-16 overload, so the text is copied without conversion and `resultsize` counts
    // char16_t units.
    CopyResult(shell.GetValue(section, value), result, resultsize);
    return 0;
  });
}

bool VRT_SetValue(uint32_t section, uint32_t value, const char* text)
{
  // FromAnsi turns the caller's 8-bit text into the QString that the shell takes, the reverse of
  // the conversion in VRT_GetValue. A null text is handled like an empty one.
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.SetValue(section, value, FromAnsi(Text(text))); });
}

bool VRT_SetValueW(uint32_t section, uint32_t value, const char16_t* text)
{
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.SetValue(section, value, WideText(text)); });
}

bool VRT_SetValueFromRaw(uint32_t section, uint32_t value, const char* text)
{
  return InActiveShell(false, [&](LanguageShell& shell) {
    // Differs from VRT_SetValue only in the shell method it calls; the text is converted in the
    // same way, so both accept the same 8-bit input.
    return shell.SetValueFromRaw(section, value, FromAnsi(Text(text)));
  });
}

bool VRT_SetValueFromRawW(uint32_t section, uint32_t value, const char16_t* text)
{
  return InActiveShell(false, [&](LanguageShell& shell) {
    return shell.SetValueFromRaw(section, value, WideText(text));
  });
}

// Saving, backup and restore.

bool VRT_SaveShell_2(uint32_t shell, const char* pathfile)
{
  // Works on the shell with the given index, so saving does not change which shell is active.
  return InShell(shell, false, [&](LanguageShell& found) { return found.SaveFile(Text(pathfile)); });
}

bool VRT_SaveShellMem_2(uint32_t shell, QByteArray* stream)
{
  return InShell(shell, false, [&](LanguageShell& found) {
    // Tested before the shell is asked to save, as SaveStream takes a reference. SaveStream
    // reports no result, so true here says only that there was a stream to write to.
    if (stream == nullptr) return false;
    found.SaveStream(*stream);
    return true;
  });
}

bool VRT_SaveShell(const char* pathfile)
{
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.SaveFile(Text(pathfile)); });
}

bool VRT_SaveShellMem(QByteArray* stream)
{
  return InActiveShell(false, [&](LanguageShell& shell) {
    // The stream stays the caller's; only its content is handed over for writing.
    if (stream == nullptr) return false;
    shell.SaveStream(*stream);
    return true;
  });
}

void VRT_BackupShell()
{
  InActiveShell(0, [](LanguageShell& shell) {
    // Backup gives nothing back, and the 0 returned below is a filler for the helper, which passes
    // on a result.
    shell.Backup();
    return 0;
  });
}

bool VRT_RestoreShell()
{
  // The shell's own answer is passed on, so a caller can see whether the restore took place.
  return InActiveShell(false, [](LanguageShell& shell) { return shell.Restore(); });
}

void VRT_BackupShell_2(uint32_t shell)
{
  InShell(shell, 0, [](LanguageShell& found) {
    // The entry returns nothing, so a caller gets no sign when the index names no shell;
    // VRT_GetShellHdr can be used to test an index first.
    found.Backup();
    return 0;
  });
}

bool VRT_RestoreShell_2(uint32_t shell)
{
  return InShell(shell, false, [](LanguageShell& found) { return found.Restore(); });
}
