#pragma once
// TNewJpkPkpirWnd: the parameters of a JPK_PKPIR file ("Nowy JPK-PKPIR"):
// the date range (typed or picked), exactly one book, the tax office the
// file goes to, and on the page "Podatnik" the taxpayer data in the
// program's company frame, filled from the company data of the settings.
// The purpose is always the first submission. One global instance: the dates
// stay from run to run; the books, the taxpayer data and the office (setting
// JpkPkpirTaxOffice) are read afresh at each run. Once the road ends with
// a file that was written, the office and the taxpayer data as typed
// are stored in the settings (KeepTypedData), so the next file (and every
// other window that names the company) starts from them; a file not
// written (refused, its preview or save left, the window dropped) stores
// nothing.
//
// A book ticked alone whose opening stock-taking is not the stock its
// previous year's book closes with is named so under the books
// (NewYearStock), and so is a closing stock of the file that is a
// stock-taking during the year.
//
// "Dalej >>" checks in order: the typed dates, the range, one book, an
// office, the range within the book's year (a question), the taxpayer data
// (a question).
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <QString>

#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QTabWidget;
class QWidget;
class TBooksFrame;
class TCompanyFrame;
class TJpkTaxOfficeFrame;
class TTDateFrame;

namespace Zkdataspace {
class TBook;
class TBooksList;
class TCompany;
}  // namespace Zkdataspace

class TNewJpkPkpirWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TNewJpkPkpirWnd(QWidget* parent = nullptr);
  ~TNewJpkPkpirWnd() override;

  // --- in slot order
  virtual TDateTime GetDateFrom() const;
  virtual TDateTime GetDateTo() const;
  // Whether the period reaches outside the book year `year`.
  bool PeriodOutsideYear(std::int32_t year) const;
  // The chosen office's four-digit code; empty when none is chosen.
  virtual QString GetTaxOfficeCode() const;
  virtual QString GetFullName() const;
  // Letters A-Z, a-z and digits only.
  virtual QString GetVatid() const;
  // Digits only.
  virtual QString GetRegon() const;
  virtual QString GetVoivodship() const;
  virtual QString GetCounty() const;
  virtual QString GetCommune() const;
  virtual QString GetStreet() const;
  virtual QString GetHouse() const;
  virtual QString GetFlat() const;
  virtual QString GetCity() const;
  virtual QString GetZip() const;
  virtual QString GetPost() const;
  virtual void UpdateControls();
  virtual void LoadBooks();
  // The company data of the settings into the company frame; a natural
  // person without a full name of its own is named by first and last name.
  virtual void LoadCompany();
  // The company frame's data, as typed, into the company data of the settings.
  virtual void SaveCompany();
  virtual void LoadTaxOffice();
  virtual void SaveTaxOffice();
  virtual void BooksValueChanged();
  virtual void BooksMultiChecked();
  virtual void BeginDateChanged();
  virtual void EndDateChanged();
  virtual void Initialize();
  // The file was written: the office and the taxpayer data as typed go to
  // the settings.
  void KeepTypedData();

  bool FInitialized = false;
  // The driver's list, filled with the ticked book on "Dalej >>"; not owned.
  Zkdataspace::TBooksList* FSelectedBooks = nullptr;
  std::unique_ptr<Zkdataspace::TBooksList> FBooks;
  // The company the frame edits; filled from and stored to the settings.
  std::unique_ptr<Zkdataspace::TCompany> FCompany;

  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget* TSGeneral = nullptr;
  QGroupBox* GBPeriod = nullptr;
  QLabel* LBegin = nullptr;
  TTDateFrame* BeginDateFrame = nullptr;
  QLabel* LEnd = nullptr;
  TTDateFrame* EndDateFrame = nullptr;
  QGroupBox* GBTaxOffice = nullptr;
  QLabel* LTaxOffice = nullptr;
  TJpkTaxOfficeFrame* JpkTaxOfficeFrame = nullptr;
  QLabel* LPurpose = nullptr;
  QRadioButton* RBDeclaration = nullptr;
  QRadioButton* RBCorrection = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  TBooksFrame* BooksFrame = nullptr;
  // Under the books: the opening stock-taking of the one ticked is not the
  // stock its previous year's book closes with (the file's P_1 follows the
  // book); the file's P_2 takes a stock-taking during the year
  // (JpkPkpirClosingStockNote, for the period's last day).
  QLabel* LMissingOpeningStock = nullptr;
  QWidget* TSCompany = nullptr;
  TCompanyFrame* CompanyFrame = nullptr;
  QLabel* LCompanyNotice = nullptr;

  void BNextClick();
  void BCancelClick();

protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void CreateComponents();
  void ConnectEvents();
  void ShowOpeningStockNote();
  // Gives the note under the books the lines its width needs, the window
  // growing to hold them, so that it never covers the list.
  void FitOpeningStockNote();

  // The book the note was read for (0: none), read whole, and its words
  // about the opening stock.
  std::uint32_t FNoteBookId = 0;
  std::unique_ptr<Zkdataspace::TBook> FNoteBook;
  QString FOpeningStockNote;
};
