#pragma once
// The parameters of one JPK_VAT generation: the books and the period the
// registers are made from, the kind of filing, the taxpayer and the system
// name of the header, and the document being filled.
//
// Filled by the JPK_VAT driver and only read by the builder (GenerateJpkVat).
// The books, the company and the document are borrowed: the driver owns them
// and keeps them alive for the whole generation; the text belongs to the
// record.
//
// The VAT records come from the books loaded in full, or (LinesFromStore)
// from the store's JPK_VAT lines query for the ids of the listed books, whose
// items then need nothing but their ids. Both give the same document; the
// query spares building every entry of a large book as an object.
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>

namespace JpkVat_v3_0 {
class TJpkVat;
}  // namespace JpkVat_v3_0

namespace Zkdataspace {

class TBooksList;
class TCompany;

struct TJpkVatParams {
  TBooksList* Books = nullptr;      // the chosen books in the user's order
  bool LinesFromStore = false;      // read through the store's query rather than from Books' content
  TDateTime DateFrom = 0.0;         // first day of the month or quarter (its date part counts)
  TDateTime DateTo = 0.0;           // last day of the period (its date part counts)
  bool IsCorrection = false;        // a correction rather than a first submission
  std::uint32_t CorrectionNo = 0;   // read only for a correction
  TCompany* Company = nullptr;      // the taxpayer data as edited by the user
  QString SystemName;               // NazwaSystemu
  JpkVat_v3_0::TJpkVat* Document = nullptr;  // the structure to fill; its root already exists
};

}  // namespace Zkdataspace
