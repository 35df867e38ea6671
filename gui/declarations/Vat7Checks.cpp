/*
 * Compares a declaration's stored amounts with its derived totals, lists the questions they raise,
 * and words a question with the positions of a form version. The two steps share only the question
 * value: the first reads amounts and produces no text, the second reads the layout and no amounts.
 */
#include "gui/declarations/Vat7Checks.h"

#include "declarations/Vat7.h"

using Zkdataspace::TVat7Derived;
using Zkdataspace::TVat7Field;
using Zkdataspace::TVat7Version;

std::vector<TVat7Question> Vat7Questions(const Zkdataspace::TVat7Declaration& declaration)
{
  std::vector<TVat7Question> questions;
  // Without data there is nothing to compare, so this comes before any total is asked for.
  if (declaration.Vat7Data == nullptr) return questions;
  const Currency zero;
  const Currency output = declaration.GetTotalOutputTax();
  const Currency input = declaration.GetTotalInputTax();
  const Currency deducted = declaration.Vat7Data->AmountOf(TVat7Field::CashRegisterDeducted);
  const Currency waiver = declaration.Vat7Data->AmountOf(TVat7Field::WaiverTax);
  // Output 100, input 40 and deducted 70 ask, as 70 is above 60. The test against zero matters
  // when input is larger: with output 40 and input 100, a deducted amount of 0 is above -60 but
  // must not ask.
  if (deducted > output - input && deducted > zero) questions.push_back(TVat7Question::CashRegisters);
  // The deduction uses up part of the room first: output 100, input 40 and deducted 50 leave 10,
  // so a waiver of 20 asks.
  if (waiver > output - (input + deducted) && waiver > zero) questions.push_back(TVat7Question::Waiver);
  const Currency refund = declaration.GetRefundTotal();
  if (refund > declaration.GetInputTaxSurplus() && refund > zero) questions.push_back(TVat7Question::Refund);
  return questions;
}

QString Vat7QuestionText(TVat7Version version, TVat7Question question)
{
  auto poz = [version](TVat7Field field) { return QString::number(Zkdataspace::Vat7Position(version, field)); };
  auto derived = [version](TVat7Derived field) {
    return QString::number(Zkdataspace::Vat7DerivedPosition(version, field));
  };
  const QString output = derived(TVat7Derived::TotalOutputTax);
  const QString input = derived(TVat7Derived::TotalInputTax);
  const QString deducted = poz(TVat7Field::CashRegisterDeducted);
  switch (question) {
    case TVat7Question::CashRegisters:
      return QStringLiteral("Kwota wydatkowana na zakup kas rejestrujących do odliczenia (poz. %1) nie powinna być "
                            "większa niż różnica podatku należnego (poz. %2) i podatku naliczonego do odliczenia "
                            "(poz. %3). Mimo to kontynuować?")
          .arg(deducted, output, input);
    case TVat7Question::Waiver: {
      // The form's wording changed with version 17.
      const bool later = version == TVat7Version::V17 || version == TVat7Version::V18;
      // The arguments fill %1 to %5 by their order in the call, not by where the numbers stand in
      // the text.
      return QStringLiteral("Kwota objęta zaniechaniem poboru (poz. %1) nie powinna być większa niż różnica pomiędzy "
                            "%2 (poz. %3) a sumą podatku naliczonego do odliczenia (poz. %4) i kwoty wydatkowanej na "
                            "zakup kas rejestrujących podlegającej odliczeniu (poz. %5). Mimo to kontynuować?")
          .arg(poz(TVat7Field::WaiverTax), later ? QStringLiteral("podatkiem należnym") : QStringLiteral("podatku należnym"),
               output, input, deducted);
    }
    case TVat7Question::Refund:
      return QStringLiteral("Kwota podatku do zwrotu na rachunek bankowy podatnika (poz. %1) nie powinna być wyższa od "
                            "nadwyżki podatku naliczonego nad należnym (poz. %2). Mimo to kontynuować?")
          .arg(derived(TVat7Derived::RefundTotal), derived(TVat7Derived::InputTaxSurplus));
  }
  // Each case returns, so only a value outside the enumeration gets here and receives a null
  // string.
  return QString();
}
