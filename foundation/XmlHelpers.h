#pragma once
// Names, attribute values and content texts of parsed XML elements as 8-bit
// strings: the one way every reader of the program's XML documents takes them
// out of the DOM kit (platform/XmlDom.h).
//
// Each result is the document's bytes as they are (UTF-8 for the program's
// documents), a string of its own that later calls do not change; values of
// any length come back whole and end at their first zero byte.
//
// Throws: nothing of its own.
#include "platform/XmlDom.h"

#include <QByteArray>

// The element's content item at the index, references decoded; empty when the
// element has no content item (or none at that index).
QByteArray XmlContentText(const Platform::TXmlElement& element, int index);

QByteArray XmlElementName(const Platform::TXmlElement& element);

// The attribute's value, references decoded unless noDecode is set.
QByteArray XmlVariableValue(const Platform::TXmlAttribute& attribute, bool noDecode);
