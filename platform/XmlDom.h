#pragma once
// The XML DOM kit: a parsed document and read-only handles of its elements and
// attributes (which the program's readers call variables).
//
// Every reader of the program's XML documents (object XML, select results,
// online-backup answers, the CSV capabilities document, list-filter state)
// parses with TXmlDocument and walks the handles. The document keeps every
// value as written, so an attribute or content text can be asked for either
// with its entity and character references decoded or exactly as it stands in
// the document. Values are the document's bytes, UTF-8 for the program's own
// documents; a value ends at its first zero byte.
//
// Handles are small values that point into their document: they stay valid
// while the document lives and is not parsed again. A null handle (absent
// element or attribute) answers empty names and values and null handles.
//
// Throws: nothing; a text that does not parse makes Parse answer false.
#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
}

namespace Platform {

class TXmlAttribute {
public:
  TXmlAttribute() = default;
  explicit operator bool() const { return FAttribute != nullptr; }

  QByteArray Name() const;
  // The value, with entity and character references decoded unless noDecode
  // is set.
  QByteArray Value(bool noDecode = false) const;

private:
  friend class TXmlElement;
  explicit TXmlAttribute(pugi::xml_attribute_struct* attribute) : FAttribute(attribute) {}
  pugi::xml_attribute_struct* FAttribute = nullptr;
};

class TXmlElement {
public:
  TXmlElement() = default;
  explicit operator bool() const { return FNode != nullptr; }

  QByteArray Name() const;
  // The attribute of that exact name, or a null handle.
  TXmlAttribute Attribute(const char* name) const;
  bool HasAttribute(const char* name) const { return static_cast<bool>(Attribute(name)); }

  // Child elements in document order; other nodes (text, comments) are
  // skipped.
  TXmlElement FirstChildElement() const;
  TXmlElement NextSiblingElement() const;
  int ChildElementCount() const;
  // The child element at the index, or a null handle outside the range.
  TXmlElement ChildElement(int index) const;

  // Content items: the element's text and CDATA pieces, in document order.
  // Text that is only white space between child elements is no item.
  int ContentCount() const;
  // The item's text, references decoded unless noDecode is set (a CDATA
  // section is never decoded); empty outside the range.
  QByteArray ContentText(int index, bool noDecode = false) const;
  // The item's text as it stands in the document, references not decoded,
  // without a copy; valid while the document lives. Empty outside the range.
  QByteArrayView ContentView(int index) const;

private:
  friend class TXmlDocument;
  explicit TXmlElement(pugi::xml_node_struct* node) : FNode(node) {}
  pugi::xml_node_struct* FNode = nullptr;
};

class TXmlDocument {
public:
  TXmlDocument();
  ~TXmlDocument();
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // Parses the text as an XML document in UTF-8, replacing what the document
  // held. False, leaving the document empty, when the text is not well-formed
  // or has no root element.
  bool Parse(const QByteArray& text);
  // As Parse, but the document is built inside the text's own bytes, which
  // it changes and goes on using: the text must stay alive and untouched as
  // long as the document does. Spares a copy of a large text.
  bool ParseInPlace(QByteArray& text);
  // The root element, or a null handle for an empty document.
  TXmlElement Root() const;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// The text with the five named entity references of XML and decimal and
// hexadecimal character references replaced by their characters (in UTF-8);
// anything else, unknown or malformed references included, stays as it is.
// The result ends at the first zero byte.
QByteArray DecodeXmlReferences(const char* text);

}  // namespace Platform
