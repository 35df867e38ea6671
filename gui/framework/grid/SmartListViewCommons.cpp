/*
 * Turns cell text into numbers in two ways. The lenient path filters the text by the current
 * regional settings and then parses what is left, so it yields a value for whatever was typed. The
 * strict path only judges the text as it stands and changes nothing. No state is kept between
 * calls.
 */
#include "gui/framework/grid/SmartListViewCommons.h"

#include "foundation/AmountText.h"
#include "foundation/FormatSettings.h"
#include "foundation/NumberParsing.h"
#include "foundation/Rounding.h"

#include <charconv>
#include <cmath>
#include <limits>

void TSmartListViewCommons::FilterNumberString(QString& AStr, bool AIntegral)
{
  // The foundation decides which marks are decimal ones (a "." under a comma
  // locale that does not group with "."); the grid keeps the first of them.
  const TFormatSettings& settings = TFormatSettings::Current();
  const QString filtered = FilterNumberText(AStr, settings);
  QString result;
  result.reserve(filtered.size());
  bool separatorKept = false;
  for (const QChar c : filtered) {
    if (c == u'-') {
      // A minus counts only while nothing has been kept, so "--5" gives "-5" and "5-" gives "5".
      if (result.isEmpty()) result += c;
    } else if (c == settings.DecimalSeparator) {
      if (!AIntegral && !separatorKept) {
        result += c;
        separatorKept = true;
      }
    } else {
      result += c;
    }
  }
  AStr = result.isEmpty() ? QStringLiteral("0") : result;
}

std::int32_t TSmartListViewCommons::StrToIntEx(const QString& AStr)
{
  QString text = AStr;
  FilterNumberString(text, true);
  const QByteArray ascii = text.toLatin1();
  std::int32_t value = 0;
  const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
  // The parse must also reach the end of the text; a partly read number counts as none.
  if (result.ec != std::errc() || result.ptr != ascii.constData() + ascii.size()) return 0;
  return value;
}

double TSmartListViewCommons::Approx(double AValue, int AMagnitude)
{
  if (AMagnitude < 0) return AValue;
  const double rounded = RoundToDecimals(AValue, static_cast<unsigned>(AMagnitude));
  // A rounding that ends in infinity or NaN is dropped in favour of the unrounded value.
  return std::isfinite(rounded) ? rounded : AValue;
}

bool TSmartListViewCommons::IsNumberText(const QString& AStr, bool AIntegral)
{
  if (AIntegral) {
    std::int64_t value = 0;
    return ReadIntegerText(AStr, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                           value) == TNumberTextResult::Valid;
  }
  // The parts are discarded; only whether the split succeeds matters.
  TNumberTextParts parts;
  return SplitNumberText(AStr, parts);
}
