/*
 * Keeps one company's settings in memory and moves them to and from an ini file. A single key
 * table drives both directions: DoSave and DoLoad walk it and reach each field through a member
 * pointer, then pass the numbering templates and page layouts to their own save and load methods.
 * The free functions at the end share one holder that owns the current settings object, made on
 * demand and replaced as a whole.
 */
#include "foundation/MySettings.h"
#include "foundation/ReplaceSettings.h"

#include "foundation/IniFile.h"

#include <memory>
#include <variant>

// The rule that makes a value read from the file valid. Named, not
// anonymous: the key table, which has linkage, holds it.
namespace MySettingsKeys {
enum class TGuard { None, Range, Exponential };
}  // namespace MySettingsKeys
using MySettingsKeys::TGuard;

namespace {

// Has to match the section of the "Mode" row in the key table, so that the mode and the templates
// stay together in the file.
const QString SectionSeqNos = QStringLiteral("SEQNOS");

} // namespace

// One key of the settings file: where it lives, the field it holds, and the
// rule that makes a value read from the file valid. The table's order is the
// order in which the keys are written.
struct TMySettings::TKey {
  // Section and Name are the key's address in existing files: after renaming one, the stored value
  // is no longer found and the field keeps its default.
  const char* Section;
  const char* Name;
  // The alternative held here selects the read and write call. A field of a further type needs an
  // alternative here and a branch in both DoSave and DoLoad.
  std::variant<qint32 TMySettings::*, quint32 TMySettings::*, bool TMySettings::*, QString TMySettings::*,
               double TMySettings::*>
      Field;
  // Looked at only for integer fields; Min and Max mean nothing while the guard is None.
  TGuard Guard = TGuard::None;
  qint64 Min = 0;
  qint64 Max = 0;
};

// The array is static, so the returned span stays valid after the call. It holds member pointers
// rather than values, so one table serves every settings object.
std::span<const TMySettings::TKey> TMySettings::Keys()
{
  using S = TMySettings;
  static const TKey keys[] = {
      {"GENERAL", "View", &S::FView, TGuard::Range, 0, 1},
      {"COMPANY", "Partnership", &S::FCompanyPartnership},
      {"COMPANY", "FirstName", &S::FCompanyFirstName},
      {"COMPANY", "LastName", &S::FCompanyLastName},
      {"COMPANY", "FullName", &S::FCompanyFullName},
      {"COMPANY", "Vatid", &S::FCompanyVatid},
      {"COMPANY", "Regon", &S::FCompanyRegon},
      {"COMPANY", "Pesel", &S::FCompanyPesel},
      {"COMPANY", "BirthDate", &S::FCompanyBirthDate},
      {"COMPANY", "State", &S::FCompanyState},
      {"COMPANY", "Voivodship", &S::FCompanyVoivodship},
      {"COMPANY", "County", &S::FCompanyCounty},
      {"COMPANY", "Commune", &S::FCompanyCommune},
      {"COMPANY", "Street", &S::FCompanyStreet},
      {"COMPANY", "House", &S::FCompanyHouse},
      {"COMPANY", "Flat", &S::FCompanyFlat},
      {"COMPANY", "City", &S::FCompanyCity},
      {"COMPANY", "Zip", &S::FCompanyZip},
      {"COMPANY", "Post", &S::FCompanyPost},
      {"DECLARATIONS", "Vat7TaxOffice", &S::FVat7TaxOffice},
      {"DECLARATIONS", "Vat7FirstName", &S::FVat7FirstName},
      {"DECLARATIONS", "Vat7LastName", &S::FVat7LastName},
      {"DECLARATIONS", "Vat7Phone", &S::FVat7Phone},
      {"DECLARATIONS", "Vat7Email", &S::FVat7Email},
      {"JPK_PKPIR", "JpkPkpirTaxOffice", &S::FJpkPkpirTaxOffice},
      {"JPK_VAT", "JpkVatEmail", &S::FJpkVatEmail},
      {"FILES", "KeptAsideCopies", &S::FKeptAsideCopies},
      {"BOOKS", "BookItemSalesAccount", &S::FBookItemSalesAccount, TGuard::Range, 1, 6},
      {"BOOKS", "BookItemPurchaseAccount", &S::FBookItemPurchaseAccount, TGuard::Range, 1, 6},
      {"BOOKS", "BookItemSalesVatQualification", &S::FBookItemSalesVatQualification, TGuard::Exponential, 1, 1024},
      {"BOOKS", "BookItemPurchaseVatQualification", &S::FBookItemPurchaseVatQualification, TGuard::Exponential, 1,
       1024},
      {"BOOKS", "BookItemVatSalesType", &S::FBookItemVatSalesType, TGuard::Range, 1, 3},
      {"BOOKS", "BookItemVatRate", &S::FBookItemVatRate},
      {"REPORTS", "ReportFontName", &S::FReportFontName},
      {"REPORTS", "ReportFontSize", &S::FReportFontSize},
      {"REPORTS", "ReportMarginLeft", &S::FReportMarginLeft},
      {"REPORTS", "ReportMarginTop", &S::FReportMarginTop},
      {"REPORTS", "ReportMarginRight", &S::FReportMarginRight},
      {"REPORTS", "ReportMarginBottom", &S::FReportMarginBottom},
      {"REPORTS", "VatRegisterFontName", &S::FVatRegisterFontName},
      {"REPORTS", "VatRegisterFontSize", &S::FVatRegisterFontSize, TGuard::Range, 1, 10},
      {"REPORTS", "VatRegisterMarginLeft", &S::FVatRegisterMarginLeft},
      {"REPORTS", "VatRegisterMarginTop", &S::FVatRegisterMarginTop},
      {"REPORTS", "VatRegisterMarginRight", &S::FVatRegisterMarginRight},
      {"REPORTS", "VatRegisterMarginBottom", &S::FVatRegisterMarginBottom},
      {"GENERAL", "DoAutobackup", &S::FDoAutobackup},
      {"GENERAL", "CompressAutobackup", &S::FCompressAutobackup},
      {"GENERAL", "CustomersAutoSave", &S::FCustomersAutoSave},
      {"SEQNOS", "Mode", &S::FSeqNoMode, TGuard::Range, 0, 2},
      // The numbering templates follow "Mode" in "SEQNOS" (DoSave writes them).
      {"TARVINLUMIREX", "Directory", &S::FRyDirectory},
      {"TARVINLUMIREX", "DocumentKinds", &S::FRyDocumentKinds},
      {"HINTS", "Welcome", &S::FShowWelcomeScreen},
      {"HINTS", "DL", &S::FShowDLHint},
      {"HINTS", "RY", &S::FShowRYHint},
      {"HINTS", "Backup", &S::FShowBackupHint},
      {"HINTS", "OnlineBackup", &S::FShowOnlineBackupHint},
      {"HINTS", "Autonumbering", &S::FShowAutonumberingHint},
      {"HINTS", "GUI", &S::FShowGUIHint},
  };
  return keys;
}

// The pointers lead into this object and must not outlive it. DoLoad fills the layouts through
// them, which is why the method is not const.
std::array<std::pair<const char*, TPageLayoutParams*>, 5> TMySettings::LayoutSections()
{
  return {{
      {"INTERNALRECEIPTLAYOUT", &FInternalReceiptLayout},
      {"BOOKLAYOUT", &FBookLayout},
      {"FIXEDASSETSLAYOUT", &FFixedAssetsLayout},
      {"EQUIPMENTLAYOUT", &FEquipmentLayout},
      {"BOOKSUMMARYLAYOUT", &FBookSummaryLayout},
  }};
}

TMySettings::TMySettings() : TAppSettingsBase(false, false)
{
  const QString monthYear = QStringLiteral("/#MM#/#RRRR#");
  // These defaults stand until LoadFromIni runs on the list. Two document types may share a
  // prefix, as types 3 and 5 share "KZM/", so the prefix does not identify a type.
  FSeqNoTemplates.AddItem(SeqNoInternalReceiptPurchase, QStringLiteral("DW/"), monthYear, 0);
  FSeqNoTemplates.AddItem(SeqNoInternalReceiptSales, QStringLiteral("DW/"), monthYear, 0);
  FSeqNoTemplates.AddItem(SeqNoCostDecrease24d, QStringLiteral("KZM/"), monthYear, 0);
  FSeqNoTemplates.AddItem(SeqNoCostIncrease24d, QStringLiteral("KZW/"), monthYear, 0);
  FSeqNoTemplates.AddItem(SeqNoCostDecrease22p, QStringLiteral("KZM/"), monthYear, 0);
}

// Writes every key, including those still at their default. An unsigned 4294967295 goes out as -1,
// and the cast in DoLoad turns it back into 4294967295.
void TMySettings::DoSave(TDBSafeMemIniFile& ini)
{
  for (const TKey& key : Keys()) {
    const QString section = QLatin1String(key.Section);
    const QString name = QLatin1String(key.Name);
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(this->*field)>;
          // T is the field's type without the reference that decltype yields; with the reference
          // left on, none of the is_same tests below would match.
          const T& value = this->*field;
          if constexpr (std::is_same_v<T, bool>)
            ini.WriteBool(section, name, value);
          else if constexpr (std::is_same_v<T, QString>)
            ini.WriteString(section, name, value);
          else if constexpr (std::is_same_v<T, double>)
            ini.WriteFloat(section, name, value);
          else // unsigned values travel as the signed integer of the same bits
            ini.WriteInteger(section, name, static_cast<qint32>(value));
        },
        key.Field);
  }
  // Runs after the table loop, when "Mode" has already been written to the same section.
  FSeqNoTemplates.SaveToIni(ini, SectionSeqNos);
  for (const auto& [section, layout] : LayoutSections()) layout->SaveToIni(ini, QLatin1String(section));
}

// Loads over the present values, so keys absent from the file keep what this object held before,
// not necessarily the defaults. Start from a new object when another company's values must not
// remain.
void TMySettings::DoLoad(const TDBSafeMemIniFile& ini)
{
  for (const TKey& key : Keys()) {
    const QString section = QLatin1String(key.Section);
    const QString name = QLatin1String(key.Name);
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(this->*field)>;
          T& value = this->*field;
          if constexpr (std::is_same_v<T, bool>) {
            value = ini.ReadBool(section, name, value);
          } else if constexpr (std::is_same_v<T, QString>) {
            value = ini.ReadString(section, name, value);
          } else if constexpr (std::is_same_v<T, double>) {
            // TDateTime is a double, so the birth date also takes this branch and is stored as a
            // plain number.
            value = ini.ReadFloat(section, name, value);
          } else {
            value = static_cast<T>(ini.ReadInteger(section, name, static_cast<qint32>(value)));
            // The limits are cast to the field's own type so that the comparison has its
            // signedness. With "Mode" limited to 0..2, a stored -1 becomes 4294967295, lies above
            // 2 and ends as 0.
            const T min = static_cast<T>(key.Min);
            const T max = static_cast<T>(key.Max);
            // The guards also run when the key was missing, so an out-of-range value put in by a
            // setter is corrected here too.
            if (key.Guard == TGuard::Range) value = EnsureIntegralRange(value, min, max);
            // Meant for single-bit codes: 4 is valid between 1 and 1024, while 3 is within the
            // limits but has two bits set.
            if (key.Guard == TGuard::Exponential) value = EnsureIntegralExponentialRange(value, min, max);
          }
        },
        key.Field);
  }
  FSeqNoTemplates.LoadFromIni(ini, SectionSeqNos);
  for (const auto& [section, layout] : LayoutSections()) layout->LoadFromIni(ini, QLatin1String(section));
}

// The texts are not trimmed, so a name made of blanks counts as filled.
bool TMySettings::GetCompanyDataFilled() const
{
  return !FCompanyFirstName.isEmpty() || !FCompanyLastName.isEmpty() || !FCompanyFullName.isEmpty();
}

// The full name is returned as stored, blanks at its ends included. The trim in the last line
// removes the joining blank when one part is missing: "Anna" and an empty last name give "Anna".
QString TMySettings::GetCompanyDescriptiveName() const
{
  if (FCompanyPartnership) return FCompanyFullName;
  if (!FCompanyFullName.trimmed().isEmpty()) return FCompanyFullName;
  return (FCompanyFirstName + QLatin1Char(' ') + FCompanyLastName).trimmed();
}

namespace {

// The one owner of the settings object, reached by the three functions below. As a static inside a
// function it is constructed on first use, whatever the order in which other statics are
// initialized.
std::unique_ptr<TMySettings>& SettingsHolder()
{
  static std::unique_ptr<TMySettings> settings;
  return settings;
}

} // namespace

// The holder keeps ownership, so callers must not delete the pointer. It is good only until
// RecreateSettings or ReplaceSettings runs; fetch it again after either.
TMySettings* Settings()
{
  auto& holder = SettingsHolder();
  if (!holder) holder = std::make_unique<TMySettings>();
  return holder.get();
}

void RecreateSettings()
{
  auto& holder = SettingsHolder();
  // The old object is destroyed before the new one is made, which ends every pointer and reference
  // taken from it. Should the construction throw, the holder stays empty and the next Settings
  // call tries again.
  holder.reset();
  holder = std::make_unique<TMySettings>();
}

// Takes ownership of the given object; null stands for a new one with defaults, so the holder is
// not left empty. That object is made before the old one is released, so a failure to make it
// leaves the current settings in place.
void ReplaceSettings(std::unique_ptr<TMySettings> settings)
{
  if (!settings) settings = std::make_unique<TMySettings>();
  SettingsHolder() = std::move(settings);
}
