#include "translation/LangHeader.h"

#include "translation/AnsiText.h"
#include "translation/IniFile.h"
#include "translation/LanguageSource.h"
#include "translation/ValueNotation.h"

namespace Guitalvero {

bool ReadHeader(const CIniFile& parser, LangHeader& header)
{
  const int head = parser.FindSection("HEAD");
  if (head < 0) return false;
  const int symbol = parser.FindEntry(head, "Symbol");
  const int name = parser.FindEntry(head, "Name");
  if (symbol < 0 || name < 0) return false;
  const QString symbolValue = parser.EntryValue(head, symbol, QString());
  header.Name = parser.EntryValue(head, name, QString());
  header.Symbol = ToAnsi(symbolValue);
  // The shell keeps [HEAD] decoded, and a text saved from it writes what it
  // keeps: a value that decodes to nothing ("#", a comment) would load here
  // and then be saved as a text that never loads again.
  return !DecodeValue(header.Name).isEmpty() && !DecodeValue(symbolValue).isEmpty();
}

bool ReadHeaderFromFile(const QByteArray& path, LangHeader& header)
{
  CIniFile parser(path);
  if (!ParseFile(parser)) return false;
  const bool result = ReadHeader(parser, header);
  header.FileName = path;
  return result;
}

bool ReadHeaderFromResource(int id, LangHeader& header)
{
  CIniFile parser(QByteArray{});
  ParseResource(parser, id);
  header.FileName.clear();
  return ReadHeader(parser, header);
}

bool ReadHeaderFromStream(TMemoryStream& stream, LangHeader& header)
{
  CIniFile parser(QByteArray{});
  ParseStream(parser, stream);
  header.FileName.clear();
  return ReadHeader(parser, header);
}

} // namespace Guitalvero
