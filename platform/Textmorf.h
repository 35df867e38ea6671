#pragma once
// The string-conversion module Textmorf, built into the program: UTF-8 and
// UTF-16, the 27 numbered character sets of CSV files (through the C
// library's iconv), XML entity filtering, CSV records (RFC 4180, any
// separator, values that span lines), form encoding for HTTP posts and
// Base64 (RFC 4648).
//
// Two layers. The entry points (Textmorf_…) keep the buffer-and-pointer
// calling convention that the program's callers use: texts are
// zero-terminated, UTF-16 is char16_t. A parameter that is the address of a
// buffer pointer is used in one of two ways:
//   - caller's buffer: the pointer holds caller storage of nOutputSize units;
//     the result and a terminating zero are written into it, never more than
//     nOutputSize units (a result that does not fit is cut, never inside a
//     character);
//   - module's buffer: the caller sets the pointer to null; the entry stores
//     the address of a result it allocated, which the caller releases with
//     Textmorf_FreeMemory.
// The wrappers below turn them into string functions and release whatever
// the module allocated.
//
// Character-set codes: 1 ISO-8859-1, 2 ISO-8859-2, 3-11 Windows-1258 down to
// Windows-1250, 12 UTF-8, 13 KOI8-R, 14 KOI8-U, 15-19 ISO-8859-3 to -7,
// 20 ISO-8859-8-I, 21-25 ISO-8859-9, -10, -11, -13, -14, 26 ISO-8859-15,
// 27 ISO-8859-16. Any other code, and any name the module does not know,
// means UTF-8.
//
// Nothing here raises except InitTextmorf (Exception). Only the GUI thread
// calls it.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <string_view>

// ---- Binding -------------------------------------------------------------

// Starts the module: opens the converters of every character set. `path`
// names the conversion library's file; its file name is the one the error
// names. Raises Exception "Cannot initialize <file name>" when a
// character set is missing from the system's conversion tables.
void InitTextmorf(const QString& path);

// Closes the converters; they are opened again on the next use.
void FreeTextmorf();

// Test seam: asked for each character set (by its iconv name) while
// InitTextmorf checks the tables; returning false makes that set count as
// missing. Empty = the real check only.
using TTextmorfCharsetProbe = std::function<bool(const char* charset)>;
void SetTextmorfCharsetProbe(TTextmorfCharsetProbe probe);

// ---- Characters a character set lacks ------------------------------------------

// While one lives, the conversions from UTF-16 into an 8-bit character set
// (every numbered set but UTF-8) report here each text that lost a
// character to "?": the watch counts them and keeps the first. An export
// makes its content under a watch and asks the user before it writes a
// lossy file. Watches nest; only the innermost one counts. Like the module,
// for the GUI thread only.
class TCharsetLossWatch {
public:
  TCharsetLossWatch();
  ~TCharsetLossWatch();
  TCharsetLossWatch(const TCharsetLossWatch&) = delete;
  TCharsetLossWatch& operator=(const TCharsetLossWatch&) = delete;

  // The number of texts that lost a character.
  int Count() const { return FCount; }
  // The first of them, as it was before the conversion.
  const QString& First() const { return FFirst; }
  // Called by the conversions with the text that lost a character.
  static void Note(QStringView text);

private:
  TCharsetLossWatch* FOuter;
  int FCount = 0;
  QString FFirst;
};

// ---- Entry points ----------------------------------------------------------

// Exact UTF-8 to UTF-16 (RFC 3629); a malformed sequence reads as U+FFFD.
void Textmorf_UTF8ToUnicode(const char* lpInput, char16_t** lpOutput, unsigned nOutputSize);
// Exact UTF-16 to UTF-8; a lone surrogate is written as U+FFFD.
void Textmorf_UnicodeToUTF8(const char16_t* lpInput, char** lpOutput, unsigned nOutputSize);
// The code of a character-set name (case does not matter; unknown: 12).
void Textmorf_CharsetToCode(const char* lpCharset, std::uint8_t* lpCode);
// The name of a code into the buffer (unknown codes: "UTF-8").
void Textmorf_CodeToCharset(std::uint8_t bCode, char* lpCharset, unsigned nCharsetBufSize);
// The code of the character-set name found in a string (an XML declaration,
// a content type); 12 when it names none.
void Textmorf_FindCharset(const char* lpString, std::uint8_t* lpCode);
// Same as Textmorf_ConvertToUnicode.
void Textmorf_AsciiToUnicode(const char* lpInput, char16_t** lpOutput, unsigned nOutputSize,
                             std::uint8_t bEncoding);
// Same as Textmorf_ConvertFromUnicode.
bool Textmorf_UnicodeToAscii(const char16_t* lpInput, char** lpOutput, unsigned nOutputSize,
                             std::uint8_t bEncoding);
// 8-bit text in the character set of the code to UTF-16; a byte the set does
// not define reads as U+FFFD.
void Textmorf_ConvertToUnicode(const char* lpInput, char16_t** lpOutput, unsigned nOutputSize,
                               std::uint8_t bEncoding);
// UTF-16 to 8-bit text in the character set of the code. A character the set
// lacks is written as "?" (and told to the TCharsetLossWatch there is); the
// result is true when every character converted exactly and the whole result
// fitted.
bool Textmorf_ConvertFromUnicode(const char16_t* lpInput, char** lpOutput, unsigned nOutputSize,
                                 std::uint8_t bEncoding);
// One CSV line (no line break at its end) of nInputCount 8-bit values joined
// by the separator. A value holding the separator, a double quote, CR or LF is
// quoted, its quotes doubled (RFC 4180). The separator is written as its byte
// in the system's 8-bit code page.
void Textmorf_CSVEncodeValues(const char* const* lpInput, unsigned nInputCount, char** lpOutput,
                              unsigned nOutputSize, char16_t cSeparator);
// Reads the record that starts at line *lpInputPos of the nInputCount lines.
// *lpOutput receives a module-allocated array of *lpOutputSize module-allocated
// values; the caller releases each value and then the array with
// Textmorf_FreeMemory. On return *lpInputPos names the last line the record
// used: a quoted value that runs past the end of its line goes on in the next
// line, joined with CR LF. An empty line, or a position outside the lines,
// gives no value (*lpOutput null).
void Textmorf_CSVDecodeValues(const char16_t* const* lpInput, unsigned nInputCount, int* lpInputPos,
                              char16_t*** lpOutput, unsigned* lpOutputSize, char16_t cSeparator);
// Entity references back to characters: the five named ones of XML and
// decimal or hexadecimal character references. Anything else stays as it is.
void Textmorf_FilterEntitiesOut(const char16_t* lpInput, char16_t** lpOutput, unsigned nOutputSize);
// Text made safe for XML element content and attribute values: & < > " '
// become entity references; CR, LF and TAB become character references (an
// attribute value keeps them); characters XML 1.0 forbids are dropped. Every
// other character, U+0080 and above included, passes unchanged. At most 8
// output characters per input character. EntTypes selects nothing else.
void Textmorf_FilterEntitiesIn(const char16_t* lpInput, char16_t** lpOutput, unsigned nOutputSize,
                               std::uint8_t EntTypes);
// application/x-www-form-urlencoded form of the bytes: letters, digits and
// "_.-~" stay, a space becomes "+", every other byte %XX (upper-case hex).
void Textmorf_EncodeHttpPost(const char* lpInput, char** lpOutput, unsigned nOutputSize);
// Base64 (standard alphabet, padded, one line) of nSourceLen bytes into the
// output. Returns the number of characters written and puts a zero behind
// them when room is left; returns -1 and writes no character when the output
// is smaller than Textmorf_GetBase64EncodeOutputSize.
int Textmorf_Base64Encode(const std::uint8_t* lpSource, unsigned nSourceLen, char* lpOutput,
                          unsigned nOutputLen);
// Decodes the zero-terminated Base64 text (white space ignored) into the
// output. Returns the number of bytes written; -1, with nothing written, for
// text that is no Base64 or does not fit into nOutputLen bytes.
int Textmorf_Base64Decode(const char* lpSource, std::uint8_t* lpOutput, unsigned nOutputLen);
// Characters of the Base64 text of nSourceLen bytes, 4 × ⌈n / 3⌉ (callers add
// one for the zero); -1 when that exceeds the int range.
int Textmorf_GetBase64EncodeOutputSize(unsigned nSourceLen);
// Releases a block the module allocated (null is allowed).
void Textmorf_FreeMemory(void* lpBuffer);

// ---- Wrappers ----------------------------------------------------------------
// An empty input gives an empty result without a call, except for
// EncodeHttpPost. 8-bit strings are QByteArray, texts QString.

void UTF8ToUnicode(const QByteArray& utf8, QString& result);
QString UTF8ToUnicode_2(const QByteArray& utf8);
void UnicodeToUTF8(const QString& text, QByteArray& result);
QByteArray UnicodeToUTF8_2(const QString& text);

void ConvertToUnicode(const QByteArray& bytes, QString& result, std::uint8_t code);
QString ConvertToUnicode_2(const QByteArray& bytes, std::uint8_t code);
// False, with an empty result, for an empty text.
bool ConvertFromUnicode(const QString& text, QByteArray& result, std::uint8_t code);
QByteArray ConvertFromUnicode_2(const QString& text, std::uint8_t code);
// Appends to `out` the bytes ConvertFromUnicode_2 gives for the text (which
// ends at its first zero character), without a block of their own; ASCII,
// which every character set keeps as it is, is copied straight.
void AppendFromUnicode(QByteArray& out, QStringView text, std::uint8_t code);
void AsciiToUnicode(const QByteArray& bytes, QString& result, std::uint8_t code);
QString AsciiToUnicode_2(const QByteArray& bytes, std::uint8_t code);
bool UnicodeToAscii(const QString& text, QByteArray& result, std::uint8_t code);
QByteArray UnicodeToAscii_2(const QString& text, std::uint8_t code);

void FilterEntitiesIn(const QString& text, QString& result, std::uint8_t entTypes);
QString FilterEntitiesIn_2(const QString& text, std::uint8_t entTypes);
void FilterEntitiesOut(const QString& text, QString& result);
QString FilterEntitiesOut_2(const QString& text);

void EncodeHttpPost(const QByteArray& bytes, QByteArray& result);
QByteArray EncodeHttpPost_2(const QByteArray& bytes);

std::uint8_t CharsetToCode(const QByteArray& name);
QByteArray CodeToCharset(std::uint8_t code);
std::uint8_t FindCharset(const QByteArray& text);

// One CSV line of the values, each narrowed to the system's 8-bit code page
// first (values that hold 8-bit text widened through that page come back as
// the same bytes). An empty list leaves `line` as it was.
void CSVEncodeValues(const QStringList& values, QByteArray& line, QChar separator);
// The two pieces of Textmorf_CSVEncodeValues for writers that build their
// lines themselves: the byte written between values for the separator, and
// one value appended to a line (quoted where it has to be).
char CSVSeparatorByte(char16_t separator);
void CSVAppendValue(QByteArray& line, std::string_view value, char separator);
// Reads the record at `lineIndex` into `values` (emptied first) and leaves
// `lineIndex` on the last line the record used. An empty list of lines leaves
// both alone. Callers loop: from 0 while the index is below the count,
// decode, add one, skip records without values.
void CSVDecodeValues(const QStringList& lines, int& lineIndex, QStringList& values, QChar separator);

// Base64 text of the bytes; empty for empty input.
QByteArray Textmorf_Base64Encode_2(const QByteArray& bytes);
// The decoded bytes; empty for empty input and for text that is no Base64.
QByteArray Textmorf_Base64Decode_2(const QByteArray& text);
