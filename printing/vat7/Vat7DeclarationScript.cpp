/*
 * Supplies what the form versions share: template ids, title, PDF name and the identification
 * pairs. Make checks the sources, picks the template pair and title by version and quarterly flag,
 * and then hands over to the common TDeclarationScript::Make. The free functions repeat the checks
 * they need, because they can be called with a declaration that no script has checked.
 */
#include "printing/vat7/Vat7DeclarationScript.h"

#include "declarations/Vat7.h"
#include "foundation/StrUtils.h"
#include "foundation/TaxIdentifiers.h"
#include "foundation/TextLookup.h"
#include "ledger/Company.h"

#include <cstdint>
#include <optional>

using namespace Zkdataspace;

namespace {

constexpr int FirstBodyResId = 11001;
constexpr int NipCells = 10;
constexpr int YearCells = 4;

// The field's property under the id the version's layout gives it. A version
// without the field, or a property of another kind, means a data object that
// does not belong to its declaration.
template <class TKind>
const TKind& FieldOf(const TVat7DataBase& data, TVat7Field field)
{
  // Both failures end in the one null test: a version without the field gives no id, and the cast
  // gives null for an absent property or one of another kind.
  const std::optional<std::uint16_t> id = Vat7PropertyId(data.GetVersion(), field);
  const TKind* property = id ? dynamic_cast<const TKind*>(data.FindProperty(*id)) : nullptr;
  if (!property)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
  return *property;
}

// The NIP as typed, reduced to its ASCII letters and digits, without a
// leading EU VAT prefix (the form's ten cells hold the number alone), padded
// with spaces to the ten cells.
QString NipCellsSource(const QString& typed)
{
  // Separators go first so that the prefix is found at the very start: "PL 123-456-78-90" becomes
  // "PL1234567890" and then "1234567890".
  QByteArray nip = KeepAlphanumeric(typed.toUtf8());
  if (nip.size() >= 2 && IsEUVatPrefix(nip.left(2)))
    nip.remove(0, 2);
  return PadRight(QString::fromLatin1(nip), u' ', NipCells);
}

// A partnership is named by its full name and REGON, anyone else by last name, first name and
// birth date. Trimming drops the outer spaces left when the first or last of those parts is empty.
QString TaxpayerName(const TCompany& company)
{
  if (company.Partnership)
    return company.FullName.AsString() + u' ' + company.Regon.AsString();
  return TrimmedText(company.LastName.AsString() + u' ' + company.FirstName.AsString() + u' ' +
                     DisplayDateText(company.BirthDate));
}

}  // namespace

int Vat7BodyResId(TVat7Version version, bool quarterly)
{
  // Each version takes four consecutive ids: monthly body and class sheet, then quarterly body and
  // class sheet. Version 16 has the value 2, so its bodies are 11001 + 8 = 11009 and 11011. The
  // order of TVat7Version must therefore follow the order of the templates.
  return FirstBodyResId + 4 * int(version) + (quarterly ? 2 : 0);
}

int Vat7ClassSheetResId(TVat7Version version, bool quarterly) { return Vat7BodyResId(version, quarterly) + 1; }

void AppendIdentificationValues(const TVat7Declaration& declaration, std::vector<TDeclarationValue>& values)
{
  const TVat7DataBase* data = declaration.Vat7Data;
  if (!data)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
  const TCompany* company = declaration.GetCompany();
  if (!company)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoTaxpayer"));
  const auto add = [&values](const QString& placeholder, const QString& value) {
    values.emplace_back(placeholder, value);
  };
  const auto addCells = [&values](int group, const QString& source, int count) {
    AppendCells(values, group, source, count);
  };

  addCells(1, NipCellsSource(company->VatId.AsString()), NipCells);
  // The period box changes its placeholders with the form: a quarter is one digit under "#4#", a
  // month fills two numbered cells of group 4.
  if (FieldOf<TBooleanProperty>(*data, TVat7Field::Quarterly)) {
    add(QStringLiteral("#4#"), CellText(DecimalText(FieldOf<TUnsignedIntegerProperty>(*data, TVat7Field::Quarter)), 1));
  } else {
    addCells(4, TwoDigitText(FieldOf<TUnsignedIntegerProperty>(*data, TVat7Field::Month)), 2);
  }
  addCells(5, DecimalText(FieldOf<TUnsignedIntegerProperty>(*data, TVat7Field::Year)), YearCells);
  add(QStringLiteral("#6#"), FieldOf<TVarcharProperty>(*data, TVat7Field::TaxOffice).AsString());
  // Squares 7.1 and 7.2 get opposite marks, as do 8.1 and 8.2, so exactly one of each pair is
  // marked.
  const bool correction = FieldOf<TBooleanProperty>(*data, TVat7Field::Correction);
  add(QStringLiteral("#7.1#"), CheckMarkText(!correction));
  add(QStringLiteral("#7.2#"), CheckMarkText(correction));
  add(QStringLiteral("#8.1#"), CheckMarkText(company->Partnership));
  add(QStringLiteral("#8.2#"), CheckMarkText(!company->Partnership));
  add(QStringLiteral("#9#"), TaxpayerName(*company));
}

QString Vat7PdfName(const TVat7Declaration& declaration)
{
  const TVat7DataBase* data = declaration.Vat7Data;
  if (!data)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
  const bool quarterly = data->Quarterly();
  const std::uint32_t period = quarterly ? data->Quarter() : data->Month();
  // The name lists are indexed from 0, so month 3 reads item 2. A period of 0 has no name and
  // gives an empty text instead of index -1.
  const QString periodName =
      period >= 1 ? TextLookup().GetListItem("NUMBERS", quarterly ? "Quarters" : "Months", int(period) - 1) : QString();
  return DeclarationPrintoutMessage("PdfName", {DeclarationPrintoutText(quarterly ? "Vat7KTitle" : "Vat7Title"),
                                                periodName, DecimalText(data->Year())});
}

// ---- TVat7DeclarationScript ---------------------------------------------------------

void TVat7DeclarationScript::CheckSources() const
{
  // The order matters: each test makes the pointer used by the next one valid. Version scripts
  // call this before adding their own version check.
  if (!FDeclaration)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclaration"));
  if (!FDeclaration->Vat7Data)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
  if (!FDeclaration->GetCompany())
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoTaxpayer"));
}

void TVat7DeclarationScript::Make(QStringList& output)
{
  // Cleared before the checks, so a declaration that is refused leaves no earlier printout in the
  // list.
  output.clear();
  // Virtual, so the version script's own check runs here too, before the data object is
  // dereferenced below.
  CheckSources();
  const bool quarterly = FieldOf<TBooleanProperty>(*FDeclaration->Vat7Data, TVat7Field::Quarterly);
  const TVat7Version version = FDeclaration->Vat7Data->GetVersion();
  // The ids and the title are set before the common Make runs, and anew on each call, since the
  // declaration may have been replaced in between.
  FBodyResId = Vat7BodyResId(version, quarterly);
  FClassSheetResId = Vat7ClassSheetResId(version, quarterly);
  FTitle = DeclarationPrintoutText(quarterly ? "Vat7KTitle" : "Vat7Title");
  TDeclarationScript::Make(output);
}

// Dereferences the declaration untested; CheckSources must have passed first, as it has within
// Make.
void TVat7DeclarationScript::AddIdentificationValues() { AppendIdentificationValues(*FDeclaration, FValues); }
