#pragma once
// Text of element content and attribute values as it goes into an XML file:
// UTF-8, the markup characters & < > " ' written as entity references, and
// the characters XML 1.0 forbids (control characters other than TAB, LF and
// CR, U+FFFE, U+FFFF, unpaired surrogates) dropped, so that every written
// document is well-formed whatever the data held. In attribute values CR, LF
// and TAB are written as character references, so that a reader gets them
// back instead of normalising them to spaces.
#include <QByteArray>
#include <QStringView>

namespace XmlText {

void AppendEscaped(QByteArray& out, QStringView text, bool attributeValue);

// Appends `text` as UTF-8 as it stands (names, tag punctuation).
void AppendUtf8(QByteArray& out, QStringView text);

// True when the text holds a character that AppendEscaped drops.
bool HasForbiddenChar(QStringView text);

} // namespace XmlText
