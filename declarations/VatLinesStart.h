#pragma once
// Where the company's VAT lines begin. A VAT-7 / VAT-7K declaration or a
// JPK_VAT file for a period in which no book kept with VAT holds a VAT line,
// and no month before it holds one either, comes before the first month the
// records show VAT being settled. The book-wide VAT tick does not tell from
// which month the taxpayer was registered (it is set for the whole year),
// and a declaration, a zero one too, is due only from that month; so the
// driver names the first month that holds a line and lets the user decide.
// A period without a line after months that hold some is an ordinary month
// of a registered taxpayer.
//
// A line counts by the rule of the declarations (VatRecordSelection.h), in
// the month of its VAT date; the months come from the store's VAT line
// months query over every book, so a book of an earlier year counts too.
// Read passes on what the query raises, and EInvalidResponse for an answer
// without the query's column.
#include "foundation/DateTime.h"

#include <optional>
#include <vector>

namespace Zkdataspace {

class TVatLinesStart {
public:
  // The first days of the months that hold a line, ascending.
  explicit TVatLinesStart(std::vector<TDateTime> months);
  // The months of the company's books, read through the store.
  static TVatLinesStart Read();

  // True when the month of `last` (a period's last day) or a month before
  // it holds a line: the period is no period before the first line.
  bool HoldsLineUpTo(TDateTime last) const;
  // The first day of the first month that holds a line; none when no book
  // holds one.
  std::optional<TDateTime> FirstMonth() const;

private:
  std::vector<TDateTime> FMonths;
};

}  // namespace Zkdataspace
