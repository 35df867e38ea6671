#include "gui/ledger/VatLineQuestions.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/VatRateTexts.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/framework/items/ObjectsFrame.h"
#include "ledger/VatRecord.h"

#include <cstddef>

namespace {

using Zkdataspace::TVatItem;

constexpr const char* QuestionsSection = "VATLINEQUESTIONS";

QString QuestionText(const char* key) { return VRT_LngStrW(QuestionsSection, key); }

QString RateText(const TVatItem& line) { return QString::fromUtf8(VatRateToStr(line.Rate, true, true)); }

void FocusVatLine(TObjectsFrame* frame, const TVatItem& line, bool refresh)
{
  if (frame == nullptr) return;
  if (refresh) frame->RefreshRows();
  TSmartListItems* rows = frame->ListView()->Items();
  for (int i = 0; i < rows->Count(); ++i) {
    if (rows->Items(i)->Data != &line) continue;
    frame->FocusFirstEditableCell(rows->Items(i));
    return;
  }
  frame->setFocus();
}

// The line as a choice would leave it, and the words naming the choice.
struct TOutcome {
  Currency Net;
  Currency Vat;
  Currency Gross;
  QString Words;
};

// The line computed from the value its VAT follows.
TOutcome Computed(const TVatItem& line)
{
  TVatItem copy;
  copy.Net = static_cast<Currency>(line.Net);
  copy.Rate.SetValue(line.Rate);
  copy.Vat = static_cast<Currency>(line.Vat);
  copy.Gross = static_cast<Currency>(line.Gross);
  const int mode = line.BaseMode();
  copy.Recalculate(mode);
  return {copy.Net, copy.Vat, copy.Gross, QuestionText(mode == TVatItem::FromGross ? "FromGross" : "FromNet")};
}

// The typed VAT kept, the value it does not follow made to agree with it.
TOutcome KeptVat(const TVatItem& line)
{
  const Currency net = line.Net;
  const Currency vat = line.Vat;
  const Currency gross = line.Gross;
  if (line.BaseMode() == TVatItem::FromGross) return {gross - vat, vat, gross, QuestionText("KeepVatFromGross")};
  return {net, vat, net + vat, QuestionText("KeepVatFromNet")};
}

QString OutcomeText(const TOutcome& outcome)
{
  return LngTextWithArgs(QuestionsSection, "Outcome",
                         {outcome.Words, MoneyText(outcome.Net), MoneyText(outcome.Vat), MoneyText(outcome.Gross)});
}

void Apply(TVatItem& line, const TOutcome& outcome, bool computed)
{
  if (computed) {
    line.ComputeFrom(line.BaseMode());
    return;
  }
  line.Net = outcome.Net;
  line.Vat = outcome.Vat;
  line.Gross = outcome.Gross;
}

TMsgButton Button(int id, const char* key) { return {id, QuestionText(key)}; }

// A question: what is wrong, then a line for each choice.
QString Question(const QString& body, const QStringList& choices)
{
  return body + QStringLiteral("\n\n") + choices.join(u'\n');
}

QString Choice(const char* key, const TOutcome& outcome)
{
  return LngTextWithArgs(QuestionsSection, key, {OutcomeText(outcome)});
}

// One line through the three checks; false when the user went back to it.
// `changed` tells whether an answer changed a line.
bool ConfirmLine(TVatItem& line, std::size_t number, bool& changed)
{
  const QString lineNo = QString::number(number);
  if (Zkdataspace::RateBearsNoTax(line) && !static_cast<Currency>(line.Vat).IsZero()) {
    const TOutcome outcome = Computed(line);
    const QString text =
        Question(LngTextWithArgs(QuestionsSection, "NoTaxRate", {lineNo, RateText(line), MoneyText(line.Vat)}),
                 {Choice("ChoiceCompute", outcome), QuestionText("ChoiceBack")});
    // Nothing keeps the VAT: a rate that bears no tax cannot carry one.
    if (ButtonsMsg(text, {Button(IDYES, "Compute"), Button(IDCANCEL, "Back")}, IDCANCEL,
                   MB_ICONWARNING | MB_DEFBUTTON1) != IDYES)
      return false;
    Apply(line, outcome, true);
    changed = true;
  }
  // A VAT the user kept at an earlier store is not asked about again.
  bool keptVat = line.IsVatKept();
  if (!keptVat && !Zkdataspace::VatFollowsRate(line)) {
    const TOutcome outcome = Computed(line);
    const TOutcome kept = KeptVat(line);
    const QString text = Question(
        LngTextWithArgs(QuestionsSection, "OffRate",
                        {lineNo, RateText(line), MoneyText(line.Vat), MoneyText(line.Net),
                         MoneyText(Zkdataspace::VatOfNet(line)), MoneyText(line.Gross),
                         MoneyText(Zkdataspace::VatOfGross(line))}),
        {Choice("ChoiceCompute", outcome), Choice("ChoiceKeepVat", kept), QuestionText("ChoiceBack")});
    const int answer = ButtonsMsg(
        text, {Button(IDYES, "Compute"), Button(IDNO, "KeepVat"), Button(IDCANCEL, "Back")}, IDCANCEL,
        MB_ICONWARNING | MB_DEFBUTTON1);
    if (answer == IDYES) {
      Apply(line, outcome, true);
      changed = true;
    } else if (answer == IDNO) {
      line.MarkVatKept();
      keptVat = true;
    } else {
      return false;
    }
  }
  if (!Zkdataspace::GrossIsNetPlusVat(line)) {
    // A VAT the rate gives is computed again with the rest of the line; a
    // VAT the user chose to keep stays, and the other value follows it.
    const bool compute = !keptVat && Zkdataspace::VatFollowsRate(line);
    const TOutcome outcome = compute ? Computed(line) : KeptVat(line);
    const QString text = Question(LngTextWithArgs(QuestionsSection, "GrossOff",
                                                  {lineNo, MoneyText(line.Gross), MoneyText(line.Net), MoneyText(line.Vat)}),
                                  {Choice("ChoiceCorrect", outcome), QuestionText("ChoiceBack")});
    if (ButtonsMsg(text, {Button(IDYES, "Correct"), Button(IDCANCEL, "Back")}, IDCANCEL,
                   MB_ICONWARNING | MB_DEFBUTTON1) != IDYES)
      return false;
    Apply(line, outcome, compute);
    changed = true;
  }
  return true;
}

}  // namespace

std::vector<TVatItem*> VatLinesToConfirm(Zkdataspace::TVatRecord* record)
{
  if (record == nullptr || record->Items == nullptr || record->NoVatSettlement) return {};
  return VatLinesToConfirm(*record->Items);
}

std::vector<TVatItem*> VatLinesToConfirm(Zkdataspace::TVatItemsList& items)
{
  std::vector<TVatItem*> lines;
  for (int i = 0; i < items.GetCount(); ++i) {
    TVatItem* line = items.GetItem(i);
    if (line != nullptr && !line->Deleted) lines.push_back(line);
  }
  return lines;
}

bool VatLinesAddUp(const std::vector<TVatItem*>& lines)
{
  for (const TVatItem* line : lines)
    if (!Zkdataspace::VatFollowsRate(*line) || !Zkdataspace::GrossIsNetPlusVat(*line)) return false;
  return true;
}

bool ConfirmVatLineAmounts(const std::vector<TVatItem*>& lines, TObjectsFrame* frame)
{
  bool changed = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (ConfirmLine(*lines[i], i + 1, changed)) continue;
    FocusVatLine(frame, *lines[i], changed);
    return false;
  }
  if (changed && frame != nullptr) frame->RefreshRows();
  return true;
}
