#pragma once
// Normalising and comparing tax identification numbers as users type them:
// with or without a two-letter EU VAT prefix, spaces, dashes or dots. Only
// ASCII letters and digits are significant. Customer records use these to
// recognise one customer entered twice. Nothing here raises or keeps state.
//
// Texts are 8-bit (QByteArray, UTF-8); every character from code 128 up is
// insignificant.
#include <QByteArray>

QByteArray KeepAlphanumeric(const QByteArray& text);
QByteArray KeepDigits(const QByteArray& text);
// One of the 29 EU VAT prefixes ("el" for Greece, "gb" and "eu" included), in
// any letter case.
bool IsEUVatPrefix(const QByteArray& text);
// 0 for the same identifier. A missing identifier sorts after every present
// one, identifiers without a prefix before prefixed ones, prefixed ones by
// country code; then by character code (so "PL1" and "pl1" differ).
int CompareTaxIds(const QByteArray& first, const QByteArray& second);
// The digits alone are equal (two texts without digits are the same).
bool SameTaxIdDigits(const QByteArray& first, const QByteArray& second);
// A Polish NIP: ten digits, the first not 0, whose check digit is right.
bool IsValidNip(const QByteArray& digits);
// Whether a typed identifier is a domestic NIP gone wrong, to be warned
// about: with blanks and hyphens dropped and a leading "PL" (any case) taken
// off, what is left is no valid NIP. An empty text and an identifier with
// another EU prefix are not domestic and never suspect.
bool IsSuspectDomesticNip(const QByteArray& text);
// Whether a typed NIP is no NIP a Polish taxpayer can have as its own: with
// blanks and hyphens dropped and a leading "PL" (any case) taken off, what
// is left is no valid NIP. Another country's prefix makes it suspect too; an
// empty text never is.
bool IsSuspectTaxpayerNip(const QByteArray& text);
// A PESEL: eleven digits whose last is the check digit of the ten before,
// weighted 1, 3, 7, 9, 1, 3, 7, 9, 1, 3: (10 - sum mod 10) mod 10.
bool IsValidPesel(const QByteArray& text);
// Whether a typed PESEL is to be warned about: what is left after blanks is
// no valid PESEL. An empty text is not.
bool IsSuspectPesel(const QByteArray& text);
