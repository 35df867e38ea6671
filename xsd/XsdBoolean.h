#pragma once
// XSD boolean: the texts "true" and "false" in any letter case; any other
// text ("1", "0", surrounding spaces) is an invalid format and nothing is
// stored. Written "true" or "false". Errors as in TXsdValue.
#include "xsd/XsdValue.h"

class TXsdBoolean : public TXsdValue {
public:
  explicit TXsdBoolean(TXsdAtom* owner);

  void ParseText(const QString& text) override;
  QString FormatValue(const TMultiVar& value) const override;
  // Stores a tagged value as given (no facet applies); a text is read as
  // ParseText reads it.
  void ConvertValue(const TMultiVar& value) override;
  ~TXsdBoolean() override;
  TMultiVar GetValue() const override;

  static const TXsdFacets& TypeFacets();

protected:
  void StoreValue(const TMultiVar& value) override;

private:
  bool FFlag = false;
};
