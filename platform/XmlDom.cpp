/*
 * Wraps pugixml so that callers see plain handles and byte arrays instead of the library's types.
 * A document owns the parsed tree, and element and attribute handles carry bare node pointers that
 * each method rewraps as pugixml objects for one call. Since pugixml's own empty objects answer
 * empty strings and empty objects, null handles need no checks here. Parsing leaves references
 * undecoded in the tree, and decoding happens on each request, into a fresh copy.
 */
#include "platform/XmlDom.h"

#include <pugixml.hpp>

#include <cstring>
#include <string_view>

namespace Platform {

namespace {

// References are left in the parsed values and decoded only when a value is
// asked for, so that a reader can still have a value exactly as written. The
// parser still turns line breaks and tabs written raw inside an attribute value
// into spaces, as XML requires; those written as references survive.
constexpr unsigned ParseOptions = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol;

bool IsElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

bool IsContent(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The given node itself counts when it is an element, so a caller looking for the next one must
// pass the sibling after its current position.
pugi::xml_node NextElement(pugi::xml_node node) {
  while (node && !IsElement(node)) {
    node = node.next_sibling();
  }
  return node;
}

pugi::xml_node ContentNode(pugi::xml_node element, int index) {
  if (index < 0) {
    return {};
  }
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    // The index drops just for content nodes, because the && skips the decrement for others. In
    // "a<b/>c", index 1 passes "a" (1 to 0), ignores b and stops at "c".
    if (IsContent(child) && index-- == 0) {
      return child;
    }
  }
  return {};
}

// Expects a code point up to 0x10FFFF that is no surrogate, which ReferencedChar ensures. U+20AC,
// for example, takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(QByteArray& out, char32_t c) {
  if (c < 0x80) {
    out.append(static_cast<char>(c));
  } else if (c < 0x800) {
    out.append(static_cast<char>(0xC0 | (c >> 6)));
    out.append(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.append(static_cast<char>(0xE0 | (c >> 12)));
    out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.append(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.append(static_cast<char>(0xF0 | (c >> 18)));
    out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.append(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The character a reference names (the text between "&" and ";"), or 0 for
// one that names no character XML allows.
char32_t ReferencedChar(std::string_view name) {
  if (name == "amp") return U'&';
  if (name == "lt") return U'<';
  if (name == "gt") return U'>';
  if (name == "quot") return U'"';
  if (name == "apos") return U'\'';
  if (name.size() < 2 || name[0] != '#') {
    return 0;
  }
  const bool hex = name[1] == 'x';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) {
    return 0;
  }
  char32_t value = 0;
  for (const char d : digits) {
    unsigned digit;
    if (d >= '0' && d <= '9') {
      digit = static_cast<unsigned>(d - '0');
    } else if (hex && d >= 'a' && d <= 'f') {
      digit = static_cast<unsigned>(d - 'a' + 10);
    } else if (hex && d >= 'A' && d <= 'F') {
      digit = static_cast<unsigned>(d - 'A' + 10);
    } else {
      return 0;
    }
    value = value * (hex ? 16 : 10) + digit;
    // Checking after every digit also keeps the arithmetic from wrapping: the largest value
    // carried on, 0x10FFFF, times 16 plus 15 still fits in 32 bits.
    if (value > 0x10FFFF) {
      return 0;
    }
  }
  // Zero doubles as the failure answer, and surrogates have no UTF-8 form.
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  return value;
}

QByteArray RawOrDecoded(const char* text, bool noDecode) {
  return noDecode ? QByteArray(text) : DecodeXmlReferences(text);
}

}  // namespace

QByteArray DecodeXmlReferences(const char* text) {
  const char* amp = std::strchr(text, '&');
  if (amp == nullptr) {
    return QByteArray(text);
  }
  const std::string_view input(text);
  QByteArray out;
  out.reserve(static_cast<qsizetype>(input.size()));
  out.append(text, amp - text);
  // The longest reference: "&#x10FFFF;" and "&#1114111;" hold 8 characters
  // between "&" and ";".
  constexpr std::size_t LongestName = 8;
  for (std::size_t i = static_cast<std::size_t>(amp - text); i < input.size(); ++i) {
    if (input[i] == '&') {
      const std::size_t end = input.find(';', i + 1);
      if (end != std::string_view::npos && end - i - 1 <= LongestName) {
        const char32_t c = ReferencedChar(input.substr(i + 1, end - i - 1));
        if (c != 0) {
          AppendUtf8(out, c);
          // The loop's increment then steps past the semicolon. Decoded output is not scanned
          // again, so "&amp;lt;" gives "&lt;" and not "<".
          i = end;
          continue;
        }
      }
    }
    // After a failed reference just the ampersand is copied and scanning resumes right behind it,
    // so in "& &lt;" the second reference is still decoded.
    out.append(input[i]);
  }
  return out;
}

// --- TXmlAttribute ---

QByteArray TXmlAttribute::Name() const { return QByteArray(pugi::xml_attribute(FAttribute).name()); }

QByteArray TXmlAttribute::Value(bool noDecode) const {
  return RawOrDecoded(pugi::xml_attribute(FAttribute).value(), noDecode);
}

// --- TXmlElement ---

QByteArray TXmlElement::Name() const { return QByteArray(pugi::xml_node(FNode).name()); }

TXmlAttribute TXmlElement::Attribute(const char* name) const {
  return TXmlAttribute(pugi::xml_node(FNode).attribute(name).internal_object());
}

TXmlElement TXmlElement::FirstChildElement() const {
  return TXmlElement(NextElement(pugi::xml_node(FNode).first_child()).internal_object());
}

TXmlElement TXmlElement::NextSiblingElement() const {
  return TXmlElement(NextElement(pugi::xml_node(FNode).next_sibling()).internal_object());
}

int TXmlElement::ChildElementCount() const {
  int count = 0;
  for (TXmlElement child = FirstChildElement(); child; child = child.NextSiblingElement()) {
    ++count;
  }
  return count;
}

TXmlElement TXmlElement::ChildElement(int index) const {
  // Without this check a negative index would skip the loop below and answer the first child.
  if (index < 0) {
    return {};
  }
  TXmlElement child = FirstChildElement();
  // Each call walks from the first child, so a loop over all children is cheaper with
  // NextSiblingElement.
  while (child && index-- > 0) {
    child = child.NextSiblingElement();
  }
  return child;
}

int TXmlElement::ContentCount() const {
  int count = 0;
  for (pugi::xml_node child = pugi::xml_node(FNode).first_child(); child; child = child.next_sibling()) {
    if (IsContent(child)) {
      ++count;
    }
  }
  return count;
}

QByteArray TXmlElement::ContentText(int index, bool noDecode) const {
  const pugi::xml_node item = ContentNode(pugi::xml_node(FNode), index);
  // An ampersand in a CDATA section is literal text, so decoding it would change the content.
  return RawOrDecoded(item.value(), noDecode || item.type() == pugi::node_cdata);
}

QByteArrayView TXmlElement::ContentView(int index) const {
  const pugi::xml_node item = ContentNode(pugi::xml_node(FNode), index);
  return QByteArrayView(item.value());
}

// --- TXmlDocument ---

struct TXmlDocument::TImpl {
  pugi::xml_document Document;
};

TXmlDocument::TXmlDocument() : FImpl(std::make_unique<TImpl>()) {}

// Defaulted here, where TImpl is complete, because unique_ptr must be able to delete it.
TXmlDocument::~TXmlDocument() = default;

// The buffer is copied by pugixml, so the text may go away afterwards. Handles from an earlier
// parse become invalid even when this one fails.
bool TXmlDocument::Parse(const QByteArray& text) {
  const pugi::xml_parse_result result =
      FImpl->Document.load_buffer(text.constData(), static_cast<std::size_t>(text.size()), ParseOptions,
                                  pugi::encoding_utf8);
  if (!result) {
    // A failed parse can leave a partial tree behind, which Root would otherwise expose.
    FImpl->Document.reset();
    return false;
  }
  return true;
}

bool TXmlDocument::ParseInPlace(QByteArray& text) {
  // The non-const data() detaches the array first, so other QByteArrays sharing its bytes are not
  // rewritten by the parser.
  const pugi::xml_parse_result result = FImpl->Document.load_buffer_inplace(
      text.data(), static_cast<std::size_t>(text.size()), ParseOptions, pugi::encoding_utf8);
  if (!result) {
    FImpl->Document.reset();
    return false;
  }
  return true;
}

TXmlElement TXmlDocument::Root() const { return TXmlElement(FImpl->Document.document_element().internal_object()); }

}  // namespace Platform
