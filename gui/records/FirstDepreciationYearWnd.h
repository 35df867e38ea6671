#pragma once
// The year dialogs of the depreciation plan: TFirstDepreciationYearWnd asks
// for the first year of a plan, TNextDepreciationYearWnd (the same dialog
// with its own caption and question) for each year after it. The year is
// typed or stepped within the years the owner sets (SetYears: the plan's
// next year onward, as far as the asset's value lasts); OK refuses a typed
// text that is no such year, naming the field and staying open, and
// otherwise only closes the dialog; the owner reads GetYear after OK. The
// next year's dialog proposes the first of its years, the one after the
// plan's last; a later one leaves the years between without charges, so OK
// asks first, naming them (No, the default, keeps the dialog open).
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TYearBox;

class TFirstDepreciationYearWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TFirstDepreciationYearWnd(QWidget* parent = nullptr);

  // --- in slot order
  virtual int GetYear() const;
  virtual int GetMinYear() const;
  // The years the dialog takes and the one it proposes (the nearer end of
  // the years for one outside them).
  void SetYears(int first, int last, int proposed);

  QLabel* LInfo = nullptr;
  TYearBox* UDYear = nullptr;  // with its edit EYear
  QLineEdit* EYear = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  // Whether OK may close with the year shown; asked after the year box
  // holds a year of its range.
  virtual bool ConfirmYear();

private:
  void CreateComponents();
};

class TNextDepreciationYearWnd : public TFirstDepreciationYearWnd {
  Q_OBJECT
public:
  explicit TNextDepreciationYearWnd(QWidget* parent = nullptr);

protected:
  bool ConfirmYear() override;
};
