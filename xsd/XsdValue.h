#pragma once
// Typed values of the published XML schemas (the JPK audit files and the
// e-declaration types they use). A value holds the content of one element or
// attribute, knows its simple type's facets, turns texts and tagged values
// into a stored value, checks them against the facets and renders the stored
// value as the exact text that goes into the XML file.
//
// Facets belong to the type, not to the value: every value of a type refers
// to one shared, immutable TXsdFacets (with its compiled pattern and its
// enumeration), so a document of millions of values holds each type's facets
// once. A value that needs facets of its own (a binding that narrows one
// element) gets a private copy on its first EditFacets.
//
// The stored value is kept in the type's own form (a text, a number, a day)
// rather than as a tagged value: GetValue hands it out as a TMultiVar of the
// kind the type stores.
//
// Errors: every failed check goes to the error routing. When the value has an
// owner whose structure has an OnValueError handler, the handler is called
// with the value, the offending text and a raise flag preset to true; when the
// handler clears the flag the operation goes on (see each check for what is
// stored then). Otherwise the check throws EXsdInvalidValueFormat or
// EXsdValueOutOfRange, and since the value is stored last, the previous value
// stays. Owner-less values (lists of enumeration items for pickers) always
// throw. Values are used on the GUI thread only.
#include "foundation/MultiVar.h"
#include "platform/Exception.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <string>
#include <vector>

class TXsdAtom;
class TXsdValue;
class TXsdValueFactory;
namespace Platform {
class TRegEx;
}

class EXsdInvalidValueFormat : public Exception {
public:
  EXsdInvalidValueFormat();
};

class EXsdValueOutOfRange : public Exception {
public:
  EXsdValueOutOfRange();
};

// One permitted value of an enumeration facet, with its human-readable meaning
// (a tax office's name); items belong to their type's facets.
class TXsdEnumeratedItem {
public:
  TXsdEnumeratedItem(const TMultiVar& value, const QString& description);

  TMultiVar FValue;
  QString FDescription;
};

// The facets of one simple type. Lengths count UTF-16 code units; a maximum
// length of 0 or below means none. FRangeKind: 0 no bounds, 1 minimum only,
// 2 maximum only, 3 both (inclusive). FTotalDigits and FFractionDigits: -1
// none. FWhiteSpace is recorded (0 preserve, 1 replace, 2 collapse), never
// applied. FFixed makes every setter refuse. FFormat is the output format of
// the date and date-time types ("yyyy-mm-dd'T'hh:nn:ss").
class TXsdFacets {
public:
  TXsdFacets() = default;
  TXsdFacets(const TXsdFacets&) = default;
  TXsdFacets& operator=(const TXsdFacets&) = default;

  int FMinLength = 0;
  int FMaxLength = -1;
  QString FPattern;
  bool FAutoCorrect = true;
  bool FFixed = false;
  int FWhiteSpace = 0;
  std::vector<TXsdEnumeratedItem> FEnumeration;
  int FRangeKind = 0;
  TMultiVar FMinValue;
  TMultiVar FMaxValue;
  int FTotalDigits = -1;
  int FFractionDigits = -1;
  QString FFormat;

  // True when FPattern is empty or matches the whole text, letter case
  // counting, as XML Schema matches (a "$" that matches before a final line
  // break does not make a match). A pattern that does not compile matches
  // nothing. `groups`, when given, receives the whole match and the capture
  // groups. The pattern is compiled on first use and again only after FPattern
  // changed; copies of the facets share the compiled form.
  bool MatchPattern(QStringView text, QStringList* groups = nullptr) const;

private:
  mutable std::shared_ptr<const Platform::TRegEx> FCompiled;
  mutable QString FCompiledFrom;
  mutable bool FCompiledOnce = false;
};

// The facets of a type derived from `base`: a copy with `changes` applied.
// Each type keeps the result in a static, made once: see TypeFacets.
template <class TChanges>
TXsdFacets DeriveFacets(const TXsdFacets& base, TChanges changes)
{
  TXsdFacets facets = base;
  changes(facets);
  return facets;
}

// Ends a value wherever it was made: a value made on the heap is deleted; one
// made in its document's memory (see TXsdValueFactory::Make) is destroyed
// and its memory goes with the document. Heap values made with
// std::make_unique convert to it.
struct TXsdValueDeleter {
  TXsdValueDeleter() = default;
  template <class T>
  TXsdValueDeleter(std::default_delete<T>) {}
  void operator()(TXsdValue* value) const;
};
using TXsdValuePtr = std::unique_ptr<TXsdValue, TXsdValueDeleter>;

class TXsdValue {
public:
  // `owner` (may be null) is the element or attribute whose structure receives
  // the errors; it is never owned. `typeFacets` must outlive the value (each
  // type keeps its facets in a static).
  TXsdValue(TXsdAtom* owner, const TXsdFacets& typeFacets);
  TXsdValue(const TXsdValue&) = delete;
  TXsdValue& operator=(const TXsdValue&) = delete;

  // Length facets: a text shorter than the minimum is reported (invalid
  // format) and kept; a longer one is cut with auto-correct, else reported and
  // kept whole.
  virtual void CheckLength(QString& text);
  // A text with CR or LF is reported unless auto-correct is on; then, in every
  // case, each CR LF pair becomes one space (a lone CR or LF stays).
  virtual void ApplyWhiteSpace(QString& text);
  // Reports a text the pattern facet does not match (letter case counts).
  virtual void CheckPattern(const QString& text);
  // Reports (out of range) a candidate that equals no enumeration item, compared
  // in the candidate's kind, texts exactly; an empty enumeration takes anything.
  virtual void CheckValue(const TMultiVar& candidate);
  virtual void RaiseInvalidFormat(const QString& text);
  virtual void RaiseOutOfRange(const QString& text);
  virtual void ParseText(const QString& text) = 0;
  virtual QString FormatValue(const TMultiVar& value) const = 0;
  virtual void ConvertValue(const TMultiVar& value) = 0;
  virtual int GetEnumerationCount() const;
  virtual const TXsdEnumeratedItem& GetEnumerationItem(int index) const;
  virtual ~TXsdValue();
  // Parses and stores the text; false (nothing changed) for a fixed value.
  virtual bool SetText(const QString& text);
  // The stored value as the text the document writer puts into the file.
  virtual QString GetText() const;
  // Appends GetText as it goes into the file: UTF-8, escaped as XmlText
  // escapes values. The built-in types write their stored value straight
  // into the line, without a QString; a type that changes GetText or
  // FormatValue overrides this too, so that what is written stays its text.
  virtual void AppendText(std::string& out) const;
  // Checks and stores a tagged value (the builders' road); a text is read as
  // SetText reads it. False (nothing changed) for a fixed value.
  virtual bool SetValue(const TMultiVar& value);
  virtual bool AssignValue(const TMultiVar& value);
  // Appends an item to this value's enumeration (no duplicate check).
  virtual void AddEnumerationItem(const TMultiVar& value, const QString& description);
  // Re-checks the stored value as it will be written, reporting what would make
  // the file invalid: a required text left empty, a date never set, a value
  // beyond a facet that was reported and kept. Changes nothing.
  virtual void CheckStoredValue();

  TXsdAtom* GetOwner() const { return FOwner; }
  // The stored value: a text for the text types, a float for decimals, a
  // signed 64-bit integer for the integer types, a date-time for dates, a
  // boolean for booleans.
  virtual TMultiVar GetValue() const = 0;
  // True once a value was stored through a setter (not the initial one).
  bool IsAssigned() const { return FAssigned; }
  // True for a value made in its document's memory.
  bool IsInDocument() const { return FInDocument; }

  const TXsdFacets& Facets() const { return *FFacets; }
  // The facets for changing: a private copy is made first while they are the
  // type's shared ones. Changing a facet does not re-check the stored value.
  TXsdFacets& EditFacets();

protected:
  // Constructors of derived types switch to their type's shared facets.
  void UseTypeFacets(const TXsdFacets& facets);
  // Stores a value that passed (or was let through) every check.
  void Store(const TMultiVar& value);
  // Keeps the value in the type's own form.
  virtual void StoreValue(const TMultiVar& value) = 0;
  bool InEnumeration(const TMultiVar& candidate) const;

private:
  // False when the error must be thrown.
  bool RouteError(const QString& text);
  void DropOwnFacets();

  TXsdAtom* FOwner;
  // The type's shared facets, or this value's own copy (FOwnsFacets).
  const TXsdFacets* FFacets = nullptr;
  bool FOwnsFacets = false;
  bool FAssigned = false;
  // Set by TXsdValueFactory::Make for a value placed in a document's memory.
  bool FInDocument = false;
  friend class TXsdValueFactory;
};

// True for a tagged value of the text kind.
inline bool IsTextValue(const TMultiVar& value)
{
  return value.Kind() == mvkString;
}
