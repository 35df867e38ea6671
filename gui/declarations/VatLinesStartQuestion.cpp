/*
 * Decides whether a filing may go on for a period that ends before the first VAT line. An empty
 * prompt means that there is nothing to ask; otherwise GoOnBeforeFirstVatLine shows it and turns
 * the pressed button into the answer. The kind of filing selects the section that the prompt and
 * the button texts come from.
 */
#include "gui/declarations/VatLinesStartQuestion.h"

#include "declarations/VatLinesStart.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "ledger/Book.h"
#include "ledger/ItemLists.h"

#include <optional>

namespace {

constexpr int MakeId = IDYES;
constexpr int BackId = IDNO;

QByteArray SectionOf(TVatFiling filing)
{
  return filing == TVatFiling::Vat7 ? QByteArrayLiteral("VAT7MESSAGES") : QByteArrayLiteral("JPKMESSAGES");
}

QString MonthText(TDateTime day)
{
  // The list of months counts from zero: September, month 9, is item 8.
  return VRT_GetListItemW2("NUMBERS", "Months", static_cast<std::uint32_t>(MonthOf(day) - 1)) + u' ' +
         QString::number(YearOf(day));
}

}  // namespace

QString VatFilingPeriodText(TDateTime from, TDateTime to)
{
  if (MonthOf(from) == MonthOf(to) && YearOf(from) == YearOf(to)) return MonthText(from);
  static const char* const quarters[] = {"I", "II", "III", "IV"};
  // Taken from the first day alone: July gives (7 - 1) / 3 = 2, hence "III". The period is
  // expected to be one whole quarter.
  const int quarter = (MonthOf(from) - 1) / 3;
  return LngTextWithArgs("VAT7MESSAGES", "QuarterPeriod",
                         {QString::fromLatin1(quarters[quarter]), QString::number(YearOf(from))});
}

QString BeforeFirstVatLinePrompt(TVatFiling filing, const Zkdataspace::TVatLinesStart& start, TDateTime from,
                                 TDateTime to)
{
  if (start.HoldsLineUpTo(to)) return QString();
  const QByteArray section = SectionOf(filing);
  const QString period = VatFilingPeriodText(from, to);
  const QString advice = VRT_LngStrW(section, "RegistrationAdvice");
  const std::optional<TDateTime> first = start.FirstMonth();
  // The arguments fill the text in order, and the period is passed twice because the text has two
  // places for it.
  if (!first) return LngTextWithArgs(section, "NoVatLinePrompt", {period, advice, period});
  return LngTextWithArgs(section, "BeforeFirstVatLinePrompt", {period, MonthText(*first), period, advice, period});
}

bool GoOnBeforeFirstVatLine(TVatFiling filing, TDateTime from, TDateTime to)
{
  const QString prompt = BeforeFirstVatLinePrompt(filing, Zkdataspace::TVatLinesStart::Read(), from, to);
  if (prompt.isEmpty()) return true;
  const QByteArray section = SectionOf(filing);
  const std::vector<TMsgButton> buttons = {{MakeId, VRT_LngStrW(section, "MakeAnyway")},
                                           {BackId, VRT_LngStrW(section, "GoBack")}};
  return ButtonsMsg(prompt, buttons, BackId, MB_ICONWARNING | MB_DEFBUTTON2) == MakeId;
}

// Only active books count, and an empty list gives false.
bool AnyBookKeepsVat(const Zkdataspace::TBooksList& books)
{
  for (const Zkdataspace::TBook* book : Zkdataspace::ActiveItems<Zkdataspace::TBook>(books))
    if (book->VatTaxable) return true;
  return false;
}
