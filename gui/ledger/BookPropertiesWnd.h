#pragma once
// TBookPropertiesWnd: the modal dialog of a ledger book's header, used to
// create a book (from the books list) and to change a stored one (from the
// book window). Callers set the book with LoadBook and show the dialog; on
// OK they store the book. On Cancel the book page's values are not written
// at all and the book's company data is given back the values it had when
// the dialog was loaded. Cancel, Escape and the close box ask first when
// anything was typed or changed since (No, the default, keeps the dialog
// and the typing); unchanged, they close at once.
//
// OK for a book not stored yet asks first, since its year, its first month,
// whether it continues a record kept outside the program and the company's
// legal form cannot be changed later; No leaves the dialog open. When a
// stored book already has the new book's year, OK first asks whether to
// make a second book of that year, naming the stored one (No is the default
// and brings the year up).
//
// The company page edits the book's company; its check box, set while the
// settings hold no company data yet, copies the company into the settings
// on OK. The partners page, shown only for a partnership, holds the
// partners-with-shares frame that the partner windows install (below);
// while none is installed there is no partners page. The book keeps one
// share of each partner, and one set of carried-in totals, for the whole
// year: OK for a stored book with a month closed or an advance worked out,
// whose partners' shares or carried-in totals changed, asks first, naming
// the months whose advances change (No, the default, keeps the shares and
// totals of before and the dialog, the rest of the typing staying). OK for a partnership whose
// partners' shares do not add up to 100% says so and saves only when the
// user goes on.
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/EditChanges.h"

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QWidget;
class TBookFrame;
class TCompanyFrame;
class TObjectsFrame;

namespace Zkdataspace {
class TBook;
class TCompany;
}  // namespace Zkdataspace

class TBookPropertiesWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TBookPropertiesWnd(QWidget* parent = nullptr);
  ~TBookPropertiesWnd() override;

  virtual void UpdateControls();
  virtual void LegalFormChanged();
  virtual void LoadBook(Zkdataspace::TBook* book);

  void BOKClick();
  void BCancelClick();

  QTabWidget* PGC = nullptr;
  QWidget* TSBook = nullptr;
  TBookFrame* BookFrame = nullptr;
  QWidget* TSCompany = nullptr;
  TCompanyFrame* CompanyFrame = nullptr;
  QCheckBox* CBSaveCompanyData = nullptr;
  QWidget* TSPartners = nullptr;       // null while no partners frame is installed
  TObjectsFrame* PartnersFrame = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

  Zkdataspace::TBook* FBook = nullptr;  // not owned

protected:
  void FormShow() override;
  // The pages or the partners changed since the book was loaded (only while
  // the window edits a copy of its company).
  bool WorkChanged() override;
  // Every way out but OK (Cancel, Escape, the close button) gives the
  // company back.
  void AfterDropAgreed() override;

private:
  bool EditsCopy() const;
  // Makes the partners page once a partners frame can be made.
  void EnsurePartnersPage();
  void SetTabTexts();
  // For a partnership whose partners' shares do not make the whole company,
  // asks whether to save all the same; No brings the partners page up.
  bool ConfirmPartnersShares();
  // For a stored book with a month closed or an advance worked out, asks
  // before new shares or carried-in totals settle the whole year again,
  // naming the months whose advances change (ConfirmSettlementChange); No
  // (the default) gives the partners their shares, and the page its
  // carried-in totals, of before back and brings the page changed up.
  bool ConfirmYearShares();
  // For a new book whose year a stored book has, asks whether to make a
  // second book of the year; No brings the year up.
  bool ConfirmSecondBookOfYear();

  std::unique_ptr<Zkdataspace::TCompany> FSavedCompany;
  // What the pages showed, and the partners held (a partner's window
  // changes more of them than the rows show), when the book was loaded.
  TEditStart FStart;
};


// Loads a book into the dialog and shows it modally; true on OK.
bool RunBookProperties(TBookPropertiesWnd& window, Zkdataspace::TBook& book);
