/*
 * Turns VAT rates into texts and back through one table, so a reserved rate is written and
 * recognised from the same row. Writing compares the rate exactly with the table before it formats
 * a number; reading tries the language's option lists first and falls back to a number.
 */
#include "foundation/VatRateTexts.h"

#include "foundation/DisplayTexts.h"
#include "foundation/NumberParsing.h"
#include "foundation/TextLookup.h"

#include <cmath>
#include <iterator>

namespace {

const QByteArray VatNumbersSection = "Numbers";

struct TReservedRate {
  double Rate;
  const char* TextKey;
  const char* OptionsKey;
};

// In the order in which they are recognised.
const TReservedRate ReservedRates[] = {
    {-3.0, "TaxUndefined", "TaxUndefinedOptions"},
    {-2.0, "TaxNA", "TaxNAOptions"},
    {-1.0, "TaxExempt", "TaxExemptOptions"},
};

}  // namespace

QByteArray VatRateToStr(double rate, bool regional, bool percentSign) {
  for (const TReservedRate& reserved : ReservedRates)
    if (rate == reserved.Rate) return TextLookup().GetText(VatNumbersSection, reserved.TextKey).toUtf8();
  QByteArray text = FloatToDisplayStr(rate, -1, regional, false);
  if (percentSign) text += '%';
  return text;
}

double StrToVatRate(const QByteArray& text) {
  const QString lower = QString::fromUtf8(text).toLower();
  // Exemption is looked for first, then "not applicable", then "undefined".
  for (auto it = std::rbegin(ReservedRates); it != std::rend(ReservedRates); ++it)
    if (TextLookup().GetListItemIndex(VatNumbersSection, it->OptionsKey, lower) != -1) return it->Rate;
  // The sign is dropped, so a typed "-1" that matches no option reads as 1 and not as the exempt
  // code.
  return std::fabs(SafeStrToFloat(QString::fromUtf8(text)));
}
