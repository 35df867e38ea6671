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

void FocusVatLine(TObjectsFrame* frame, const Zkdataspace::TVatItem& line, bool refresh)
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

bool ConfirmVatOfRate(const std::vector<Zkdataspace::TVatItem*>& lines, TObjectsFrame* frame, const char* section)
{
  bool recomputed = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Zkdataspace::TVatItem& line = *lines[i];
    if (!Zkdataspace::VatDiffersFromRate(line)) continue;
    const QString question = LngTextWithArgs(
        section, "VatLineOffRate",
        {QString::number(i + 1), MoneyText(line.Net), QString::fromUtf8(VatRateToStr(line.Rate, true, false)),
         MoneyText(line.Vat), MoneyText(Zkdataspace::VatOfNet(line))});
    // Enter goes back to the line: the VAT of an invoice may rightly differ
    // from its net value's, so neither saving nor recomputing is assumed.
    const int answer = MsgBox(question, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3);
    if (answer == IDYES) {
      line.Recalculate(Zkdataspace::TVatItem::FromNet);
      recomputed = true;
    } else if (answer != IDNO) {
      FocusVatLine(frame, line, recomputed);
      return false;
    }
  }
  if (recomputed && frame != nullptr) frame->RefreshRows();
  return true;
}

bool ConfirmGross(const std::vector<Zkdataspace::TVatItem*>& lines, TObjectsFrame* frame, const char* section)
{
  bool corrected = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Zkdataspace::TVatItem& line = *lines[i];
    if (Zkdataspace::GrossIsNetPlusVat(line)) continue;
    const Currency sum = static_cast<Currency>(line.Net) + static_cast<Currency>(line.Vat);
    const QString question =
        LngTextWithArgs(section, "VatLineGrossOff",
                        {QString::number(i + 1), MoneyText(line.Gross), MoneyText(line.Net),
                         MoneyText(line.Vat), MoneyText(sum)});
    // The registers add up net and VAT, so the line must agree; Enter goes
    // back to the line rather than change a typed value.
    if (MsgBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
      FocusVatLine(frame, line, corrected);
      return false;
    }
    line.Gross = sum;
    corrected = true;
  }
  if (corrected && frame != nullptr) frame->RefreshRows();
  return true;
}

}  // namespace

std::vector<Zkdataspace::TVatItem*> VatLinesToConfirm(Zkdataspace::TVatRecord* record)
{
  std::vector<Zkdataspace::TVatItem*> lines;
  if (record == nullptr || record->Items == nullptr || record->NoVatSettlement) return lines;
  for (int i = 0; i < record->Items->GetCount(); ++i) {
    Zkdataspace::TVatItem* line = record->Items->GetItem(i);
    if (line != nullptr && !line->Deleted) lines.push_back(line);
  }
  return lines;
}

bool VatLinesAddUp(const std::vector<Zkdataspace::TVatItem*>& lines)
{
  for (const Zkdataspace::TVatItem* line : lines)
    if (Zkdataspace::VatDiffersFromRate(*line) || !Zkdataspace::GrossIsNetPlusVat(*line)) return false;
  return true;
}

bool ConfirmVatLineAmounts(const std::vector<Zkdataspace::TVatItem*>& lines, TObjectsFrame* frame,
                           const char* section)
{
  return ConfirmVatOfRate(lines, frame, section) && ConfirmGross(lines, frame, section);
}
