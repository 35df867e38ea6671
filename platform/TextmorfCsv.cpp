// Textmorf: CSV records after RFC 4180, with any separator. A record that
// the file's line splitting cut inside a quoted value is read on across the
// following lines.
#include "platform/Textmorf.h"

#include "platform/AnsiCodePage.h"
#include "platform/internal/TextmorfBuffers.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace TextmorfInternal;

namespace {

// Reads records from an array of lines, one value at a time.
class TCsvReader {
public:
  // `line` must be below `count`, since its text is fetched at once. That fetch uses FLines, which
  // therefore has to stay declared before FText.
  TCsvReader(const char16_t* const* lines, unsigned count, unsigned line, char16_t separator)
    : FLines(lines), FCount(count), FLine(line), FText(Line(line)), FSeparator(separator)
  {
  }

  // An empty line gives no values at all, while a line holding just one separator gives two empty
  // ones.
  std::vector<std::u16string> ReadRecord()
  {
    std::vector<std::u16string> values;
    if (FText.empty())
      return values;
    for (;;) {
      values.push_back(ReadValue());
      if (FPos < FText.size() && FText[FPos] == FSeparator) {
        ++FPos;
        continue;  // a separator at the end of the line still opens an empty value
      }
      return values;
    }
  }

  unsigned LastLine() const { return FLine; }

private:
  std::u16string_view Line(unsigned index) const
  {
    // A null line counts as an empty one.
    const char16_t* text = FLines[index];
    return text ? std::u16string_view(text) : std::u16string_view();
  }

  std::u16string ReadValue()
  {
    std::u16string value;
    // A quote has meaning only as the first character of a value; further on in unquoted text it
    // is an ordinary character.
    if (FPos < FText.size() && FText[FPos] == u'"') {
      ++FPos;
      ReadQuoted(value);
    }
    // Unquoted text, or what follows a closing quote (kept, as lenient readers do).
    while (FPos < FText.size() && FText[FPos] != FSeparator)
      value.push_back(FText[FPos++]);
    return value;
  }

  void ReadQuoted(std::u16string& value)
  {
    for (;;) {
      if (FPos >= FText.size()) {
        if (FLine + 1 >= FCount)
          return;  // the file ends inside the quotes: keep what was read
        // The line array no longer holds the break that was inside the quotes, so it is put back
        // as CR LF. An empty line in between adds just another break.
        value += u"\r\n";
        FText = Line(++FLine);
        FPos = 0;
        continue;
      }
      const char16_t c = FText[FPos++];
      if (c != u'"') {
        // A doubled quote stands for one: "a""b" in quotes reads as a"b. A single quote ends the
        // quoted part.
        value.push_back(c);
      } else if (FPos < FText.size() && FText[FPos] == u'"') {
        value.push_back(u'"');
        ++FPos;
      } else {
        return;
      }
    }
  }

  const char16_t* const* FLines;
  unsigned FCount;
  // Moves on only inside ReadQuoted, so after ReadRecord it is the last line the record used.
  unsigned FLine;
  // A view into the caller's line, not a copy; the lines must outlive the reader.
  std::u16string_view FText;
  std::size_t FPos = 0;
  char16_t FSeparator;
};

} // namespace

char CSVSeparatorByte(char16_t separator)
{
  // The encoded lines are bytes, so the separator must be one as well. If the conversion yields
  // nothing, a comma is used.
  const QByteArray bytes = Platform::UnicodeToAnsi(QStringView(&separator, 1));
  return bytes.isEmpty() ? ',' : bytes[0];
}

void CSVAppendValue(QByteArray& line, std::string_view value, char separator)
{
  // Quotes are added only where a reader would otherwise split or misread the value; spaces alone
  // don't call for them.
  bool quoted = false;
  for (char c : value)
    if (c == separator || c == '"' || c == '\r' || c == '\n') {
      quoted = true;
      break;
    }
  if (!quoted) {
    line.append(value.data(), qsizetype(value.size()));
    return;
  }
  line.append('"');
  for (char c : value) {
    if (c == '"')
      line.append('"');
    line.append(c);
  }
  line.append('"');
}

void Textmorf_CSVEncodeValues(const char* const* lpInput, unsigned nInputCount, char** lpOutput,
                              unsigned nOutputSize, char16_t cSeparator)
{
  const char separator = CSVSeparatorByte(cSeparator);
  QByteArray line;
  for (unsigned i = 0; i < nInputCount && lpInput != nullptr; ++i) {
    if (i > 0)
      line.append(separator);
    // A null value is written as an empty one, which keeps the later columns in place.
    CSVAppendValue(line, lpInput[i] ? lpInput[i] : "", separator);
  }
  DeliverBytes(line, lpOutput, nOutputSize);
}

// Reads one record starting at *lpInputPos and leaves there the last line it used, so the caller
// must add one before the next call. An empty line also sets the position but returns a null array
// and a count of 0.
void Textmorf_CSVDecodeValues(const char16_t* const* lpInput, unsigned nInputCount, int* lpInputPos,
                              char16_t*** lpOutput, unsigned* lpOutputSize, char16_t cSeparator)
{
  if (lpOutput != nullptr)
    *lpOutput = nullptr;
  if (lpOutputSize != nullptr)
    *lpOutputSize = 0;
  // The position is checked before the reader is built, which fetches that line without a check of
  // its own.
  if (lpInput == nullptr || lpInputPos == nullptr || lpOutput == nullptr || lpOutputSize == nullptr ||
      *lpInputPos < 0 || unsigned(*lpInputPos) >= nInputCount)
    return;
  TCsvReader reader(lpInput, nInputCount, unsigned(*lpInputPos), cSeparator);
  const std::vector<std::u16string> values = reader.ReadRecord();
  *lpInputPos = int(reader.LastLine());
  if (values.empty())
    return;
  // Handed over to the caller and allocated with malloc, so it has to be released with free.
  auto** array = static_cast<char16_t**>(std::malloc(values.size() * sizeof(char16_t*)));
  if (array == nullptr)
    return;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // malloc leaves the slots undefined, and Deliver is given the address of each one.
    array[i] = nullptr;
    Deliver(values[i].data(), values[i].size(), &array[i], 0, FitUtf16);
  }
  *lpOutput = array;
  *lpOutputSize = unsigned(values.size());
}
