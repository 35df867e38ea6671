#pragma once
// TMySettings: the settings of the active company, kept in the company's
// settings file "zk.ini": the window arrangement, the company's own data for
// declarations and printouts, the declaration filer, the defaults of a new
// ledger entry, fonts and margins of printed lists and VAT registers,
// automatic backup, the sibling invoicing program's folder, the one-time hint
// pages still to show, document numbering, and the page layouts of five
// printouts. It owns its numbering templates and layouts.
//
// Every key is read with the current value as its default; a missing key or
// one whose text is no value of the key's kind keeps it, and the range rules
// turn every bad value into a valid one (a value outside a range becomes the
// range's lower end; unsigned values compare as unsigned, so a negative text
// counts as a very large value). The file has no "HEAD" section.
//
// Settings returns the one object of the program; RecreateSettings replaces
// it by a new one with defaults.
#include "foundation/DateTime.h"
#include "foundation/MySettingsLayouts.h"
#include "foundation/NumberingTemplates.h"
#include "foundation/SettingsBase.h"

#include <QString>

#include <array>
#include <span>
#include <utility>

class TMySettings : public TAppSettingsBase {
public:
  // Document types of the default numbering templates, in list order.
  enum : quint32 {
    SeqNoInternalReceiptPurchase = 1,
    SeqNoInternalReceiptSales = 2,
    SeqNoCostDecrease24d = 3,
    SeqNoCostIncrease24d = 4,
    SeqNoCostDecrease22p = 5,
  };

  TMySettings();

  // True when the company's first name, last name or full name is set.
  bool CompanyDataFilled() const { return GetCompanyDataFilled(); }
  // A partnership's full name; for a natural person the full name when it
  // holds more than blanks, else first and last name.
  QString CompanyDescriptiveName() const { return GetCompanyDescriptiveName(); }

  // View: 0 separate windows, 1 windows inside the main window.
  // Accounts: 1 sales, 2 other revenues, 3 goods purchase, 4 purchase side
  // costs, 5 wages, 6 other expenses. VAT qualifications are single-bit codes
  // from 1 to 1024. SeqNoMode: 0 the user numbers, 1 the last number is
  // shown, 2 numbers come from the templates. Margins are millimetres.
  qint32 View() const { return FView; }
  void SetView(qint32 value) { FView = value; }
  bool CompanyPartnership() const { return FCompanyPartnership; }
  void SetCompanyPartnership(bool value) { FCompanyPartnership = value; }
  const QString& CompanyFirstName() const { return FCompanyFirstName; }
  void SetCompanyFirstName(const QString& value) { FCompanyFirstName = value; }
  const QString& CompanyLastName() const { return FCompanyLastName; }
  void SetCompanyLastName(const QString& value) { FCompanyLastName = value; }
  const QString& CompanyFullName() const { return FCompanyFullName; }
  void SetCompanyFullName(const QString& value) { FCompanyFullName = value; }
  const QString& CompanyVatid() const { return FCompanyVatid; }
  void SetCompanyVatid(const QString& value) { FCompanyVatid = value; }
  const QString& CompanyRegon() const { return FCompanyRegon; }
  void SetCompanyRegon(const QString& value) { FCompanyRegon = value; }
  const QString& CompanyPesel() const { return FCompanyPesel; }
  void SetCompanyPesel(const QString& value) { FCompanyPesel = value; }
  TDateTime CompanyBirthDate() const { return FCompanyBirthDate; }
  void SetCompanyBirthDate(TDateTime value) { FCompanyBirthDate = value; }
  const QString& CompanyState() const { return FCompanyState; }
  void SetCompanyState(const QString& value) { FCompanyState = value; }
  const QString& CompanyVoivodship() const { return FCompanyVoivodship; }
  void SetCompanyVoivodship(const QString& value) { FCompanyVoivodship = value; }
  const QString& CompanyCounty() const { return FCompanyCounty; }
  void SetCompanyCounty(const QString& value) { FCompanyCounty = value; }
  const QString& CompanyCommune() const { return FCompanyCommune; }
  void SetCompanyCommune(const QString& value) { FCompanyCommune = value; }
  const QString& CompanyStreet() const { return FCompanyStreet; }
  void SetCompanyStreet(const QString& value) { FCompanyStreet = value; }
  const QString& CompanyHouse() const { return FCompanyHouse; }
  void SetCompanyHouse(const QString& value) { FCompanyHouse = value; }
  const QString& CompanyFlat() const { return FCompanyFlat; }
  void SetCompanyFlat(const QString& value) { FCompanyFlat = value; }
  const QString& CompanyCity() const { return FCompanyCity; }
  void SetCompanyCity(const QString& value) { FCompanyCity = value; }
  const QString& CompanyZip() const { return FCompanyZip; }
  void SetCompanyZip(const QString& value) { FCompanyZip = value; }
  const QString& CompanyPost() const { return FCompanyPost; }
  void SetCompanyPost(const QString& value) { FCompanyPost = value; }
  const QString& Vat7TaxOffice() const { return FVat7TaxOffice; }
  void SetVat7TaxOffice(const QString& value) { FVat7TaxOffice = value; }
  const QString& Vat7FirstName() const { return FVat7FirstName; }
  void SetVat7FirstName(const QString& value) { FVat7FirstName = value; }
  const QString& Vat7LastName() const { return FVat7LastName; }
  void SetVat7LastName(const QString& value) { FVat7LastName = value; }
  const QString& Vat7Phone() const { return FVat7Phone; }
  void SetVat7Phone(const QString& value) { FVat7Phone = value; }
  const QString& Vat7Email() const { return FVat7Email; }
  void SetVat7Email(const QString& value) { FVat7Email = value; }
  const QString& JpkPkpirTaxOffice() const { return FJpkPkpirTaxOffice; }
  void SetJpkPkpirTaxOffice(const QString& value) { FJpkPkpirTaxOffice = value; }
  // The e-mail of the taxpayer the last JPK_VAT file was written with.
  const QString& JpkVatEmail() const { return FJpkVatEmail; }
  void SetJpkVatEmail(const QString& value) { FJpkVatEmail = value; }
  // What the start knows of the copies of the company's books kept aside
  // beside its data file (app/DamagedFiles.h), each as "O|name|size|SHA-256"
  // (named to the user, to be named again until answered for good) or
  // "N|name|size|SHA-256" (not to be offered again: the user's word, or books
  // the user set aside by taking another copy), separated by ";". Empty:
  // none.
  const QString& KeptAsideCopies() const { return FKeptAsideCopies; }
  void SetKeptAsideCopies(const QString& value) { FKeptAsideCopies = value; }
  quint32 BookItemSalesAccount() const { return FBookItemSalesAccount; }
  void SetBookItemSalesAccount(quint32 value) { FBookItemSalesAccount = value; }
  quint32 BookItemPurchaseAccount() const { return FBookItemPurchaseAccount; }
  void SetBookItemPurchaseAccount(quint32 value) { FBookItemPurchaseAccount = value; }
  quint32 BookItemSalesVatQualification() const { return FBookItemSalesVatQualification; }
  void SetBookItemSalesVatQualification(quint32 value) { FBookItemSalesVatQualification = value; }
  quint32 BookItemPurchaseVatQualification() const { return FBookItemPurchaseVatQualification; }
  void SetBookItemPurchaseVatQualification(quint32 value) { FBookItemPurchaseVatQualification = value; }
  quint32 BookItemVatSalesType() const { return FBookItemVatSalesType; }
  void SetBookItemVatSalesType(quint32 value) { FBookItemVatSalesType = value; }
  double BookItemVatRate() const { return FBookItemVatRate; }
  void SetBookItemVatRate(double value) { FBookItemVatRate = value; }
  const QString& ReportFontName() const { return FReportFontName; }
  void SetReportFontName(const QString& value) { FReportFontName = value; }
  qint32 ReportFontSize() const { return FReportFontSize; }
  void SetReportFontSize(qint32 value) { FReportFontSize = value; }
  quint32 ReportMarginLeft() const { return FReportMarginLeft; }
  void SetReportMarginLeft(quint32 value) { FReportMarginLeft = value; }
  quint32 ReportMarginTop() const { return FReportMarginTop; }
  void SetReportMarginTop(quint32 value) { FReportMarginTop = value; }
  quint32 ReportMarginRight() const { return FReportMarginRight; }
  void SetReportMarginRight(quint32 value) { FReportMarginRight = value; }
  quint32 ReportMarginBottom() const { return FReportMarginBottom; }
  void SetReportMarginBottom(quint32 value) { FReportMarginBottom = value; }
  const QString& VatRegisterFontName() const { return FVatRegisterFontName; }
  void SetVatRegisterFontName(const QString& value) { FVatRegisterFontName = value; }
  qint32 VatRegisterFontSize() const { return FVatRegisterFontSize; }
  void SetVatRegisterFontSize(qint32 value) { FVatRegisterFontSize = value; }
  quint32 VatRegisterMarginLeft() const { return FVatRegisterMarginLeft; }
  void SetVatRegisterMarginLeft(quint32 value) { FVatRegisterMarginLeft = value; }
  quint32 VatRegisterMarginTop() const { return FVatRegisterMarginTop; }
  void SetVatRegisterMarginTop(quint32 value) { FVatRegisterMarginTop = value; }
  quint32 VatRegisterMarginRight() const { return FVatRegisterMarginRight; }
  void SetVatRegisterMarginRight(quint32 value) { FVatRegisterMarginRight = value; }
  quint32 VatRegisterMarginBottom() const { return FVatRegisterMarginBottom; }
  void SetVatRegisterMarginBottom(quint32 value) { FVatRegisterMarginBottom = value; }
  bool DoAutobackup() const { return FDoAutobackup; }
  void SetDoAutobackup(bool value) { FDoAutobackup = value; }
  bool CompressAutobackup() const { return FCompressAutobackup; }
  void SetCompressAutobackup(bool value) { FCompressAutobackup = value; }
  bool CustomersAutoSave() const { return FCustomersAutoSave; }
  void SetCustomersAutoSave(bool value) { FCustomersAutoSave = value; }
  quint32 SeqNoMode() const { return FSeqNoMode; }
  void SetSeqNoMode(quint32 value) { FSeqNoMode = value; }
  const QString& RyDirectory() const { return FRyDirectory; }
  void SetRyDirectory(const QString& value) { FRyDirectory = value; }
  // The document kinds last imported from the sibling program: bit k for
  // its document kind k.
  quint32 RyDocumentKinds() const { return FRyDocumentKinds; }
  void SetRyDocumentKinds(quint32 value) { FRyDocumentKinds = value; }
  bool ShowWelcomeScreen() const { return FShowWelcomeScreen; }
  void SetShowWelcomeScreen(bool value) { FShowWelcomeScreen = value; }
  bool ShowDLHint() const { return FShowDLHint; }
  void SetShowDLHint(bool value) { FShowDLHint = value; }
  bool ShowRYHint() const { return FShowRYHint; }
  void SetShowRYHint(bool value) { FShowRYHint = value; }
  bool ShowBackupHint() const { return FShowBackupHint; }
  void SetShowBackupHint(bool value) { FShowBackupHint = value; }
  bool ShowOnlineBackupHint() const { return FShowOnlineBackupHint; }
  void SetShowOnlineBackupHint(bool value) { FShowOnlineBackupHint = value; }
  bool ShowAutonumberingHint() const { return FShowAutonumberingHint; }
  void SetShowAutonumberingHint(bool value) { FShowAutonumberingHint = value; }
  bool ShowGUIHint() const { return FShowGUIHint; }
  void SetShowGUIHint(bool value) { FShowGUIHint = value; }

  TSeqNoTemplates& SeqNoTemplates() { return FSeqNoTemplates; }
  const TSeqNoTemplates& SeqNoTemplates() const { return FSeqNoTemplates; }
  TPageLayoutParams& InternalReceiptLayout() { return FInternalReceiptLayout; }
  TBookLayoutParams& BookLayout() { return FBookLayout; }
  TFixedAssetsLayoutParams& FixedAssetsLayout() { return FFixedAssetsLayout; }
  TPageLayoutParams& EquipmentLayout() { return FEquipmentLayout; }
  TPageLayoutParams& BookSummaryLayout() { return FBookSummaryLayout; }
  const TPageLayoutParams& InternalReceiptLayout() const { return FInternalReceiptLayout; }
  const TBookLayoutParams& BookLayout() const { return FBookLayout; }
  const TFixedAssetsLayoutParams& FixedAssetsLayout() const { return FFixedAssetsLayout; }
  const TPageLayoutParams& EquipmentLayout() const { return FEquipmentLayout; }
  const TPageLayoutParams& BookSummaryLayout() const { return FBookSummaryLayout; }

protected:
  using TAppSettingsBase::DoLoad;
  using TAppSettingsBase::DoSave;
  void DoLoad(const TDBSafeMemIniFile& ini) override;
  void DoSave(TDBSafeMemIniFile& ini) override;
  virtual bool GetCompanyDataFilled() const;
  virtual QString GetCompanyDescriptiveName() const;

private:
  struct TKey;
  static std::span<const TKey> Keys();
  // The page layouts and their sections, in the order they are written.
  std::array<std::pair<const char*, TPageLayoutParams*>, 5> LayoutSections();

  qint32 FView = 0;
  bool FCompanyPartnership = false;
  QString FCompanyFirstName;
  QString FCompanyLastName;
  QString FCompanyFullName;
  QString FCompanyVatid;
  QString FCompanyRegon;
  QString FCompanyPesel;
  TDateTime FCompanyBirthDate = 0;
  QString FCompanyState;
  QString FCompanyVoivodship;
  QString FCompanyCounty;
  QString FCompanyCommune;
  QString FCompanyStreet;
  QString FCompanyHouse;
  QString FCompanyFlat;
  QString FCompanyCity;
  QString FCompanyZip;
  QString FCompanyPost;
  QString FVat7TaxOffice;
  QString FVat7FirstName;
  QString FVat7LastName;
  QString FVat7Phone;
  QString FVat7Email;
  QString FJpkPkpirTaxOffice;
  QString FJpkVatEmail;
  QString FKeptAsideCopies;
  quint32 FBookItemSalesAccount = 1;
  quint32 FBookItemPurchaseAccount = 6;
  quint32 FBookItemSalesVatQualification = 1;
  quint32 FBookItemPurchaseVatQualification = 1024;
  quint32 FBookItemVatSalesType = 1;
  double FBookItemVatRate = 23.0;
  QString FReportFontName = QStringLiteral("Arial");
  qint32 FReportFontSize = 9;
  quint32 FReportMarginLeft = 20;
  quint32 FReportMarginTop = 20;
  quint32 FReportMarginRight = 20;
  quint32 FReportMarginBottom = 20;
  QString FVatRegisterFontName = QStringLiteral("Times New Roman");
  qint32 FVatRegisterFontSize = 7;
  quint32 FVatRegisterMarginLeft = 10;
  quint32 FVatRegisterMarginTop = 10;
  quint32 FVatRegisterMarginRight = 10;
  quint32 FVatRegisterMarginBottom = 10;
  bool FDoAutobackup = true;
  bool FCompressAutobackup = false;
  bool FCustomersAutoSave = true;
  quint32 FSeqNoMode = 0;
  QString FRyDirectory;
  quint32 FRyDocumentKinds = 0;
  bool FShowWelcomeScreen = true;
  bool FShowDLHint = true;
  bool FShowRYHint = true;
  bool FShowBackupHint = true;
  bool FShowOnlineBackupHint = true;
  bool FShowAutonumberingHint = true;
  bool FShowGUIHint = true;
  TSeqNoTemplates FSeqNoTemplates;
  TPageLayoutParams FInternalReceiptLayout;
  TBookLayoutParams FBookLayout;
  TFixedAssetsLayoutParams FFixedAssetsLayout;
  TPageLayoutParams FEquipmentLayout;
  TPageLayoutParams FBookSummaryLayout;
};

// The settings of the active company, created with defaults on the first call.
TMySettings* Settings();
// Replaces the settings by a new object with defaults.
void RecreateSettings();
