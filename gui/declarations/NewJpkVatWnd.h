#pragma once
// TNewJpkVatWnd: the parameters of a JPK_VAT file ("Nowy JPK-VAT"): the
// settlement period, the books (VAT payers' only), first submission or a
// correction with its number, and on the page "Podatnik" the taxpayer data
// kept in the window's own company object. One global instance, reused for
// every run: the period, the purpose and the correction number stay until
// the program ends. The e-mail of the last file written is kept in the
// settings with the company's other declaration data (JpkVatEmail), so it
// comes back after a restart too; one typed for a file that was not written
// is not kept. Initialize reads the books, the company data and that e-mail
// of the settings afresh at each run.
//
// "Utwórz" goes on only with a book ticked and, for a correction, with a
// whole correction number of at least 1 (other text is shown as invalid);
// it refuses a period year that is no year, naming it. A JPK_VAT(3) file covers one month of the months it was sent for
// (JpkVatLawPeriod): for a quarter, or a month outside them, "Utwórz" says
// so and the window stays open.
// The NIP edit takes the separators people type (779-210-02-63).
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <cstdint>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TBooksFrame;
class TTaxationPeriodFrame;

namespace Zkdataspace {
class TBooksList;
class TCompany;
}  // namespace Zkdataspace

class TNewJpkVatWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TNewJpkVatWnd(QWidget* parent = nullptr);
  ~TNewJpkVatWnd() override;

  // --- in slot order
  virtual void UpdateControls();
  virtual void LoadBooks();
  virtual void BooksValueChanged();
  virtual void BooksMultiChecked();
  virtual void PeriodYearChanging(int year);
  virtual TDateTime GetDateFrom() const;
  virtual TDateTime GetDateTo() const;
  virtual int GetPeriodNumber() const;
  virtual int GetYear() const;
  virtual bool IsQuarterly() const;
  virtual Zkdataspace::TCompany& GetCompany();
  virtual bool IsCorrection() const;
  virtual void CompanyToControls();
  virtual void ControlsToCompany();
  // The correction number as a whole number; 0 when the text is no whole
  // number of at least 1 (a correction cannot be made then).
  virtual int GetCorrectionNumber() const;
  virtual void Initialize();
  // The file was written: the e-mail typed for it is stored in the settings
  // as the one offered next.
  void KeepTypedData();

  bool FInitialized = false;
  // The driver's list, filled with the ticked books on "Utwórz"; not owned.
  Zkdataspace::TBooksList* FSelectedBooks = nullptr;
  std::unique_ptr<Zkdataspace::TBooksList> FBooks;
  std::unique_ptr<Zkdataspace::TCompany> FCompany;

  QTabWidget* PageControl = nullptr;
  QWidget* TSGeneral = nullptr;
  QGroupBox* GBPeriod = nullptr;
  TTaxationPeriodFrame* TaxationPeriodFrame = nullptr;
  // Shown while a quarter is chosen: a JPK_VAT(3) file covers one month.
  QLabel* LOneMonth = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  TBooksFrame* BooksFrame = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label3 = nullptr;
  QRadioButton* RBDeclaration = nullptr;
  QRadioButton* RBCorrection = nullptr;
  QLabel* LCorrectionNo = nullptr;
  QComboBox* CBCorrectionNo = nullptr;
  QWidget* TSCompany = nullptr;
  QLabel* LLegalShape = nullptr;
  QRadioButton* RBPerson = nullptr;
  QRadioButton* RBPartnership = nullptr;
  QLabel* LFullName = nullptr;
  QLineEdit* EFullName = nullptr;
  QLabel* LFirstName = nullptr;
  QLineEdit* EFirstName = nullptr;
  QLabel* LLastName = nullptr;
  QLineEdit* ELastName = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* EVatid = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* EEmail = nullptr;
  QLabel* LCompanyNotice = nullptr;
  QLabel* Label4 = nullptr;
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QPushButton* BCreate = nullptr;
  QPushButton* BCancel = nullptr;

  void BCreateClick();
  void BCancelClick();
  void RBPersonClick();
  void RBDeclarationClick();

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  // Whether the correction number (when a correction is chosen) can be used.
  bool CorrectionNumberValid() const;
  // False, after telling the user, for a quarter or a month outside the
  // months of the JPK_VAT(3) file.
  bool CheckPeriod() const;
};
