#include "foundation/TextOrder.h"

#include <QChar>

#include <array>
#include <memory>

// In a namespace of its own: the program is built from files joined into
// larger ones, where another file's helpers may have the same names.
namespace TextOrderWeights {
namespace {

// Weights of the characters. 0 ends a text's weights; numbers give
// NumberMark, then their count of digits past the leading zeros plus one,
// then each digit's value plus one (never 0, so never the end); the count and
// the digits only ever meet counts and digits of another number.
constexpr char32_t OtherBase = 1;          // blanks, punctuation, symbols: 1 + code
constexpr char32_t NumberMark = 0x10100;   // after blanks, punctuation and symbols, before letters
constexpr char32_t LetterBase = 0x10200;   // + place in the Polish alphabet
constexpr char32_t ForeignBase = 0x10300;  // + lower-case code: letters of other scripts

constexpr std::u16string_view PolishAlphabet = u"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";

int PlaceInAlphabet(char16_t lower)
{
  const std::size_t place = PolishAlphabet.find(lower);
  return place == std::u16string_view::npos ? -1 : static_cast<int>(place);
}

char32_t LetterWeight(char16_t unit)
{
  const char16_t lower = QChar(unit).toLower().unicode();
  if (int place = PlaceInAlphabet(lower); place >= 0) return LetterBase + static_cast<char32_t>(place);
  // A foreign letter sorts with the Latin letter it is written on; only the
  // Latin blocks hold such letters.
  if (unit >= 0x0250 && (unit < 0x1E00 || unit > 0x1EFF)) return ForeignBase + lower;
  const QString parts = QChar(unit).decomposition();
  if (!parts.isEmpty() && parts.at(0).unicode() < 0x80 && parts.at(0).isLetter()) {
    if (int place = PlaceInAlphabet(parts.at(0).toLower().unicode()); place >= 0)
      return LetterBase + static_cast<char32_t>(place);
  }
  return ForeignBase + lower;
}

using TWeightTable = std::array<char32_t, 0x10000>;

const TWeightTable& Weights()
{
  static const std::unique_ptr<const TWeightTable> table = [] {
    auto weights = std::make_unique<TWeightTable>();
    for (std::size_t code = 0; code < weights->size(); ++code) {
      const auto unit = static_cast<char16_t>(code);
      (*weights)[code] = QChar(unit).isLetter() ? LetterWeight(unit) : OtherBase + static_cast<char32_t>(unit);
    }
    return std::unique_ptr<const TWeightTable>(std::move(weights));
  }();
  return *table;
}

bool IsDigit(QChar c)
{
  return c >= u'0' && c <= u'9';
}

// Gives the weights of a text one by one.
class TWeightReader {
public:
  explicit TWeightReader(QStringView text)
    : FText(text), FWeights(Weights())
  {
  }

  // The next weight; 0 at the end.
  char32_t Next()
  {
    if (FCount >= 0) {
      const auto count = static_cast<char32_t>(FCount) + 1;
      FCount = -1;
      return count;
    }
    if (FDigits > 0) {
      --FDigits;
      return static_cast<char32_t>(FText[FPos++].unicode() - u'0') + 1;
    }
    if (FPos >= FText.size()) return 0;
    const QChar c = FText[FPos];
    if (IsDigit(c)) {
      qsizetype end = FPos;
      while (end < FText.size() && IsDigit(FText[end])) ++end;
      while (FPos < end && FText[FPos] == u'0') ++FPos;
      FDigits = end - FPos;
      FCount = FDigits;
      return NumberMark;
    }
    ++FPos;
    return FWeights[c.unicode()];
  }

private:
  QStringView FText;
  const TWeightTable& FWeights;
  qsizetype FPos = 0;
  qsizetype FCount = -1;  // the count of the number just begun, not yet given
  qsizetype FDigits = 0;  // its digits not yet given
};

int Sign(int value)
{
  return value < 0 ? -1 : value > 0 ? 1 : 0;
}

}  // namespace
}  // namespace TextOrderWeights

using TextOrderWeights::TWeightReader;

int CompareTextOrder(QStringView first, QStringView second)
{
  TWeightReader a(first);
  TWeightReader b(second);
  for (;;) {
    const char32_t wa = a.Next();
    const char32_t wb = b.Next();
    if (wa != wb) return wa < wb ? -1 : 1;
    if (wa == 0) break;
  }
  return TextOrderWeights::Sign(first.compare(second));
}

void TTextSortKeys::Reserve(std::size_t count, std::size_t averageLength)
{
  FStarts.reserve(count);
  FUnits.reserve(count * (2 * averageLength + 1));
}

std::size_t TTextSortKeys::Add(QStringView text)
{
  FStarts.push_back(FUnits.size());
  TWeightReader reader(text);
  for (char32_t weight = reader.Next(); weight != 0; weight = reader.Next()) FUnits.push_back(weight);
  FUnits.push_back(0);
  // Ties are broken by the characters themselves.
  for (QChar c : text) FUnits.push_back(c.unicode());
  return FStarts.size() - 1;
}

std::u32string_view TTextSortKeys::Key(std::size_t index) const
{
  const std::size_t start = FStarts[index];
  const std::size_t end = index + 1 < FStarts.size() ? FStarts[index + 1] : FUnits.size();
  return std::u32string_view(FUnits).substr(start, end - start);
}
