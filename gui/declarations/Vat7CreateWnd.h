#pragma once
// TVat7CreateWnd: the dialog that starts a VAT-7 / VAT-7K declaration. The
// user names the tax office, chooses a submission or a correction, ticks the
// ledger books the declaration is computed from and chooses the settlement
// period (a month or a quarter of a year). The window computes nothing.
//
// One instance lives from start-up to the end of the program. Every opening
// reloads the books (of a VAT payer only), ticks those of the period's year
// and puts the tax office of the settings into its edit; the purpose and the
// period stay as the user left them. Shown again within one opening (the
// road went back to it from a question), it keeps everything as the user
// left it. "Create" is enabled exactly while a book
// is ticked.
//
// Calling order: FSelectedBooks = the caller's empty list; ShowModal; on OK
// FSelectedBooks holds one new empty book per ticked book, carrying only its
// id, in the order of the loaded list, and the getters give the rest.
//
// "Create" refuses a period year that is no year, naming it. With a period
// the program has no form version for (outside Vat7FormsLawPeriod) it says
// which periods it has (before them, only that they start later; after
// them, the newer forms and the JPK_V7 files) and leaves the window open.
// The window validates nothing else.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <QString>

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TBooksFrame;
class TTaxationPeriodFrame;

namespace Zkdataspace {
class TBooksList;
}  // namespace Zkdataspace

class TVat7CreateWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TVat7CreateWnd(QWidget* parent = nullptr);
  ~TVat7CreateWnd() override;

  // --- in slot order
  // The tax office typed, without leading and trailing white space.
  virtual QString GetTaxOffice() const;
  virtual bool IsDeclaration() const;
  virtual bool IsCorrection() const;
  // The first and the last day (no time part) of the chosen month or quarter.
  virtual TDateTime GetDateFrom() const;
  virtual TDateTime GetDateTo() const;
  // The period frame's year is about to become the year: the books of that
  // year are ticked instead of the ones ticked so far.
  virtual void PeriodYearChanging(int year);
  virtual void LoadBooks();
  virtual void BooksValueChanged();
  virtual void BooksMultiChecked();
  virtual void UpdateControls();

  TTaxationPeriodFrame* GetPeriodFrame() const { return TaxationPeriodFrame; }
  TBooksFrame* GetBooksFrame() const { return BooksFrame; }
  // Every book of the store as last loaded; owned by the window.
  Zkdataspace::TBooksList* GetBooks() const { return FBooks.get(); }

  void BCreateClick();
  void BCancelClick();

  // The caller's list, not owned; set before every showing, filled on OK.
  Zkdataspace::TBooksList* FSelectedBooks = nullptr;

  QLabel* Label1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* ETaxOffice = nullptr;
  QLabel* Label3 = nullptr;
  QRadioButton* RBDeclaration = nullptr;
  QRadioButton* RBCorrection = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  TBooksFrame* BooksFrame = nullptr;
  QGroupBox* GBPeriod = nullptr;
  TTaxationPeriodFrame* TaxationPeriodFrame = nullptr;
  QPushButton* BCreate = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  // False, after telling the user, for a period without a form version.
  bool CheckFormsPeriod() const;

  std::unique_ptr<Zkdataspace::TBooksList> FBooks;
};
