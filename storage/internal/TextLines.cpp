/*
 * Splits, trims and escapes 8-bit text byte by byte, with no knowledge of its encoding. Escaping
 * and unescaping are a pair: what EscapeLineBreaks writes, UnescapeLineBreaks turns back into the
 * same bytes.
 */
#include "storage/internal/TextLines.h"

namespace Network {

QByteArrayList SplitTextLines(const QByteArray& text)
{
  QByteArrayList lines;
  qsizetype start = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.append(text.sliced(start, i - start));
    // CR LF is stepped over as one break. "a\r\nb\n" gives "a" and moves to 3, then gives "b" and
    // moves to 5, the end, so no empty third line follows.
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.append(text.sliced(start));
  return lines;
}

QByteArray TrimControls(const QByteArray& text)
{
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return text.sliced(first, last - first);
}

namespace {

constexpr char EscapedBreak[] = "%0D%0A";
constexpr char EscapedPercent[] = "%25";

bool HasAt(const QByteArray& text, qsizetype at, const char* what)
{
  return QByteArrayView(text).sliced(at).startsWith(what);
}

}  // namespace

QByteArray EscapeLineBreaks(const QByteArray& value)
{
  QByteArray line;
  line.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
      line += EscapedBreak;
      ++i;
    } else if (value[i] == '%' && (HasAt(value, i, EscapedBreak) || HasAt(value, i, EscapedPercent))) {
      // Only the "%" is replaced; the bytes after it are copied by the next rounds. "50%25"
      // becomes "50%2525", which the reader turns back into "50%25".
      line += EscapedPercent;
    } else {
      line += value[i];
    }
  }
  return line;
}

QByteArray UnescapeLineBreaks(const QByteArray& value)
{
  if (!value.contains('%')) return value;
  QByteArray text;
  text.reserve(value.size());
  for (qsizetype i = 0; i < value.size();) {
    if (HasAt(value, i, EscapedBreak)) {
      text += "\r\n";
      // The length of "%0D%0A"; the produced bytes are never scanned again.
      i += 6;
    } else if (HasAt(value, i, EscapedPercent)) {
      text += '%';
      i += 3;
    } else {
      text += value[i++];
    }
  }
  return text;
}

}  // namespace Network
