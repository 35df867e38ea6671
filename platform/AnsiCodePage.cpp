/*
 * Converts text between 8-bit Windows-1250 strings and UTF-16 from one table of the upper 128
 * characters. Decoding indexes that table directly; encoding goes through a reverse lookup derived
 * from it on first use, so the two directions cannot drift apart. Bytes and characters below 0x80
 * bypass both.
 */
#include "platform/AnsiCodePage.h"

#include <QChar>
#include <array>

namespace Platform {
namespace {

// Characters of the bytes 0x80 to 0xFF.
constexpr char16_t UpperHalf[128] = {
  0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
  0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
  0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
  0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
  0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
  0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
  0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
  0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
  0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
  0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
  0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
  0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
  0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
  0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Every character of the upper half lies below U+0300 or in U+2000..U+21FF,
// so two small direct tables give the reverse mapping (0 = not in the page).
struct TReverse {
  std::array<unsigned char, 0x300> Low{};
  std::array<unsigned char, 0x200> General{};
  TReverse()
  {
    for (int i = 0; i < 128; ++i) {
      const char16_t c = UpperHalf[i];
      const auto byte = static_cast<unsigned char>(0x80 + i);
      // An entry outside both ranges would write past an array, so a changed table must keep to
      // them. Byte 0x80 holds U+20AC and sets General[0xAC] = 0x80; byte 0xA3 holds U+0141 and
      // sets Low[0x141] = 0xA3.
      if (c < 0x300)
        Low[c] = byte;
      else
        General[c - 0x2000] = byte;
    }
  }
};

const TReverse& Reverse()
{
  // Built on the first call, which C++ makes safe among threads, and read-only afterwards.
  static const TReverse reverse;
  return reverse;
}


} // namespace

char16_t AnsiCharToUnicode(unsigned char byte)
{
  // Byte 0x8C, for example, reads UpperHalf[0x0C], which is U+015A.
  return byte < 0x80 ? char16_t(byte) : UpperHalf[byte - 0x80];
}

QString AnsiToUnicode(QByteArrayView bytes)
{
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < bytes.size(); ++i)
    out[i] = QChar(AnsiCharToUnicode(static_cast<unsigned char>(bytes[i])));
  return text;
}

QByteArray UnicodeToAnsi(QStringView text)
{
  const TReverse& reverse = Reverse();
  QByteArray bytes;
  // Enough for the whole result: each unit yields at most one byte.
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    unsigned char byte = 0;
    if (c < 0x80)
      byte = static_cast<unsigned char>(c);
    else if (c < 0x300)
      byte = reverse.Low[c];
    else if (c >= 0x2000 && c < 0x2200)
      byte = reverse.General[c - 0x2000];
    // U+0000 really is byte 0, so only a nonzero character with byte 0 is lacking. Skipping the
    // low surrogate gives a pair one "?"; an unpaired surrogate gets its own.
    if (byte == 0 && c != 0) {
      byte = '?';
      if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
        ++i;
    }
    bytes.append(static_cast<char>(byte));
  }
  return bytes;
}

} // namespace Platform
