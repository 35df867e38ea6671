/*
 * Carries the taxpayer's details between the settings and a company object, and looks after the
 * declaration settings that go with one company. The two copying functions mirror each other line
 * by line, so a field added to one needs its counterpart in the other or it is lost on the way
 * back. They work only on the objects handed to them and keep no state between calls.
 */
#include "app/CompanySettings.h"

#include "foundation/MySettings.h"
#include "ledger/Company.h"

namespace ClientCalls {

void SettingsToCompany(const TMySettings& settings, Zkdataspace::TCompany& company)
{
  // Each field named here is overwritten, also by an empty setting, so a company object used
  // before keeps none of its earlier values in them.
  company.Partnership = settings.CompanyPartnership();
  company.FirstName = settings.CompanyFirstName();
  company.LastName = settings.CompanyLastName();
  company.FullName = settings.CompanyFullName();
  company.VatId = settings.CompanyVatid();
  company.Regon = settings.CompanyRegon();
  company.Pesel = settings.CompanyPesel();
  company.BirthDate = settings.CompanyBirthDate();
  company.State = settings.CompanyState();
  company.Voivodship = settings.CompanyVoivodship();
  company.County = settings.CompanyCounty();
  company.Commune = settings.CompanyCommune();
  company.Street = settings.CompanyStreet();
  company.House = settings.CompanyHouse();
  company.Flat = settings.CompanyFlat();
  company.City = settings.CompanyCity();
  company.Zip = settings.CompanyZip();
  company.Post = settings.CompanyPost();
}

void CompanyToSettings(const Zkdataspace::TCompany& company, TMySettings& settings)
{
  settings.SetCompanyPartnership(company.Partnership);
  settings.SetCompanyFirstName(company.FirstName.AsString());
  settings.SetCompanyLastName(company.LastName.AsString());
  settings.SetCompanyFullName(company.FullName.AsString());
  settings.SetCompanyVatid(company.VatId.AsString());
  settings.SetCompanyRegon(company.Regon.AsString());
  settings.SetCompanyPesel(company.Pesel.AsString());
  settings.SetCompanyBirthDate(company.BirthDate);
  settings.SetCompanyState(company.State.AsString());
  settings.SetCompanyVoivodship(company.Voivodship.AsString());
  settings.SetCompanyCounty(company.County.AsString());
  settings.SetCompanyCommune(company.Commune.AsString());
  settings.SetCompanyStreet(company.Street.AsString());
  settings.SetCompanyHouse(company.House.AsString());
  settings.SetCompanyFlat(company.Flat.AsString());
  settings.SetCompanyCity(company.City.AsString());
  settings.SetCompanyZip(company.Zip.AsString());
  settings.SetCompanyPost(company.Post.AsString());
}

bool HasDeclarationSettings(const TMySettings& settings)
{
  // One filled text out of the seven is enough for true. ClearDeclarationSettings empties the same
  // seven, so a setting added here has to be added there too.
  return !(settings.Vat7TaxOffice().isEmpty() && settings.Vat7FirstName().isEmpty() &&
           settings.Vat7LastName().isEmpty() && settings.Vat7Phone().isEmpty() && settings.Vat7Email().isEmpty() &&
           settings.JpkPkpirTaxOffice().isEmpty() && settings.JpkVatEmail().isEmpty());
}

bool ClearDeclarationSettings(TMySettings& settings)
{
  // Taken before the texts are emptied: asked afterwards, it could no longer tell whether there
  // was anything to clear.
  const bool any = HasDeclarationSettings(settings);
  settings.SetVat7TaxOffice(QString());
  settings.SetVat7FirstName(QString());
  settings.SetVat7LastName(QString());
  settings.SetVat7Phone(QString());
  settings.SetVat7Email(QString());
  settings.SetJpkPkpirTaxOffice(QString());
  settings.SetJpkVatEmail(QString());
  return any;
}

}  // namespace ClientCalls
