#pragma once
// The text types of XML Schema. A token cuts a text beyond its maximum length
// (auto-correct on by default) and turns each CR LF pair into a space; a
// string keeps line breaks and never reports them. Both are stored as text
// (a new value holds the empty text); a token or string set from a number or
// a date goes through the same checks as its text. Errors as in TXsdValue.
#include "xsd/XsdValue.h"

// What the token and the string share: the stored text and its checks.
class TXsdTextBase : public TXsdValue {
public:
  TXsdTextBase(TXsdAtom* owner, const TXsdFacets& typeFacets);
  ~TXsdTextBase() override;

  // Pattern on the text as given, the line-break rule (tokens), lengths,
  // enumeration; then the text is stored.
  void ParseText(const QString& text) override;
  QString FormatValue(const TMultiVar& value) const override;
  void AppendText(std::string& out) const override;
  void ConvertValue(const TMultiVar& value) override;
  void CheckStoredValue() override;
  TMultiVar GetValue() const override;

protected:
  void StoreValue(const TMultiVar& value) override;
  // Whether ParseText applies the line-break rule (a token's, not a string's;
  // asked of the class rather than kept in each of a document's values).
  virtual bool AppliesWhiteSpace() const;

private:
  QString FText;
};

class TXsdToken : public TXsdTextBase {
public:
  explicit TXsdToken(TXsdAtom* owner);
  ~TXsdToken() override;

  // Maximum length 255.
  static const TXsdFacets& TypeFacets();

protected:
  bool AppliesWhiteSpace() const override;
};

class TXsdString : public TXsdTextBase {
public:
  explicit TXsdString(TXsdAtom* owner);
  ~TXsdString() override;

  // Maximum length 65535.
  static const TXsdFacets& TypeFacets();
};

// XSD normalizedString: a string under its own class name.
class TXsdNormalizedString : public TXsdString {
public:
  explicit TXsdNormalizedString(TXsdAtom* owner);
  ~TXsdNormalizedString() override;
};
