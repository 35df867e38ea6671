#include "xsd/XsdBoolean.h"

TXsdBoolean::TXsdBoolean(TXsdAtom* owner) : TXsdValue(owner, TypeFacets())
{
  FValue.SetBoolean(false);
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
