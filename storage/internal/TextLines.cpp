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

}  // namespace Network
