/*
 * Finds out what an edit has changed in the way a book's year is settled and, where that calls for
 * it, has the user confirm. The book already holds the new settings when the check starts, so
 * agreeing leaves it as it is and refusing writes the old state back. The question is built from
 * one sentence for each kind of change and a closing question that fits the mix.
 */
#include "gui/ledger/SettlementChangeQuestion.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/SettlementChange.h"

#include <QStringList>

#include <cstdint>

namespace {

constexpr char Section[] = "SETTLEMENTCHANGEMESSAGES";

QString Text(const char* key, const QStringList& args = {}) { return LngTextWithArgs(Section, key, args); }

// What the change rewrites, the advances it changes and the question.
QString QuestionOf(const Zkdataspace::TSettlementChange& change, const Zkdataspace::TBook& book)
{
  const QString year = QString::number(static_cast<std::int32_t>(book.Year));
  const bool partners = book.Company != nullptr && book.Company->Partnership;
  QStringList sentences;
  if (change.SharesChanged) sentences << Text("Shares", {year});
  if (change.RulesChanged) sentences << Text("Rules", {year});
  if (change.CarriedInChanged) sentences << Text("CarriedIn", {year});
  if (change.ClosedMonthAmountsChanged) sentences << Text("ClosedMonthAmounts", {year});
  // A year whose law the program lacks has no advances to name.
  if (change.AdvancesWorkedOut) {
    // Advances may have been worked out and still differ in no month; the user is then told so
    // instead of reading an empty list of months.
    if (change.AdvanceMonths.empty())
      sentences << Text(partners ? "PartnersNoAdvance" : "NoAdvance");
    else
      sentences << Text(partners ? "PartnersAdvances" : "Advances", {MonthRangesText(change.AdvanceMonths), year});
  }
  // The two narrower questions fit a change of one kind only. With shares and carried-in totals
  // both changed, neither condition below holds and SettingsQuestion stays.
  const bool others = change.RulesChanged || change.ClosedMonthAmountsChanged;
  const char* question = "SettingsQuestion";
  if (change.SharesChanged && !change.CarriedInChanged && !others) question = "SharesQuestion";
  if (change.CarriedInChanged && !change.SharesChanged && !others) question = "CarriedInQuestion";
  return Text("Prompt", {sentences.join(u' '), Text(question)});
}

}  // namespace

bool ConfirmSettlementChange(Zkdataspace::TBook& book, const Zkdataspace::TCompany& before)
{
  return ConfirmSettlementChange(book, before, Zkdataspace::TCarriedIn::Of(book));
}

bool ConfirmSettlementChange(Zkdataspace::TBook& book, const Zkdataspace::TCompany& before,
                             const Zkdataspace::TCarriedIn& carriedBefore)
{
  const Zkdataspace::TSettlementChange change = Zkdataspace::SettlementChangeOf(book, before, carriedBefore);
  // The order matters: the box opens only when NeedsQuestion holds, and a change that needs no
  // question counts as agreed.
  if (!change.NeedsQuestion() || CautiousConfirmMsg(QuestionOf(change, book))) return true;
  Zkdataspace::RestoreSettlement(book, before, carriedBefore);
  return false;
}
