#include "xsd/XsdTextValue.h"

// --- TXsdToken --------------------------------------------------------------

TXsdToken::TXsdToken(TXsdAtom* owner) : TXsdValue(owner, TypeFacets()) {}

TXsdToken::~TXsdToken() = default;

const TXsdFacets& TXsdToken::TypeFacets()
{
  static const TXsdFacets facets = [] {
    TXsdFacets f;
    f.FMaxLength = 255;
    return f;
  }();
  return facets;
}

void TXsdToken::ParseText(const QString& text)
{
  ParseTextValue(text, true);
}

QString TXsdToken::FormatValue(const TMultiVar& value) const
{
  return value.AsString();
}

void TXsdToken::ConvertValue(const TMultiVar& value)
{
  ParseText(value.AsString());
}

void TXsdToken::CheckStoredValue()
{
  CheckStoredText();
}

TMultiVar TXsdToken::GetValue() const
{
  return TMultiVar(FText);
}

void TXsdToken::StoreValue(const TMultiVar& value)
{
  FText = value.AsString();
}

// --- TXsdString -------------------------------------------------------------

TXsdString::TXsdString(TXsdAtom* owner) : TXsdValue(owner, TypeFacets()) {}

TXsdString::~TXsdString() = default;

const TXsdFacets& TXsdString::TypeFacets()
{
  static const TXsdFacets facets = [] {
    TXsdFacets f;
    f.FMaxLength = 65535;
    return f;
  }();
  return facets;
}

void TXsdString::ParseText(const QString& text)
{
  ParseTextValue(text, false);
}

QString TXsdString::FormatValue(const TMultiVar& value) const
{
  return value.AsString();
}

void TXsdString::ConvertValue(const TMultiVar& value)
{
  ParseText(value.AsString());
}

void TXsdString::CheckStoredValue()
{
  CheckStoredText();
}

TMultiVar TXsdString::GetValue() const
{
  return TMultiVar(FText);
}

void TXsdString::StoreValue(const TMultiVar& value)
{
  FText = value.AsString();
}

// --- TXsdNormalizedString ---------------------------------------------------

TXsdNormalizedString::TXsdNormalizedString(TXsdAtom* owner) : TXsdString(owner) {}

TXsdNormalizedString::~TXsdNormalizedString() = default;
