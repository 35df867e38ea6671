#pragma once
// The names an employee's pay was booked under: a rename keeps her former
// full name when the books hold her pay under it, so that the entries
// booked under it stay hers in every later sitting (NamesBookedUnder).
namespace Zkdataspace {

class TPayroll;
class TPayrollChange;

// For each employee of the payroll (not deleted) whose full name differs
// from hers when the change was taken, keeps (KeepBookedName) each of her
// names then (FormerNames) under which a stored book holds her salary: an
// entry of column 12 whose title, or its receipt's, is the title the
// booking of each employee gives her under that name for a month it names
// (any document: never lose a name she was booked under). A name no book
// holds her pay under is not kept. The books of the years of her pay and
// the next are read, each once, only where someone was renamed. Store
// errors propagate.
void KeepRenamedEmployeesBookedNames(TPayroll& payroll, const TPayrollChange& change);

}  // namespace Zkdataspace
