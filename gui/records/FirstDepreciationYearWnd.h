#pragma once
// The year dialogs of the depreciation plan: TFirstDepreciationYearWnd asks
// for the first year of a plan, TNextDepreciationYearWnd (the same dialog
// with its own caption and question) for each year after it. The year is
// typed or stepped, between the minimum the owner sets and 10000; OK refuses
// a typed text that is no such year, naming the field, and otherwise only
// closes the dialog; the owner reads GetYear after OK.
#include "foundation/BaseForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFirstDepreciationYearWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TFirstDepreciationYearWnd(QWidget* parent = nullptr);

  // --- in slot order
  virtual int GetYear() const;
  // A year below the minimum shows the minimum.
  virtual void SetYear(int year);
  virtual int GetMinYear() const;
  virtual void SetMinYear(int year);

  QLabel* LInfo = nullptr;
  QSpinBox* UDYear = nullptr;  // with its edit EYear
  QLineEdit* EYear = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
};

class TNextDepreciationYearWnd : public TFirstDepreciationYearWnd {
  Q_OBJECT
public:
  explicit TNextDepreciationYearWnd(QWidget* parent = nullptr);
};
