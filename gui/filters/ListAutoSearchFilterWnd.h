#pragma once
// TListAutoSearchFilterWnd: a free-text column filter that narrows the list
// while the user types: rows pass whose column text contains the typed text,
// letter case ignored by Unicode rules. It has no on/off button: it is on
// whenever its text is not empty, unless the owning list switched it off.
// The description line stands left of the edit.
//
// TListAutoSearchFilterFrame holds one on a list's panel (the frame owns its
// window, which fills it; entering the frame enters the edit). Nothing here
// throws.
#include "gui/framework/lists/ListFilter.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QLineEdit;

class TListAutoSearchFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListAutoSearchFilterWnd(QWidget* parent = nullptr);

  // The typed text is not empty and the owner left the filter on.
  bool IsFilterOn() const override;
  void SetFilterOn(bool on) override;
  int GetValueCount() const override { return 1; }
  // Index 0: the typed text, lower-cased.
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override;
  void SetDescription(const QString& text) override;
  // The typed text needs no values of the column.
  void LoadColumnValues(const TSelectResult&, std::int32_t) override {}
  // Puts the text into the edit and re-filters the list once.
  void SetValue(const QString& text) override;
  void ClearValue() override {}

  // The edit takes the width the description line leaves.
  virtual void ArrangeControls();

  QLabel* LDescription = nullptr;
  QLineEdit* EValue = nullptr;

private:
  void EValueChange();

  QHBoxLayout* FLayout = nullptr;
  bool FFilterOn = true;
  bool FUpdating = false;
  QString FValue;
};

class TListAutoSearchFilterFrame : public QFrame {
  Q_OBJECT
public:
  explicit TListAutoSearchFilterFrame(QWidget* parent = nullptr);
  TListAutoSearchFilterWnd* GetFilterWnd() const { return FFilterWnd; }

private:
  TListAutoSearchFilterWnd* FFilterWnd = nullptr;
};
