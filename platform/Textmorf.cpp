// Textmorf: start-up check, UTF-8 entry points and the string wrappers.
#include "platform/Textmorf.h"

#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"
#include "platform/internal/TextmorfBuffers.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace TextmorfInternal;

namespace {

TTextmorfCharsetProbe& CharsetProbe()
{
  // Built on first use, so a probe can be set at any time before InitTextmorf, whatever the order
  // of static initialisation.
  static TTextmorfCharsetProbe probe;
  return probe;
}

const char16_t* Utf16(const QString& text)
{
  // The pointer belongs to `text` and holds only until that string is changed or destroyed.
  return reinterpret_cast<const char16_t*>(text.utf16());
}

// Runs an entry point in the module's-buffer mode and takes over its result.
template <class TChar, class TCall>
TChar* TakeResult(TCall call)
{
  // The null pointer is what selects the module's-buffer mode. The block then belongs to the
  // caller, here TextOf or BytesOf, which copy and release it.
  TChar* block = nullptr;
  call(&block);
  return block;
}

QString TextOf(char16_t* block)
{
  QString text = block ? QString::fromUtf16(block) : QString();
  Textmorf_FreeMemory(block);
  return text;
}

QByteArray BytesOf(char* block)
{
  QByteArray bytes = block ? QByteArray(block) : QByteArray();
  Textmorf_FreeMemory(block);
  return bytes;
}

// A caller's buffer of `units` characters (zero included), cut at its first zero.
template <class TCall>
QString TextIntoBuffer(qsizetype units, TCall call)
{
  // `units` counts the terminating zero, and the non-null pointer selects the caller's-buffer
  // mode. For "ab" it is 3: the entry writes a, b and zero, the first zero is found at 2, and the
  // text is cut to 2 characters.
  QString result(units, QChar(0));
  auto* buffer = reinterpret_cast<char16_t*>(result.data());
  call(&buffer, unsigned(units));
  const qsizetype end = result.indexOf(QChar(0));
  result.truncate(end < 0 ? units : end);
  return result;
}

// A character-set entry in the module's-buffer mode; empty input makes no call.
template <class TEntry>
QString DecodeWith(TEntry entry, const QByteArray& bytes, std::uint8_t code)
{
  if (bytes.isEmpty())
    return QString();
  return TextOf(TakeResult<char16_t>([&](char16_t** block) { entry(bytes.constData(), block, 0, code); }));
}

// Likewise; the entry's answer, false for an empty text.
template <class TEntry>
bool EncodeWith(TEntry entry, const QString& text, QByteArray& result, std::uint8_t code)
{
  // Cleared before the empty-text return, so a caller's earlier content does not survive a false
  // answer.
  result.clear();
  if (text.isEmpty())
    return false;
  bool exact = false;
  result = BytesOf(TakeResult<char>([&](char** block) { exact = entry(Utf16(text), block, 0, code); }));
  return exact;
}

} // namespace

// ---- Binding -------------------------------------------------------------

void InitTextmorf(const QString& path)
{
  if (!OpenAllConverters(CharsetProbe())) {
    // A converter opened before the one that failed must not stay open after the throw.
    CloseAllConverters();
    const QString fileName = QFileInfo(path).fileName();
    throw Exception(QStringLiteral("Cannot initialize ") + fileName);
  }
}

void FreeTextmorf()
{
  CloseAllConverters();
}

void SetTextmorfCharsetProbe(TTextmorfCharsetProbe probe)
{
  CharsetProbe() = std::move(probe);
}

// ---- Entry points ----------------------------------------------------------

void Textmorf_UTF8ToUnicode(const char* lpInput, char16_t** lpOutput, unsigned nOutputSize)
{
  DeliverText(QString::fromUtf8(lpInput ? lpInput : ""), lpOutput, nOutputSize);
}

void Textmorf_UnicodeToUTF8(const char16_t* lpInput, char** lpOutput, unsigned nOutputSize)
{
  // Null input is read as an empty text. Code 12 is UTF-8; `exact` only receives an answer that
  // this entry has no way to return.
  const char16_t* input = lpInput ? lpInput : u"";
  bool exact = true;
  DeliverUtf8(EncodeCharset(input, std::char_traits<char16_t>::length(input), 12, exact), lpOutput,
              nOutputSize);
}

void Textmorf_FreeMemory(void* lpBuffer)
{
  // Every block handed to callers therefore has to come from malloc or its relatives, not from
  // new.
  std::free(lpBuffer);
}

// ---- Wrappers ----------------------------------------------------------------

void UTF8ToUnicode(const QByteArray& utf8, QString& result)
{
  result = UTF8ToUnicode_2(utf8);
}

QString UTF8ToUnicode_2(const QByteArray& utf8)
{
  if (utf8.isEmpty())
    return QString();
  // UTF-8 never takes fewer bytes than the UTF-16 units it yields: a four-byte sequence gives two
  // units, shorter ones give one. One unit per byte plus the zero is therefore enough. A zero byte
  // within the input ends the text.
  return TextIntoBuffer(utf8.size() + 1, [&](char16_t** buffer, unsigned size) {
    Textmorf_UTF8ToUnicode(utf8.constData(), buffer, size);
  });
}

void UnicodeToUTF8(const QString& text, QByteArray& result)
{
  result = UnicodeToUTF8_2(text);
}

QByteArray UnicodeToUTF8_2(const QString& text)
{
  if (text.isEmpty())
    return QByteArray();
  // Six bytes a unit is more than any UTF-16 text needs (at most three).
  QByteArray result(text.size() * 6 + 1, '\0');
  char* buffer = result.data();
  Textmorf_UnicodeToUTF8(Utf16(text), &buffer, unsigned(result.size()));
  // The buffer is sized for the worst case, so it is cut at the zero the entry wrote. "é" gets 7
  // bytes and keeps 2.
  result.truncate(qsizetype(std::strlen(result.constData())));
  return result;
}

void ConvertToUnicode(const QByteArray& bytes, QString& result, std::uint8_t code)
{
  result = ConvertToUnicode_2(bytes, code);
}

QString ConvertToUnicode_2(const QByteArray& bytes, std::uint8_t code)
{
  return DecodeWith(Textmorf_ConvertToUnicode, bytes, code);
}

bool ConvertFromUnicode(const QString& text, QByteArray& result, std::uint8_t code)
{
  return EncodeWith(Textmorf_ConvertFromUnicode, text, result, code);
}

QByteArray ConvertFromUnicode_2(const QString& text, std::uint8_t code)
{
  QByteArray result;
  // The answer is dropped here; a caller that must know whether every character converted exactly
  // calls ConvertFromUnicode itself.
  ConvertFromUnicode(text, result, code);
  return result;
}

void AppendFromUnicode(QByteArray& out, QStringView text, std::uint8_t code)
{
  // A view need not end in a zero, so both loops test the size before they read a unit.
  const char16_t* units = text.utf16();
  qsizetype end = 0;
  while (end < text.size() && units[end] != 0 && units[end] < 0x80)
    ++end;
  // The size is compared first because units[end] would lie past the view. Here everything up to
  // the end or the first zero is below 0x80, so each unit narrows to one byte without loss. An
  // empty text appends nothing.
  if (end == text.size() || units[end] == 0) {
    const qsizetype at = out.size();
    out.resize(at + end);
    std::copy(units, units + end, out.data() + at);
    return;
  }
  // Goes on from the first non-ASCII unit to the text's end. For "abé" the first loop stops at 2
  // and this one at 3; all three units then go through the converter, the ASCII start included.
  while (end < text.size() && units[end] != 0)
    ++end;
  bool exact = true;
  out += EncodeCharset(units, std::size_t(end), code, exact);
}

void AsciiToUnicode(const QByteArray& bytes, QString& result, std::uint8_t code)
{
  result = AsciiToUnicode_2(bytes, code);
}

QString AsciiToUnicode_2(const QByteArray& bytes, std::uint8_t code)
{
  return DecodeWith(Textmorf_AsciiToUnicode, bytes, code);
}

bool UnicodeToAscii(const QString& text, QByteArray& result, std::uint8_t code)
{
  return EncodeWith(Textmorf_UnicodeToAscii, text, result, code);
}

QByteArray UnicodeToAscii_2(const QString& text, std::uint8_t code)
{
  QByteArray result;
  UnicodeToAscii(text, result, code);
  return result;
}

void FilterEntitiesIn(const QString& text, QString& result, std::uint8_t entTypes)
{
  result = FilterEntitiesIn_2(text, entTypes);
}

QString FilterEntitiesIn_2(const QString& text, std::uint8_t entTypes)
{
  if (text.isEmpty())
    return QString();
  // Sized for the entry's limit of 8 output characters per input character, plus the zero: 3
  // characters get 25 units. A smaller factor could cut the result.
  return TextIntoBuffer(text.size() * 8 + 1, [&](char16_t** buffer, unsigned size) {
    Textmorf_FilterEntitiesIn(Utf16(text), buffer, size, entTypes);
  });
}

void FilterEntitiesOut(const QString& text, QString& result)
{
  result = FilterEntitiesOut_2(text);
}

QString FilterEntitiesOut_2(const QString& text)
{
  if (text.isEmpty())
    return QString();
  // A reference is always longer than the character it stands for ("&lt;" is 4 units for 1), so
  // the result never outgrows the input.
  return TextIntoBuffer(text.size() + 1, [&](char16_t** buffer, unsigned size) {
    Textmorf_FilterEntitiesOut(Utf16(text), buffer, size);
  });
}

void EncodeHttpPost(const QByteArray& bytes, QByteArray& result)
{
  result = EncodeHttpPost_2(bytes);
}

QByteArray EncodeHttpPost_2(const QByteArray& bytes)
{
  // No check for empty input is needed: constData of an empty QByteArray points at a zero, which
  // the entry reads as an empty text.
  return BytesOf(TakeResult<char>([&](char** block) { Textmorf_EncodeHttpPost(bytes.constData(), block, 0); }));
}

std::uint8_t CharsetToCode(const QByteArray& name)
{
  std::uint8_t code = 0;
  Textmorf_CharsetToCode(name.constData(), &code);
  return code;
}

QByteArray CodeToCharset(std::uint8_t code)
{
  char buffer[256] = {};
  Textmorf_CodeToCharset(code, buffer, sizeof buffer);
  return QByteArray(buffer).trimmed();
}

std::uint8_t FindCharset(const QByteArray& text)
{
  std::uint8_t code = 0;
  Textmorf_FindCharset(text.constData(), &code);
  return code;
}

void CSVEncodeValues(const QStringList& values, QByteArray& line, QChar separator)
{
  if (values.isEmpty())
    return;
  // `bytes` owns the narrowed values that `pointers` refers to, so it has to live until the entry
  // has returned.
  std::vector<QByteArray> bytes;
  bytes.reserve(std::size_t(values.size()));
  std::vector<const char*> pointers;
  pointers.reserve(std::size_t(values.size()));
  for (const QString& value : values) {
    bytes.push_back(Platform::UnicodeToAnsi(value));
    pointers.push_back(bytes.back().constData());
  }
  line = BytesOf(TakeResult<char>([&](char** block) {
    Textmorf_CSVEncodeValues(pointers.data(), unsigned(pointers.size()), block, 0, separator.unicode());
  }));
}

void CSVDecodeValues(const QStringList& lines, int& lineIndex, QStringList& values, QChar separator)
{
  if (lines.isEmpty())
    return;
  std::vector<const char16_t*> pointers;
  pointers.reserve(std::size_t(lines.size()));
  for (const QString& line : lines)
    pointers.push_back(Utf16(line));
  // For an empty line or a position outside the lines these stay null and 0: the loop does not
  // run, and releasing null does nothing. `values` is still emptied, which is how callers
  // recognise a record to skip.
  char16_t** decoded = nullptr;
  unsigned count = 0;
  Textmorf_CSVDecodeValues(pointers.data(), unsigned(pointers.size()), &lineIndex, &decoded, &count,
                           separator.unicode());
  values.clear();
  // TextOf releases each value as it copies it; the array holding the pointers is a separate block
  // and goes last.
  for (unsigned i = 0; i < count; ++i)
    values.append(TextOf(decoded[i]));
  Textmorf_FreeMemory(decoded);
}

QByteArray Textmorf_Base64Encode_2(const QByteArray& bytes)
{
  if (bytes.isEmpty())
    return QByteArray();
  const int size = Textmorf_GetBase64EncodeOutputSize(unsigned(bytes.size()));
  if (size < 0)
    return QByteArray();
  // The extra byte is for the terminating zero, which the returned count leaves out. Four input
  // bytes give a size of 8, a buffer of 9 and a text cut to 8.
  QByteArray text(qsizetype(size) + 1, '\0');
  const int written = Textmorf_Base64Encode(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            unsigned(bytes.size()), text.data(), unsigned(text.size()));
  text.truncate(written > 0 ? written : 0);
  return text;
}

QByteArray Textmorf_Base64Decode_2(const QByteArray& text)
{
  // A zero byte is no Base64 character; the entry would stop at it and
  // decode only the part before.
  if (text.isEmpty() || text.contains('\0'))
    return QByteArray();
  // Never more bytes than characters.
  QByteArray bytes(text.size(), '\0');
  const int written = Textmorf_Base64Decode(text.constData(), reinterpret_cast<std::uint8_t*>(bytes.data()),
                                            unsigned(bytes.size()));
  // Both a refusal (-1) and a text that decodes to nothing (0) end as an empty result, so callers
  // cannot tell them apart. "TQ==" gets a buffer of 4 bytes and is cut to the 1 byte written.
  if (written <= 0)
    return QByteArray();
  bytes.truncate(written);
  return bytes;
}
