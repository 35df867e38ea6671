// Textmorf: XML entities, form encoding and Base64.
#include "platform/Textmorf.h"
#include "platform/internal/TextmorfBuffers.h"

#include <QChar>
#include <cstring>
#include <string>
#include <string_view>

using namespace TextmorfInternal;

namespace {


// Widens byte by byte, which is right for ASCII only: where char is signed, a byte from 0x80 up
// would turn into 0xFF80 and above.
void AppendAscii(std::u16string& out, const char* ascii)
{
  for (; *ascii; ++ascii)
    out.push_back(char16_t(*ascii));
}

bool Deliver16(const std::u16string& text, char16_t** out, unsigned outSize)
{
  return Deliver(text.data(), text.size(), out, outSize, FitUtf16);
}

// The character of an entity or character reference (the part between "&"
// and ";"); 0 when it names none that XML allows.
char32_t EntityChar(std::u16string_view name)
{
  // The five names XML predefines, compared with case: "AMP" is not an entity.
  if (name == u"amp") return U'&';
  if (name == u"lt") return U'<';
  if (name == u"gt") return U'>';
  if (name == u"quot") return U'"';
  if (name == u"apos") return U'\'';
  if (name.size() < 2 || name[0] != u'#')
    return 0;
  const bool hex = name[1] == u'x' || name[1] == u'X';
  const std::u16string_view digits = name.substr(hex ? 2 : 1);
  // Eight digits, hex or decimal, still fit in 32 bits, so the sum below can't wrap round to an
  // allowed character.
  if (digits.empty() || digits.size() > 8)
    return 0;
  char32_t value = 0;
  for (char16_t c : digits) {
    int digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    if (digit < 0)
      return 0;
    // For "#x41" the value goes 4, then 4 * 16 + 1 = 65, which is "A".
    value = value * (hex ? 16 : 10) + char32_t(digit);
  }
  // The Char range of XML 1.0. It leaves out the surrogates, U+FFFE, U+FFFF and the control
  // characters other than tab, line feed and carriage return.
  const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                       (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
  return allowed ? value : 0;
}

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(unsigned char c)
{
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBase64Space(unsigned char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// Escapes in a single pass, so the "&" of an entity just written is not escaped again. Characters
// that XML can't hold are dropped without a substitute.
void Textmorf_FilterEntitiesIn(const char16_t* lpInput, char16_t** lpOutput, unsigned nOutputSize,
                               std::uint8_t EntTypes)
{
  const std::u16string_view input(lpInput ? lpInput : u"");
  std::u16string out;
  out.reserve(input.size() + 16);
  for (std::size_t i = 0; i < input.size(); ++i) {
    const char16_t c = input[i];
    switch (c) {
    case u'&': AppendAscii(out, "&amp;"); continue;
    case u'<': AppendAscii(out, "&lt;"); continue;
    case u'>': AppendAscii(out, "&gt;"); continue;
    case u'"': AppendAscii(out, "&quot;"); continue;
    case u'\'': AppendAscii(out, "&apos;"); continue;
    // A parser turns raw line breaks and tabs of an attribute value into spaces.
    case u'\r': AppendAscii(out, "&#13;"); continue;
    case u'\n': AppendAscii(out, "&#10;"); continue;
    case u'\t': AppendAscii(out, "&#9;"); continue;
    default: break;
    }
    if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c))
      continue;  // not allowed anywhere in XML 1.0, not even as a reference
    // A pair is copied whole and the second half stepped over, so a low surrogate reaching the
    // test above is always a lone one. A lone high surrogate is dropped too.
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < input.size() && QChar::isLowSurrogate(input[i + 1])) {
        out.push_back(c);
        out.push_back(input[++i]);
      }
      continue;
    }
    out.push_back(c);
  }
  Deliver16(out, lpOutput, nOutputSize);
}

// Resolves each reference once and does not scan the result again: "&amp;lt;" becomes "&lt;", not
// "<". An "&" that starts no valid reference is copied as it stands, and scanning goes on with the
// character after it.
void Textmorf_FilterEntitiesOut(const char16_t* lpInput, char16_t** lpOutput, unsigned nOutputSize)
{
  const std::u16string_view input(lpInput ? lpInput : u"");
  std::u16string out;
  // The result is never longer than the input, as the shortest reference, "&lt;", has four
  // characters for one.
  out.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == u'&') {
      const std::size_t end = input.find(u';', i + 1);
      // The longest reference written is "&#x10FFFF;" / "&#1114111;".
      if (end != std::u16string_view::npos && end - i <= 10) {
        const char32_t c = EntityChar(input.substr(i + 1, end - i - 1));
        // Above U+FFFF two units are needed. For 0x1F600 the rest is 0xF600; its upper bits give
        // D83D and its lower ten give DE00.
        if (c >= 0x10000) {
          out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
          out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
          // The loop's own increment then steps past the ";".
          i = end;
          continue;
        }
        if (c != 0) {
          out.push_back(char16_t(c));
          i = end;
          continue;
        }
      }
    }
    out.push_back(input[i]);
  }
  Deliver16(out, lpOutput, nOutputSize);
}

// Works on bytes, so a character of several bytes becomes several escapes: C3 A9 gives "%C3%A9". A
// real "+" is written as "%2B", which keeps it apart from the "+" that stands for a space.
void Textmorf_EncodeHttpPost(const char* lpInput, char** lpOutput, unsigned nOutputSize)
{
  static constexpr char Hex[] = "0123456789ABCDEF";
  QByteArray out;
  for (const char* p = lpInput ? lpInput : ""; *p; ++p) {
    // Unsigned, so that c >> 4 stays within 0 to 15 as an index into Hex.
    const auto c = static_cast<unsigned char>(*p);
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.' || c == '-' || c == '~';
    if (kept) {
      out.append(char(c));
    } else if (c == ' ') {
      out.append('+');
    } else {
      out.append('%');
      out.append(Hex[c >> 4]);
      out.append(Hex[c & 0xF]);
    }
  }
  // Cutting inside "%XX" would change the meaning; the text is ASCII.
  Deliver(out.constData(), std::size_t(out.size()), lpOutput, nOutputSize,
          [](const char* data, std::size_t size, std::size_t room) {
            // Steps back to before a split escape. "a%20" with room for 3 would end in "%2", so
            // only "a" is kept. Each "%" in the data starts an escape, since a literal one was
            // written as "%25".
            std::size_t n = size <= room ? size : room;
            if (n < size) {
              if (n >= 1 && data[n - 1] == '%') n -= 1;
              else if (n >= 2 && data[n - 2] == '%') n -= 2;
            }
            return n;
          });
}

// Every started group of three bytes takes four characters: 5 bytes give 4 * (7 / 3) = 8. A
// terminating zero is not counted. The sum is made in 64 bits so that large lengths give -1
// instead of wrapping.
int Textmorf_GetBase64EncodeOutputSize(unsigned nSourceLen)
{
  const unsigned long long size = 4ULL * ((static_cast<unsigned long long>(nSourceLen) + 2) / 3);
  return size > 0x7FFFFFFFULL ? -1 : int(size);
}

int Textmorf_Base64Encode(const std::uint8_t* lpSource, unsigned nSourceLen, char* lpOutput, unsigned nOutputLen)
{
  const int needed = Textmorf_GetBase64EncodeOutputSize(nSourceLen);
  // Nothing is encoded in part: if the whole text doesn't fit, the output becomes an empty string
  // and -1 is returned. A null source is accepted with length 0.
  if (lpOutput == nullptr || needed < 0 || unsigned(needed) > nOutputLen || (lpSource == nullptr && nSourceLen > 0)) {
    if (lpOutput != nullptr && nOutputLen > 0)
      lpOutput[0] = '\0';
    return -1;
  }
  char* out = lpOutput;
  unsigned i = 0;
  // i + 3 can't wrap, because the check of `needed` has already kept nSourceLen well below the
  // unsigned limit.
  for (; i + 3 <= nSourceLen; i += 3) {
    // Three bytes form 24 bits, read as four groups of six. 4D 61 6E gives 19, 22, 5, 46, that is
    // "TWFu".
    const unsigned v = (unsigned(lpSource[i]) << 16) | (unsigned(lpSource[i + 1]) << 8) | lpSource[i + 2];
    *out++ = Base64Alphabet[(v >> 18) & 63];
    *out++ = Base64Alphabet[(v >> 12) & 63];
    *out++ = Base64Alphabet[(v >> 6) & 63];
    *out++ = Base64Alphabet[v & 63];
  }
  if (i < nSourceLen) {
    // One or two bytes are left. 4D alone gives "TQ==", 4D 61 gives "TWE=".
    const bool two = i + 1 < nSourceLen;
    const unsigned v = (unsigned(lpSource[i]) << 16) | (two ? unsigned(lpSource[i + 1]) << 8 : 0U);
    *out++ = Base64Alphabet[(v >> 18) & 63];
    *out++ = Base64Alphabet[(v >> 12) & 63];
    *out++ = two ? Base64Alphabet[(v >> 6) & 63] : '=';
    *out++ = '=';
  }
  // A buffer of exactly the needed size gets no terminating zero, so the caller must go by the
  // returned length.
  if (unsigned(needed) < nOutputLen)
    *out = '\0';
  return needed;
}

// Two passes: the first checks the whole text and counts the bytes, so that
// nothing is written for text that is no Base64 or would not fit.
int Textmorf_Base64Decode(const char* lpSource, std::uint8_t* lpOutput, unsigned nOutputLen)
{
  if (lpSource == nullptr)
    return -1;
  unsigned long long symbols = 0;
  unsigned padding = 0;
  for (const char* p = lpSource; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (IsBase64Space(c))
      continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (Base64Value(c) < 0 || padding > 0)
      return -1;  // a foreign character, or data after the padding
    ++symbols;
  }
  // Whole groups of four with at most two "=" closing the last one.
  if ((symbols + padding) % 4 != 0 || padding > 2 || (padding > 0 && symbols % 4 + padding != 4))
    return -1;
  // A last group of 2 or 3 symbols yields 1 or 2 bytes: "TWE=" has 3 symbols, so 0 + 2 = 2. One
  // symbol alone can't get here, as it would need three "=".
  const unsigned long long bytes = symbols / 4 * 3 + (symbols % 4 == 0 ? 0 : symbols % 4 - 1);
  // Text without any data, such as an empty string, also gives -1. The upper limit is there
  // because the count is returned as an int.
  if (bytes == 0 || bytes > nOutputLen || bytes > 0x7FFFFFFFULL || lpOutput == nullptr)
    return -1;
  std::uint8_t* out = lpOutput;
  unsigned accumulator = 0;
  int bits = 0;
  for (const char* p = lpSource; *p; ++p) {
    const int value = Base64Value(static_cast<unsigned char>(*p));
    // The first pass has left only spaces and "=" without a value, so skipping is enough here.
    if (value < 0)
      continue;
    accumulator = (accumulator << 6) | unsigned(value);
    bits += 6;
    // At most 6 bits wait from before, so no more than one byte is ready per symbol. For "TWE="
    // the count goes 6, 12 (byte 4D, 4 left), 10 (byte 61, 2 left).
    if (bits >= 8) {
      bits -= 8;
      *out++ = std::uint8_t(accumulator >> bits);
      // Drops the bits already written, so the accumulator never outgrows 12 bits.
      accumulator &= (1U << bits) - 1;
    }
  }
  return int(out - lpOutput);
}
