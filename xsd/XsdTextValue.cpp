/*
 * Takes a text through the pattern, line-break, length and enumeration checks in ParseText and
 * keeps the result. ConvertValue turns a tagged value into text and joins the same path, and Store
 * comes back to StoreValue here to fill the one stored text. The derived types differ in their
 * shared facets and in their answer to AppliesWhiteSpace.
 */
#include "xsd/XsdTextValue.h"

#include "xsd/XmlText.h"

// --- TXsdTextBase -----------------------------------------------------------

TXsdTextBase::TXsdTextBase(TXsdAtom* owner, const TXsdFacets& typeFacets) : TXsdValue(owner, typeFacets) {}

bool TXsdTextBase::AppliesWhiteSpace() const
{
  return false;
}

TXsdTextBase::~TXsdTextBase() = default;

void TXsdTextBase::ParseText(const QString& text)
{
  QString work = text;
  // The pattern judges the text as given, before line breaks are replaced or the end is cut in the
  // working copy.
  CheckPattern(text);
  if (AppliesWhiteSpace())
    ApplyWhiteSpace(work);
  // Lengths count after the line-break step: a token of 256 units with one CR LF pair shrinks to
  // 255 and is not cut.
  CheckLength(work);
  const TMultiVar candidate(work);
  CheckValue(candidate);
  Store(candidate);
}

QString TXsdTextBase::FormatValue(const TMultiVar& value) const
{
  return value.AsString();
}

void TXsdTextBase::AppendText(std::string& out) const
{
  XmlText::AppendValue(out, FText);
}

void TXsdTextBase::ConvertValue(const TMultiVar& value)
{
  ParseText(value.AsString());
}

void TXsdTextBase::CheckStoredValue()
{
  const TXsdFacets& facets = Facets();
  // The enumeration is looked at only when these checks pass, so one call reports at most one
  // error.
  if (FText.size() < facets.FMinLength || (facets.FMaxLength > 0 && FText.size() > facets.FMaxLength) ||
      !facets.MatchPattern(FText) || XmlText::HasForbiddenChar(FText))
    RaiseInvalidFormat(FText);
  else if (!InEnumeration(GetValue()))
    RaiseOutOfRange(FText);
}

TMultiVar TXsdTextBase::GetValue() const
{
  return TMultiVar(FText);
}

void TXsdTextBase::StoreValue(const TMultiVar& value)
{
  FText = value.AsString();
}

// --- TXsdToken, TXsdString, TXsdNormalizedString ----------------------------

TXsdToken::TXsdToken(TXsdAtom* owner) : TXsdTextBase(owner, TypeFacets()) {}

bool TXsdToken::AppliesWhiteSpace() const
{
  return true;
}

TXsdToken::~TXsdToken() = default;

const TXsdFacets& TXsdToken::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdFacets(), [](TXsdFacets& f) { f.FMaxLength = 255; });
  return facets;
}

TXsdString::TXsdString(TXsdAtom* owner) : TXsdTextBase(owner, TypeFacets()) {}

TXsdString::~TXsdString() = default;

const TXsdFacets& TXsdString::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdFacets(), [](TXsdFacets& f) { f.FMaxLength = 65535; });
  return facets;
}

TXsdNormalizedString::TXsdNormalizedString(TXsdAtom* owner) : TXsdString(owner) {}

TXsdNormalizedString::~TXsdNormalizedString() = default;
