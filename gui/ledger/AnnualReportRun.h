#pragma once
// The annual report's dialog loop: the parameters dialog, then the report
// over the chosen books, then the dialog again, until the dialog is
// cancelled. Given a book (the book window) the report covers that book;
// without one (the main window) the books the user checks, ending also when
// none is checked. A report of closed months only over books without a
// closed month is not shown: the user is told so and gets the dialog back.
class TAnnualBookReportWnd;
class TAnnualReportParamsWnd;

namespace Zkdataspace {
class TBook;
}

void RunAnnualReport(TAnnualReportParamsWnd& params, TAnnualBookReportWnd& report, Zkdataspace::TBook* book);
