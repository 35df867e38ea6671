#pragma once
// What the JPK bindings share: the namespace declarations of the published
// schemas they import, and the small steps their element constructors repeat.
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <utility>

class TXsdAtom;
class TXsdDocument;
class TXsdElement;
class TXsdFacets;
class TXsdValueFactory;

namespace JpkBinding {

// Appends to the root's declarations, in order, one complete attribute text
// (name="uri") per pair of attribute name ("xmlns", "xmlns:etd") and URI.
void DeclareNamespaces(TXsdDocument* root, std::initializer_list<std::pair<const char*, const char*>> namespaces);
// The e-declaration definitions of types of 2016-01-25 ("etd").
extern const char EDeclarationTypesNamespace[];
// The e-declaration code list of country features of 2013-05-23 ("kck").
extern const char CountryFeaturesNamespace[];
// The W3C XML Schema namespace ("xsd").
extern const char XmlSchemaNamespace[];

// A new factory chain: the runtime factory as head, then `factories` in the
// order they are to be asked (the chain owns them).
TXsdValueFactory* NewFactoryChain(std::initializer_list<TXsdValueFactory*> factories);

// A child element of `parent` with a value of the type code; `minOccurs` 0
// lets the builder leave it out by marking it omitted.
TXsdElement* NewChild(TXsdAtom* parent, const QString& name, quint32 code, int minOccurs = 1);

// Gives `element` a required string attribute holding the schema's fixed text.
void AddFixedAttribute(TXsdElement* element, const QString& name, const QString& text);

// Narrows the value of `element` to the single enumeration item `code`.
void AllowOnly(TXsdElement* element, qint64 code);

// Facet steps of the simple types both schemas define alike.
void SetLengths(TXsdFacets& facets, int minLength, int maxLength);
// TKwotowy: at most 18 digits, 2 of them decimals.
void SetAmountDigits(TXsdFacets& facets);
// TNaturalnyJPK: natural numbers from 1.
void SetFromOne(TXsdFacets& facets);
// An enumeration item without description: a text or an integer code.
void AddTextItem(TXsdFacets& facets, const QString& text);
void AddCodeItem(TXsdFacets& facets, qint64 code);

// Type codes of the runtime types the documents name directly.
enum : quint32 {
  StringCode = 2,
  ByteCode = 8,
};

} // namespace JpkBinding
