/*
 * Reads typed numbers in two stages. SplitNumberText trims the text, takes the sign, lets
 * ChooseMarks settle what "." and "," mean, and walks the characters once, leaving bare digits in
 * the parts. The three readers then join those digits into a plain text without grouping, have it
 * parsed, and check the outcome against their limits. The caller's value is assigned as the last
 * step, so a refused text leaves it untouched.
 */
#include "foundation/AmountText.h"

#include <charconv>
#include <limits>

namespace {

// ASCII digits alone: QChar::isDigit would let in digits of other scripts, which toLatin1 in the
// readers below cannot carry.
bool IsAmountDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsBlankGroup(QChar c)
{
  return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2007);
}

bool IsMark(QChar c, const TFormatSettings& settings)
{
  return c == u'.' || c == u',' || c == settings.DecimalSeparator;
}

// Which of the marks in `body` is the decimal mark (null for none) and which
// groups thousands (null for none); false when the marks make no number.
bool ChooseMarks(const QString& body, const TFormatSettings& settings, QChar& decimal, QChar& group)
{
  QChar first, second;  // the distinct marks in order of their last occurrence
  int firstCount = 0, secondCount = 0;
  // In "1.234.567,89" the dot is first with count 2 and the comma second with count 1. The comma
  // stands last, so it is the decimal mark, and its count of 1 is accepted. In "1,234.567.8" the
  // dot stands last but occurs twice, so the text is refused.
  for (const QChar c : body) {
    if (!IsMark(c, settings)) continue;
    if (first.isNull() || c == first) {
      first = c;
      ++firstCount;
    } else if (second.isNull() || c == second) {
      second = c;
      ++secondCount;
    } else {
      return false;
    }
  }
  decimal = group = QChar();
  if (first.isNull()) return true;
  if (!second.isNull()) {
    // Both marks: the one standing last is the decimal mark, once.
    const qsizetype lastFirst = body.lastIndexOf(first), lastSecond = body.lastIndexOf(second);
    decimal = lastFirst > lastSecond ? first : second;
    group = decimal == first ? second : first;
    return (decimal == first ? firstCount : secondCount) == 1;
  }
  if (first == settings.DecimalSeparator) {
    decimal = first;
    return firstCount == 1;
  }
  // A lone regional thousands separator groups even when it occurs once: with "." in that role
  // "1.234" is 1234, and "12.5" is refused later for its group of one digit.
  if (first == settings.ThousandSeparator || firstCount > 1)
    group = first;
  else
    decimal = first;
  return true;
}

// Fraction digits without their trailing zeros.
qsizetype SignificantDecimals(const QString& fraction)
{
  qsizetype n = fraction.size();
  while (n > 0 && fraction[n - 1] == u'0') --n;
  return n;
}

}  // namespace

bool SplitNumberText(const QString& text, TNumberTextParts& parts, const TFormatSettings& settings)
{
  // Whole and Fraction are appended to below, so digits from an earlier call must go first.
  parts = TNumberTextParts();
  QString body = text.trimmed();
  while (!body.isEmpty() && IsBlankGroup(body.back())) body.chop(1);
  while (!body.isEmpty() && IsBlankGroup(body.front())) body.remove(0, 1);
  // A blank text succeeds with no digits, which the readers turn into 0; a lone "-" or "," gets
  // past this line and is refused at the end.
  if (body.isEmpty()) return true;
  if (body.front() == u'-' || body.front() == QChar(0x2212)) {
    parts.Negative = true;
    body.remove(0, 1);
  }
  QChar decimal, group;
  if (!ChooseMarks(body, settings, decimal, group)) return false;
  // For example an apostrophe, as in "12'345". A thousands separator that is itself a mark is left
  // to ChooseMarks and the rule of three digits.
  const QChar regionalGroup =
      settings.ThousandSeparator != settings.DecimalSeparator && !IsMark(settings.ThousandSeparator, settings)
          ? settings.ThousandSeparator
          : QChar();
  // Blanks (and a regional separator that is no mark) may stand between any
  // two digits of the whole part; a mark that groups thousands splits
  // groups of exactly three, the first of one to three.
  const auto isBlank = [&](QChar c) { return IsBlankGroup(c) || (!regionalGroup.isNull() && c == regionalGroup); };

  qsizetype i = 0;
  int run = 0;  // digits since the last grouping mark
  // afterDigit refuses a separator that starts the number or follows another one.
  bool grouped = false, afterDigit = false;
  for (; i < body.size(); ++i) {
    const QChar c = body[i];
    if (IsAmountDigit(c)) {
      parts.Whole += c;
      ++run;
      afterDigit = true;
    } else if (isBlank(c)) {
      if (!afterDigit) return false;
      afterDigit = false;
    } else if (!group.isNull() && c == group) {
      // Blanks do not reset run, so "1 234.567,8" arrives here with a run of 4 and is refused,
      // just as "1234.567,8" is.
      if (!afterDigit || run == 0 || (grouped ? run != 3 : run > 3)) return false;
      grouped = true;
      run = 0;
      afterDigit = false;
    } else {
      break;
    }
  }
  // A separator needs a digit after it, so "12 ,5" is refused. An empty whole part passes, which
  // lets ",5" through as 0.5.
  if (!afterDigit && !parts.Whole.isEmpty()) return false;
  if (grouped && run != 3) return false;
  if (i < body.size()) {
    if (decimal.isNull() || body[i] != decimal) return false;
    parts.HasDecimalMark = true;
    for (++i; i < body.size(); ++i) {
      if (!IsAmountDigit(body[i])) return false;
      parts.Fraction += body[i];
    }
  }
  // A closing mark is allowed: "12," has whole digits, an empty fraction and HasDecimalMark set.
  return !parts.Whole.isEmpty() || !parts.Fraction.isEmpty();
}

TNumberTextResult ReadAmountText(const QString& text, int maxDecimals, Currency& value, Currency limit,
                                 const TFormatSettings& settings)
{
  TNumberTextParts parts;
  if (!SplitNumberText(text, parts, settings)) return TNumberTextResult::Invalid;
  // Checked on the typed digits, before the parser could round the surplus away. With two decimals
  // allowed, "12,500" passes.
  if (maxDecimals >= 0 && SignificantDecimals(parts.Fraction) > maxDecimals) return TNumberTextResult::TooManyDecimals;
  // The digits again in the one form the exact Currency reader takes.
  TFormatSettings plain;
  plain.DecimalSeparator = u'.';
  QString canonical = parts.Negative ? QStringLiteral("-") : QString();
  canonical += parts.Whole.isEmpty() ? QStringLiteral("0") : parts.Whole;
  if (!parts.Fraction.isEmpty()) canonical += u'.' + parts.Fraction;
  Currency amount;
  // The text is well formed by now, so a refusal is taken as an amount too large for Currency.
  if (!Currency::TryParse(canonical, plain, amount)) return TNumberTextResult::OutOfRange;
  if (amount > limit || amount < -limit) return TNumberTextResult::OutOfRange;
  value = amount;
  return TNumberTextResult::Valid;
}

TNumberTextResult ReadIntegerText(const QString& text, std::int64_t minValue, std::int64_t maxValue,
                                  std::int64_t& value, const TFormatSettings& settings)
{
  TNumberTextParts parts;
  // The mark itself is tested, not the fraction, so "12," is refused as well as "12,5".
  if (!SplitNumberText(text, parts, settings) || parts.HasDecimalMark) return TNumberTextResult::Invalid;
  // The sign is parsed along with the digits, so the lowest 64-bit value, whose positive
  // counterpart does not fit, can still be read.
  const QByteArray digits = (parts.Negative ? QByteArrayLiteral("-") : QByteArray()) +
                            (parts.Whole.isEmpty() ? QByteArrayLiteral("0") : parts.Whole.toLatin1());
  std::int64_t parsed = 0;
  const auto result = std::from_chars(digits.constData(), digits.constData() + digits.size(), parsed);
  if (result.ec == std::errc::result_out_of_range) return TNumberTextResult::OutOfRange;
  if (result.ec != std::errc() || result.ptr != digits.constData() + digits.size()) return TNumberTextResult::Invalid;
  if (parsed < minValue || parsed > maxValue) return TNumberTextResult::OutOfRange;
  value = parsed;
  return TNumberTextResult::Valid;
}

TNumberTextResult ReadFloatText(const QString& text, double& value, const TFormatSettings& settings)
{
  TNumberTextParts parts;
  if (!SplitNumberText(text, parts, settings)) return TNumberTextResult::Invalid;
  QByteArray digits = parts.Negative ? QByteArrayLiteral("-") : QByteArray();
  digits += parts.Whole.isEmpty() ? QByteArrayLiteral("0") : parts.Whole.toLatin1();
  if (!parts.Fraction.isEmpty()) digits += '.' + parts.Fraction.toLatin1();
  double parsed = 0;
  const auto result = std::from_chars(digits.constData(), digits.constData() + digits.size(), parsed);
  // Digits, a sign and a point are in the form from_chars expects under any locale, so a failure
  // here is reported as a matter of range.
  if (result.ec != std::errc() || result.ptr != digits.constData() + digits.size()) return TNumberTextResult::OutOfRange;
  value = parsed;
  return TNumberTextResult::Valid;
}
