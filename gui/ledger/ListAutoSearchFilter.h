#pragma once
// The free-text filters of the pick lists: TListAutoSearchFilterWnd keeps
// the rows whose column text contains what the user has typed so far (letter
// case ignored), narrowing the list at every keystroke;
// TListAutoSearchFilterFrame holds one on a list's panel (the frame owns its
// window, which fills it). The window filters only while it is switched on
// and its text is not empty. Nothing here throws.
#include "gui/framework/lists/ListFilter.h"

#include <QFrame>

class QLineEdit;

class TListAutoSearchFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListAutoSearchFilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  void SetFilterOn(bool on) override;
  int GetValueCount() const override;
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override { return FDescription; }
  void SetDescription(const QString& text) override { FDescription = text; }
  // The typed text needs no list of values.
  void LoadColumnValues(const TSelectResult&, std::int32_t) override {}
  // Puts the text into the edit; the list narrows as when typed.
  void SetValue(const QString& text) override;
  // Empties the edit without re-filtering.
  void ClearValue() override;

  QLineEdit* EValue = nullptr;

private:
  void EValueChange();

  QString FDescription;
  bool FOn = false;
  bool FClearing = false;
};

class TListAutoSearchFilterFrame : public QFrame {
  Q_OBJECT
public:
  explicit TListAutoSearchFilterFrame(QWidget* parent = nullptr);
  TListAutoSearchFilterWnd* GetFilterWnd() const { return FFilterWnd; }

private:
  TListAutoSearchFilterWnd* FFilterWnd = nullptr;
};
