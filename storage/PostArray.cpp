/*
 * Parses request lines into two parallel lists and answers typed lookups from them. The loaders
 * form a chain: a text is wrapped in a buffer and read as a stream, a stream is split into lines,
 * and the line loader alone fills the lists. The typed getters fetch the raw bytes and convert
 * them on each call, so no converted value is kept.
 */
#include "storage/PostArray.h"

#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "platform/Textmorf.h"
#include "storage/internal/TextLines.h"

#include <QBuffer>
#include <QIODevice>

namespace Network {

namespace {

// The raw value as a text for the digit and date readers, byte for character.
QString RawText(const QByteArray& raw)
{
  return QString::fromLatin1(raw);
}

}  // namespace

TPostArray::TPostArray() = default;

TPostArray::~TPostArray() = default;

void TPostArray::LoadFromStream(QIODevice* stream)
{
  stream->seek(0);
  LoadFromStrings(SplitTextLines(stream->readAll()));
}

void TPostArray::LoadFromStrings(const QByteArrayList& lines)
{
  FNames.clear();
  FValues.clear();
  for (const QByteArray& raw : lines) {
    const QByteArray line = UnescapeLineBreaks(raw);
    const qsizetype equals = line.indexOf('=');
    // Both branches append to both lists, so an index found in FNames is valid in FValues.
    // "Where=a=b" is cut at 5 into "where" and "a=b".
    if (equals < 0) {
      FNames.append(QByteArray());
      FValues.append(QByteArray());
    } else {
      FNames.append(line.first(equals).toLower());
      FValues.append(line.sliced(equals + 1));
    }
  }
}

void TPostArray::LoadFromString(const QByteArray& text)
{
  QByteArray bytes = text;
  // QBuffer needs a non-const array and reads it in place, so the local copy must outlive it.
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  LoadFromStream(&stream);
}

QString TPostArray::GetString(const QByteArray& key) const
{
  return UTF8ToUnicode_2(GetRawString(key));
}

QByteArray TPostArray::GetRawString(const QByteArray& key) const
{
  const qsizetype index = IndexOfKey(key);
  return index < 0 ? QByteArray() : FValues[index];
}

std::int32_t TPostArray::GetInteger(const QByteArray& key) const
{
  return SafeStrToInt(RawText(GetRawString(key)));
}

std::uint32_t TPostArray::GetUnsigned(const QByteArray& key) const
{
  // A negative number wraps modulo 2^32: "-1" gives 4294967295.
  return static_cast<std::uint32_t>(SafeStrToInt(RawText(GetRawString(key))));
}

double TPostArray::GetFloat(const QByteArray& key) const
{
  return DbStrToFloat(RawText(GetRawString(key)));
}

bool TPostArray::GetBoolean(const QByteArray& key) const
{
  return GetInteger(key) != 0;
}

TDateTime TPostArray::GetDate(const QByteArray& key) const
{
  return DbStrToDate(RawText(GetRawString(key)));
}

TDateTime TPostArray::GetTime(const QByteArray& key) const
{
  return DbStrToTime(RawText(GetRawString(key)));
}

TDateTime TPostArray::GetDateTime(const QByteArray& key) const
{
  return DbStrToDateTime(RawText(GetRawString(key)));
}

bool TPostArray::HasKey(const QByteArray& key) const
{
  return IndexOfKey(key) >= 0;
}

qsizetype TPostArray::IndexOfKey(const QByteArray& key) const
{
  // An empty key matches the first line stored with an empty name.
  return FNames.indexOf(key.toLower());
}

}  // namespace Network
