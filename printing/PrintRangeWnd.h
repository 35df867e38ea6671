#pragma once
// TPrintRangeWnd: the pages to print, all or from one page number to
// another. Each number is an edit with its up-down buttons (a spin box);
// the from page may not be above the to page. OK or Cancel is its result.
// Section [PRINTRANGEWND].
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TPrintRangeWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  // PrintRange values.
  static constexpr int prAllPages = 0;
  static constexpr int prPageNums = 2;

  explicit TPrintRangeWnd(QWidget* parent = nullptr);

  int PrintRange() const;
  void SetPrintRange(int value);
  // The limits of both page numbers.
  int MinPage() const;
  void SetMinPage(int value);
  int MaxPage() const;
  void SetMaxPage(int value);
  int PageFrom() const;
  void SetPageFrom(int value);
  int PageTo() const;
  void SetPageTo(int value);

  QRadioButton* RBAllPages = nullptr;
  QRadioButton* RBPageNums = nullptr;
  QLabel* LFrom = nullptr;
  QSpinBox* EFrom = nullptr;
  QLabel* LTo = nullptr;
  QSpinBox* ETo = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

private:
  void CreateComponents();
  void ConnectEvents();
  void RBClick();
  void BOKClick();
  void BCancelClick();
};

// The shared instance; see CreatePrintingWindows.
extern TPrintRangeWnd* PrintRangeWnd;
