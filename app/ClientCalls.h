#pragma once
// The request calls the ledger windows share: the client calls of the
// server's extended action (51) and the automatic copy of a customer into
// the store through the object's own insert request. Receipt preparation
// and cloning are in ReceiptCloning.h, the display names of two ledger
// codes in DisplayNames.h, the company data of the settings in
// CompanySettings.h.
//
// Every client call clears the database client's current request, adds its
// items in a fixed order and sends it. A "FAIL" answer raises EDatabaseError
// from the client; nothing here catches it. GUI thread only.
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>

namespace Zkdataspace {
class TBasicDocument;
class TCustomer;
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

// Stores a copy of the customer; a stored customer that counts as the same
// is overwritten by it. A NIP or an address the copy lacks is taken from
// that stored customer, so a name-only entry never blanks them.
void AutoSaveCustomer(const Zkdataspace::TCustomer& customer);
// Whether AutoSaveCustomer would change a customer of the dictionary beyond
// filling its blanks: the first customer of the dictionary that counts as
// the same one and whose name differs from the given customer's (or whose
// address does, when the given one has an address) is loaded into `stored`.
// False when there is none.
bool FindCustomerToRename(const Zkdataspace::TCustomer& customer, Zkdataspace::TCustomer& stored);

}  // namespace ClientCalls
