#pragma once
// TEquipmentRecordItemWnd: the editor of one item of the equipment record
// ("Składnik wyposażenia"). The caller sets the item (owned by the record's
// list) and calls EditItem before showing the window; the window keeps a
// copy of the item taken then and puts it back when the edit ends any way
// but "Zapisz", after asking when the controls show anything else than
// EditItem showed (TAsksBeforeDropping; No keeps the window).
//
// "Zapisz" takes the controls into the item. The cost is money with grosze
// and the ledger position a whole number from 0 up: text that is neither is
// marked invalid and refused with a message, the window staying open. A
// missing document number or name, or a liquidation without its date or
// reason, is only warned about: the user may keep an incomplete item.
// Unticking "zlikwidowane" keeps the liquidation date and reason in the
// item. The position of an item made from a ledger entry follows the entry
// and cannot be edited here.
#include "gui/framework/edit/DiscardAskingForm.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMoneyEdit;
class TNumberEdit;
class TTDateFrame;

namespace Zkdataspace {
class TEquipmentRecordItem;
}

class TEquipmentRecordItemWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TEquipmentRecordItemWnd(QWidget* parent = nullptr);
  ~TEquipmentRecordItemWnd() override;

  // Always validating; false when a number is refused or the user stops at
  // a warning.
  virtual bool ControlsToObject();
  virtual void UpdateControls();
  // Takes the working copy of the item and shows it.
  virtual void EditItem();

  void SetItem(Zkdataspace::TEquipmentRecordItem* item) { FItem = item; }
  Zkdataspace::TEquipmentRecordItem* Item() const { return FItem; }

  QLabel* LAcquisitionDate = nullptr;
  TTDateFrame* AcquisitionDateFrame = nullptr;
  QLabel* LDocumentSeqNo = nullptr;
  QLineEdit* EDocumentSeqNo = nullptr;
  QLabel* LName = nullptr;
  QLineEdit* EName = nullptr;
  QLabel* LPrice = nullptr;
  TMoneyEdit* EPrice = nullptr;
  QLabel* LBookItemPos = nullptr;
  TNumberEdit* EBookItemPos = nullptr;
  QCheckBox* CBLiquidated = nullptr;
  QLabel* LLiquidationDate = nullptr;
  TTDateFrame* LiquidationDateFrame = nullptr;
  QLabel* LLiquidationReason = nullptr;
  QLineEdit* ELiquidationReason = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  void FormCloseQuery(bool& canClose) override;
  bool WorkChanged() override;
  // Puts the working copy back into the item and lets it go.
  void AfterDropAgreed() override;

private:
  void CreateComponents();
  void CBLiquidatedClick();

  Zkdataspace::TEquipmentRecordItem* FItem = nullptr;
  std::unique_ptr<Zkdataspace::TEquipmentRecordItem> FCopy;
};

// The item editor, made once and reused.
TEquipmentRecordItemWnd* EquipmentRecordItemWnd();
// Edits the item in the window, modally; true when the user saved it.
bool RunEquipmentRecordItem(TEquipmentRecordItemWnd& window, Zkdataspace::TEquipmentRecordItem& item);
