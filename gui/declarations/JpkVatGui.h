#pragma once
// TJpkVatGui: the road to a JPK_VAT file for one call of the main window's
// command. Run loops: the parameters window; the document built from the
// chosen books; the problems report when a value was rejected; the XML
// preview; the save dialog; the file written whole through the atomic
// writer, exactly as the preview showed it. Cancelling the report, the
// preview or the save dialog, a failed write, or a document that cannot be
// saved (a required date missing) leads back to the parameters with every
// entry kept; cancelling the parameters ends Run with false.
//
// The windows are the program's long-lived ones; the driver only borrows
// them. Each pass builds a new document and a new message list.
//
// A month in which no book kept with VAT holds a VAT line, nor any month
// before it, is named in a question before the file is built, with the
// first month that holds one (VatLinesStartQuestion.h); going back, the
// default, shows the parameters again.
//
// Every VAT line of the period that falls in no box of the file (a domestic
// sale at "n.p.", a rate the file has no box for, VatLineField) is named in
// the report by its document, date, amounts and reason; going on past the
// report then asks first, No the default, since the file leaves those
// amounts out.
#include "gui/declarations/JpkVatGuiRoad.h"

#include <QString>
#include <QStringList>

class QWidget;
class TJpkExecutionReportWnd;
class TJpkXmlConfirmWnd;
class TNewJpkVatWnd;
class TXsdValue;

class TJpkVatGui {
public:
  TJpkVatGui(TNewJpkVatWnd& params, TJpkExecutionReportWnd& report, TJpkXmlConfirmWnd& preview);
  TJpkVatGui(const TJpkVatGui&) = delete;
  TJpkVatGui& operator=(const TJpkVatGui&) = delete;

  // --- in slot order
  // The document's invalid-value handler: one message line a rejected text;
  // the generation always goes on.
  virtual void ReportInvalidValue(TXsdValue* value, const QString& text, bool& raise);
  virtual ~TJpkVatGui();
  // True when a file was saved, false when the parameters were cancelled.
  virtual bool Run(QWidget* owner);

  // The messages of the last generation; null before the first.
  const QStringList* Messages() const { return FMessages.Get(); }

  // "JPK_VAT_MM_YYYY.xml" for the period number (month or quarter) and year.
  static QString DefaultFileName(int periodNumber, int year);

private:
  JpkGuiRoad::TJpkMessageList FMessages;
  TNewJpkVatWnd& FParams;
  TJpkExecutionReportWnd& FReport;
  TJpkXmlConfirmWnd& FPreview;
};
