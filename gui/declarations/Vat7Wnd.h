#pragma once
// The VAT-7 / VAT-7K declaration window: one computed declaration on five
// pages (the taxpayer, output tax, input tax, tax payable, the others), any
// position of which the user may overwrite, every other page following at
// once. It prints the declaration, previews it or saves it as a PDF of page
// images on the official form of its version, through the version's printout
// script and the printing service.
//
// TVat7WndBase is the one window of every form version; the version classes
// TVat7Wnd (base), TVat7_v15Wnd ... TVat7_v18Wnd only choose the version, and
// with it the declaration class they show, their pages' frames, the
// printout, the object type and the positions their questions quote.
//
// The caller owns the declaration, of the window's version, computed and
// filled, and hands it in as the external object (SetMode 2). Another
// object, or none, is refused with an error; the new-object mode is not
// offered. Printing or saving asks the three questions of Vat7Checks.h and
// is refused while an amount page holds text that is no amount (the page and
// the positions named). Paper smaller than A4 raises its message from
// MakePrintScript before anything is printed or written. The signer's data
// reach the settings only after a successful print or PDF.
//
// Nothing of the window is stored: "Zamknij", Escape or the close box ask
// before they drop what was typed since the window was shown or since the
// last printout or PDF made from it.
#include "declarations/Vat7Layout.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/ObjectBaseWnd.h"

#include <array>

class QFrame;
class QPushButton;
class QTabWidget;
class QWidget;
class TCompanyFrame;
class TVat7AmountFrame;
class TVat7OthersFrameBase;

namespace Zkdataspace {
class TVat7Declaration;
}

class TVat7WndBase : public TAsksBeforeDropping<TObjectBaseWndEx> {
  Q_OBJECT
public:
  Zkdataspace::TVat7Version Version() const { return FVersion; }
  Zkdataspace::TVat7Declaration* Declaration() const { return FDeclaration; }

  // --- in the base's slot order
  bool ControlsToObject(bool validate) override;
  void MakePrintScript(QStringList& lines) override;
  void Print(bool saveFirst, bool reload) override;
  void ExportPdf(bool saveFirst, bool reload, bool asGraphics, bool sign, bool forEmail) override;
  void ObjectToControls() override;
  void SetMode(int mode) override;
  void OnShellLoaded() override;
  void done(int result) override;
  // A field frame reports a change: it reads itself back, the other pages
  // show their values again.
  virtual void FrameChanged(QFrame* sender);

  void BPrinterClick();
  void BPreviewClick();
  void BPrintClick();
  void BPDFClick();

  QTabWidget* PGC = nullptr;
  QWidget* TSTaxpayer = nullptr;
  QWidget* TSOutputTax = nullptr;
  QWidget* TSInputTax = nullptr;
  QWidget* TSPayableTax = nullptr;
  QWidget* TSOther = nullptr;
  TCompanyFrame* CompanyFrame = nullptr;
  TVat7AmountFrame* OutputTaxFrame = nullptr;   // Vat7[_vNN]OutputTaxFrame
  TVat7AmountFrame* InputTaxFrame = nullptr;    // Vat7[_vNN]InputTaxFrame
  TVat7AmountFrame* PayableTaxFrame = nullptr;  // Vat7[_vNN]PayableTaxFrame
  TVat7OthersFrameBase* OthersFrame = nullptr;  // Vat7[_vNN]OthersFrame
  QPushButton* BPrinter = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BPDF = nullptr;

protected:
  TVat7WndBase(Zkdataspace::TVat7Version version, QWidget* parent);
  void FormActivate() override;

private:
  void CreateComponents();
  void ConnectEvents();
  // The amount frames' positions whose text is no amount: false, after an
  // error naming the first page and its positions, while there are any.
  bool CheckAmountsValid();
  // The three questions; false at the first answer other than Yes.
  bool AskQuestions();
  // Runs an output with the printed flag cleared; the signer to the
  // settings when it printed.
  template <class TOutput>
  void RunOutput(TOutput output);

  Zkdataspace::TVat7Version FVersion;
  Zkdataspace::TVat7Declaration* FDeclaration = nullptr;  // not owned
  bool FKeepPage = false;  // the next activation leaves the page shown
};

class TVat7Wnd : public TVat7WndBase {
  Q_OBJECT
public:
  explicit TVat7Wnd(QWidget* parent = nullptr);
};

class TVat7_v15Wnd : public TVat7WndBase {
  Q_OBJECT
public:
  explicit TVat7_v15Wnd(QWidget* parent = nullptr);
};

class TVat7_v16Wnd : public TVat7WndBase {
  Q_OBJECT
public:
  explicit TVat7_v16Wnd(QWidget* parent = nullptr);
};

class TVat7_v17Wnd : public TVat7WndBase {
  Q_OBJECT
public:
  explicit TVat7_v17Wnd(QWidget* parent = nullptr);
};

class TVat7_v18Wnd : public TVat7WndBase {
  Q_OBJECT
public:
  explicit TVat7_v18Wnd(QWidget* parent = nullptr);
};

// The window of the version, made once and reused.
TVat7WndBase* Vat7Window(Zkdataspace::TVat7Version version);
