/*
 * Provides the building steps that schema bindings share: some fill in the facets of a type,
 * others put together elements, attributes, namespace texts and factory chains. The facet steps
 * write straight into the facets they are given, while AllowOnly goes through a value and changes
 * that value's own copy.
 */
#include "xsd/internal/JpkBindingSupport.h"

#include "xsd/XsdAtom.h"
#include "xsd/XsdValue.h"
#include "xsd/XsdValueFactory.h"

namespace JpkBinding {

const char EDeclarationTypesNamespace[] = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
const char CountryFeaturesNamespace[] = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2013/05/23/eD/KodyCECHKRAJOW/";
const char XmlSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";

void DeclareNamespaces(TXsdDocument* root, std::initializer_list<std::pair<const char*, const char*>> namespaces)
{
  for (const auto& [attributeName, uri] : namespaces)
    root->FNamespaces.append(QString::fromLatin1(attributeName) + QStringLiteral("=\"") + QString::fromLatin1(uri) +
                             QLatin1Char('"'));
}

TXsdValueFactory* NewFactoryChain(std::initializer_list<TXsdValueFactory*> factories)
{
  // The head answers its built-in codes 1 to 9 first, so a binding's factory is never asked for
  // these. The caller receives ownership of the head, and with it the chain.
  auto* head = new TXsdValueFactory;
  for (TXsdValueFactory* factory : factories)
    head->AddFactory(factory);
  return head;
}

void SetLengths(TXsdFacets& facets, int minLength, int maxLength)
{
  facets.FMinLength = minLength;
  facets.FMaxLength = maxLength;
}

void SetAmountDigits(TXsdFacets& facets)
{
  // With both decimals used, 16 digits are left before the decimal point.
  facets.FTotalDigits = 18;
  facets.FFractionDigits = 2;
}

void SetFromOne(TXsdFacets& facets)
{
  facets.FRangeKind = 1;
  facets.FMinValue.SetInt64(1);
}

void AddTextItem(TXsdFacets& facets, const QString& text)
{
  TMultiVar item;
  item.SetString(text);
  facets.FEnumeration.emplace_back(item, QString());
}

void AddCodeItem(TXsdFacets& facets, qint64 code)
{
  TMultiVar item;
  item.SetInt64(code);
  facets.FEnumeration.emplace_back(item, QString());
}

TXsdElement* NewChild(TXsdAtom* parent, const QString& name, quint32 code, int minOccurs)
{
  auto* element = TXsdAtom::Make<TXsdElement>(parent, name, code);
  element->FMinOccurs = minOccurs;
  return element;
}

void AddFixedAttribute(TXsdElement* element, const QString& name, const QString& text)
{
  TXsdAttribute* attribute = element->AddAttribute(name, StringCode);
  // A code that no factory knows leaves the attribute without a value; it is then still marked
  // required.
  if (TXsdValue* value = attribute->GetValue()) {
    TMultiVar fixed;
    fixed.SetString(text);
    value->AssignValue(fixed);
  }
  attribute->FRequired = true;
}

void AllowOnly(TXsdElement* element, qint64 code)
{
  if (TXsdValue* value = element->GetValue()) {
    TMultiVar item;
    // The item is appended, so the value ends up with a single permitted code only if its type
    // listed none before.
    item.SetInt64(code);
    value->AddEnumerationItem(item, QString());
  }
}

} // namespace JpkBinding
