#pragma once
// What the depreciation and payroll booking windows share: the read-only
// amount with its label, the title with its label, the row of the
// "Zaksięguj" and "Anuluj" buttons, the numbering check of the receipt
// option, and where an employee is marked archival (named by the payroll
// booking and the payroll's list).
#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace BookingWndParts {

struct TAmountAndTitle {
  QLabel* LAmount = nullptr;
  QLineEdit* EAmount = nullptr;  // read-only, right-aligned
  QLabel* LTitle = nullptr;
  QLineEdit* ETitle = nullptr;
};

// Makes the four components, named LAmount, EAmount, LTitle and ETitle.
TAmountAndTitle MakeAmountAndTitle(QWidget* owner);
// Makes BBook (the default button) and BCancel and lays them out
// right-aligned at the end of the layout.
void AddBookButtons(QWidget* owner, QBoxLayout* layout, QPushButton*& book, QPushButton*& cancel);

// Documents are numbered automatically (numbering mode 2): only then can a
// booking make its own internal receipts.
bool IsAutoNumbering();
// Where the user switches automatic numbering on, as the menus and the
// settings window name it: "Narzędzia › Ustawienia › Dowody księgowe ›
// Numeracja dokumentów wystawianych w programie: „autonumeracja”".
QString AutoNumberingPlace();
// Where an employee no longer employed is marked archival, as the menus and
// the employee window name it: "Ewidencje › Lista płac › Zatrudniony:
// „Archiwalny (nie jest obecnie zatrudniony)”".
QString EmployeeArchivalPlace();

}  // namespace BookingWndParts
