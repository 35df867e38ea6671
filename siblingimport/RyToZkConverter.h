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
// unit above 0): without one it is left out. A bill or margin invoice, which
// keeps no home-currency amounts, is converted by that rate. An RR invoice
// that its buyer did not issue (flag 1798 set) is left out too.
//
// Convert accounts for every document of the period the query finds in
// Report: the documents issued in the period, and those issued later that
// belong to it. Each one is either converted or left out with its reason
// (it cannot be read, it is no invoice, it belongs to another month, one of
// the rules above keeps it out); the two counts add up to the documents
// read. A document of another month is named with the month whose import
// takes it, or, issued too long after its sale for that import to find it,
// with the word that no import will. A converted document whose own figures
// disagree with each other or with the law in a way the import can see is
// converted as it stands and named with what to check (TRyCheck), and with
// how the ledger, the VAT register and JPK_VAT / VAT-7 carry it as imported:
// the import never changes a document's figures. Every document the report
// names is called by its own kind.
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
#include <vector>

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

// Why a document of the period was left out.
enum class TRyLeftOut {
  Unreadable,         // no object behind the row, or an object text that does not read
  NotAnInvoice,       // a document of a kind that is no invoice
  OutsidePeriod,      // sold before the period: it belongs to the month of its sale
  NotInHomeCurrency,  // a foreign currency, its amounts not kept in the home currency
  InOtherCurrency,    // a foreign currency, its amounts kept in another foreign currency
  NoExchangeRate,     // a foreign currency without a usable rate
  RRNotByBuyer,       // an RR invoice that its buyer did not issue (flag 1798)
  InternalNotBooked,  // an internal invoice for the VAT records only, and VAT not booked
};

// What a converted document asks the user to check.
enum class TRyCheck {
  VatDateMonth,           // the VAT date falls in another month than the sale allows (the cash
                          // method's tax point is its payment, an intra-community one's the
                          // 15th of the next month at the latest)
  DomesticRatesAbroad,    // an intra-community or export sale with domestic rates
  RateOfOne,              // a foreign currency converted at the rate 1
  RRRefundRate,           // an RR invoice at a refund rate other than the law's
  MarginTax,              // a margin invoice: it holds no tax
  ReverseChargeRates,     // marked as taxed at the buyer beside rows at taxed rates
  NotApplicableDomestic,  // a domestic sale with rows "n.p." (not taxed in the country)
  BillVatRates,           // a bill, which holds no tax, with rows at VAT rates
  Incomplete,             // parts the sibling program's own check finds missing
};

struct TRyLeftOutDocument {
  QString Document;  // its number, or its kind and date when it cannot be read
  TRyLeftOut Reason;
  QString Text;      // the reason as the report names it
  QString Name;      // its kind and number (or its kind and date) as the report names it
};

struct TRyCheckedDocument {
  QString Document;   // its number
  std::vector<TRyCheck> Checks;
  QStringList Texts;  // what to check, one text per check
  QString Name;       // its kind and number as the report names it
  QString Carried;    // how the ledger, the VAT register and JPK_VAT / VAT-7 carry it
};

// What a Convert did with the documents of the period: Read is always
// Converted plus the documents left out.
struct TRyImportReport {
  int Read = 0;
  int Converted = 0;
  std::vector<TRyLeftOutDocument> LeftOut;
  std::vector<TRyCheckedDocument> ToCheck;  // converted, to be checked
};

// A sibling document as the import's messages name it: its kind (the sibling
// program's name of it) and its number; the number alone for kind 0, an
// entry of no document kind (a summary entry).
QString RyDocumentName(std::uint32_t kind, const QString& number);

// The flat-rate VAT refund rate of an RR invoice the law sets for the date, in
// percent; 0 for a date before 2014, which is not checked.
double RRRefundRateOn(TDateTime date);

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
  // converted document. Raises Exception as the header describes; starts
  // Report afresh.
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

  // What the last Convert did with each document of the period.
  TRyImportReport Report;
  // Report as the message to show after the conversion: the counts, then the
  // documents left out with their reasons and those to check with what to
  // check and how they are carried, one line each, every document by its
  // kind and number; empty when every document was converted and none asks
  // for a check.
  QString ProblemsText() const;

private:
  // One entry of BookItems from a document that was read, unless the
  // document is left out; issuedInPeriod tells whether it is a document of
  // the period also when it belongs to another month.
  void ConvertDocument(const Rydataspace::TBasicInvoice& document, bool issuedInPeriod);
  // Counts a document of the period that is not converted, with its reason;
  // name is its kind and number, or document itself when that names it.
  void LeaveOut(const QString& document, const QString& name, TRyLeftOut reason, const QString& text);
  // How the entry goes into the ledger, the VAT register and the VAT files,
  // as the report tells it of a document to check.
  QString CarriedText(const Zkdataspace::TBookItem& item) const;
};
