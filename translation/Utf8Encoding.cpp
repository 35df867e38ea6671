#include "translation/Utf8Encoding.h"

namespace Guitalvero {

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

QByteArray Utf16ToUtf8(const QString& text)
{
  const qsizetype count = text.size();
  // Sized once for the worst case (three bytes a unit) so the loop never grows it.
  QByteArray out(count * 3, Qt::Uninitialized);
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
  for (qsizetype i = 0; i < count; ++i) {
    char32_t c = units[i];
    if (c < 0x80) {
      *p++ = static_cast<unsigned char>(c);
      continue;
    }
    if (c < 0x800) {
      *p++ = static_cast<unsigned char>(0xC0 | (c >> 6));
      *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
      continue;
    }
    if (IsHighSurrogate(units[i]) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
      *p++ = static_cast<unsigned char>(0xF0 | (c >> 18));
      *p++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
      continue;
    }
    // A lone surrogate has no UTF-8 form; its three-byte image would be
    // invalid UTF-8 that other readers reject, so it becomes U+FFFD.
    if (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i])) c = 0xFFFD;
    *p++ = static_cast<unsigned char>(0xE0 | (c >> 12));
    *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  }
  out.truncate(reinterpret_cast<char*>(p) - out.data());
  return out;
}

} // namespace Guitalvero
