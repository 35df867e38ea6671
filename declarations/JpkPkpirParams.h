#pragma once
// The parameters of one JPK_PKPIR generation: the book and the period the
// file is made from, the taxpayer data of its header and subject block, and
// the document being filled.
//
// Filled by the JPK_PKPIR driver, read by the JPK builder and by the filling
// of the book's part (FillJpkPkpir). The book and the document are borrowed:
// the driver owns them and keeps them alive for the whole generation; the
// texts belong to the record.
#include "foundation/DateTime.h"

#include <QString>

namespace JpkPkpir_v2_0 {
class TJpkPkpir;
}  // namespace JpkPkpir_v2_0

namespace Zkdataspace {

class TBook;

struct TJpkPkpirParams {
  TBook* Book = nullptr;          // the one book the file is made from
  TDateTime DateFrom = 0.0;       // first day of the period (its date part counts)
  TDateTime DateTo = 0.0;         // last day of the period (its date part counts)
  QString TaxOfficeCode;          // KodUrzedu
  QString FullName;               // full name of the taxpayer
  QString Vatid;                  // NIP
  QString Regon;                  // may be empty
  QString Voivodship;
  QString County;
  QString Commune;
  QString Street;
  QString House;
  QString Flat;
  QString City;
  QString Zip;
  QString Post;
  JpkPkpir_v2_0::TJpkPkpir* Document = nullptr;  // the structure to fill; its root already exists
};

}  // namespace Zkdataspace
