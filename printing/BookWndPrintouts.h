#pragma once
// The book window's printouts made by this subsystem: the paper check, the
// ledger month printout laid out by the settings' book page layout, and the
// table printout of the month's HTML and spreadsheet exports.
#include "gui/ledger/BookPrintouts.h"

class TBookWndPrintouts : public TBookPrintouts {
public:
  bool PaperHoldsA4() const override;
  // Raises Exception naming the entry when one entry does not fit on an
  // empty page.
  void MakeMonthScript(Zkdataspace::TBookMonth& month, QStringList& output) override;
  bool MakeTable(const TBookExportTable& table, TBookExportForm form, QStringList& output) override;
  QString MonthTitle(const Zkdataspace::TBookMonth& month) const override;
};

// Installs these printouts for the book window.
void InstallBookWndPrintouts();
