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
// Amounts never wrap: when the widest amount of a page (its entries and its
// sums) does not fit the amount columns in the page's font, that page's
// amounts are set in a smaller size, named by a style class of its own.
// A stock-taking entry counts in no column sum, so its value is written as
// text across the amount columns instead of in them.
//
// Make leaves the output empty when the probe cannot be laid out, and when
// an entry does not fit on an empty page; TooTallEntry then names that entry
// so that the window can tell the user (section "BOOKMONTHSCRIPT", key
// "EntryTooTall"). Printout texts come from the same section.
#include "foundation/Currency.h"
#include "printing/DocPreprocessorBase.h"

#include <map>
#include <utility>
#include <vector>

namespace Zkdataspace {
class TBookItem;
class TBookMonth;
}  // namespace Zkdataspace

// The printout's title: the month, the book's year, the taxpayer and the
// NIP; it also names the month's saved files.
QString BookMonthTitle(const Zkdataspace::TBookMonth& month);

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
  // The amounts of a page's three sum rows, per column 7 to 14 (and 16).
  struct TSummaryValues {
    std::vector<Currency> Page, Carried, Year;
  };

  bool Layout2() const;
  TSummaryValues SummaryValues(Zkdataspace::TBookItem* first, Zkdataspace::TBookItem* last);
  // The index in ItemDimensions of each page's first entry; empty, with
  // FTooTallEntry set, when an entry does not fit on an empty page.
  std::vector<size_t> PageStarts();
  // The amount texts of the entry's amount cells and of the sum rows.
  void AddAmountTexts(const Zkdataspace::TBookItem& entry, QStringList& texts) const;
  void AddAmountTexts(const TSummaryValues& values, QStringList& texts) const;
  // The style class under which the amounts fit their columns, adding it to
  // the style sheet when new; empty when they fit in the page's font.
  QString AmountClass(const QStringList& texts);
  QString AmountCell(const QString& escaped) const;
  // The probe laid out and measured; false when it could not be.
  bool MeasureProbe();
  Zkdataspace::TBookItem* FTooTallEntry = nullptr;
  QString FAmountClass;  // the class of the amounts being written, or empty
  QStringList FPageAmountClasses;  // per page of the real document
  // The sums of the real document's pages by their first and last entries:
  // each running total walks the book, so a page's sums are worked out once.
  std::map<std::pair<const Zkdataspace::TBookItem*, const Zkdataspace::TBookItem*>, TSummaryValues> FPageSums;
};
