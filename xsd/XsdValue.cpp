/*
 * Holds the facet checks shared by the typed values and manages who owns the facets. SetText and
 * SetValue refuse a fixed value, then hand over to the derived type's ParseText or ConvertValue,
 * which end in Store. A failed check goes through RouteError and either throws or returns, so code
 * after a check must cope with a value that failed it.
 */
#include "xsd/XsdValue.h"

#include "foundation/StrUtils.h"
#include "platform/RegEx.h"
#include "xsd/XmlText.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdStructure.h"


EXsdInvalidValueFormat::EXsdInvalidValueFormat() : Exception(QStringLiteral("Invalid value format")) {}

EXsdValueOutOfRange::EXsdValueOutOfRange() : Exception(QStringLiteral("Value out of range")) {}

TXsdEnumeratedItem::TXsdEnumeratedItem(const TMultiVar& value, const QString& description)
    : FValue(value), FDescription(description)
{
}

bool TXsdFacets::MatchPattern(QStringView text, QStringList* groups) const
{
  if (FPattern.isEmpty())
    return true;
  // The flag also remembers a pattern that gave no compiled form, so it is not compiled again on
  // each call.
  if (!FCompiledOnce || FCompiledFrom != FPattern) {
    FCompiled = Platform::TRegEx::Get(FPattern, Platform::TRegEx::NoOptions);
    FCompiledFrom = FPattern;
    FCompiledOnce = true;
  }
  if (!FCompiled)
    return false;
  QStringList local;
  QStringList& found = groups ? *groups : local;
  found.clear();
  // Matching a part is not enough: if the match covers just "12" of "123", the sizes 2 and 3
  // differ and the text fails.
  return FCompiled->Match(text, &found) && found.value(0).size() == text.size();
}

TXsdValue::TXsdValue(TXsdAtom* owner, const TXsdFacets& typeFacets) : FOwner(owner), FFacets(&typeFacets) {}

TXsdValue::~TXsdValue()
{
  DropOwnFacets();
}

void TXsdValueDeleter::operator()(TXsdValue* value) const
{
  if (!value)
    return;
  // Only the destructor runs here, as this memory belongs to the document and must not reach the
  // heap's delete.
  if (value->IsInDocument())
    value->~TXsdValue();
  else
    delete value;
}

void TXsdValue::DropOwnFacets()
{
  // FFacets keeps its old pointer afterwards, so a caller that lives on must set it at once, as
  // UseTypeFacets does.
  if (FOwnsFacets)
    delete FFacets;
  FOwnsFacets = false;
}

void TXsdValue::UseTypeFacets(const TXsdFacets& facets)
{
  DropOwnFacets();
  FFacets = &facets;
}

TXsdFacets& TXsdValue::EditFacets()
{
  if (!FOwnsFacets) {
    // The flag is set after the copy exists; if copying throws, the value still refers to the
    // shared facets and will not delete them.
    FFacets = new TXsdFacets(*FFacets);
    FOwnsFacets = true;
  }
  // The cast is valid because the object was created non-const by the new above.
  return const_cast<TXsdFacets&>(*FFacets);
}

void TXsdValue::Store(const TMultiVar& value)
{
  StoreValue(value);
  FAssigned = true;
}

bool TXsdValue::RouteError(const QString& text)
{
  TXsdAtom* owner = GetOwner();
  TXsdStructure* structure = owner ? owner->GetStructure() : nullptr;
  // True means a handler let the error pass and the caller goes on; without an owner or a
  // structure the answer is false.
  return structure && !structure->ReportValueError(this, text);
}

void TXsdValue::RaiseInvalidFormat(const QString& text)
{
  if (!RouteError(text))
    throw EXsdInvalidValueFormat();
}

void TXsdValue::RaiseOutOfRange(const QString& text)
{
  if (!RouteError(text))
    throw EXsdValueOutOfRange();
}

void TXsdValue::CheckLength(QString& text)
{
  const TXsdFacets& facets = Facets();
  if (text.size() < facets.FMinLength)
    RaiseInvalidFormat(text);
  if (facets.FMaxLength > 0 && text.size() > facets.FMaxLength) {
    // With a maximum of 255, a text of 300 units keeps its first 255 and nothing is reported.
    if (facets.FAutoCorrect)
      text.truncate(facets.FMaxLength);
    else
      RaiseInvalidFormat(text);
  }
}

void TXsdValue::ApplyWhiteSpace(QString& text)
{
  if (!text.contains(u'\r') && !text.contains(u'\n'))
    return;
  if (!Facets().FAutoCorrect)
    RaiseInvalidFormat(text);
  text = ReplaceLineBreaks(text, QStringLiteral(" "));
}

void TXsdValue::CheckPattern(const QString& text)
{
  if (!Facets().MatchPattern(text))
    RaiseInvalidFormat(text);
}

bool TXsdValue::InEnumeration(const TMultiVar& candidate) const
{
  const auto& items = Facets().FEnumeration;
  if (items.empty())
    return true;
  for (const TXsdEnumeratedItem& item : items)
    if (candidate == item.FValue)
      return true;
  return false;
}

void TXsdValue::CheckValue(const TMultiVar& candidate)
{
  if (!InEnumeration(candidate))
    RaiseOutOfRange(candidate.AsString());
}

int TXsdValue::GetEnumerationCount() const
{
  return int(Facets().FEnumeration.size());
}

const TXsdEnumeratedItem& TXsdValue::GetEnumerationItem(int index) const
{
  // The caller keeps the index from 0 to GetEnumerationCount() - 1. The reference may end when an
  // item is added.
  return Facets().FEnumeration[size_t(index)];
}

void TXsdValue::AddEnumerationItem(const TMultiVar& value, const QString& description)
{
  // Going through EditFacets gives this value its own list, which starts with the type's items, so
  // other values of the type are not affected.
  EditFacets().FEnumeration.emplace_back(value, description);
}

bool TXsdValue::SetText(const QString& text)
{
  if (Facets().FFixed)
    return false;
  ParseText(text);
  return true;
}

QString TXsdValue::GetText() const
{
  return FormatValue(GetValue());
}

void TXsdValue::AppendText(std::string& out) const
{
  XmlText::AppendValue(out, GetText());
}

bool TXsdValue::SetValue(const TMultiVar& value)
{
  if (Facets().FFixed)
    return false;
  ConvertValue(value);
  return true;
}

bool TXsdValue::AssignValue(const TMultiVar& value)
{
  if (Facets().FFixed)
    return false;
  return SetValue(value);
}

void TXsdValue::CheckStoredValue()
{
}
