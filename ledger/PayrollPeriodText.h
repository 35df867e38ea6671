#pragma once
// The payroll months that documents and titles of ledger entries name, in
// the spellings bookkeepers write them.
//
// One reader serves every road that asks which payroll month an entry
// books (the payroll booking's question and "Zastąp", the payroll's
// warning). A period is the month and the year in any of these spellings:
// "M/YYYY", "MM.YYYY", "MM-YYYY", "MM YYYY", "MM/YY", "MM-YY", year first
// ("YYYY-MM", "YYYY/MM", "YYYY.MM"), the month in Roman numerals ("II/2019",
// "VI.2017", "IV 2017", "II/19") or by its Polish name, whole in the
// nominative, genitive or locative or cut to its first three letters, in any
// letter case, with or without its Polish letters ("luty 2019", "za lutego
// 19", "lut. 2019", "PAŹDZIERNIK 2018", "pazdziernika 2018").
//
// A document names a period only when it is nothing else: the period, after
// any of the words "DRA", "ZUS", "RCA", "LP", "L.P.", "Lista płac" (or
// "Listy płac"), "nr", "za", "m-c" (in any order, any case), and before
// "r.", "r", "rok" or "roku" ("DRA nr 02/2019", "LP za 02/2019 r.",
// "DRA-06-2017"). A month written as a number, Arabic or Roman, counts only
// after one of those words: alone ("3/19", "2/2019", "12/2019", "02.19",
// "II/2019") it is a number of a statement, a bill or an amount, no period;
// a month by its name needs no word ("luty 2019"). Invoice-like numbers
// name no period: "FV 6/2017", "DW/1/03/2019", "12.06.2017".
//
// A title names every period standing in it as a word of its own: not a
// part of a date ("15.06.2017", "2019-02-15") or of a number ("DW/1/03/2019").
// In a title a month by its number and a year of two digits after a dot
// count only after "DRA", "ZUS", "LP" or "Lista płac" ("DRA 02.19"), a Roman
// month only with "/", "." or "-" before the year.
#include <QString>

#include <compare>
#include <optional>
#include <vector>

namespace Zkdataspace {

// A month of the payroll: its year and its number (1-12).
struct TPayrollMonth {
  int Year = 0;
  int Month = 0;
  auto operator<=>(const TPayrollMonth&) const = default;
};

// A document that is a payroll period, and whose document it says it is:
// the contributions' ("DRA", "ZUS", "RCA"), the salaries' ("LP", "Lista
// płac") or either (the period alone, or only "nr", "za", "m-c").
struct TDocumentPeriod {
  enum TKind { Either, Salaries, Contributions };
  TPayrollMonth Month;
  TKind Kind = Either;
};

// The period the document is, or none (see above). Blanks around it do not
// count.
std::optional<TDocumentPeriod> ReadDocumentPeriod(const QString& document);

// The periods the text names, in the order they stand (see above).
std::vector<TPayrollMonth> PeriodsInText(const QString& text);

}  // namespace Zkdataspace
