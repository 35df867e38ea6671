#pragma once
// The ledger's shared helpers of the shell: the client calls of the
// server's extended action (51), the preparation and cloning of receipts,
// the automatic copy of a customer into the store, the display names of two
// ledger codes, and the copy of the company data between the settings and a
// company object.
//
// Every client call clears the database client's current request, adds its
// items in a fixed order and sends it. A "FAIL" answer raises EDatabaseError
// from the client; nothing here catches it. GUI thread only.
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>

class TMySettings;

namespace Zkdataspace {
class TBasicDocument;
class TCompany;
class TCostUpdateReceipt;
class TCustomer;
class TInternalReceipt;
}  // namespace Zkdataspace

namespace ClientCalls {

// The next number of the numbering template for the kind and the date.
QString GetNextTemplateSeqNo(std::uint32_t documentType, TDateTime documentDate, const QString& prefix,
                             const QString& suffix, std::int32_t padding);
// The first and the last issue date of the internal receipts, or of the
// cost-update receipts; both the empty date unless the server answers two
// lines.
void GetInternalReceiptsDateRange(TDateTime& first, TDateTime& last);
void GetCostUpdateReceiptsDateRange(TDateTime& first, TDateTime& last);
// Whether another stored document carries the document's number.
bool SeqNoExists(const Zkdataspace::TBasicDocument& document);
// Deletes the other stored receipts that carry the document's number.
void DeleteDocumentsWithSameSeqNo(const Zkdataspace::TBasicDocument& document);
std::int32_t GetInternalReceiptCount();
std::int32_t GetCostUpdateReceiptCount();
// The last number of the kind; empty while no document of it has one.
QString GetNextSeqNo(std::uint32_t documentType);
// Refreshes the equipment record's links to ledger entries.
void UpdateEquipmentRecord();

// Preparation of a new internal receipt: sets nothing.
bool InitNewInternalReceipt(Zkdataspace::TInternalReceipt& receipt);
// The source's values as a new receipt, without number or booking, issued
// and transacted today.
bool CloneInternalReceipt(Zkdataspace::TInternalReceipt& receipt, const Zkdataspace::TInternalReceipt& source);
// A month and a year (both not 0) make the receipt update that month and be
// issued on its last day; false when they make no date. Either one 0: true,
// nothing set.
bool InitNewCostUpdateReceipt(Zkdataspace::TCostUpdateReceipt& receipt, int month, int year);
// The source's values as a new receipt, without number or booking, issued
// today and updating the current month.
bool CloneCostUpdateReceipt(Zkdataspace::TCostUpdateReceipt& receipt,
                            const Zkdataspace::TCostUpdateReceipt& source);

// Stores a copy of the customer; a stored customer that counts as the same
// is overwritten by it. A NIP or an address the copy lacks is taken from
// that stored customer, so a name-only entry never blanks them.
void AutoSaveCustomer(const Zkdataspace::TCustomer& customer);

// Display names of a VAT qualification bit and of a book account; empty for
// any other value.
QString VatQualificationAlias(std::uint32_t qualification);
QString BookAccountAlias(std::uint32_t account);

// The company fields of the settings into the object, and back (the
// settings file is not written).
void SettingsToCompany(const TMySettings& settings, Zkdataspace::TCompany& company);
void CompanyToSettings(const Zkdataspace::TCompany& company, TMySettings& settings);

}  // namespace ClientCalls
