#pragma once
// TXsdEnumarationComboFrame: one combo box listing the enumeration of a
// schema value type (the tax offices of the JPK windows, say), each item
// showing the value's text, its description, or both joined by " - ".
//
// The frame reads the enumeration through TXsdEnumerationSource, so the
// window framework does not depend on the schema runtime: a derived frame
// hands it TXsdEnumerationOf<its value type>, which reads any type offering
// GetEnumerationCount, GetEnumerationItem (with FValue and FDescription) and
// FormatValue. The source and its items are not owned and must outlive the
// frame's use of them. Choosing an item calls OnChange, which stays silent
// while the list is filled. Nothing here throws.
#include "foundation/MultiVar.h"

#include <QFrame>
#include <QString>

#include <functional>

class QComboBox;

// What the combo frame needs of a schema value type.
class TXsdEnumerationSource {
public:
  virtual ~TXsdEnumerationSource() = default;
  virtual int GetEnumerationCount() const = 0;
  virtual TMultiVar GetEnumerationValue(int index) const = 0;
  virtual QString GetEnumerationDescription(int index) const = 0;
  // The value as the type writes it.
  virtual QString FormatValue(const TMultiVar& value) const = 0;
};

template <class TValue>
class TXsdEnumerationOf final : public TXsdEnumerationSource {
public:
  explicit TXsdEnumerationOf(const TValue& value) : FValue(value) {}
  int GetEnumerationCount() const override { return FValue.GetEnumerationCount(); }
  TMultiVar GetEnumerationValue(int index) const override { return FValue.GetEnumerationItem(index).FValue; }
  QString GetEnumerationDescription(int index) const override
  {
    return FValue.GetEnumerationItem(index).FDescription;
  }
  QString FormatValue(const TMultiVar& value) const override { return FValue.FormatValue(value); }

private:
  const TValue& FValue;
};

class TXsdEnumarationComboFrame : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TXsdEnumarationComboFrame* sender)>;

  explicit TXsdEnumarationComboFrame(QWidget* parent = nullptr);

  // The frame takes the value, then the combo box follows it.
  virtual void SetEnabled(bool value);
  // Chooses the first item whose value equals the given one; without one, the
  // empty entry when the list has it, else nothing.
  virtual void SetValue(const TMultiVar& value);
  // A copy of the chosen value; an empty text when nothing or the empty
  // entry is chosen.
  virtual TMultiVar GetValue() const;
  virtual int GetItemCount() const;
  virtual void SyncComboEnabled();
  virtual void SetSorted(bool value);
  virtual bool GetSorted() const;
  virtual int GetItemIndex() const;
  virtual void SetItemIndex(int index);
  virtual void SetEmptyCaption(const QString& text);
  // Lists the enumeration in its order and chooses the first item, without
  // telling OnChange.
  virtual void FillItems();

  // Set by the derived frame before FillItems; not owned.
  void SetEnumeration(const TXsdEnumerationSource* enumeration) { FEnumeration = enumeration; }
  void SetShowValues(bool value) { FShowValues = value; }
  void SetShowDescriptions(bool value) { FShowDescriptions = value; }

  QComboBox* CBDictionary = nullptr;
  TChangeEvent OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

  const TXsdEnumerationSource* FEnumeration = nullptr;
  bool FShowDescriptions = false;
  bool FShowValues = true;
  bool FFilling = false;
  bool FHasEmptyEntry = false;
  QString FEmptyCaption;

private:
  void CBDictionarySelect();
  void FrameEnter();
  // The enumeration index an item carries; -1 for the empty entry.
  int EnumerationIndexAt(int item) const;
};
