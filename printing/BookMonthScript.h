#pragma once
// The printout of one month of the revenue-and-expense ledger, landscape:
// a running header with the title and the page number, and on every page one
// table with the ledger's column headings, the entries that fit and three
// sum rows (the page, carried over from the page before, the year so far).
//
// The sums of a page depend on which entries it holds, so the script
// paginates itself: it writes a probe document with every printable entry in
// one table, has the document renderer lay it out on the printer's sheet,
// reads the measured heights of the named rows and of the page, and then
// writes one unbreakable block per page, each closed by its own sum rows.
//
// Make leaves the output empty when the probe cannot be laid out, and when
// an entry does not fit on an empty page; TooTallEntry then names that entry
// so that the window can tell the user (section "BOOKMONTHSCRIPT", key
// "EntryTooTall"). Printout texts come from the same section.
#include "printing/DocPreprocessorBase.h"

#include <vector>

namespace Zkdataspace {
class TBookItem;
class TBookMonth;
}  // namespace Zkdataspace

class TBookMonthScript : public TDesignedDocumentScript {
public:
  struct TItemDimensions {
    Zkdataspace::TBookItem* Item = nullptr;  // not owned
    qint32 Height = 0;                       // renderer's layout unit
  };

  TBookMonthScript();

  void Make(QStringList& output) override;
  // The settings' book layout.
  void LoadPageLayout(const TMySettings& settings) override;

  // Row writers: the table's opening with its columns and the three heading
  // rows (the table is left open), one entry row named "item" + rowNumber,
  // and the three sum rows of the page from `first` to `last` (both null: a
  // page without entries).
  virtual void GenerateColumnHeaders();
  virtual void GenerateItemRow(Zkdataspace::TBookItem& entry, quint32 rowNumber);
  virtual void GenerateSummaryRows(Zkdataspace::TBookItem* first, Zkdataspace::TBookItem* last);
  // The probe's body while Measuring, else the pages.
  virtual void GeneratePages();
  // Walks the laid-out probe from the node: heights of the named rows and
  // the page's content height.
  virtual void MeasureNode(quint32 renderObject, quint32 node);
  void GenerateStyles();

  Zkdataspace::TBookMonth* Month = nullptr;  // not owned; set before Make
  bool Measuring = false;
  qint32 HeaderHeight = 0;
  qint32 SummaryHeight = 0;
  qint32 PageContentHeight = 0;
  std::vector<TItemDimensions> ItemDimensions;

  // The entry that did not fit on an empty page in the last Make, or null.
  Zkdataspace::TBookItem* TooTallEntry() const { return FTooTallEntry; }

private:
  bool Layout2() const;
  // The probe laid out and measured; false when it could not be.
  bool MeasureProbe();
  Zkdataspace::TBookItem* FTooTallEntry = nullptr;
};
