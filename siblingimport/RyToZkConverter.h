#pragma once
// The conversion of the sibling invoicing program's sales and purchase
// documents of one period into ledger entries.
//
// TRyToZkConverter opens the sibling company's data file through the
// sibling storage module (platform/RyStorage.h), asks query 35 for the
// documents of the chosen kinds and period, reads each one into the sibling
// object model under the sibling factory and turns it into one TBookItem of
// BookItems, with its customer, its VAT record and its VAT lines. The entry
// keeps the sibling document kind in its object tag. SummarizeBookItems then
// sums such entries into at most three summary entries (sales, RR invoices,
// internal invoices) for the booking as one summary entry.
//
// Documents of kinds 1 to 10 and 22 are converted; the other kinds are no
// invoices and are passed over. An entry is dated by the document's date of
// sale, or its issue date when that is earlier (revenue arises on delivery,
// at the latest on the invoice's date) or the document is dated by its issue
// alone; a document belongs to the period of that date, so the query also
// searches the months after the period for late invoices of its sales.
//
// A document is converted when it is kept in the home currency, or in a
// foreign currency with its amounts also kept in the home currency as second
// currency; other foreign-currency documents are left out on purpose. A
// foreign-currency document needs a usable exchange rate (above 0, per a
// unit above 0): without one it is left out and counted, with its number, in
// SkippedForeignCurrency. A bill or margin invoice, which keeps no
// home-currency amounts, is converted by that rate. Documents of the period
// that are found but cannot be read are counted in Unreadable, so that an
// incomplete import can be told apart from a complete one.
//
// An internal invoice (self-assessed VAT) is booked into InternalAccount;
// with RyNoLedgerColumn there it becomes a VAT record only, kept out of the
// ledger and out of the summary entries, and is left out when VAT is not
// booked. A VAT line whose net, VAT and gross are all 0 is left out.
//
// Convert raises Exception when the data file cannot be loaded (nothing
// changed, BookItems untouched) or the query fails (BookItems untouched).
// After the data file is loaded, the ledger's factory is the default again
// and the sibling storage is reset in every outcome, also when an exception
// leaves Convert; entries already added then stay in BookItems.
//
// GUI thread only: Convert switches the process-wide default object factory.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Rydataspace {
class TBasicInvoice;
}  // namespace Rydataspace

namespace Zkdataspace {
class TBookItem;
class TBookItemsList;
}  // namespace Zkdataspace

// The sibling company's data file in its folder (Directory).
inline constexpr char RyDataFileName[] = "kx.dat";

// The bit of a sibling document kind (1 .. 25) in DocumentKinds.
constexpr std::uint32_t RyDocumentKindBit(unsigned kind) { return kind < 32 ? (std::uint32_t{1} << kind) : 0; }

// InternalAccount for internal invoices that are VAT records only.
constexpr std::uint32_t RyNoLedgerColumn = 0;

// Ledger booking methods (PkpirBookingMethod).
constexpr int RyPkpirEachDocument = 1;  // one ledger entry per document
constexpr int RyPkpirSummary = 2;       // one summary entry per group

class TRyToZkConverter {
public:
  TRyToZkConverter() = default;
  virtual ~TRyToZkConverter() = default;
  TRyToZkConverter(const TRyToZkConverter&) = delete;
  TRyToZkConverter& operator=(const TRyToZkConverter&) = delete;

  // Prepares a summary entry: event date DateTo, undefined customer, and a VAT
  // record that is not settled, with all its dates DateTo.
  virtual void InitImportedBookItem(Zkdataspace::TBookItem& item) const;
  // Clears BookItems (which must be set) and fills it with one entry per
  // converted document. Raises Exception as the header describes; resets
  // Unreadable and SkippedForeignCurrency first.
  virtual void Convert();
  // Appends to SummaryBookItems one entry per group (sales, RR, internal)
  // whose amounts of the not-deleted entries of BookItems do not sum to 0.
  // Does nothing unless both lists are set.
  virtual void SummarizeBookItems();

  // Settings, set by the caller after construction.
  std::uint32_t DocumentKinds = 0;  // bit k (RyDocumentKindBit) for sibling document kind k
  TDateTime DateFrom = 0;           // first day of the period
  TDateTime DateTo = 0;             // last day of the period
  std::uint32_t GeneralSalesAccount = 0;
  std::uint32_t DomesticVatQualification = 0;
  std::uint32_t ICVatQualification = 0;
  std::uint32_t ExportVatQualification = 0;
  std::uint32_t InternalAccount = 0;  // RyNoLedgerColumn: VAT records only
  std::uint32_t InternalVatQualification = 0;
  std::uint32_t RRAccount = 0;
  std::uint32_t RRVatQualification = 0;
  bool BookIntoVat = true;
  bool BookIntoPkpir = true;
  int VatBookingMethod = 1;                         // kept for the caller; no operation reads it
  int PkpirBookingMethod = RyPkpirEachDocument;     // RyPkpirEachDocument or RyPkpirSummary
  Zkdataspace::TBookItemsList* BookItems = nullptr;         // not owned
  Zkdataspace::TBookItemsList* SummaryBookItems = nullptr;  // not owned
  QString Directory;                                // folder of the sibling company's data

  // What the last Convert could not import, for the caller to report: the
  // documents found by the query that could not be read (no object behind
  // the id, or an object text that does not read), and the documents of the
  // period in a foreign currency that had no rate to convert them by, with
  // their numbers.
  int Unreadable = 0;
  int SkippedForeignCurrency = 0;
  QStringList SkippedForeignCurrencyNumbers;
  // Those counts as the message to show after the conversion, one sentence
  // each; empty when everything found was imported or left out on purpose.
  QString ProblemsText() const;

private:
  // One entry of BookItems from a document that was read, unless the
  // document is left out.
  void ConvertDocument(const Rydataspace::TBasicInvoice& document);
};
