#pragma once
// TNewJpkPkpirWnd: the parameters of a JPK_PKPIR file ("Nowy JPK-PKPIR"):
// the date range, exactly one book, the tax office the file goes to, and on
// the page "Podatnik" the taxpayer data, filled from the ticked book's
// company (ticking another book fills them again; a date change only moves
// the ticks). The purpose is always the first submission. One global
// instance: the dates stay from run to run; the books, the taxpayer data and
// the office (setting JpkPkpirTaxOffice) are read afresh at each run. The
// office chosen is stored in the settings when the window closes with OK.
//
// "Dalej >>" checks in order: the range, one book, an office, the range
// within the book's year (a question), the taxpayer data (a question).
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TBooksFrame;
class TJpkTaxOfficeFrame;
class TTDateFrame;

namespace Zkdataspace {
class TBooksList;
}  // namespace Zkdataspace

class TNewJpkPkpirWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TNewJpkPkpirWnd(QWidget* parent = nullptr);
  ~TNewJpkPkpirWnd() override;

  // --- in slot order
  virtual TDateTime GetDateFrom() const;
  virtual TDateTime GetDateTo() const;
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
  virtual void BookToControls();
  virtual void ClearCompanyControls();
  virtual void LoadTaxOffice();
  virtual void SaveTaxOffice();
  virtual void BooksValueChanged();
  virtual void BooksMultiChecked();
  virtual void BeginDateChanged();
  virtual void EndDateChanged();
  virtual void Initialize();

  bool FInitialized = false;
  // The driver's list, filled with the ticked book on "Dalej >>"; not owned.
  Zkdataspace::TBooksList* FSelectedBooks = nullptr;
  std::unique_ptr<Zkdataspace::TBooksList> FBooks;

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
  QWidget* TSCompany = nullptr;
  QLabel* LFullName = nullptr;
  QLineEdit* EFullName = nullptr;
  QLabel* LNIP = nullptr;
  QLineEdit* ENIP = nullptr;
  QLabel* LREGON = nullptr;
  QLineEdit* EREGON = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* LCountry = nullptr;
  QLineEdit* EState = nullptr;
  QLabel* LVoivodship = nullptr;
  QLineEdit* EVoivodship = nullptr;
  QLabel* LCounty = nullptr;
  QLineEdit* ECounty = nullptr;
  QLabel* LCommune = nullptr;
  QLineEdit* ECommune = nullptr;
  QLabel* LStreet = nullptr;
  QLineEdit* EStreet = nullptr;
  QLabel* LHouse = nullptr;
  QLineEdit* EHouse = nullptr;
  QLabel* LFlat = nullptr;
  QLineEdit* EFlat = nullptr;
  QLabel* LCity = nullptr;
  QLineEdit* ECity = nullptr;
  QLabel* LZip = nullptr;
  QLineEdit* EZip = nullptr;
  QLabel* LPost = nullptr;
  QLineEdit* EPost = nullptr;
  QLabel* LCompanyNotice = nullptr;

  void BNextClick();
  void BCancelClick();

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  QLineEdit* MakeEdit(QLabel*& label, const char* labelName, QLineEdit*& edit, const char* editName, int maxLength,
                      bool centred = false);
};
