#include "gui/framework/grid/SmartListViewCommons.h"

#include "foundation/FormatSettings.h"
#include "foundation/NumberParsing.h"
#include "foundation/Rounding.h"

#include <charconv>
#include <cmath>

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The decimal separator and, under a comma locale that does not group with
// ".", the point read as one too.
bool IsDecimalSeparator(QChar c, const TFormatSettings& settings)
{
  if (c == settings.DecimalSeparator) return true;
  return c == u'.' && settings.DecimalSeparator == u',' && settings.ThousandSeparator != u'.';
}

bool IsGroupSeparator(QChar c, const TFormatSettings& settings)
{
  if (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F)) return true;
  return c == settings.ThousandSeparator && c != settings.DecimalSeparator
         && !IsDecimalSeparator(c, settings);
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
  const TFormatSettings& settings = TFormatSettings::Current();
  const QString text = AStr.trimmed();
  if (text.isEmpty()) return true;
  QString digits;
  bool separatorSeen = false, digitSeen = false, digitAfterGroup = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsDigit(c)) {
      digits += c;
      digitSeen = true;
      digitAfterGroup = true;
    } else if (c == u'-' && i == 0) {
      digits += c;
    } else if (IsDecimalSeparator(c, settings) && !separatorSeen && !AIntegral && digitAfterGroup) {
      separatorSeen = true;
      digits += u'.';
    } else if (IsGroupSeparator(c, settings) && digitSeen && !separatorSeen && digitAfterGroup) {
      digitAfterGroup = false;  // a group separator sits between digits
    } else {
      return false;
    }
  }
  if (!digitSeen || !digitAfterGroup) return false;
  if (!AIntegral) return true;
  const QByteArray ascii = digits.toLatin1();
  std::int32_t value = 0;
  const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
  return result.ec == std::errc() && result.ptr == ascii.constData() + ascii.size();
}
