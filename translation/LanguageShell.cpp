/*
 * Fills a shell from language texts. Each load reads the header, parses the text into a local
 * parser and only then calls Accept, the one step of a load that changes the shell, so an early
 * return leaves header and sections as they were. Accept stores the header, has Build turn the
 * parser's entries into sections, and runs the shell-loaded handler last, when the new content is
 * in place.
 */
#include "translation/LanguageShell.h"

#include "translation/AnsiText.h"
#include "translation/IniFile.h"
#include "translation/LanguageSource.h"
#include "translation/ResourceModule.h"
#include "translation/ValueNotation.h"

#include <QHash>

namespace Guitalvero {

namespace {

// Trims characters with codes up to 32 from both ends of a key.
QByteArray TrimKey(const QByteArray& name)
{
  // The casts below matter where char is signed: bytes from 128 up would be negative there and be
  // trimmed like blanks. A name of blanks alone ends with begin equal to end and gives an empty
  // key.
  qsizetype begin = 0;
  qsizetype end = name.size();
  while (begin < end && static_cast<unsigned char>(name[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(name[end - 1]) <= 32) --end;
  return name.mid(begin, end - begin);
}

} // namespace

LanguageShell::LanguageShell() = default;

LanguageShell::~LanguageShell() = default;

const FnStreamDecoder& LanguageShell::GetStreamDecoder() const
{
  return StreamDecoder();
}

const TResourceModule& LanguageShell::GetResourceModule() const
{
  return ResourceModule();
}

bool LanguageShell::LoadFile(const QByteArray& path)
{
  LangHeader header;
  if (!ReadHeaderFromFile(path, header)) return false;
  CIniFile parser(path);
  if (!ParseFile(parser)) return false;
  return Accept(header, parser);
}

bool LanguageShell::LoadResource(int id)
{
  LangHeader header;
  if (!ReadHeaderFromResource(id, header)) return false;
  CIniFile parser(QByteArray{});
  if (!ParseResource(parser, id)) return false;
  return Accept(header, parser);
}

bool LanguageShell::LoadStream(TMemoryStream& stream)
{
  LangHeader header;
  if (!ReadHeaderFromStream(stream, header)) return false;
  CIniFile parser(QByteArray{});
  if (!ParseStream(parser, stream)) return false;
  return Accept(header, parser);
}

bool LanguageShell::LoadFiles(const QList<QByteArray>& paths)
{
  LangHeader header;
  // The empty test must come before first(), which needs an element.
  if (paths.isEmpty() || !ReadHeaderFromFile(paths.first(), header)) return false;
  CIniFile parser(paths.first());
  if (!ParseFiles(parser, paths)) return false;
  return Accept(header, parser);
}

bool LanguageShell::LoadResources(const QList<int>& ids)
{
  LangHeader header;
  if (ids.isEmpty() || !ReadHeaderFromResource(ids.first(), header)) return false;
  CIniFile parser(QByteArray{});
  if (!ParseResources(parser, ids)) return false;
  return Accept(header, parser);
}

bool LanguageShell::LoadStreams(const QList<TMemoryStream*>& streams)
{
  LangHeader header;
  if (streams.isEmpty() || streams.first() == nullptr || !ReadHeaderFromStream(*streams.first(), header))
    return false;
  CIniFile parser(QByteArray{});
  if (!ParseStreams(parser, streams)) return false;
  return Accept(header, parser);
}

bool LanguageShell::Accept(const LangHeader& header, const CIniFile& parser)
{
  FHeader = header;
  Build(parser);
  if (const FnShellLoaded& loaded = ShellLoadedHandler()) loaded(*this);
  return true;
}

void LanguageShell::Build(const CIniFile& parser)
{
  FSections.Clear();
  // Sections by folded name, so a name met again joins its first section
  // without a search through all sections.
  QHash<QByteArray, Section*> byName;
  for (int i = 0; i < parser.SectionCount(); ++i) {
    const QByteArray name = parser.SectionName(i);
    // A reference into the hash: a new name starts as nullptr, and the assignment below stores its
    // section for later rounds. With [Main] and then [MAIN], the second adds its lines to the
    // first one's section, which keeps the spelling Main.
    Section*& section = byName[AnsiLower(name)];
    if (section == nullptr) section = &FSections.AddNew(name);
    std::vector<Line> lines;
    lines.reserve(parser.EntryCount(i));
    for (int j = 0; j < parser.EntryCount(i); ++j) {
      const QByteArray key = parser.EntryName(i, j);
      if (key.isEmpty()) continue;
      lines.emplace_back(TrimKey(key), DecodeValue(parser.EntryValue(i, j, QString())));
    }
    // A key met again replaces the earlier line and moves to the end of the section.
    section->AddAll(std::move(lines));
  }
}

} // namespace Guitalvero
