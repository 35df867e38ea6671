#include "xsd/XsdBoolean.h"

TXsdBoolean::TXsdBoolean(TXsdAtom* owner) : TXsdValue(owner, TypeFacets()) {}

TMultiVar TXsdBoolean::GetValue() const
{
  TMultiVar value;
  value.SetBoolean(FFlag);
  return value;
}

void TXsdBoolean::StoreValue(const TMultiVar& value)
{
  FFlag = value.AsBoolean();
}

TXsdBoolean::~TXsdBoolean() = default;

const TXsdFacets& TXsdBoolean::TypeFacets()
{
  static const TXsdFacets facets;
  return facets;
}

void TXsdBoolean::ParseText(const QString& text)
{
  TMultiVar value;
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    value.SetBoolean(true);
  else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    value.SetBoolean(false);
  else {
    RaiseInvalidFormat(text);
    return;
  }
  Store(value);
}

QString TXsdBoolean::FormatValue(const TMultiVar& value) const
{
  return value.AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
}

void TXsdBoolean::ConvertValue(const TMultiVar& value)
{
  if (IsTextValue(value))
    ParseText(value.AsString());
  else
    Store(value);
}
