#pragma once
// The words of VAT lines that fall in no field of a declaration
// (VatLineField), shared by the windows that make the VAT-7 and the
// JPK_VAT and by the entry editor, so that each names such a line alike:
// its document and date, its amounts, and why no field takes it. Texts come
// from the language section VATLINEFIELDS. Nothing here throws.
#include "ledger/VatLineField.h"

#include <QString>
#include <QStringList>

#include <vector>

// Why the line falls in no field ("stawka „n.p.” przy sprzedaży krajowej");
// an intra-community supply with its tax is said to belong among the
// domestic supplies when its conditions for 0 % are not met.
QString UnplacedVatLineReason(const Zkdataspace::TUnplacedVatLine& line);
// "FV 1/2019 z 05.03.2019, netto 1 000,00 zł, VAT 0,00 zł: <why>"; a
// document without a number or a date is named without them.
QString UnplacedVatLineText(const Zkdataspace::TUnplacedVatLine& line);
// One text each, in their order.
QStringList UnplacedVatLineTexts(const std::vector<Zkdataspace::TUnplacedVatLine>& lines);
// What the user may do about such lines, said after the list.
QString UnplacedVatLinesAdvice();

