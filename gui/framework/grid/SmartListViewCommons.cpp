#include "gui/framework/grid/SmartListViewCommons.h"

#include "foundation/AmountText.h"
#include "foundation/FormatSettings.h"
#include "foundation/NumberParsing.h"
#include "foundation/Rounding.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The decimal separator and, under a comma locale that does not group with
// ".", the point read as one too.
bool IsDecimalSeparator(QChar c, const TFormatSettings& settings)
{
  if (c == settings.DecimalSeparator) return true;
  return c == u'.' && settings.DecimalSeparator == u',' && settings.ThousandSeparator != u'.';
}

}  // namespace

void TSmartListViewCommons::FilterNumberString(QString& AStr, bool AIntegral)
{
  const TFormatSettings& settings = TFormatSettings::Current();
  QString result;
  result.reserve(AStr.size());
  bool separatorKept = false;
  for (const QChar c : AStr) {
    if (IsDigit(c)) {
      result += c;
    } else if (c == u'-') {
      if (result.isEmpty()) result += c;
    } else if (IsDecimalSeparator(c, settings)) {
      if (!AIntegral && !separatorKept) {
        result += settings.DecimalSeparator;
        separatorKept = true;
      }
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
  if (result.ec != std::errc() || result.ptr != ascii.constData() + ascii.size()) return 0;
  return value;
}

double TSmartListViewCommons::StrToDoubleEx(const QString& AStr)
{
  QString text = AStr;
  FilterNumberString(text, false);
  double value = 0;
  return TrySafeStrToFloat(text, value) ? value : 0;
}

Currency TSmartListViewCommons::StrToCurrEx(const QString& AStr)
{
  QString text = AStr;
  FilterNumberString(text, false);
  Currency value;
  return TrySafeStrToCurr(text, value) ? value : Currency();
}

double TSmartListViewCommons::Approx(double AValue, int AMagnitude)
{
  if (AMagnitude < 0) return AValue;
  const double rounded = RoundToDecimals(AValue, static_cast<unsigned>(AMagnitude));
  return std::isfinite(rounded) ? rounded : AValue;
}

bool TSmartListViewCommons::IsNumberText(const QString& AStr, bool AIntegral)
{
  if (AIntegral) {
    std::int64_t value = 0;
    return ReadIntegerText(AStr, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                           value) == TNumberTextResult::Valid;
  }
  TNumberTextParts parts;
  return SplitNumberText(AStr, parts);
}
