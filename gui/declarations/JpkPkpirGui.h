#pragma once
// TJpkPkpirGui: the road to a JPK_PKPIR file for one call of the main
// window's command, in the shape of TJpkVatGui's: the parameters window, the
// document of the one chosen book, the problems report, the preview, the
// save dialog and the file written whole; every way back leads to the
// parameters with the entries kept. A chosen book that cannot be loaded
// ends Run silently. A refused value the user typed in the parameters window
// is reported by the caption of its field there ("Pełna nazwa",
// "Miejscowość"), not by the name of its element in the file. A file without
// a ledger row (the schema wants at least one) is reported in plain words,
// not by its row count, and is never saved. A period that reaches outside
// the book's year gives no ledger row at all: the report says so, in its
// header and in place of the words about a book without entries. A P_2
// that is a stock-taking during the year is named in the report before the
// file is made (JpkPkpirClosingStockNote).
#include "foundation/DateTime.h"
#include "gui/declarations/JpkVatGuiRoad.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QLabel;
class QWidget;
class TJpkExecutionReportWnd;
class TJpkXmlConfirmWnd;
class TNewJpkPkpirWnd;
class TXsdAtom;
class TXsdValue;

namespace JpkPkpir_v2_0 {
class TJpkPkpir;
}  // namespace JpkPkpir_v2_0

namespace Zkdataspace {
class TBook;
}  // namespace Zkdataspace

// The words that name the stock the file's P_2 ("spis z natury na koniec
// roku") takes where it is no stock-taking at the end of the year or of the
// business: the latest one during the year made by the period's last day,
// by its day, kind and value. Empty where P_2 is such a stock-taking or no
// stock at all, and for a period ending outside the book's year. The
// parameters window shows them under the books and the check before the
// file lists them.
QString JpkPkpirClosingStockNote(const Zkdataspace::TBook& book, TDateTime dateTo);

class TJpkPkpirGui {
public:
  TJpkPkpirGui(TNewJpkPkpirWnd& params, TJpkExecutionReportWnd& report, TJpkXmlConfirmWnd& preview);
  TJpkPkpirGui(const TJpkPkpirGui&) = delete;
  TJpkPkpirGui& operator=(const TJpkPkpirGui&) = delete;

  // --- in slot order
  virtual void ReportInvalidValue(TXsdValue* value, const QString& text, bool& raise);
  virtual ~TJpkPkpirGui();
  virtual bool Run(QWidget* owner);

  const QStringList* Messages() const { return FMessages.Get(); }

  // "JPK_PKPIR_yyyy-mm-dd_yyyy-mm-dd.xml".
  static QString DefaultFileName(double dateFrom, double dateTo);

private:
  // The elements of the document filled from the parameters window, each
  // with the label of its field there.
  void NameFields(JpkPkpir_v2_0::TJpkPkpir& document);

  JpkGuiRoad::TJpkMessageList FMessages;
  std::vector<std::pair<const TXsdAtom*, const QLabel*>> FFields;
  const TXsdAtom* FRowCount = nullptr;  // the document's LiczbaWierszy
  // The year of the book of this generation, when the period reaches
  // outside it; else 0.
  int FOutsideBookYear = 0;
  TNewJpkPkpirWnd& FParams;
  TJpkExecutionReportWnd& FReport;
  TJpkXmlConfirmWnd& FPreview;
};
