#pragma once
// The notation of values in language texts and their stored form in a shell.
//
//   in the text          stored
//   "||"                 CR LF
//   "\t"                 TAB
//   "##"                 "#"
//   "#" (single)         starts a comment: it and the rest are dropped
//   "%%", "%s"           unchanged
//   any other "%"        doubled to "%%"
//
// So a stored value holds "%" only as "%%" (a literal percent) or "%s" (the
// place of the next argument). Values are decoded once when they enter a
// shell and encoded only on the way out. None of these functions fails.
#include <QString>

namespace Guitalvero {

// Text notation to stored form: comments cut, "##" to "#", "||" to CR LF,
// "\t" to TAB, then EscapePercent.
QString DecodeValue(const QString& text);

// Doubles every "%" that does not start "%%" or "%s"; a trailing "%" is doubled.
QString EscapePercent(const QString& text);

// Stored form back to text notation: CR LF to "||", TAB to "\t", "#" to "##".
// Percent signs stay as stored; a lone CR or LF is not encoded.
QString EncodeValue(const QString& text);

} // namespace Guitalvero
