#pragma once
// The ledger store's predefined queries: every list of the program is a query
// known by its number, answered from the stored objects into a select record
// (columns first, then the cells row after row).
//
//   1               remarks dictionary entries
//   20-23, 28,
//   37-44           ids of the items of one owner (parameter 0: the owner),
//                   through the item container's index on its owner link
//   24, 25          customers kept in the dictionary
//   26              books with their yearly totals
//   30              the next document number of a numbering template
//   31, 34, 35      internal receipts issued in a period (all, sales, purchase)
//   32              every numbered document (values only, no columns)
//   33              entry templates
//   36              the number of the last stored document of a kind
//   45, 46, 47      cost-update receipts issued in a period (all, increases,
//                   decreases)
//   48              the VAT lines a JPK_VAT file takes (JpkVatLinesQuery.h)
//
// The ascending flag and the range of the record are never read: rows come
// in container order. Cells are the properties' storage texts in UTF-8;
// column titles come from the language section "DBALIASES".
//
// Throws EStorageError with the code alone: 5 when a container the query
// reads is missing, 7 for a missing owner or kind parameter, 22 for an
// unknown query, 28 for too few period parameters. Whatever was appended
// before the error stays in the record.
#include <cstdint>

struct TSelectRequest;

namespace Dbstorage {
class TDBStorageCore;
}

namespace Zkdataspace {

// Error codes of the queries beyond the store's own (storage/StorageErrors.h).
namespace QueryError {
constexpr std::uint32_t QueryDoesntExist = 22;    // ERROR_QUERY_DOESNT_EXIST
constexpr std::uint32_t InvalidQueryParams = 28;  // ERROR_INVALID_QUERY_PARAMS
}  // namespace QueryError

// Runs the query named by the record's query id against the store.
void ExecutePredefinedQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record);

}  // namespace Zkdataspace
