/*
 * Gathers language text from one source or several and hands it to a CIniFile. The joined variants
 * build one text first, so a decoder runs once over the whole text and not once for each part. All
 * paths end in the same decode-then-parse helper, except a single file with no decoder set, which
 * the parser loads by its own path.
 */
#include "translation/LanguageSource.h"

#include "platform/BoundedFile.h"
#include "translation/IniFile.h"
#include "translation/LibrarySettings.h"
#include "translation/ResourceModule.h"

#include <QFile>

namespace Guitalvero {

namespace {

// Runs the decoder when one is set, then the parser, on one stream.
bool DecodeAndLoad(CIniFile& parser, TMemoryStream& stream)
{
  const FnStreamDecoder& decoder = StreamDecoder();
  // A refused text never reaches the parser. The decoder changes `stream` itself, so the parser
  // sees its rewritten bytes.
  if (decoder && !decoder(stream)) return false;
  return parser.Load(&stream);
}

// Appends one part to the joined text; later parts lose a UTF-8 byte-order mark.
void AppendPart(TMemoryStream& joined, const QByteArray& part, bool first)
{
  // `first` means position 0 in the caller's list. If that part is skipped, the next one still
  // loses its mark.
  if (!first && part.size() > 2 && part.startsWith("\xEF\xBB\xBF"))
    joined.append(QByteArrayView(part).sliced(3));
  else
    joined.append(part);
}

} // namespace

std::optional<QByteArray> ReadWholeFile(const QByteArray& path)
{
  QByteArray bytes;
  if (Platform::ReadBoundedFile(QFile::decodeName(path), CIniFile::MaxFileSize, bytes) != Platform::TBoundedRead::Read)
    return std::nullopt;
  return bytes;
}

bool ParseFile(CIniFile& parser)
{
  // Reading the file into memory is needed only to give the decoder something to work on.
  if (!StreamDecoder()) return parser.Load();
  std::optional<QByteArray> bytes = ReadWholeFile(parser.Path());
  if (!bytes) return false;
  return DecodeAndLoad(parser, *bytes);
}

bool ParseStream(CIniFile& parser, TMemoryStream& stream)
{
  return DecodeAndLoad(parser, stream);
}

bool ParseResource(CIniFile& parser, int id)
{
  std::optional<QByteArray> bytes = ResourceModule().FindRCData(id);
  if (!bytes) return false;
  return DecodeAndLoad(parser, *bytes);
}

bool ParseFiles(CIniFile& parser, const QList<QByteArray>& paths)
{
  TMemoryStream joined;
  for (qsizetype k = 0; k < paths.size(); ++k) {
    QByteArray part;
    const Platform::TBoundedRead read =
      Platform::ReadBoundedFile(QFile::decodeName(paths[k]), CIniFile::MaxFileSize, part);
    if (read == Platform::TBoundedRead::Missing) continue;
    // The file exists but could not be read in full, so the join ends here instead of going on
    // without it.
    if (read != Platform::TBoundedRead::Read) return false;
    AppendPart(joined, part, k == 0);
    // The joined text is held to the limit of one file as well.
    if (joined.size() > CIniFile::MaxFileSize) return false;
  }
  return DecodeAndLoad(parser, joined);
}

bool ParseResources(CIniFile& parser, const QList<int>& ids)
{
  TMemoryStream joined;
  for (qsizetype k = 0; k < ids.size(); ++k) {
    const std::optional<QByteArray> part = ResourceModule().FindRCData(ids[k]);
    if (part) AppendPart(joined, *part, k == 0);
  }
  return DecodeAndLoad(parser, joined);
}

bool ParseStreams(CIniFile& parser, const QList<TMemoryStream*>& streams)
{
  TMemoryStream joined;
  for (qsizetype k = 0; k < streams.size(); ++k) {
    // The parts are copied, so unlike in ParseStream the decoder rewrites the joined copy and
    // leaves the callers' streams as they were.
    if (streams[k] != nullptr && !streams[k]->isEmpty()) AppendPart(joined, *streams[k], k == 0);
  }
  return DecodeAndLoad(parser, joined);
}

} // namespace Guitalvero
