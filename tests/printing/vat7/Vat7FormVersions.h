#pragma once
// What the tests of the form versions' printouts know of each version, as
// the form numbers its boxes: which box holds which field (by the property
// id the version's data object gives it) or which of the declaration's
// totals, which boxes are check boxes, where the signer and the date stand;
// and readers of the bodies' lines and placeholders.
#include "declarations/Vat7.h"
#include "printing/vat7/Vat7v16Script.h"
#include "printing/vat7/Vat7v17Script.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

// An amount box: a field of the data object (its property id), or a total
// of the declaration (PropertyId 0).
struct TBoxSource {
  int Box;
  unsigned PropertyId;
  Zkdataspace::TVat7Derived Derived = Zkdataspace::TVat7Derived::Count;
};

// A check box: a single square "#n#", or the two squares of a yes/no box.
struct TFlagBox {
  int Box;
  unsigned PropertyId;
  bool YesNo;
};

struct TSignerBoxes {
  int FirstName;
  unsigned FirstNameId;
  int LastName;
  unsigned LastNameId;
  int Phone;
  unsigned PhoneId;
  int Date;
  unsigned DateId;
};

// Boxes `first` to `last` read the properties from `firstId` on, one a box.
inline void AppendAmountRun(std::vector<TBoxSource>& boxes, int first, int last, unsigned firstId)
{
  for (int box = first; box <= last; ++box)
    boxes.push_back({box, firstId + unsigned(box - first)});
}

inline std::vector<TBoxSource> SortedBoxes(std::vector<TBoxSource> boxes)
{
  std::sort(boxes.begin(), boxes.end(), [](const TBoxSource& a, const TBoxSource& b) { return a.Box < b.Box; });
  return boxes;
}

// VAT-7(17) / VAT-7K(11): box 39 the motor fuels, box 50 the art. 89b(4)
// correction, no art. 89b(4) yes/no box.
struct TVat7v17Form {
  using TDeclarationType = Zkdataspace::TVat7_v17;
  using TScriptType = TVat7_v17Script;
  static constexpr int MonthlyBody = 11013;
  static constexpr int QuarterlyBody = 11015;
  static constexpr int BodyLineCount = 298;
  static constexpr int MonthlyVersion = 17;
  static constexpr int QuarterlyVersion = 11;
  static constexpr int VatZdCountBox = 69;

  static const std::vector<TBoxSource>& Amounts()
  {
    using enum Zkdataspace::TVat7Derived;
    static const std::vector<TBoxSource> boxes = [] {
      std::vector<TBoxSource> list{{40, 0, TotalNetBase}, {41, 0, TotalOutputTax}, {51, 0, TotalInputTax},
                                   {52, 1348},           {53, 1349},             {54, 0, TaxPayable},
                                   {55, 1350},           {56, 0, InputTaxSurplus}, {57, 0, RefundTotal},
                                   {58, 1351},           {59, 1352},             {60, 1353},
                                   {61, 0, SurplusToCarryForward}};
      AppendAmountRun(list, 10, 39, 1309);
      AppendAmountRun(list, 42, 50, 1339);
      return SortedBoxes(list);
    }();
    return boxes;
  }
  static const std::vector<TFlagBox>& Flags()
  {
    static const std::vector<TFlagBox> boxes{{62, 1354, false}, {63, 1355, false}, {64, 1356, false},
                                             {65, 1357, false}, {66, 1358, true},  {67, 1359, true},
                                             {68, 1360, true}};
    return boxes;
  }
  static const TSignerBoxes& SignerBoxes()
  {
    static const TSignerBoxes boxes{70, 1362, 71, 1363, 73, 1364, 74, 1365};
    return boxes;
  }
};

// VAT-7(16) / VAT-7K(10): box 37 the return of the cash-register amount, the
// art. 89b(4) yes/no box 64.
struct TVat7v16Form {
  using TDeclarationType = Zkdataspace::TVat7_v16;
  using TScriptType = TVat7_v16Script;
  static constexpr int MonthlyBody = 11009;
  static constexpr int QuarterlyBody = 11011;
  static constexpr int BodyLineCount = 0;  // any in the bodies' range
  static constexpr int MonthlyVersion = 16;
  static constexpr int QuarterlyVersion = 10;
  static constexpr int VatZdCountBox = 68;

  static const std::vector<TBoxSource>& Amounts()
  {
    using enum Zkdataspace::TVat7Derived;
    static const std::vector<TBoxSource> boxes = [] {
      std::vector<TBoxSource> list{{39, 0, TotalNetBase}, {40, 0, TotalOutputTax}, {49, 0, TotalInputTax},
                                   {50, 1246},           {51, 1247},             {52, 0, TaxPayable},
                                   {53, 1248},           {54, 0, InputTaxSurplus}, {55, 0, RefundTotal},
                                   {56, 1249},           {57, 1250},             {58, 1251},
                                   {59, 0, SurplusToCarryForward}};
      AppendAmountRun(list, 10, 38, 1209);
      AppendAmountRun(list, 41, 48, 1238);
      return SortedBoxes(list);
    }();
    return boxes;
  }
  static const std::vector<TFlagBox>& Flags()
  {
    static const std::vector<TFlagBox> boxes{{60, 1252, false}, {61, 1253, false}, {62, 1254, false},
                                             {63, 1255, false}, {64, 1256, true},  {65, 1257, true},
                                             {66, 1258, true},  {67, 1259, true}};
    return boxes;
  }
  static const TSignerBoxes& SignerBoxes()
  {
    static const TSignerBoxes boxes{69, 1261, 70, 1262, 72, 1264, 73, 1265};
    return boxes;
  }
};

// The versions the typed suites run over.
using FormVersions = testing::Types<TVat7v17Form, TVat7v16Form>;

inline Currency DerivedValue(const Zkdataspace::TVat7Declaration& declaration, Zkdataspace::TVat7Derived derived)
{
  using enum Zkdataspace::TVat7Derived;
  switch (derived) {
  case TotalNetBase: return declaration.GetTotalNetBase();
  case TotalOutputTax: return declaration.GetTotalOutputTax();
  case TotalInputTax: return declaration.GetTotalInputTax();
  case TaxPayable: return declaration.GetTaxPayable();
  case InputTaxSurplus: return declaration.GetInputTaxSurplus();
  case RefundTotal: return declaration.GetRefundTotal();
  default: return declaration.GetSurplusToCarryForward();
  }
}

inline QStringList CellPlaceholders(int box, int count)
{
  QStringList list;
  for (int cell = 1; cell <= count; ++cell)
    list << QStringLiteral("#%1.%2#").arg(box).arg(cell);
  return list;
}

// Every placeholder of the version's body of the period, in the form's order.
template <class TForm>
QStringList ExpectedPlaceholders(bool quarterly)
{
  QStringList list = CellPlaceholders(1, 10);
  list << (quarterly ? QStringList{QStringLiteral("#4#")} : CellPlaceholders(4, 2));
  list << CellPlaceholders(5, 4) << QStringLiteral("#6#") << CellPlaceholders(7, 2) << CellPlaceholders(8, 2)
       << QStringLiteral("#9#");
  std::vector<std::pair<int, QStringList>> boxes;
  for (const TBoxSource& box : TForm::Amounts())
    boxes.push_back({box.Box, {QStringLiteral("#%1#").arg(box.Box)}});
  for (const TFlagBox& box : TForm::Flags())
    boxes.push_back({box.Box, box.YesNo ? CellPlaceholders(box.Box, 2) : QStringList{QStringLiteral("#%1#").arg(box.Box)}});
  boxes.push_back({TForm::VatZdCountBox, CellPlaceholders(TForm::VatZdCountBox, 2)});
  const TSignerBoxes& signer = TForm::SignerBoxes();
  for (const int box : {signer.FirstName, signer.LastName, signer.Phone})
    boxes.push_back({box, {QStringLiteral("#%1#").arg(box)}});
  boxes.push_back({signer.Date, CellPlaceholders(signer.Date, 8)});
  std::stable_sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& box : boxes)
    list << box.second;
  return list;
}

// The box number a placeholder names: "#20#" and "#20.1#" both 20.
inline QString BoxOf(const QString& placeholder)
{
  return placeholder.mid(1, placeholder.size() - 2).section(u'.', 0, 0);
}

// The class of the text element that carries the placeholder, as its kind of
// value asks: digit cells, squares, left-aligned texts, amounts.
template <class TForm>
QString ExpectedElementClass(const QString& placeholder)
{
  const int box = BoxOf(placeholder).toInt();
  const TSignerBoxes& signer = TForm::SignerBoxes();
  if (box == 1 || box == 4 || box == 5 || box == TForm::VatZdCountBox || box == signer.Date)
    return QStringLiteral("fillgridtext");
  if (box == 6 || box == 9 || box == signer.FirstName || box == signer.LastName || box == signer.Phone)
    return QStringLiteral("fldtext");
  if (box == 7 || box == 8)
    return QStringLiteral("checkboxtext");
  for (const TFlagBox& flag : TForm::Flags()) {
    if (flag.Box == box)
      return QStringLiteral("checkboxtext");
  }
  return QStringLiteral("rightfldtext");
}

// The body's lines as UTF-8 texts.
inline QStringList BodyLines(int bodyResId)
{
  QStringList lines;
  LoadStringsFromRCDataId(lines, std::uint16_t(bodyResId));
  for (QString& line : lines)
    line = QString::fromUtf8(Platform::UnicodeToAnsi(line));
  return lines;
}

struct TPlaceholderPlace {
  QString Placeholder;
  QString BoxHeader;     // the text of the last box header before it
  QString ElementClass;  // the class of the text element that holds it
};

inline QList<TPlaceholderPlace> PlaceholderPlaces(const QStringList& lines)
{
  static const QRegularExpression header(QStringLiteral("<div class=\"fldheader\">([^<]*)</div>"));
  static const QRegularExpression element(QStringLiteral("<text class=\"([^\"]*)\"[^>]*>$"));
  QList<TPlaceholderPlace> places;
  QString lastHeader;
  for (const QString& line : lines) {
    qsizetype length = 0;
    qsizetype from = 0;
    for (qsizetype at = FindPlaceholder(line, 0, length); at >= 0; at = FindPlaceholder(line, at + length, length)) {
      for (auto it = header.globalMatch(line.left(at).mid(from)); it.hasNext();)
        lastHeader = it.next().captured(1);
      from = at;
      const QRegularExpressionMatch match = element.match(line.left(at));
      places.append({line.mid(at, length), lastHeader, match.hasMatch() ? match.captured(1) : QString()});
    }
    for (auto it = header.globalMatch(line.mid(from)); it.hasNext();)
      lastHeader = it.next().captured(1);
  }
  return places;
}
