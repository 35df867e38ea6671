#pragma once
// TReceiptBaseWnd: what the two receipt editors share. Both number the
// receipt through a TSeqNoFrame, date it through an issue-date frame, choose
// its kind in a kind frame, print it (a receipt printed is stored first),
// and store it after the duplicate-number check of TReceiptSeqNoConflicts.
// Leaving without saving asks first when anything shown was changed since
// the receipt was shown or last stored by a print (TAsksBeforeDropping; No
// keeps the window). Cancel after a print closes with OK, since the print
// stored the receipt and the caller must refresh.
//
// The printout is written by the printing subsystem, above these windows:
// it installs the script writer as LedgerHooks().WriteReceiptScript, after
// the editors are built. The print commands are enabled at each showing
// when printing and the writer are in place.
#include "foundation/Currency.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/ledger/LedgerHooks.h"

#include <QStringList>

#include <cstdint>
#include <functional>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TReceiptTypeFrameBase;
class TMoneyEdit;
class TSeqNoFrame;
class TTDateFrame;

namespace Zkdataspace {
class TBasicDocument;
}

// The receipt printout of the ledger's hook set
// (LedgerHooks().WriteReceiptScript), installed by the printing module.
const TReceiptScriptWriter& ReceiptScriptWriter();

class TReceiptBaseWnd : public TAsksBeforeDropping<TObjectBaseWndEx> {
  Q_OBJECT
public:
  bool SaveObject() override;
  void MakePrintScript(QStringList& lines) override;
  bool CloseWithSave() override;
  // A print that stored the receipt first makes what it shows the new
  // starting point of the changes.
  void Print(bool saveFirst, bool reload) override;

  // Handlers of the issue-date and kind frames.
  virtual void IssueDateChanged();
  virtual void TypeChanged();
  virtual void UpdateControls() {}

  QLabel* LSeqNo = nullptr;
  TSeqNoFrame* SeqNoFrame = nullptr;
  QLabel* LIssueDate = nullptr;
  TTDateFrame* IssueDateFrame = nullptr;
  QLabel* LType = nullptr;
  QLabel* LAmount = nullptr;
  TMoneyEdit* EAmount = nullptr;
  QLabel* LRemarks = nullptr;
  QPlainTextEdit* MRemarks = nullptr;
  QCheckBox* CBBooked = nullptr;
  QPushButton* BPrinter = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrint = nullptr;

  // The kind the receipt had when it was shown.
  std::uint32_t FOriginalType = 0;

protected:
  explicit TReceiptBaseWnd(QWidget* parent = nullptr);
  // The edited receipt; null before the first showing.
  Zkdataspace::TBasicDocument* Receipt() const;
  // Remembers the kind, shows it and the receipt's number: the start of
  // every ObjectToControls.
  void ShowKindAndNumber();
  // The derived window's kind frame, wired to TypeChanged; the form then
  // holds the number, the issue date and the kind.
  void SetTypeFrame(TReceiptTypeFrameBase* frame);
  // A labelled row of the form.
  void AddRow(QLabel*& label, const char* name, QWidget* field);
  // Ends the form (remarks, booked mark) and lays the window out.
  void FinishLayout(int width, int height);
  // The amount, remarks and booked mark of the document data shown, and
  // taken back (remarks trimmed when `trimRemarks`); an amount field that
  // holds no amount gives back `amount`, the receipt's own. Owners refuse
  // to store such a field first (CheckNumberEdits).
  void ShowCommonFields(Currency amount);
  Currency TakeCommonFields(bool trimRemarks, Currency amount);
  TReceiptTypeFrameBase* TypeFrameBase() const { return FTypeFrame; }
  // The bottom row: the print buttons left, Save and Cancel right.
  QHBoxLayout* MakeButtonRow();
  void FormShow() override;
  QString DropQuestion() const override;
  // After a print the receipt is stored: the caller hears OK.
  int ResultAfterDrop(int result) override;

private:
  void UpdatePrintButtons();
  void BPrinterClick();
  void BPreviewClick();
  void BPrintClick();

  TReceiptTypeFrameBase* FTypeFrame = nullptr;
  QFormLayout* FForm = nullptr;
  bool FClosingAfterPrint = false;
};
