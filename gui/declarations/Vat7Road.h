#pragma once
// The VAT-7 road of the main window's "VAT-7 / VAT-7K..." command: the
// creation dialog names the tax office, the purpose, the books and the
// period; the chosen books are loaded in full; a period in which no book
// kept with VAT holds a VAT line, nor any month before it, is named in a
// question with the first month that holds one (VatLinesStartQuestion.h:
// going back, the default, makes no declaration); the form version is
// chosen by the period's first day; a declaration of that version is made
// and filled (tax office, purpose, the computation, the signer and the
// taxpayer from the settings); the items that fall in no position of the
// version are named in a question (No, the default, makes no declaration,
// so that the user corrects the entries first); the version's declaration
// window shows it; the declaration is destroyed when the window closes.
// Nothing is stored; only the signer's data may reach the settings, through
// the window.
//
// Store errors of the loading pass to the caller (the command's exception
// box); the objects made here are freed all the same.
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TMySettings;

namespace Zkdataspace {
class TBooksList;
class TVat7Declaration;
}

// What the creation dialog gives.
struct TVat7Request {
  QString TaxOffice;
  bool Correction = false;
  TDateTime DateFrom = 0.0;
  TDateTime DateTo = 0.0;
};

// The chosen books (carrying their ids only) loaded in full, with their
// months, entries and VAT records.
void LoadVat7Books(Zkdataspace::TBooksList& books);

// A declaration of the version of the period's first day, filled from the
// request, computed from the loaded books and given the signer and the
// taxpayer of the settings (a natural person's full name cleared).
std::unique_ptr<Zkdataspace::TVat7Declaration> MakeVat7Declaration(const TVat7Request& request,
                                                                   const Zkdataspace::TBooksList& books,
                                                                   const TMySettings& settings);

// The question on the items the computation could not place (document,
// date, net, tax and why, one a line); empty when there are none.
QString Vat7UnplacedItemsPrompt(const Zkdataspace::TVat7Declaration& declaration);

// The road after the creation dialog: loads the books, asks about a period
// before the first VAT line, makes the declaration, asks about unplaced
// items and shows the version's window modally. False when the user keeps
// the declaration from being made, to choose again or correct the items.
bool RunVat7Road(const TVat7Request& request, Zkdataspace::TBooksList& books);

// The whole command: the creation dialog, then the road on OK; back to the
// dialog, as the user left it, when the road stops at a question.
void Vat7Command();

// The creation dialog and the five declaration windows, made at start-up.
void CreateVat7Windows();
