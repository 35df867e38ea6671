#pragma once
// The three relations between amounts that the declaration window asks the
// user about before a declaration is printed or saved as PDF, each with its
// question in the words of the declaration's form version:
//
//   1. the cash-register amount deducted is above output less input tax;
//   2. the tax covered by a waiver is above output tax less input tax and
//      the cash-register amount deducted;
//   3. the refund to the bank account is above the surplus of input tax.
//
// A question needs a positive amount; amounts are compared exactly as
// stored. Nothing here throws.
#include "declarations/Vat7Layout.h"

#include <QString>

#include <vector>

namespace Zkdataspace {
class TVat7Declaration;
}

enum class TVat7Question { CashRegisters = 1, Waiver = 2, Refund = 3 };

// The questions the declaration raises, in the order they are asked.
std::vector<TVat7Question> Vat7Questions(const Zkdataspace::TVat7Declaration& declaration);

// The text of the question in the version, positions of the version quoted.
QString Vat7QuestionText(Zkdataspace::TVat7Version version, TVat7Question question);
