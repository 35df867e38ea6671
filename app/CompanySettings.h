#pragma once
// The company data of the settings (section "COMPANY") copied into a
// company object (the taxpayer of a book, a declaration or a JPK file) and
// back, field for field.
class TMySettings;

namespace Zkdataspace {
class TCompany;
}  // namespace Zkdataspace

namespace ClientCalls {

// The company fields of the settings into the object, and back (the
// settings file is not written).
void SettingsToCompany(const TMySettings& settings, Zkdataspace::TCompany& company);
void CompanyToSettings(const Zkdataspace::TCompany& company, TMySettings& settings);
// Empties the declaration data of the settings (the VAT-7 tax office and
// signer, the JPK_PKPIR tax office, the JPK_VAT e-mail), which belong to one
// company: another company's books taken in leave them to be asked for as
// for a new company. True when any was set.
bool ClearDeclarationSettings(TMySettings& settings);
// Whether any of those declaration data is set.
bool HasDeclarationSettings(const TMySettings& settings);

}  // namespace ClientCalls
