#pragma once
// The printout of a book's yearly income calculation: a bold title line and
// one two-column table of labels and the summary's totals as it holds them,
// with the window's note on the opening stock under line a).
// Texts come from the language section "BOOKSUMMARYSCRIPT".
#include "printing/DocPreprocessorBase.h"

namespace Zkdataspace {
class TBookSummary;
}

class TBookSummaryScript : public TDesignedDocumentScript {
public:
  void Make(QStringList& output) override;
  // The settings' book summary layout.
  void LoadPageLayout(const TMySettings& settings) override;
  virtual void GenerateBody();

  Zkdataspace::TBookSummary* Summary = nullptr;  // not owned; set before Make
  // Printed under line a) across both columns where not empty: how the
  // book's opening stock stands against the stock its year before closes
  // with, as the summary window shows it.
  QString OpeningStockNote;
};
