// Editing of a language shell by position, writing it as a language text,
// and its one backup copy.
#include "translation/LanguageShell.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "translation/AnsiText.h"
#include "translation/IniFile.h"
#include "translation/Utf8Encoding.h"
#include "translation/ValueNotation.h"

#include <QFile>

namespace Guitalvero {

namespace {

// A name the parser would read back as no name at all: empty, or only
// characters with codes up to 32, which it trims away.
bool IsBlankName(const QByteArray& name)
{
  for (char c : name) {
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

// A section name that can stand in a written "[name]" line.
bool IsWritableSectionName(const QByteArray& name)
{
  return !IsBlankName(name) && !name.contains('\r') && !name.contains('\n');
}

// A key that can begin a written "key=value" line and be read back as that
// key: not blank, none of the characters that start a comment, a section or
// the value, no line break, and a first character the parser accepts at the
// start of a line (printable ASCII or a tab).
bool IsWritableKey(const QByteArray& name)
{
  if (IsBlankName(name)) return false;
  for (char c : name) {
    if (c == '=' || c == ';' || c == '#' || c == '[' || c == '\r' || c == '\n') return false;
  }
  const auto first = static_cast<unsigned char>(name[0]);
  return first == '\t' || (first >= 0x20 && first <= 0x7E);
}

// A value as it is written to a file: the language-file notation, and a
// lone CR or LF (which would otherwise end the line early and break every
// line after it) written as a line break too.
QByteArray WrittenValue(const QString& stored)
{
  QString value = EncodeValue(stored);
  value.replace(u'\r', QStringLiteral("||"));
  value.replace(u'\n', QStringLiteral("||"));
  return Utf16ToUtf8(value);
}

// Whether a line is one of the header's two texts, which a loadable text
// must hold non-empty.
bool IsHeaderLine(const Section& section, const Line& line)
{
  return section.FoldedName() == "head" && (line.FoldedName() == "name" || line.FoldedName() == "symbol");
}

// Whether the written text loads again as a language text: it parses and
// its header is valid.
bool LoadsAgain(const QByteArray& text)
{
  CIniFile parser(QByteArray{});
  LangHeader header;
  return parser.Load(&text) && ReadHeader(parser, header);
}

} // namespace

Section* LanguageShell::SectionAt(unsigned index) const
{
  return index < static_cast<unsigned>(FSections.Count()) ? &FSections.Item(static_cast<int>(index)) : nullptr;
}

int LanguageShell::GetSectionIndex(const QByteArray& name) const
{
  const Section* found = FSections.Find(name);
  for (int i = 0; found != nullptr && i < FSections.Count(); ++i) {
    if (&FSections.Item(i) == found) return i;
  }
  return -1;
}

bool LanguageShell::SetSectionName(unsigned index, const QByteArray& name)
{
  Section* section = SectionAt(index);
  if (section == nullptr || !IsWritableSectionName(name)) return false;
  section->SetName(name);
  return true;
}

int LanguageShell::SetSectionIndex(unsigned section, unsigned newIndex)
{
  if (SectionAt(section) == nullptr) return -1;
  const int target = newIndex >= static_cast<unsigned>(FSections.Count()) ? FSections.Count() - 1
                                                                          : static_cast<int>(newIndex);
  return FSections.Move(static_cast<int>(section), target);
}

int LanguageShell::AddSection(const QByteArray& name)
{
  if (!IsWritableSectionName(name)) return -1;
  return FSections.Add(std::make_unique<Section>(FSections, name));
}

bool LanguageShell::DeleteSection(unsigned index)
{
  if (SectionAt(index) == nullptr) return false;
  FSections.Delete(static_cast<int>(index));
  return true;
}

int LanguageShell::GetValueIndex(unsigned section, const QByteArray& key) const
{
  const Section* held = SectionAt(section);
  const Line* found = held != nullptr ? held->FindLine(key, false) : nullptr;
  for (int i = 0; found != nullptr && i < held->Count(); ++i) {
    if (&held->Item(i) == found) return i;
  }
  return -1;
}

bool LanguageShell::SetValueName(unsigned section, unsigned index, const QByteArray& name)
{
  Section* held = SectionAt(section);
  if (held == nullptr || index >= static_cast<unsigned>(held->Count()) || !IsWritableKey(name)) return false;
  held->Item(static_cast<int>(index)).SetName(name);
  return true;
}

int LanguageShell::SetValueIndex(unsigned section, unsigned value, unsigned newIndex)
{
  Section* held = SectionAt(section);
  if (held == nullptr || value >= static_cast<unsigned>(held->Count())) return -1;
  const int target = newIndex >= static_cast<unsigned>(held->Count()) ? held->Count() - 1 : static_cast<int>(newIndex);
  return held->Move(static_cast<int>(value), target);
}

int LanguageShell::AddValue(unsigned section, const QByteArray& name, const QString& text)
{
  Section* held = SectionAt(section);
  if (held == nullptr || !IsWritableKey(name)) return -1;
  return held->Add(Line(name, text));
}

bool LanguageShell::DeleteValue(unsigned section, unsigned index)
{
  Section* held = SectionAt(section);
  if (held == nullptr || index >= static_cast<unsigned>(held->Count())) return false;
  held->Delete(static_cast<int>(index));
  return true;
}

QString LanguageShell::GetValue(unsigned section, unsigned value) const
{
  const Section* held = SectionAt(section);
  if (held == nullptr || value >= static_cast<unsigned>(held->Count())) return {};
  return EncodeValue(held->Item(static_cast<int>(value)).Value());
}

bool LanguageShell::SetValue(unsigned section, unsigned value, const QString& text)
{
  Section* held = SectionAt(section);
  if (held == nullptr || value >= static_cast<unsigned>(held->Count())) return false;
  Line& line = held->Item(static_cast<int>(value));
  // A language without a name or a symbol could not be loaded again.
  if (text.isEmpty() && IsHeaderLine(*held, line)) return false;
  line.SetValue(EscapePercent(text));
  return true;
}

bool LanguageShell::SetValueFromRaw(unsigned section, unsigned value, const QString& text)
{
  return SetValue(section, value, DecodeValue(text));
}

QByteArray LanguageShell::SaveText() const
{
  QByteArray text;
  for (int s = 0; s < FSections.Count(); ++s) {
    const Section& section = FSections.Item(s);
    // Entries that stood before the first section line come back as such:
    // written without a "[]" line, the first of them stays the text's first
    // line, the one line whose leading character the parser does not check.
    if (s > 0 || !section.GetName().isEmpty() || section.Count() == 0) text += '[' + section.GetName() + "]\r\n";
    for (int l = 0; l < section.Count(); ++l) {
      const Line& line = section.Item(l);
      text += line.Name() + '=' + WrittenValue(line.Value()) + "\r\n";
    }
    text += "\r\n\r\n";
  }
  return text;
}

bool LanguageShell::SaveFile(const QByteArray& path) const
{
  if (path.isEmpty()) return false;
  const QByteArray text = SaveText();
  // A text that would not load again (its header removed or emptied) is
  // refused before the file is touched, so no save makes a language unloadable.
  if (!LoadsAgain(text)) return false;
  try {
    Platform::TAtomicFile::WriteAll(QFile::decodeName(path), text);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void LanguageShell::SaveStream(TMemoryStream& stream) const
{
  stream = SaveText();
}

void LanguageShell::Backup()
{
  auto copy = std::make_unique<SectionContainer>();
  copy->CopyFrom(FSections);
  FBackup = std::move(copy);
}

bool LanguageShell::Restore()
{
  if (!FBackup) return false;
  FSections.CopyFrom(*FBackup);
  FBackup.reset();
  return true;
}

} // namespace Guitalvero
