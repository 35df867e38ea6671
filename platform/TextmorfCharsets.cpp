// Character sets of Textmorf: the numbered table, names, and conversions
// through iconv. Converters are opened once and kept (iconv_open loads the
// tables, which is far dearer than a conversion); each use resets the state.
#include "platform/Textmorf.h"
#include "platform/internal/TextmorfBuffers.h"

#include <QChar>
#include <QtEndian>
#include <array>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <mutex>

using namespace TextmorfInternal;

namespace {

// One row of the table below. CharsetOf and Get index it by code, so a row's position matters as
// much as its Code field.
struct TCharset {
  std::uint8_t Code;
  const char* Name;   // as the program shows and stores it
  const char* Iconv;  // the iconv name; null for UTF-8, which needs no tables
};

// ISO-8859-8-I is the logical-order reading of ISO-8859-8: the bytes are the same.
constexpr TCharset Charsets[] = {
  {1, "ISO-8859-1", "ISO-8859-1"},     {2, "ISO-8859-2", "ISO-8859-2"},
  {3, "Windows-1258", "WINDOWS-1258"}, {4, "Windows-1257", "WINDOWS-1257"},
  {5, "Windows-1256", "WINDOWS-1256"}, {6, "Windows-1255", "WINDOWS-1255"},
  {7, "Windows-1254", "WINDOWS-1254"}, {8, "Windows-1253", "WINDOWS-1253"},
  {9, "Windows-1252", "WINDOWS-1252"}, {10, "Windows-1251", "WINDOWS-1251"},
  {11, "Windows-1250", "WINDOWS-1250"}, {12, "UTF-8", nullptr},
  {13, "KOI8-R", "KOI8-R"},            {14, "KOI8-U", "KOI8-U"},
  {15, "ISO-8859-3", "ISO-8859-3"},    {16, "ISO-8859-4", "ISO-8859-4"},
  {17, "ISO-8859-5", "ISO-8859-5"},    {18, "ISO-8859-6", "ISO-8859-6"},
  {19, "ISO-8859-7", "ISO-8859-7"},    {20, "ISO-8859-8-I", "ISO-8859-8"},
  {21, "ISO-8859-9", "ISO-8859-9"},    {22, "ISO-8859-10", "ISO-8859-10"},
  {23, "ISO-8859-11", "ISO-8859-11"},  {24, "ISO-8859-13", "ISO-8859-13"},
  {25, "ISO-8859-14", "ISO-8859-14"},  {26, "ISO-8859-15", "ISO-8859-15"},
  {27, "ISO-8859-16", "ISO-8859-16"},
};
// Stands in wherever a name or a code is unknown.
constexpr std::uint8_t Utf8Code = 12;
// Bounds both the valid codes and the slots in TConverters::Open. A charset added at the end of
// the table must raise it too, or CharsetOf reads the new code as UTF-8 and no slot exists for it.
constexpr std::size_t CodeCount = 28;  // codes 0..27; 0 is unused

// Code n sits at index n - 1, so the table must stay sorted by code without gaps. Code 0 and codes
// from 28 up give the UTF-8 row, so callers get a valid row for any byte.
const TCharset& CharsetOf(std::uint8_t code)
{
  return (code >= 1 && code < CodeCount) ? Charsets[code - 1] : Charsets[Utf8Code - 1];
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// The byte order is named outright because plain "UTF-16" lets iconv write or expect a byte order
// mark. With the host's order the bytes can be read directly as char16_t.
constexpr const char* Utf16Name = "UTF-16LE";
#else
constexpr const char* Utf16Name = "UTF-16BE";
#endif

// The value iconv_open returns on failure. It also marks a slot not opened yet, so a failed open
// is simply tried again at the next Get.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

// Converters by code: [code][0] to UTF-16, [code][1] from UTF-16.
struct TConverters {
  // Guards the slots and also the conversions themselves: an iconv_t carries shift state, so two
  // threads must not use one at the same time.
  std::mutex Lock;
  std::array<std::array<iconv_t, 2>, CodeCount> Open;
  TConverters()
  {
    for (auto& pair : Open)
      pair = {NoConverter, NoConverter};
  }
  ~TConverters() { CloseAll(); }
  // Puts every slot back to NoConverter, so a later Get opens the converter again instead of using
  // a closed handle.
  void CloseAll()
  {
    for (auto& pair : Open)
      for (iconv_t& cd : pair)
        if (cd != NoConverter) {
          iconv_close(cd);
          cd = NoConverter;
        }
  }
  // Lock held by the caller.
  iconv_t Get(std::uint8_t code, bool fromUnicode)
  {
    iconv_t& cd = Open[code][fromUnicode ? 1 : 0];
    if (cd == NoConverter) {
      // The code must be one from the table other than UTF-8, whose null name iconv_open can't
      // take. DecodeCharset, EncodeCharset and OpenAllConverters filter out UTF-8 first, and
      // IsUtf8Code is also true for codes outside the table.
      const char* name = Charsets[code - 1].Iconv;
      cd = fromUnicode ? iconv_open(name, Utf16Name) : iconv_open(Utf16Name, name);
    }
    return cd;
  }
};

TConverters& Converters()
{
  // Built at the first call; the language makes this initialization safe between threads.
  static TConverters converters;
  return converters;
}

// One pass of iconv over the whole input. `onBad` is called at a sequence
// the converter refuses, with the input left there; it writes a substitute
// and returns how many input bytes to skip.
template <class TOnBad>
void RunIconv(iconv_t cd, const char* in, std::size_t inSize, QByteArray& out, TOnBad onBad)
{
  // Puts the converter back in its initial state, since an earlier text may have left it in the
  // middle of a sequence.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Enough for a single-byte set going to UTF-16: 10 bytes in need 20 and get 36. Larger results
  // are handled by the E2BIG branch.
  out.resize(qsizetype(inSize * 2 + 16));
  std::size_t used = 0;
  auto* inPtr = const_cast<char*>(in);
  std::size_t inLeft = inSize;
  bool flushing = false;
  for (;;) {
    // Taken anew on every round, because a resize may have moved the buffer.
    char* outPtr = out.data() + used;
    std::size_t outLeft = std::size_t(out.size()) - used;
    const std::size_t rc = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                    : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // iconv advances outPtr even when it reports an error, so the output written before the error
    // is counted here.
    used = std::size_t(outPtr - out.data());
    if (rc != std::size_t(-1)) {
      if (flushing)
        break;
      flushing = true;  // stateful sets (Windows-1255, -1258) hold back a character
      continue;
    }
    // Only the output was full. The input pointers stand at the first unconverted character, so
    // the loop goes on from there with double the room.
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ or EINVAL (a sequence cut by the end of the input).
    if (flushing || inLeft == 0)
      break;
    QByteArray substitute;
    std::size_t skip = onBad(inPtr, inLeft, substitute);
    // A skip of zero would repeat the same error forever, and one past the end would wrap inLeft;
    // both drop the rest of the input instead.
    if (skip == 0 || skip > inLeft)
      skip = inLeft;
    // The buffer is longer than its valid part. It is cut to that part first so the substitute
    // lands right after the converted text, then widened again for the remaining input.
    out.resize(qsizetype(used));
    out.append(substitute);
    used = std::size_t(out.size());
    out.resize(qsizetype(used + inLeft * 2 + 16));
    inPtr += skip;
    inLeft -= skip;
  }
  out.resize(qsizetype(used));
}


// UTF-8 of UTF-16 with every lone surrogate written as U+FFFD.
QByteArray EncodeUtf8(const char16_t* text, std::size_t size, bool& exact)
{
  QByteArray out;
  // Three bytes per unit is the upper limit: a surrogate pair takes four bytes, but for two units.
  out.reserve(qsizetype(size * 3));
  exact = true;
  for (std::size_t i = 0; i < size; ++i) {
    char32_t c = text[i];
    if (QChar::isHighSurrogate(text[i]) && i + 1 < size && QChar::isLowSurrogate(text[i + 1])) {
      // Each half carries 10 bits above 0x10000. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      c = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      ++i;
    } else if (QChar::isHighSurrogate(text[i]) || QChar::isLowSurrogate(text[i])) {
      c = 0xFFFD;
      exact = false;
    }
    // The lead byte tells the length, and each following byte carries six bits. U+00E9 takes the
    // two-byte branch: 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    if (c < 0x80) {
      out.append(char(c));
    } else if (c < 0x800) {
      out.append(char(0xC0 | (c >> 6)));
      out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.append(char(0xE0 | (c >> 12)));
      out.append(char(0x80 | ((c >> 6) & 0x3F)));
      out.append(char(0x80 | (c & 0x3F)));
    } else {
      out.append(char(0xF0 | (c >> 18)));
      out.append(char(0x80 | ((c >> 12) & 0x3F)));
      out.append(char(0x80 | ((c >> 6) & 0x3F)));
      out.append(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Upper case without "-", "_" and spaces, so "iso_8859-2", "ISO8859-2" and
// "ISO-8859-2" are one name; "CP1250" is read as "WINDOWS1250".
QByteArray NormalName(QByteArrayView name)
{
  QByteArray normal;
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ')
      normal.append(char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  // Runs after the separators are gone, so "cp-1250" matches as well. Only the two letters are
  // replaced and the digits stay.
  if (normal.startsWith("CP125"))
    normal.replace(0, 2, "WINDOWS");
  return normal;
}

// ISO-8859-8 (visual order) and ISO-8859-8-I share their bytes.
std::uint8_t CodeOfNormalName(const QByteArray& normal)
{
  // The table holds only the "-I" form, which normalizes to "ISO88598I", so the plain name has to
  // be matched by hand.
  if (normal == "ISO88598")
    return 20;
  for (const TCharset& charset : Charsets)
    if (NormalName(charset.Name) == normal)
      return charset.Code;
  // No charset has code 0, so the caller can tell an unknown name from a found one.
  return 0;
}

} // namespace

namespace TextmorfInternal {

bool IsUtf8Code(std::uint8_t code)
{
  return CharsetOf(code).Iconv == nullptr;
}

// Turns bytes into text without ever failing: undecodable bytes become U+FFFD, and when iconv has
// no converter for the set the bytes are read as UTF-8. The lock is held for the whole conversion,
// so conversions through iconv run one at a time; UTF-8 needs no lock.
QString DecodeCharset(const char* bytes, std::size_t size, std::uint8_t code)
{
  if (IsUtf8Code(code))
    return QString::fromUtf8(bytes, qsizetype(size));
  TConverters& converters = Converters();
  std::lock_guard<std::mutex> guard(converters.Lock);
  const iconv_t cd = converters.Get(code, false);
  if (cd == NoConverter)
    return QString::fromUtf8(bytes, qsizetype(size));
  QByteArray utf16;
  RunIconv(cd, bytes, size, utf16, [](const char*, std::size_t, QByteArray& substitute) {
    // Copied in host byte order, which is the order Utf16Name asked iconv for. Skipping a single
    // byte lets decoding resume at the very next one.
    const char16_t replacement = 0xFFFD;
    substitute = QByteArray(reinterpret_cast<const char*>(&replacement), 2);
    return std::size_t(1);
  });
  return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

// The reverse of DecodeCharset. `exact` is set on every path and turns false as soon as one
// character had to be replaced.
QByteArray EncodeCharset(const char16_t* text, std::size_t size, std::uint8_t code, bool& exact)
{
  if (IsUtf8Code(code))
    return EncodeUtf8(text, size, exact);
  exact = true;
  TConverters& converters = Converters();
  std::lock_guard<std::mutex> guard(converters.Lock);
  const iconv_t cd = converters.Get(code, true);
  if (cd == NoConverter)
    return EncodeUtf8(text, size, exact);
  QByteArray out;
  RunIconv(cd, reinterpret_cast<const char*>(text), size * 2, out,
           [&exact](const char* at, std::size_t left, QByteArray& substitute) {
             exact = false;
             substitute = "?";
             char16_t first = 0;
             // The input is UTF-16 and is skipped in steps of 2 or 4 bytes, so at least one whole
             // unit is left here. A full surrogate pair is skipped together and yields one "?",
             // not two.
             std::memcpy(&first, at, 2);
             if (QChar::isHighSurrogate(first) && left >= 4) {
               char16_t second = 0;
               std::memcpy(&second, at + 2, 2);
               if (QChar::isLowSurrogate(second))
                 return std::size_t(4);
             }
             return std::size_t(2);
           });
  // Reports the text once per conversion, however many characters were replaced in it.
  if (!exact)
    TCharsetLossWatch::Note(QStringView(text, qsizetype(size)));
  return out;
}

// Opens both directions of every set ahead of use and returns false if one is missing, still
// trying the others. An empty probe skips the check. The probe runs with the lock held, so it must
// not convert text itself: the mutex is not recursive.
bool OpenAllConverters(const std::function<bool(const char*)>& probe)
{
  TConverters& converters = Converters();
  std::lock_guard<std::mutex> guard(converters.Lock);
  bool complete = true;
  for (const TCharset& charset : Charsets) {
    if (charset.Iconv == nullptr)
      continue;
    if (probe && !probe(charset.Iconv)) {
      complete = false;
      continue;
    }
    if (converters.Get(charset.Code, false) == NoConverter || converters.Get(charset.Code, true) == NoConverter)
      complete = false;
  }
  return complete;
}

// Conversions still work afterwards; each converter is reopened when next needed.
void CloseAllConverters()
{
  TConverters& converters = Converters();
  std::lock_guard<std::mutex> guard(converters.Lock);
  converters.CloseAll();
}

} // namespace TextmorfInternal

namespace {

// The innermost watch of this thread, or null.
thread_local TCharsetLossWatch* CurrentLossWatch = nullptr;

} // namespace

// Watches form a stack per thread, linked through FOuter. They must be destroyed in reverse order
// on the thread that made them, or CurrentLossWatch would point to a watch that is gone.
TCharsetLossWatch::TCharsetLossWatch()
  : FOuter(CurrentLossWatch)
{
  CurrentLossWatch = this;
}

TCharsetLossWatch::~TCharsetLossWatch()
{
  CurrentLossWatch = FOuter;
}

// Only the innermost watch counts the loss; outer ones are not told. Just the first text is kept,
// later ones only raise the count.
void TCharsetLossWatch::Note(QStringView text)
{
  TCharsetLossWatch* watch = CurrentLossWatch;
  if (watch == nullptr)
    return;
  if (watch->FCount++ == 0)
    watch->FFirst = text.toString();
}

// A null or unknown name gives UTF-8, so the result can always be used for a conversion.
void Textmorf_CharsetToCode(const char* lpCharset, std::uint8_t* lpCode)
{
  if (lpCode == nullptr)
    return;
  const std::uint8_t code = lpCharset ? CodeOfNormalName(NormalName(lpCharset)) : 0;
  *lpCode = code != 0 ? code : Utf8Code;
}

void Textmorf_CodeToCharset(std::uint8_t bCode, char* lpCharset, unsigned nCharsetBufSize)
{
  if (lpCharset == nullptr)
    return;
  const QByteArray name = CharsetOf(bCode).Name;
  DeliverBytes(name, &lpCharset, nCharsetBufSize);
}

// The earliest name in the string wins; at one place the longest (so
// "ISO-8859-13" is not read as "ISO-8859-1"). A name counts only where no
// letter or digit continues it.
void Textmorf_FindCharset(const char* lpString, std::uint8_t* lpCode)
{
  if (lpCode == nullptr)
    return;
  *lpCode = Utf8Code;
  if (lpString == nullptr)
    return;
  const QByteArray text = QByteArray(lpString).toUpper();
  qsizetype bestAt = -1;
  qsizetype bestLength = 0;
  auto consider = [&](QByteArrayView name, std::uint8_t code) {
    const QByteArray upper = name.toByteArray().toUpper();
    for (qsizetype at = text.indexOf(upper); at >= 0; at = text.indexOf(upper, at + 1)) {
      const qsizetype end = at + upper.size();
      // In "ISO-8859-13" the name "ISO-8859-1" is followed by "3" and is refused, and the search
      // goes on behind it. Only the end of a name is tested.
      const bool bounded = end >= text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
      if (!bounded)
        continue;
      if (bestAt < 0 || at < bestAt || (at == bestAt && upper.size() > bestLength)) {
        bestAt = at;
        bestLength = upper.size();
        *lpCode = code;
      }
      // Later places of the same name can't beat this one.
      break;
    }
  };
  for (const TCharset& charset : Charsets) {
    consider(charset.Name, charset.Code);
    QByteArray alias = charset.Name;
    // Mail and web headers often say "cp1251". In "charset=cp1251" the alias is found at position
    // 8 and gives the code of Windows-1251.
    if (alias.startsWith("Windows-"))
      consider(alias.replace("Windows-", "CP"), charset.Code);
  }
  // The table's "ISO-8859-8-I" would not be found in a text that has only the plain name.
  consider("ISO-8859-8", 20);
}

void Textmorf_ConvertToUnicode(const char* lpInput, char16_t** lpOutput, unsigned nOutputSize,
                               std::uint8_t bEncoding)
{
  const char* input = lpInput ? lpInput : "";
  DeliverText(DecodeCharset(input, std::strlen(input), bEncoding), lpOutput, nOutputSize);
}

// Returns true only if no character was replaced and the delivery reports that the result fitted.
// Output is handed over in the false case as well, so false means a loss, not a missing result.
bool Textmorf_ConvertFromUnicode(const char16_t* lpInput, char** lpOutput, unsigned nOutputSize,
                                 std::uint8_t bEncoding)
{
  const char16_t* input = lpInput ? lpInput : u"";
  bool exact = true;
  const QByteArray bytes = EncodeCharset(input, std::char_traits<char16_t>::length(input), bEncoding, exact);
  const bool fitted = IsUtf8Code(bEncoding) ? DeliverUtf8(bytes, lpOutput, nOutputSize)
                                            : DeliverBytes(bytes, lpOutput, nOutputSize);
  return exact && fitted;
}

void Textmorf_AsciiToUnicode(const char* lpInput, char16_t** lpOutput, unsigned nOutputSize,
                             std::uint8_t bEncoding)
{
  Textmorf_ConvertToUnicode(lpInput, lpOutput, nOutputSize, bEncoding);
}

bool Textmorf_UnicodeToAscii(const char16_t* lpInput, char** lpOutput, unsigned nOutputSize,
                             std::uint8_t bEncoding)
{
  return Textmorf_ConvertFromUnicode(lpInput, lpOutput, nOutputSize, bEncoding);
}
