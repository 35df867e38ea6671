#pragma once
// The text types of XML Schema. A token cuts a text beyond its maximum length
// (auto-correct on by default) and turns each CR LF pair into a space; a
// string keeps line breaks and never reports them. Both are stored as text;
// a token or string set from a number or a date goes through the same checks
// as its text. A new value holds the empty text. Errors as in TXsdValue.
#include "xsd/XsdValue.h"

class TXsdToken : public TXsdValue {
public:
  explicit TXsdToken(TXsdAtom* owner);

  void ParseText(const QString& text) override;
  QString FormatValue(const TMultiVar& value) const override;
  void ConvertValue(const TMultiVar& value) override;
  ~TXsdToken() override;
  void CheckStoredValue() override;
  TMultiVar GetValue() const override;

  // Maximum length 255.
  static const TXsdFacets& TypeFacets();

protected:
  void StoreValue(const TMultiVar& value) override;

private:
  QString FText;
};

class TXsdString : public TXsdValue {
public:
  explicit TXsdString(TXsdAtom* owner);

  void ParseText(const QString& text) override;
  QString FormatValue(const TMultiVar& value) const override;
  void ConvertValue(const TMultiVar& value) override;
  ~TXsdString() override;
  void CheckStoredValue() override;
  TMultiVar GetValue() const override;

  // Maximum length 65535.
  static const TXsdFacets& TypeFacets();

protected:
  void StoreValue(const TMultiVar& value) override;

private:
  QString FText;
};

// XSD normalizedString: a string under its own class name.
class TXsdNormalizedString : public TXsdString {
public:
  explicit TXsdNormalizedString(TXsdAtom* owner);
  ~TXsdNormalizedString() override;
};
