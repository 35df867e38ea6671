#pragma once
// TEquipmentRecordWnd: the equipment record ("Ewidencja wyposażenia"). It
// edits the one stored record (object type 25, id 1, stored first when the
// company has none yet) with its items, all in memory; "Zapisz" stores the
// whole record and writes the company's data file, any other way out asks
// whether to discard the changes when something was changed. The items can be searched by name and
// document number. The record is previewed, printed or written as PDF (vector
// pages with their text) on paper at least A4 (see TRecordBaseWnd), and its table is
// exported as a spreadsheet (XML), XHTML page or CSV file. An export is
// written whole or not at all; a file that cannot be written is reported.
#include "gui/records/RecordBaseWnd.h"
#include "printing/TableScript.h"

#include "foundation/Currency.h"

#include <cstdint>

class QAction;
class QMenu;
class QPushButton;
class TBasicDataObject;
class TEquipmentRecordItemsFrame;
class TObjectsCheckFrame;

namespace Zkdataspace {
class TEquipmentRecord;
}

class TEquipmentRecordWnd : public TRecordBaseWnd {
  Q_OBJECT
public:
  explicit TEquipmentRecordWnd(QWidget* parent = nullptr);

  bool ControlsToObject(bool validate) override;
  // The record's printout; raises the paper message when the printer's
  // paper is smaller than A4.
  void MakePrintScript(QStringList& lines) override;
  void ObjectToControls() override;
  void SetMode(int mode) override;
  // The amount in plain positional notation (never an exponent, no
  // grouping) with the given decimal character and no trailing zeros:
  // 1234,5 for 1234.5 and ','.
  virtual QString FloatToCsvText(Currency number, QChar decimalChar) const;
  // The items' table as XHTML (tsHTML) or spreadsheet XML (tsXLS), saved
  // where the save-as window says.
  virtual void ExportTable(TTableScriptType outputForm);
  // Whether the item's document number (443) or name (444) contains the
  // phrase, whatever the case; other objects leave `match` as it is.
  virtual void MatchesSearch(TObjectsCheckFrame* sender, TBasicDataObject* object, std::int32_t field,
                             const QString& phrase, bool& match);

  Zkdataspace::TEquipmentRecord* Record() const;

  TEquipmentRecordItemsFrame* EquipmentRecordItemsFrame = nullptr;
  QPushButton* BExport = nullptr;
  QPushButton* BPdf = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BPrinter = nullptr;
  QMenu* ExportMenu = nullptr;
  QAction* popXLS = nullptr;
  QAction* popCSV = nullptr;
  QAction* popHTML = nullptr;

protected:
  void FormActivate() override;
  void FormClose(TCloseAction& action) override;

private:
  void BPreviewClick();
  void BPrintClick();
  void BPdfClick();
  void BPrinterClick();
  void BExportClick();
  void popXLSClick();
  void popHTMLClick();
  void popCSVClick();
  // The cells of the items' table, heading row first.
  QStringList TableFields(TTableScriptType outputForm) const;
  // Writes an export's bytes to the path; a failure is reported. Opens the
  // file afterwards when asked to.
  void WriteExport(const QString& path, const QByteArray& content, bool open);
};

// The record window, made once and reused; CreateEquipmentWindows makes it
// and the item editor at start-up.
void CreateEquipmentWindows();
TEquipmentRecordWnd* EquipmentRecordWnd();

// The main window's command: the items are brought in line with the ledger
// first (a refusal is shown and no window opens), then the record opens
// modally in edit mode.
void OpenEquipmentRecord();
