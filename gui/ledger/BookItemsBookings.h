#pragma once
// The depreciation and payroll bookings of the entries frame's new-entry
// menu: records kept outside the ledger become entries of the month the
// frame shows.
//
// BookDepreciation books, as one entry in column 13, the month's charges of
// the fixed assets that are not booked yet, and marks them booked in the
// fixed-assets record; the window names the assets whose charges were booked
// before. Assets still being depreciated whose plan charges nothing in the
// month are named first, and their plan year offered
// (AskAboutUnchargedAssets); those still left out are named in the window.
// With nothing left to book (no charges, or all of them booked) it
// says so and books nothing, so a month's depreciation never enters the
// ledger twice. BookPayroll books a chosen month's total salaries
// (column 12), each employee's salary (column 12, one entry per employee
// with pay in that month) or the employer's contributions (column 13); of a
// month with nothing to book (its pay not worked out, or 0,00) its window
// says so and it books nothing, never an entry or a receipt of 0,00. A
// month the book holds already is booked again only after a question
// (TPayrollRebookWnd) that names every entry the program wrote of it (its
// own wording of the month's booking with the title it gave the entry, or
// the month's receipt booking whatever the entry's title now, in any month
// of the book; see Zkdataspace::MatchPayrollEntries), the amount the payroll
// gives now and how many times the month will then stand in the book
// (counting every entry in the booking's wording that stays), Nie being
// the default; Nie books nothing, Tak books the month once more. Its title
// says what the month holds: the booking's own entries ("miesiąc jest już
// w księdze"), one probably the booking's, or only look-alikes; with no
// entry in the booking's wording (a line typed under the month's document,
// the month otherwise spelled) booking it keeps the book whole, and Tak is
// the default.
// Entries that may be the month's but that the program cannot show it wrote
// are named apart, each group with what it may be: the booking's wording it
// may not have written (a copy typed by hand, one on another month's page),
// the month's document under another title, the typed title with nothing
// of the month, the month otherwise spelled, an employee's title of a name
// the payroll does not know (overtime, a bonus, a former employee's pay);
// each entry with its page where it stands on another month's. Where the
// other column holds the month's pay of someone nobody on the list is now,
// the question names it and what replacing would leave. "Zastąp" deletes
// the entries ticked in the question (at first those the program wrote;
// the user ticks or unticks any, and "Zastąp" waits for one ticked) and
// books in their stead what they held with the amounts of the payroll as it
// is now (their internal receipts stay as they are); nothing else goes.
// Each new entry stands in the place of the entries it replaces, on their
// page and at the date of the first of them (another month's page too);
// where they stand on several pages it goes to the page booked into, and
// the note says beforehand which page gains and which loses, by how much.
// Booking each employee's salary it books those whose entries it takes out
// (everyone's where it takes out one that may hold anyone's, a total) and
// those the book holds no entry of yet; one whose entry of the program's
// own is left unticked is not booked again. A total or the contributions
// cannot be split so: the one entry is booked. A note under the question,
// following the ticks, says beforehand what "Zastąp" books, which of the
// program's own entries and those probably its own stay beside it, in words
// with how many times the month then stands (each contract of one person
// named by its amount), and what each page a new entry goes to will then
// hold of the month in the column against the payroll: the month's lines
// listed that stay on it and the new ones (never another month's line
// standing on it; lines of other pages are theirs). Where "Tak" leaves the
// user's own lines of the month's document beside the new entries, the
// question says so with their sum. Each entry the payroll booking writes
// keeps the title it gave it (TBookItem::PayrollTitle) and what it booked
// (TBookItem::PayrollBooked: the kind, the month, her entry of the list),
// so that it stays the booking's own whatever the user types over its
// title, date or amount, ticked and offered for "Zastąp"; an entry the
// question took as the booking's without them (written before they were
// kept) that "Tak" or "Zastąp" leaves keeps them in the same save, so what
// the booking writes beside it never makes it look typed; Nie leaves it
// as it was. Of a booking's
// look-alikes none of which the program wrote, at several amounts, the one
// written first on the month's page is named as probably the booking's,
// with what the payroll gives it, unticked: the user's tick decides.
// Entries taken that hold just what the payroll gives, once, in the form
// booked (each employee's salary or a total), with no look-alike beside
// them, have nothing to replace: the short question asks Tak or Nie,
// naming the entries named apart without a word of ticks. Booked in the
// other form, "Zastąp" changes the form.
// With an entry taken in a closed month it names the closed months, says
// that opening them brings "Zastąp" back, and asks Tak or Nie.
// Each asks for the details in its window first; Cancel books nothing. With the
// window's receipt option every entry gets a new internal receipt, stored
// booked and numbered by the numbering template of internal receipts, as its
// document; otherwise its document is the month's list the amount comes
// from ("Tabela amortyzacyjna 03/2019", "Lista płac 02/2019", "DRA 02/2019").
//
// The entries are added as rows of the frame (which renumbers the book and
// offers the date sort when they break the month's date order); the book
// and the data file are saved by the frame. Errors of the store propagate;
// what was booked before one stays.
//
// Entries deleted from the month's list that may hold the month's
// depreciation (recognised by their document or title, or retitled by the
// user: ledger/DepreciationEntries.h) take the marks of the charges they
// booked out of the assets' plans as they leave the store, all the entries
// deleted together in one decision against the entries that stay: the one
// choice of the month's booked charges that makes what they held, or all of
// the month's when no entry of column 13 stays. When several choices make
// it and other entries that may hold charges stay,
// FollowDepreciationEntriesDeleted offers two of them as possible splits of
// the month's charges, naming their assets and charges, and says it cannot
// know which one the deleted entries booked; the default answer (Enter and
// Escape) is the first, which keeps the book whole; "Żaden", which keeps
// the marks and so leaves the deleted cost out of the book, is chosen only
// on purpose. When the marks stay for other entries, it says so, names the
// entries that stay, the assets still marked and how to unmark a charge a
// deleted entry held. Both follow the decisions the store made once the
// entries had left it, as its answer to the delete brought them back to
// the month's list: each deletion is decided once.
#include "gui/ledger/PayrollRebookWnd.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class TBookDepreciationWnd;
class TBookItemsFrame;
class TBookPayrollWnd;

// The answer of the "Zastąp" button of the question about a payroll month
// the book holds already.
inline constexpr int ReplaceBookedAnswer = RebookReplace;
// The answers naming the first and the second choice of charges an entry
// deleted may have booked.
inline constexpr int FirstChargeSetAnswer = 101;
inline constexpr int SecondChargeSetAnswer = 102;

void BookDepreciation(TBookItemsFrame& frame, TBookDepreciationWnd& window);
void BookPayroll(TBookItemsFrame& frame, TBookPayrollWnd& window);

// The entries of column 13 deleted from the frame's month, as the book
// lists them (by their ids), noted before the frame stores their deletion.
struct TDepreciationDeletion {
  std::vector<std::pair<std::uint32_t, QString>> Lines;
};

// Before the frame stores the entries deleted from its month: notes them.
void NoteDepreciationEntriesDeleted(const TBookItemsFrame& frame, TDepreciationDeletion& deletion);
// After it stored them: takes the store's decisions out of the month's
// list, asks which charges the entries booked when several choices make
// their amount, and tells the marks kept for other entries.
void FollowDepreciationEntriesDeleted(const TBookItemsFrame& frame, const TDepreciationDeletion& deletion);
