#pragma once
// TListFilterWnd: the column filter that keeps the rows holding one value,
// chosen in a drop-down list of the column's values (or typed, unless the
// list is pick-only). It is on while a value is chosen; the empty first item
// shows every row. Choosing fires FOnChange. Nothing here throws.
#include "gui/framework/lists/ListFilter.h"

class QComboBox;

class TListFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListFilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  // Off clears the choice.
  void SetFilterOn(bool on) override;
  int GetValueCount() const override;
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override { return FDescription; }
  void SetDescription(const QString& text) override { FDescription = text; }
  // The column's distinct values become the list (SetItems).
  void LoadColumnValues(const TSelectResult& result, std::int32_t columnId) override;
  void SetValue(const QString& text) override;
  void ClearValue() override;

  // A new list of values: the current value stays while the filter is on,
  // else the choice is cleared.
  virtual void SetItems(QStringList& items);
  // True: only listed values can be chosen.
  virtual void SetListOnly(bool listOnly);

  QComboBox* CBValues = nullptr;

private:
  void CBValuesChange();

  QString FDescription;
  bool FFilling = false;
};
