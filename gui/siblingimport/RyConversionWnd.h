#pragma once
// TRyConversionWnd: what an import from the sibling invoicing program takes:
// the sibling company, the month, the document kinds, the target books and
// the default book accounts and VAT qualifications of the imported entries.
// The window computes nothing: the caller reloads the companies, sets
// FMonth, shows it modally and, after OK, reads the answers through the
// Get... operations.
//
// The choices of the document kinds, the books and their methods and the
// accounts and qualifications stay from one showing to the next; the
// accounts and qualifications get their defaults at the first showing only,
// the document kinds the ones last imported (the settings' RyDocumentKinds,
// kept by the import command), also after a restart. While "Dalej" is
// disabled, a line above the buttons and the button's tooltip say why.
// The year and month follow FMonth at every showing; a book that is no VAT
// payer never books into VAT. "Dalej" refuses a year that is no year of a
// book (LedgerYears), naming it, with the window open. Nothing here throws.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TBookAccountFrame;
class TRyCompaniesFrame;
class TRySettingsWnd;
class TVatQualificationFrame;
class TYearBox;

namespace Zkdataspace {
class TBookMonth;
}  // namespace Zkdataspace

class TRyConversionWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TRyConversionWnd(QWidget* parent = nullptr);

  virtual TDateTime GetDateFrom() const;
  // The last day of the chosen month.
  virtual TDateTime GetDateTo() const;
  // Bit k for the sibling document kind k of every ticked kind.
  virtual std::uint32_t GetDocumentKinds() const;
  virtual std::uint32_t GetGeneralSalesAccount() const;
  virtual std::uint32_t GetDomesticVatQualification() const;
  virtual std::uint32_t GetICVatQualification() const;
  virtual std::uint32_t GetExportVatQualification() const;
  // The chosen column, or RyNoLedgerColumn for VAT records only (the
  // first showing's choice).
  virtual std::uint32_t GetInternalAccount() const;
  virtual std::uint32_t GetInternalVatQualification() const;
  virtual std::uint32_t GetRRAccount() const;
  virtual std::uint32_t GetRRVatQualification() const;
  virtual void UpdateControls();
  virtual QString GetCompanyDirectory() const;
  virtual bool GetBookIntoPkpir() const;
  // 1 each document on its own, 2 one summary entry.
  virtual std::int32_t GetPkpirBookingMethod() const;
  virtual bool GetBookIntoVat() const;
  // Always 2.
  virtual std::int32_t GetVatBookingMethod() const;
  virtual void ReloadCompanies();

  void BSettingsClick();
  void BNextClick();
  void BCancelClick();
  void CBVatClick();
  void CBBookIntoVatClick();

  // The settings window of "Ustawienia..."; the button is disabled without
  // one that has its page.
  void SetSettingsWnd(TRySettingsWnd* window);

  Zkdataspace::TBookMonth* FMonth = nullptr;  // the caller's, not owned

  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;
  QLabel* LDisabledReason = nullptr;  // why "Dalej" is disabled; hidden while it is not
  QTabWidget* PageControl = nullptr;

  // "Źródło i cel"
  QWidget* TSSource = nullptr;
  QLabel* NoticeImage = nullptr;
  QLabel* LNotice = nullptr;
  QGroupBox* GBSource = nullptr;
  QLabel* LCompany = nullptr;
  TRyCompaniesFrame* RyCompaniesFrame = nullptr;
  QLabel* LMonth = nullptr;
  QComboBox* CBMonth = nullptr;
  QLabel* LYear = nullptr;
  TYearBox* EYearM = nullptr;  // the year's edit with its up-down arrows
  QPushButton* BSettings = nullptr;
  QGroupBox* GBTarget = nullptr;
  QCheckBox* CBBookIntoPkpir = nullptr;
  QComboBox* CBPkpirBookingMethod = nullptr;
  QCheckBox* CBBookIntoVat = nullptr;
  QComboBox* CBVatBookingMethod = nullptr;

  // "Konwersja"
  QWidget* TSConversion = nullptr;
  QGroupBox* GBAccounts = nullptr;
  QCheckBox* CBVat = nullptr;
  QCheckBox* CBVatMP = nullptr;
  QCheckBox* CBMargin = nullptr;
  QCheckBox* CBCrt = nullptr;
  QCheckBox* CBReceipt = nullptr;
  QCheckBox* CBDaily = nullptr;
  QLabel* LGeneralSalesAccount = nullptr;
  TBookAccountFrame* GeneralSalesAccountFrame = nullptr;
  QLabel* LVatTransactions = nullptr;
  QLabel* LDomestic = nullptr;
  TVatQualificationFrame* DomesticVatQualificationFrame = nullptr;
  QLabel* LIC = nullptr;
  TVatQualificationFrame* ICVatQualificationFrame = nullptr;
  QLabel* LExport = nullptr;
  TVatQualificationFrame* ExportVatQualificationFrame = nullptr;
  QCheckBox* CBInternal = nullptr;
  QLabel* LInternalAccount = nullptr;
  TBookAccountFrame* InternalAccountFrame = nullptr;
  QLabel* LInternalVatQualification = nullptr;
  TVatQualificationFrame* InternalVatQualificationFrame = nullptr;
  QCheckBox* CBRR = nullptr;
  QLabel* LRRAccount = nullptr;
  TBookAccountFrame* RRAccountFrame = nullptr;
  QLabel* LRRVatQualification = nullptr;
  TVatQualificationFrame* RRVatQualificationFrame = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  QWidget* CreateSourcePage();
  QWidget* CreateConversionPage();
  void ConnectEvents();
  // The book of FMonth keeps VAT records.
  bool IsVatPayer() const;
  // The internal-invoice account list's position for no ledger column.
  int NoLedgerColumnIndex() const;
  // Why "Dalej" cannot go on with the choices made; empty when it can.
  QString DisabledReason(bool anyKind, bool vatPayer) const;

  TRySettingsWnd* FSettingsWnd = nullptr;  // not owned
  bool FDefaultsSet = false;
};
