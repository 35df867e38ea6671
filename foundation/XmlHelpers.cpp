/*
 * Passes each request straight to the DOM kit's element or attribute and hands back the bytes it
 * returns.
 */
#include "foundation/XmlHelpers.h"

QByteArray XmlContentText(const Platform::TXmlElement& element, int index) {
  return element.ContentText(index);
}

QByteArray XmlElementName(const Platform::TXmlElement& element) { return element.Name(); }

QByteArray XmlVariableValue(const Platform::TXmlAttribute& attribute, bool noDecode) {
  return attribute.Value(noDecode);
}
