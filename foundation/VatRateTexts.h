#pragma once
// VAT rates as texts and back. The reserved rates -1 (exempt), -2 (not
// applicable) and -3 (undefined) show as the active language's "TaxExempt",
// "TaxNA" and "TaxUndefined" of section Numbers, and are read from the lists
// "TaxExemptOptions", "TaxNAOptions" and "TaxUndefinedOptions" there. Every
// other rate is a plain percentage. Nothing here raises.
//
// Texts are 8-bit (QByteArray, UTF-8).
#include <QByteArray>

// The rate with all its significant digits, with the regional separators or
// the language's, and "%" after it when asked (never after a reserved text).
QByteArray VatRateToStr(double rate, bool regional, bool percentSign);
// A reserved code when the whole text, in any case, is one of the language's
// options; otherwise the absolute value of the lenient number read from it
// (0 for no number).
double StrToVatRate(const QByteArray& text);
