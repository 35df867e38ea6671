#pragma once
// TFixedAssetsRecordWnd: the register of fixed assets and intangible
// assets. It edits the one fixed-assets record (object type 39, id 1,
// stored first when the company has none yet) with its assets, all in
// memory; "Zapisz" stores the whole record and writes the company's data
// file, any other way out asks whether to discard the changes when there
// are any (an asset only opened, or only looked through, is none). The assets
// can be searched by name and symbol. The register is previewed, printed
// or written as PDF (vector pages with their text) after the print dialog; the paper must
// hold A4, which is checked before anything is stored. An output that
// stores the record first writes the data file too and says so.
//
// TFixedAssetsRecordPrintSettingsWnd: all assets or only the ticked ones,
// and the year of the printout (1900 to 2100, typed or stepped; "Dalej >>"
// refuses a typed text that is no such year, naming the field), proposed
// at each opening of the register as the year of the company's book: the
// latest book not later than the current year, else the earliest one, else
// the current year.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/records/RecordBaseWnd.h"

#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;
class TBasicDataObject;
class TFixedAssetWnd;
class TFixedAssetsFrame;
class TObjectsCheckFrame;
class TYearBox;

namespace Zkdataspace {
class TFixedAssetsRecord;
}

class TFixedAssetsRecordPrintSettingsWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TFixedAssetsRecordPrintSettingsWnd(QWidget* parent = nullptr);

  virtual bool GetSelectedOnly() const;
  virtual std::uint32_t GetYear() const;

  QRadioButton* RBAll = nullptr;
  QRadioButton* RBSelected = nullptr;
  QLabel* LYear = nullptr;
  TYearBox* UDYear = nullptr;
  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
};

class TFixedAssetsRecordWnd : public TRecordBaseWnd {
  Q_OBJECT
public:
  explicit TFixedAssetsRecordWnd(QWidget* parent = nullptr);

  bool ControlsToObject(bool validate) override;
  // The register's printout of the print dialog's range and year; raises
  // the paper message when the printer's paper is smaller than A4.
  void MakePrintScript(QStringList& lines) override;
  void ObjectToControls() override;
  void SetMode(int mode) override;
  // Whether the asset's name (825) or symbol (826) contains the phrase,
  // whatever the case; other objects leave `match` as it is.
  virtual void MatchesSearch(TObjectsCheckFrame* sender, TBasicDataObject* object, std::int32_t field,
                             const QString& phrase, bool& match);

  Zkdataspace::TFixedAssetsRecord* Record() const;
  TFixedAssetsRecordPrintSettingsWnd* PrintSettingsWnd() const { return FPrintSettingsWnd; }

  TFixedAssetsFrame* FixedAssetsFrame = nullptr;
  // Under the grid: the months of the book the register's figures count
  // otherwise than the plans mark them (AssetRegisterNotes) and the rates by
  // years of a plan whose rate changed (AssetRateRunsNote); hidden without.
  QLabel* LNotes = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BPdf = nullptr;
  QPushButton* BPrinter = nullptr;

protected:
  void FormActivate() override;
  // The register stays open while an asset opened from it is being edited:
  // its rows (the asset the editor holds among them) go when it closes.
  void FormCloseQuery(bool& canClose) override;
  void FormClose(TCloseAction& action) override;

private:
  void BPreviewClick();
  void BPrintClick();
  void BPdfClick();
  void BPrinterClick();
  bool AskPrintSettings();
  // Fills LNotes from the record's assets.
  void ShowNotes();

  TFixedAssetsRecordPrintSettingsWnd* FPrintSettingsWnd = nullptr;
};

// The register and the asset window it edits the assets in, each made once
// and reused (CreateFixedAssetsWindows makes them at start-up).
void CreateFixedAssetsWindows();
TFixedAssetsRecordWnd* FixedAssetsRecordWnd();
TFixedAssetWnd* FixedAssetWnd();

// The main window's command: the register, modally, in edit mode.
void OpenFixedAssetsRecord();
