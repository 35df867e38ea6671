#pragma once
// The depreciation and payroll bookings of the entries frame's new-entry
// menu: records kept outside the ledger become entries of the month the
// frame shows.
//
// BookDepreciation books the month's depreciation of all fixed assets as
// one entry in column 13 (also when it is 0) and marks the month booked in
// the fixed-assets record. BookPayroll books a chosen month's total
// salaries (column 12), each employee's salary (column 12, one entry per
// employee with pay in that month) or the employer's contributions
// (column 13). Each asks for the details in its window first; Cancel books
// nothing. With the window's receipt option every entry gets a new
// internal receipt, stored booked and numbered by the numbering template
// of internal receipts, as its document; otherwise its document number
// stays empty.
//
// The entries are added as rows of the frame (which renumbers the book);
// the book and the data file are saved by the book window. Errors of the
// store propagate; what was booked before one stays.
class TBookDepreciationWnd;
class TBookItemsFrame;
class TBookPayrollWnd;

void BookDepreciation(TBookItemsFrame& frame, TBookDepreciationWnd& window);
void BookPayroll(TBookItemsFrame& frame, TBookPayrollWnd& window);
