/*
 * Splits, joins, trims, pads and cuts texts, repairs line breaks, hashes bytes and reads text
 * resources. Splitting runs through one template that hands out views of the source; the integer
 * and 8-bit variants collect the pieces in a local list first and then convert them. Integer lists
 * are joined by turning them into decimal texts for the string joiners. A resource goes from raw
 * bytes through decoding to lines, so line ends are looked for only in decoded characters.
 */
#include "foundation/StrUtils.h"

#include "foundation/NumberParsing.h"
#include "platform/AnsiCodePage.h"
#include "platform/RegEx.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Appends the pieces of `text` split at every non-overlapping `separator`.
template <class TAppend>
void Split(QStringView separator, QStringView text, TAppend append)
{
  // An empty separator would be found at `start` again and again without moving it, so the loop
  // below would not end.
  if (text.isEmpty() || separator.isEmpty())
    return;
  qsizetype start = 0;
  qsizetype at = text.indexOf(separator, start);
  while (at >= 0) {
    append(text.sliced(start, at - start));
    start = at + separator.size();
    at = text.indexOf(separator, start);
  }
  // After a trailing separator `start` equals the size and nothing is added: "a;;b;" gives "a", ""
  // and "b", with `start` at 5 of 5.
  if (start < text.size())
    append(text.sliced(start));
}

std::vector<QString> DecimalTexts(const std::vector<std::uint32_t>& list)
{
  std::vector<QString> texts;
  texts.reserve(list.size());
  for (std::uint32_t value : list)
    texts.push_back(QString::number(value));
  return texts;
}

// The result is a view into the caller's text, valid only while that text lives unchanged. Unlike
// QString::trimmed it compares code units with 0x20, so control characters go but a no-break space
// stays.
QStringView Trimmed(QStringView text)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= 0x20)
    ++begin;
  while (end > begin && text[end - 1].unicode() <= 0x20)
    --end;
  return text.sliced(begin, end - begin);
}

// Lines of a resource as the program's string lists read them: CR LF, CR or
// LF end a line, and a break at the very end opens no further line.
QStringList SplitLines(QStringView text)
{
  QStringList lines;
  qsizetype start = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') {
      ++i;
      continue;
    }
    lines.append(text.sliced(start, i - start).toString());
    // CR LF is stepped over as one break; taken singly, its LF would add an empty line. The bounds
    // test covers a CR that is the last character.
    i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size())
    lines.append(text.sliced(start).toString());
  return lines;
}

QString DecodeResource(const QByteArray& data)
{
  const qsizetype start = (data.size() > 2 && data.startsWith("\xEF\xBB\xBF")) ? 3 : 0;
  const QByteArrayView rest = QByteArrayView(data).sliced(start);
  if (rest.size() >= 2 && (rest.startsWith("\xFF\xFE") || rest.startsWith("\xFE\xFF"))) {
    const bool little = rest[0] == '\xFF';
    QString text;
    text.reserve((rest.size() - 2) / 2);
    // Starts after the two mark bytes and takes whole pairs only, so an odd last byte is dropped.
    for (qsizetype i = 2; i + 1 < rest.size(); i += 2) {
      // Unsigned, because a negative char would be sign-extended and overwrite the other half.
      // Little-endian bytes 41 04 give 0x0441.
      const auto first = static_cast<unsigned char>(rest[i]);
      const auto second = static_cast<unsigned char>(rest[i + 1]);
      text.append(QChar(little ? char16_t(first | (second << 8)) : char16_t((first << 8) | second)));
    }
    return text;
  }
  return Platform::AnsiToUnicode(rest);
}

} // namespace

// ---- Digests -----------------------------------------------------------------

QString MD5Hex(const QByteArray& bytes)
{
  return MD5HexOfBuffer(bytes.constData(), std::size_t(bytes.size()));
}

QString MD5HexOfBuffer(const void* buffer, std::size_t length)
{
  QCryptographicHash hash(QCryptographicHash::Md5);
  // With length 0 the buffer is not touched and may be null; the result is then the digest of no
  // bytes.
  if (length > 0)
    hash.addData(QByteArrayView(static_cast<const char*>(buffer), qsizetype(length)));
  return QString::fromLatin1(hash.result().toHex());
}

// ---- Name/value texts ------------------------------------------------------------

QString GetPairName(const QString& text)
{
  const qsizetype at = text.indexOf(u'=');
  // Position 0 counts as no name here, while GetPairValue accepts it: "=x" has an empty name and
  // the value "x".
  return at > 0 ? text.left(at) : QString();
}

QString GetPairValue(const QString& text)
{
  const qsizetype at = text.indexOf(u'=');
  return at >= 0 ? text.mid(at + 1) : QString();
}

// ---- Line breaks -------------------------------------------------------------------

QString ReplaceLineBreaks(const QString& text, const QString& replacement)
{
  if (!replacement.isEmpty()) {
    // A replacement without CR and LF can form no new pair with its
    // neighbours, so one pass gives what repeating would. One that holds
    // them could repeat for ever; it is put in once per pair.
    QString result = text;
    result.replace(QStringLiteral("\r\n"), replacement);
    return result;
  }
  // Deleting a pair can join a CR before it with an LF after it: a stack
  // deletes each pair the moment it is complete, as repeating would.
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    // For "\r\r\n\n" the first LF removes the second CR, which leaves the first CR on top for the
    // last LF to remove.
    if (c == u'\n' && !result.isEmpty() && result.back() == u'\r')
      result.chop(1);
    else
      result.append(c);
  }
  return result;
}

QString LineBreaksToSpaces(const QString& text)
{
  return ReplaceLineBreaks(text, QStringLiteral(" "));
}

void FixLoneCR(QByteArray& bytes)
{
  QByteArray fixed;
  fixed.reserve(bytes.size() + bytes.size() / 16 + 1);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    fixed.append(bytes[i]);
    // The neighbour is looked up in the source, not in `fixed`, so inserted LFs play no part: CR
    // CR LF becomes CR LF CR LF. A CR at the very end counts as lone.
    if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
      fixed.append('\n');
  }
  bytes = fixed;
}

void FixLoneLF(QByteArray& bytes)
{
  QByteArray fixed;
  fixed.reserve(bytes.size() + bytes.size() / 16 + 1);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
      fixed.append('\r');
    fixed.append(bytes[i]);
  }
  bytes = fixed;
}

// ---- Splitting -----------------------------------------------------------------------

int SplitString(QChar separator, const QString& text, std::vector<QString>& list)
{
  return SplitStringBy(QString(separator), text, list);
}

int SplitStringBy(const QString& separator, const QString& text, std::vector<QString>& list)
{
  Split(separator, text, [&list](QStringView piece) { list.push_back(piece.toString()); });
  return int(list.size());
}

int SplitIntegers(QChar separator, const QString& text, std::vector<std::int32_t>& list)
{
  // SplitString appends, so a fresh list keeps the caller's old entries out of the pieces and the
  // count.
  std::vector<QString> pieces;
  SplitString(separator, text, pieces);
  list.resize(pieces.size());
  // Narrowing through unsigned types keeps the low 32 bits: "4294967295" becomes -1 and
  // "4294967297" becomes 1.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    list[i] = std::int32_t(std::uint32_t(std::uint64_t(SafeStrToInt64(pieces[i]))));
  return int(pieces.size());
}

int SplitStringByAnsi(const QString& separator, const QString& text, std::vector<QByteArray>& list)
{
  std::vector<QString> pieces;
  SplitStringBy(separator, text, pieces);
  list.resize(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i)
    list[i] = Platform::UnicodeToAnsi(pieces[i]);
  return int(pieces.size());
}

// ---- Joining -------------------------------------------------------------------------

QString JoinStrings(const std::vector<QString>& list, QChar separator)
{
  // Empty entries keep their separators, but a last empty one does not survive splitting again:
  // "a", "b", "" joins to "a;b;", which splits into two pieces.
  QString result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0)
      result.append(separator);
    result.append(list[i]);
  }
  return result;
}

QString JoinIntegers(const std::vector<std::uint32_t>& list, QChar separator)
{
  return JoinStrings(DecimalTexts(list), separator);
}

QString JoinDistinctStrings(std::vector<QString>& list, QChar separator)
{
  std::size_t i = 0;
  while (i < list.size()) {
    const QString trimmed = Trimmed(list[i]).toString();
    if (trimmed.isEmpty()) {
      // The next entry slides into position i, so i must not advance.
      list.erase(list.begin() + std::ptrdiff_t(i));
      continue;
    }
    // Runs from the end down to i + 1, so an erase shifts only entries already compared. The list
    // " a", "b", "a " shrinks to " a", "b".
    for (std::size_t j = list.size(); j-- > i + 1;)
      if (Trimmed(list[j]) == trimmed)
        list.erase(list.begin() + std::ptrdiff_t(j));
    ++i;
  }
  return JoinStrings(list, separator);
}

QString JoinDistinctIntegers(const std::vector<std::uint32_t>& list, QChar separator)
{
  std::vector<QString> texts = DecimalTexts(list);
  return JoinDistinctStrings(texts, separator);
}

// ---- Widths ---------------------------------------------------------------------------

void CutToLength(QByteArray& bytes, unsigned maximum)
{
  if (std::size_t(bytes.size()) <= maximum)
    return;
  bytes.truncate(qsizetype(maximum));
  // "ab" followed by the bytes C3 A9, cut to 3, leaves a stray C3 that is dropped, giving "ab". A
  // text with no ASCII byte before the cut ends up empty.
  while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) >= 0x80)
    bytes.chop(1);
}

QString PadLeft(const QString& text, QChar fill, unsigned width)
{
  if (std::size_t(text.size()) >= width)
    return text;
  // The early return keeps this count above zero; longer texts are not shortened. "7" padded with
  // "0" to 3 gives "007".
  return QString(qsizetype(width) - text.size(), fill) + text;
}

QString PadRight(const QString& text, QChar fill, unsigned width)
{
  if (std::size_t(text.size()) >= width)
    return text;
  return text + QString(qsizetype(width) - text.size(), fill);
}

// ---- Comparing -------------------------------------------------------------------------

QString ComparedText(const QString& text)
{
  // Case folding makes a key for comparing, not a text for display. Blanks inside the text still
  // count.
  return text.trimmed().toCaseFolded();
}

// ---- Regular expressions ----------------------------------------------------------------

bool RegExMatch(const QString& pattern, const QString& subject, QStringList* groups)
{
  const auto regex = Platform::TRegEx::Get(pattern, Platform::TRegEx::Caseless);
  return regex && regex->Match(subject, groups);
}

// ---- Resources ---------------------------------------------------------------------------

void LoadStringsFromRCData(QStringList& list, const QByteArray& name)
{
  QFile resource(QStringLiteral(":/rcdata/") + QString::fromLatin1(name));
  // Assigning in both cases discards the caller's previous lines, even when the resource cannot be
  // opened.
  list = resource.open(QIODevice::ReadOnly) ? SplitLines(DecodeResource(resource.readAll())) : QStringList();
}

void LoadStringsFromRCDataId(QStringList& list, std::uint16_t id)
{
  LoadStringsFromRCData(list, QByteArray::number(id));
}
