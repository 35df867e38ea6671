#pragma once
// TListDictionaryFilterWnd: a column filter choosing one entry of a stored
// dictionary in the framework's dictionary combo frame, loaded through a
// stored query (FQueryId, with its key and text columns): the description
// line above, the combo frame and the on/off button SBCheck. Its value is
// the entry's key as decimal text, or with FByText the entry's text. A
// filter that is off shows no entry, also when the entries are filled anew
// (where the combo frame would choose the first): switching it off clears
// the choice, switching it on with none chosen takes the first entry, and
// choosing an entry switches it on. Loads pass on the store's errors;
// nothing else throws.
#include "gui/framework/lists/ListFilter.h"

class QLabel;
class QToolButton;
class TDictionaryComboFrm;

class TListDictionaryFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListDictionaryFilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  void SetFilterOn(bool on) override;
  int GetValueCount() const override { return 1; }
  // Any index: the chosen entry's text (FByText) or key ("0" for none).
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override;
  // The combo frame and SBCheck stand under a description, at the top
  // without one.
  void SetDescription(const QString& text) override;
  void LoadColumnValues(const TSelectResult&, std::int32_t) override {}
  // Chooses the entry by text (FByText) or by key; fires nothing itself.
  void SetValue(const QString& text) override;
  void ClearValue() override {}

  // The combo frame's change handler (the user chose an entry): switches
  // the filter on and re-filters.
  virtual void DictionaryChanged();
  virtual bool GetSorted() const;
  virtual void SetSorted(bool sorted);
  virtual int GetItemIndex() const;
  virtual void SetItemIndex(int index);
  // Reloads the entries through the query, keeping the chosen key while
  // the filter is on.
  virtual void ReloadDictionary();

  QLabel* LDescription = nullptr;
  TDictionaryComboFrm* DictionaryComboFrame = nullptr;
  QToolButton* SBCheck = nullptr;

  std::int32_t FQueryId = 0;
  std::int32_t FKeyColumn = 0;
  std::int32_t FTextColumn = 0;
  bool FByText = false;

private:
  void SBCheckClick();
};
