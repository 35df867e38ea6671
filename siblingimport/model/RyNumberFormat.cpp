/*
 * Turns a Currency amount into display text and converts the three amounts of a document line by
 * an exchange rate. For a text, FormatCurrencyAmount reads the separators, builds the digits with
 * integer arithmetic and then lets AddCurrencyMark put the sign or code beside them. For a
 * conversion, the Scale and Unscale functions share ConvertRecord, which picks by mode the amounts
 * to convert and those to derive; the two differ just in the step they pass to it. The currency
 * list behind the marks is shared by the whole process.
 */
#include "siblingimport/model/RyNumberFormat.h"

#include "foundation/TextLookup.h"
#include "foundation/VatArithmetic.h"

#include <cstdint>
#include <functional>

namespace Rydataspace {

namespace {

QChar FirstCharOr(const QString& text, QChar fallback) { return text.isEmpty() ? fallback : text.at(0); }

QString NumbersText(const char* key) { return TextLookup().GetText("NUMBERS", key); }

bool IsBefore(const char* key) { return NumbersText(key).toLower() == QStringLiteral("before"); }

// The amount's digits: sign, grouped whole part, separator and decimals.
QString FormatNumber(Currency value, int decimals, const TRyNumberFormat& format) {
  if (decimals < 0) {
    decimals = 0;
  }
  const bool negative = value.Raw() < 0;
  // Subtracting from unsigned zero gives the magnitude even of the lowest 64-bit value, whose
  // negation would overflow as a signed number.
  std::uint64_t magnitude = negative ? 0ULL - static_cast<std::uint64_t>(value.Raw())
                                     : static_cast<std::uint64_t>(value.Raw());
  // Down to `decimals` places (half away from zero) or padded beyond four.
  int heldDecimals = 4;
  if (decimals < heldDecimals) {
    std::uint64_t divisor = 1;
    for (int i = decimals; i < heldDecimals; ++i) {
      divisor *= 10;
    }
    // Raw counts ten-thousandths, so 1234.565 is 12345650; for 2 decimals the divisor is 100, the
    // quotient 123456, and the remainder 50 rounds it up to 123457, shown as 1 234,57 with the
    // default separators.
    magnitude = magnitude / divisor + (magnitude % divisor >= divisor / 2 ? 1 : 0);
    heldDecimals = decimals;
  }
  QString digits = QString::number(magnitude);
  // Zeros in front keep at least one digit for the whole part: 5 with 2 decimals becomes 005,
  // which splits into 0 and 05.
  if (digits.size() <= heldDecimals) {
    digits = QString(heldDecimals - digits.size() + 1, QLatin1Char('0')) + digits;
  }
  const QString whole = digits.left(digits.size() - heldDecimals);
  QString fraction = digits.right(heldDecimals);
  fraction += QString(decimals - heldDecimals, QLatin1Char('0'));

  QString text;
  for (int i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) {
      text += format.ThousandSeparator;
    }
    text += whole.at(i);
  }
  if (decimals > 0) {
    text += format.DecimalSeparator + fraction;
  }
  // Testing the rounded magnitude keeps a minus sign off zero: -0.004 at 2 decimals gives 0,00.
  if (negative && magnitude != 0) {
    text.prepend(QLatin1Char('-'));
  }
  return text;
}

using TConvert = std::function<void(Currency&)>;

void ConvertRecord(Currency& net, Currency& vat, Currency& gross, double vatRate, int mode, const TConvert& convert) {
  const double rate = vatRate < 0 ? 0.0 : vatRate;
  switch (mode) {
    case 1:
      convert(net);
      convert(vat);
      convert(gross);
      break;
    case 2:
      convert(net);
      // VAT comes from the net already converted, and the old VAT and gross are overwritten.
      vat = VatFromNet(net, rate);
      gross = net + vat;
      break;
    case 3: {
      convert(gross);
      Currency computedGross;
      Currency netUnitPrice;
      // The gross worked out here goes to a local that is dropped, so the record keeps its
      // converted gross.
      CalcFromGrossPrice(gross, rate, 1.0, 0.0, net, vat, computedGross, netUnitPrice, 2);
      break;
    }
    default:
      break;
  }
}

}  // namespace

TCurrenciesList* GetCurrencies() {
  static TCurrenciesList* currencies = nullptr;
  if (currencies == nullptr) {
    currencies = new TCurrenciesList(nullptr, 0);
    currencies->Load(0);
  }
  return currencies;
}

void ReadNumberFormat(TRyNumberFormat& format) {
  format.DecimalSeparator = FirstCharOr(NumbersText("DecimalSeparator"), QLatin1Char(','));
  format.ThousandSeparator = FirstCharOr(NumbersText("ThousandSeparator"), QLatin1Char(' '));
}

void AddCurrencyMark(QString& text, unsigned currencyId, bool preferSign) {
  if (currencyId == 0) {
    return;
  }
  const TCurrency* currency = GetCurrencies()->FindItemById(currencyId);
  if (currency == nullptr) {
    return;
  }
  const QByteArray sign = currency->Sign.AsString().toUtf8();
  const bool polish = TextLookup().GetText("Head", "Symbol").toLower() == QStringLiteral("pl");
  const bool useSign = preferSign && !sign.isEmpty() && (sign != QByteArray("z\xc5\x82") || polish);
  const QString mark = useSign ? currency->Sign.AsString() : currency->IsoCode.AsString();
  // The key follows the mark in use, not preferSign: a currency without a sign is placed by
  // CurrencyISOCodePos even when the sign was asked for.
  const bool before = IsBefore(useSign ? "CurrencySignPos" : "CurrencyISOCodePos");
  text = before ? mark + QLatin1Char(' ') + text : text + QLatin1Char(' ') + mark;
}

QString FormatCurrencyAmount(Currency value, unsigned currencyId, bool preferSign, int decimals) {
  TRyNumberFormat format;
  ReadNumberFormat(format);
  QString text = FormatNumber(value, decimals, format);
  AddCurrencyMark(text, currencyId, preferSign);
  return text;
}

void ScaleRecordAmounts(Currency& net, Currency& vat, Currency& gross, double vatRate, double factor, int divisor,
                        int mode) {
  ConvertRecord(net, vat, gross, vatRate, mode,
                [factor, divisor](Currency& amount) { ScaleAmountInPlace(amount, 2, factor, divisor); });
}

void UnscaleRecordAmounts(Currency& net, Currency& vat, Currency& gross, double vatRate, double factor, int divisor,
                          int mode) {
  ConvertRecord(net, vat, gross, vatRate, mode,
                [factor, divisor](Currency& amount) { amount = UnscaleAmount(amount, 2, factor, divisor); });
}

}  // namespace Rydataspace
