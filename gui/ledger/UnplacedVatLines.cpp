/*
 * Puts into words why a VAT line has no proper place in a declaration. The reason is worked out
 * first from the line's field, then set into a full text with the document and the amounts, and a
 * list of lines is worded one by one. Both steps ask FallsInNoField, so the sentence and the
 * reason inside it speak of the same case.
 */
#include "gui/ledger/UnplacedVatLines.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/VatRateTexts.h"
#include "ledger/CodeAliases.h"

namespace {

const QByteArray Section = "VATLINEFIELDS";

}  // namespace

QString UnplacedVatLineReason(const Zkdataspace::TUnplacedVatLine& line)
{
  using enum Zkdataspace::TVatLineField;
  const QString rate = QString::fromUtf8(VatRateToStr(line.Rate, true, true));
  // A supply whose conditions for 0 % are not met the law shows among the
  // domestic ones, not as an intra-community supply with its tax.
  if (!Zkdataspace::FallsInNoField(line.Field))
    return LngTextWithArgs(Section, line.Field == IntraCommunitySupply ? "IntraSupplyTax" : "TaxWithoutField",
                           {Zkdataspace::VatQualificationAlias(line.Qualification), rate});
  // Only fields that FallsInNoField accepts get this far; those without a text of their own share
  // the default one.
  switch (line.Field) {
  case NoneNotSubjectDomesticSale: return VRT_LngStrW(Section, "NotSubjectDomesticSale");
  case NoneUndefinedRate: return VRT_LngStrW(Section, "UndefinedRate");
  case NoneRate: return LngTextWithArgs(Section, "RateWithoutField", {rate});
  case NoneOtherUnmarked: return VRT_LngStrW(Section, "OtherUnmarked");
  default: return VRT_LngStrW(Section, "UnknownQualification");
  }
}

QString UnplacedVatLineText(const Zkdataspace::TUnplacedVatLine& line)
{
  // Trimmed first, so that a number made up of blanks counts as no number.
  const QString document = line.Document.trimmed();
  const QString amounts = LngTextWithArgs(Section, "Amounts", {MoneyText(line.Net), MoneyText(line.Tax)});
  QString named = document.isEmpty() ? VRT_LngStrW(Section, "NoDocument") : document;
  // A date of 0 means none. The date is wrapped around the name found so far, so a line without a
  // number can still show its date.
  if (line.Date != 0.0) named = LngTextWithArgs(Section, "DocumentOfDate", {named, DateToScreenStr(line.Date)});
  const char* key = Zkdataspace::FallsInNoField(line.Field) ? "Line" : "TaxLine";
  return LngTextWithArgs(Section, key, {named, amounts, UnplacedVatLineReason(line)});
}

QStringList UnplacedVatLineTexts(const std::vector<Zkdataspace::TUnplacedVatLine>& lines)
{
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines.size()));
  // Nothing is filtered: a line with an ordinary field would be worded as a TaxLine, so the caller
  // must pass only lines that belong in the list.
  for (const Zkdataspace::TUnplacedVatLine& line : lines) texts << UnplacedVatLineText(line);
  return texts;
}

QString UnplacedVatLinesAdvice() { return VRT_LngStrW(Section, "Advice"); }

