#pragma once
// TAnnualReportParamsWnd: the parameters of the annual report: its scope
// (the whole business or one partner of a partnership), the books it adds
// together and three options. Given a book (the book window's call) the
// report covers that book alone and the books group is hidden; without one
// (the main window's call) the user checks books of one year.
//
// Calling order: FBook = the book or null; Prepare; ShowModal; on OK read
// the choices through the Get... operations.
//
// The contributions and income-tax columns follow the income-tax law of the
// report's year: for a year whose law the program lacks, OK says which years
// it knows and the dialog stays open (the report without those columns can
// be made for any year).
#include "foundation/BaseForm.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QVBoxLayout;
class TPartnerPicker;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TBooksFrame;

namespace Zkdataspace {
class TBook;
class TBooksList;
class TPartnersList;
}  // namespace Zkdataspace

class TAnnualReportParamsWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TAnnualReportParamsWnd(QWidget* parent = nullptr);
  ~TAnnualReportParamsWnd() override;

  virtual void UpdateControls();
  virtual bool IsPartnerSelected() const;
  // The chosen partner's id; 0 when none.
  virtual std::uint32_t GetSelectedPartnerId() const;
  virtual void LoadBooks();
  virtual void LoadPartners();
  virtual Zkdataspace::TBook* GetCheckedBook(int index) const;
  virtual std::uint32_t GetCheckedBookId(int index) const;
  virtual int GetCheckedBookCount() const;
  // A report for one partner is possible: the given book's company is a
  // partnership, or every checked book's company is one with the same
  // partners.
  virtual bool IsPartnershipReport() const;
  virtual void BooksFrameValueChanged();
  virtual void BooksFrameObjectsChanged();
  // OK is possible: a given book, or checked books of one year.
  virtual bool CanRun() const;
  virtual bool GetShowContributions() const;
  virtual bool GetClosedMonthsOnly() const;
  virtual bool GetIncludeStockTakings() const;
  virtual void Prepare();

  void BOKClick();
  void BCancelClick();
  void RBTotalClick();
  // False, after telling the user, when the tax columns are asked for a year
  // outside the income-tax law the program knows.
  bool CheckIncomeTaxLaw() const;

  Zkdataspace::TBook* FBook = nullptr;  // the caller's; null: choose books
  std::unique_ptr<Zkdataspace::TBooksList> FBooks;

  QGroupBox* GBPartnership = nullptr;
  QRadioButton* RBTotal = nullptr;
  QRadioButton* RBSelectedPartner = nullptr;
  // The partners of the company; null while no picker maker is installed.
  TPartnerPicker* PartnersFrame = nullptr;
  QGroupBox* GBBooks = nullptr;
  TBooksFrame* BooksFrame = nullptr;
  QCheckBox* CBShowContributions = nullptr;
  QCheckBox* CBClosedMonthsOnly = nullptr;
  QCheckBox* CBIncludeStockTakings = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

private:
  void CreateComponents();
  void ConnectEvents();
  // The partners offered: the given book's company's, else the first
  // checked book's when the report may be one partner's; else null.
  Zkdataspace::TPartnersList* OfferedPartners() const;
  // Makes the partner picker once a maker is installed.
  void EnsurePartnersFrame();
  QVBoxLayout* FScopeLayout = nullptr;
};
