#pragma once
// TListMultifilterPickerWnd: the value picker of the multi-value filters, a
// small tool window listing a column's values with check boxes, buttons to
// tick all or none, OK and Cancel. It opens below the button that called it
// (or above it when the screen ends below). The ticks reach the dictionary
// only on OK; the caller then rebuilds the dictionary's views.
#include "foundation/BaseForm.h"

class QListWidget;
class QPushButton;
class TMultifilterDict;

class TListMultifilterPickerWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TListMultifilterPickerWnd(QWidget* parent = nullptr);

  // One row per item of the dictionary, in order.
  virtual void LoadItems(TMultifilterDict& dict);

  QListWidget* List = nullptr;
  QPushButton* BAll = nullptr;
  QPushButton* BNone = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

  // Screen point under the calling button and the button's size; 0 when none.
  int FAnchorX = 0;
  int FAnchorY = 0;
  int FAnchorWidth = 0;
  int FAnchorHeight = 0;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void SetAllTicks(bool checked);
  void BOKClick();

  TMultifilterDict* FDict = nullptr;
};

// The one picker every multi-value filter shows, made on first use and
// translated then (later language loads reach it as a window of its own).
TListMultifilterPickerWnd& ListMultifilterPicker();
