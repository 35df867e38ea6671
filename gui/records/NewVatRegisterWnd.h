#pragma once
// TNewVatRegisterWnd ("Nowy rejestr VAT"): what a VAT register shows: the
// settlement period (a month or a quarter of a year), the kind (sales or
// purchases), the transaction kinds that belong in it, the books whose
// entries are read, and whether the entry numbers are shown. The register
// window reads the choices through the Get... operations each time it runs
// its query.
//
// Every showing reloads the company's books and ticks those of the period's
// year; turning the period's year ticks that year's books again; choosing
// the kind ticks its default transaction kinds. "Utwórz" needs a ticked
// transaction kind and a ticked book, and refuses a period year that is no
// year, naming it, with the dialog open. One instance, NewVatRegisterWnd, made
// at start-up and reused, so the choices last between registers. Section
// [NEWVATREGISTERWND]. Store errors of loading the books pass to the caller.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TBooksFrame;
class TTaxationPeriodFrame;

namespace Zkdataspace {
class TBooksList;
}

class TNewVatRegisterWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  // The transaction kinds: the bits of a VAT record's qualification, in the
  // order of the check boxes.
  enum : int { TransactionKindCount = 11 };
  static constexpr std::uint32_t SalesDefaults = 767;
  static constexpr std::uint32_t PurchaseDefaults = 1904;

  explicit TNewVatRegisterWnd(QWidget* parent = nullptr);
  ~TNewVatRegisterWnd() override;

  // --- in slot order
  // 1 sales, 2 purchases, 0 when nothing is chosen.
  virtual int GetKind() const;
  virtual void UpdateButtons();
  // Ticks exactly the kind's transaction kinds; with no kind only those of
  // both stay ticked.
  virtual void ApplyKindDefaults();
  virtual void LoadBooks();
  virtual std::uint32_t GetTransactionMask() const;
  virtual int GetRegisterKind() const { return GetKind(); }
  virtual int GetBookCount() const;
  // The id of the index-th ticked book, in the books' order; 0 past the last.
  virtual std::uint32_t GetBookId(int index) const;
  virtual void BooksChanged();
  virtual void BooksChecked();
  virtual void PeriodChanged(int year);
  virtual TDateTime GetPeriodStart() const;
  virtual TDateTime GetPeriodEnd() const;
  virtual int GetPeriodNo() const;
  virtual int GetYear() const;
  virtual bool IsQuarterly() const;
  virtual bool GetShowBookItemPos() const;

  QGroupBox* GBPeriod = nullptr;
  TTaxationPeriodFrame* TaxationPeriodFrame = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QComboBox* CBType = nullptr;
  QGroupBox* GBTransactions = nullptr;
  // In bit order: 1, 2, 4 ... 1024.
  QCheckBox* CBSprzedazKraj = nullptr;
  QCheckBox* CBSprzedazZagranica = nullptr;
  QCheckBox* CBWDT = nullptr;
  QCheckBox* CBEksport = nullptr;
  QCheckBox* CBWNT = nullptr;
  QCheckBox* CBImportTowarow = nullptr;
  QCheckBox* CBImportUslug = nullptr;
  QCheckBox* CBSprzedazNabywcaPodatnik = nullptr;
  QCheckBox* CBNabycieSrodkowTrwalych = nullptr;
  QCheckBox* CBNabycieNabywcaPodatnik = nullptr;
  QCheckBox* CBNabyciePozostale = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  TBooksFrame* BooksFrame = nullptr;
  QCheckBox* CBShowBookItemPos = nullptr;
  QPushButton* BCreate = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void CBTypeSelect();
  void BCreateClick();
  void BCancelClick();
  // The check box of the transaction kind at a bit position (0-10).
  QCheckBox* TransactionBox(int bit) const;

  std::unique_ptr<Zkdataspace::TBooksList> FBooks;
};

TNewVatRegisterWnd* NewVatRegisterWnd();
