// Texts, arguments, result buffers and header records at the boundary of the
// shared library.
#include "translation/internal/TalveroExport.h"

#include "translation/AnsiText.h"

#include <algorithm>
#include <cstring>

namespace Guitalvero::Export {

namespace {

bool IsUtf8Continuation(char c)
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

QByteArray Text(const char* text)
{
  // A null pointer is treated like an empty text, so callers may leave out a name.
  return text != nullptr ? QByteArray(text) : QByteArray();
}

QString WideText(const char16_t* text)
{
  return text != nullptr ? QString::fromUtf16(text) : QString();
}

QStringList AnsiArgs(PPAnsiChar args, uint32_t argc)
{
  QStringList list;
  if (args == nullptr) return list;
  // Reads `argc` entries, so the array must be at least that long. A null entry becomes an empty
  // argument and keeps the later ones in their places.
  for (uint32_t i = 0; i < argc; ++i) list.append(FromAnsi(Text(args[i])));
  return list;
}

QStringList WideArgs(PPWChar args, uint32_t argc)
{
  QStringList list;
  if (args == nullptr) return list;
  for (uint32_t i = 0; i < argc; ++i) list.append(WideText(args[i]));
  return list;
}

void CopyResult(const QByteArray& text, char* result, uint32_t size)
{
  if (result == nullptr || size == 0) return;
  // One byte is kept back for the closing zero, so a buffer of size 1 receives just that.
  const qsizetype room = static_cast<qsizetype>(size) - 1;
  qsizetype length = std::min(text.size(), room);
  // Never end inside a character: step back over the continuation bytes of
  // a sequence that does not fit (at most three in UTF-8).
  if (length < text.size()) {
    // text[length] is the first byte left out; if it continues a character, the cut falls inside
    // one. A two-byte character with size 2 has room for 1 byte, and the step back to 0 drops it
    // whole.
    for (int back = 0; back < 3 && length > 0 && IsUtf8Continuation(text[length]); ++back) --length;
    // Still on a continuation byte after three steps means the text is not UTF-8, so the plain cut
    // at the buffer's end is used.
    if (length > 0 && IsUtf8Continuation(text[length])) length = std::min(text.size(), room);
  }
  std::memcpy(result, text.constData(), static_cast<size_t>(length));
  result[length] = '\0';
}

void CopyResult(const QString& text, char* result, uint32_t size)
{
  CopyResult(ToAnsi(text), result, size);
}

void CopyResult(const QString& text, char16_t* result, uint32_t size)
{
  if (result == nullptr || size == 0) return;
  // `size` counts char16_t units here, not bytes, and one unit is kept for the closing zero.
  qsizetype length = std::min(text.size(), static_cast<qsizetype>(size) - 1);
  // A cut between the two halves of a surrogate pair would leave half a character, so the first
  // half is dropped too.
  if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate() && text[length].isLowSurrogate())
    --length;
  std::memcpy(result, text.utf16(), static_cast<size_t>(length) * sizeof(char16_t));
  result[length] = u'\0';
}

LangHeader FromCaller(const TLangHeader* header)
{
  // A null record gives a default-constructed header, so readers need no null test of their own.
  LangHeader copy;
  if (header != nullptr) {
    copy.Symbol = header->Symbol;
    copy.Name = header->Name;
    copy.FileName = header->FileName;
  }
  return copy;
}

void ToCaller(const LangHeader& header, TLangHeader* target)
{
  if (target == nullptr) return;
  target->Symbol = header.Symbol;
  target->Name = header.Name;
  target->FileName = header.FileName;
}

} // namespace Guitalvero::Export
