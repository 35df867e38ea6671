#pragma once
// TListHeaderMultifilterWnd: the multi-value filter that sits as a tiny
// button in a column header of the result list. The button opens the value
// picker with every distinct value of the column; unticking values hides the
// rows holding them. The window is on exactly while some value is unticked,
// and its glyph shows that. Made, attached and freed by the result frame.
//
// The user's ticks mean the same rows in every result the list shows (see
// TMultifilterDict): a list of another period keeps them.
//
// Taking a column's distinct values from a large result is costly, and a
// window whose choice lets every value through filters nothing, so such a
// window only notes the result at a load and takes the values when it is
// first asked about them (the picker, a value, a saved state). FBeforeCollect
// runs just before, so the owner can fill the display texts the values are
// made of.
// The noted result must live until then or until DropPendingValues.
#include "gui/framework/lists/ListFilter.h"
#include "gui/framework/lists/MultifilterDict.h"

class QToolButton;

class TListHeaderMultifilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListHeaderMultifilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  // Nothing: the window is on exactly while some value is unticked.
  void SetFilterOn(bool on) override;
  int GetValueCount() const override;
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override;
  QString GetExcludedValue(int index) const override;
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override;
  void SetDescription(const QString& text) override;
  void LoadColumnValues(const TSelectResult& result, std::int32_t columnId) override;
  // Ticks the value (adding it when the column lacks it) and fires FOnChange.
  void SetValue(const QString& text) override;
  // Unticks every value; fires nothing.
  void ClearValue() override;

  // Replaces the values, keeping the user's ticks; fires nothing.
  virtual void SetItems(const QStringList& values);
  virtual void UpdateGlyph();
  // Applies a saved state (see TMultifilterDict::RestoreState); fires nothing.
  virtual void RestoreState(const QStringList& values, int rows, bool positive);

  // Opens the picker below the button; on OK the list is filtered again.
  void SpeedButtonClick();
  // Forgets a noted result that is about to go; the values stay as they were.
  void DropPendingValues();

  std::function<void()> FBeforeCollect;

  QToolButton* SpeedButton = nullptr;

private:
  // Takes the values of a noted result now.
  void CollectPending() const;

  mutable TMultifilterDict FDict;
  mutable const TSelectResult* FPendingResult = nullptr;
  std::int32_t FPendingColumn = 0;
  QString FDescription;
};
