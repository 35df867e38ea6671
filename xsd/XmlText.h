#pragma once
// Text as it goes into the lines of a schema document: UTF-8, with the value
// texts passed through the platform's entity filter (& < > " ' as entity
// references, CR, LF and TAB as character references, characters XML 1.0
// forbids dropped), so that every written document is well-formed and reads
// back with the values it was given.
//
// The writer builds each line in a std::string: its appends are inline
// copies, where a document of millions of values spends much of its time in
// the out-of-line appends of QByteArray.
#include <QStringView>
#include <string>

namespace XmlText {

// Appends `text` as UTF-8 as it stands (names and tag punctuation, ASCII).
void AppendUtf8(std::string& out, QStringView text);
// Appends a value text escaped as above.
void AppendValue(std::string& out, QStringView text);

// True when the text holds a character XML 1.0 forbids (which the filter
// drops): control characters other than TAB, LF and CR, U+FFFE, U+FFFF and
// unpaired surrogates.
bool HasForbiddenChar(QStringView text);

} // namespace XmlText
