#pragma once
// Free functions on texts shared by the whole program: ";"-separated lists of
// texts and record ids, name=value lines, line breaks, fixed widths, the MD5
// digest of the request protocol and the zip entry names, typed texts as
// compared, Perl-compatible regular expressions for schema values, and the
// program's built-in text resources as string lists.
//
// Texts are QString (lengths in UTF-16 units), 8-bit strings QByteArray
// (lengths in bytes). Lists of texts, 8-bit strings and integers are vectors
// owned by the caller; a string list is a QStringList. Nothing here keeps
// state between calls (compiled patterns are cached, which changes no
// result) and nothing raises.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// ---- Digests -----------------------------------------------------------------

// MD5 (RFC 1321) of the string's bytes as 32 lower-case hexadecimal digits.
QString MD5Hex(const QByteArray& bytes);
QString MD5HexOfBuffer(const void* buffer, std::size_t length);

// ---- Name/value texts ------------------------------------------------------------

// The part before the first "="; empty without "=" or when the text starts with it.
QString GetPairName(const QString& text);
// Everything after the first "=", later "=" included; empty without "=".
QString GetPairValue(const QString& text);

// ---- Line breaks -------------------------------------------------------------------

// Every CR LF replaced by the replacement, repeated until none is left (with
// an empty replacement "\r\r\n\n" goes away whole). Lone CRs and LFs stay. A
// replacement that itself holds CR or LF is put in once per pair of the
// original, so the repetition always ends.
QString ReplaceLineBreaks(const QString& text, const QString& replacement);
QString LineBreaksToSpaces(const QString& text);
// Every CR not followed by LF gets an LF after it.
void FixLoneCR(QByteArray& bytes);
// Every LF not preceded by CR gets a CR before it.
void FixLoneLF(QByteArray& bytes);

// ---- Splitting -----------------------------------------------------------------------
// Pieces are appended in order: an empty text gives none, a leading separator
// an empty first piece, two in a row an empty piece between, a trailing one no
// piece after it. Each returns the list's length afterwards.

int SplitString(QChar separator, const QString& text, std::vector<QString>& list);
// The separator is a text (not empty), matched exactly; matches do not overlap.
int SplitStringBy(const QString& separator, const QString& text, std::vector<QString>& list);
// The list is resized to exactly the pieces: entry i is the low 32 bits of the
// lenient integer reading of piece i (0 without digits). Returns the piece count.
int SplitIntegers(QChar separator, const QString& text, std::vector<std::int32_t>& list);
// The list is resized to exactly the pieces, each narrowed to the system's
// 8-bit code page. Returns the piece count.
int SplitStringByAnsi(const QString& separator, const QString& text, std::vector<QByteArray>& list);

// ---- Joining -------------------------------------------------------------------------

QString JoinStrings(const std::vector<QString>& list, QChar separator);
QString JoinIntegers(const std::vector<std::uint32_t>& list, QChar separator);
// Removes from `list` every entry that is blank once trimmed and every entry
// whose trimmed text repeats an earlier one (case-sensitive), then joins what
// is left; kept entries keep their untrimmed text. Trimming drops characters
// at or below the space.
QString JoinDistinctStrings(std::vector<QString>& list, QChar separator);
QString JoinDistinctIntegers(const std::vector<std::uint32_t>& list, QChar separator);

// ---- Widths ---------------------------------------------------------------------------

// A string longer than `maximum` is cut to `maximum` bytes and then loses
// every trailing byte of 0x80 and above, so a UTF-8 character is never split
// (whole characters before the cut may go with it). A string not longer is
// left as it is.
void CutToLength(QByteArray& bytes, unsigned maximum);
QString PadLeft(const QString& text, QChar fill, unsigned width);
QString PadRight(const QString& text, QChar fill, unsigned width);

// ---- Comparing -------------------------------------------------------------------------

// A text as documents and titles the user typed are compared: without the
// blanks around it and whatever the letter case ("  DRA 05/2017 " and
// "dra 05/2017" are one text).
QString ComparedText(const QString& text);

// ---- Regular expressions ----------------------------------------------------------------

// Searches the subject for the first match of the pattern (Perl-compatible,
// case-insensitive, UTF, any line end). On a match appends to `groups`, when
// given, the whole match and then groups 1, 2, … up to the highest-numbered
// group that took part (empty lines for groups that did not), and returns
// true. No match, a malformed pattern or a failed match: false, nothing appended.
bool RegExMatch(const QString& pattern, const QString& subject, QStringList* groups);

// ---- Resources ---------------------------------------------------------------------------
// A named raw-data resource of the program is the Qt resource file
// ":/rcdata/<name>"; a numbered one ":/rcdata/<number in decimal>". The list
// is replaced by the resource's lines (CR LF, CR or LF end a line). A leading
// UTF-8 byte-order mark is skipped and the rest is read in the system's 8-bit
// code page, byte by byte; data starting with a UTF-16 byte-order mark is read
// as UTF-16. A missing resource gives an empty list.

void LoadStringsFromRCData(QStringList& list, const QByteArray& name);
void LoadStringsFromRCDataId(QStringList& list, std::uint16_t id);
