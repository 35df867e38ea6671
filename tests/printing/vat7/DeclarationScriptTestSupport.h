#pragma once
// What the tests of the declaration printouts share: a script that fills a
// template pair from pairs the test gives, the placeholders a body holds
// (for the inventories of the form versions' bodies), and a scope with a
// fake printer, the built-in Polish texts, Polish separators and the
// program's resources.
#include "foundation/FormatSettings.h"
#include "foundation/StrUtils.h"
#include "platform/AnsiCodePage.h"
#include "printing/vat7/DeclarationScript.h"
#include "resources/Resources.h"
#include "tests/printing/BuiltinTexts.h"
#include "tests/printing/FakePrinterScope.h"

#include <QStringList>

#include <utility>
#include <vector>

// Test templates (tests/printing/vat7/data).
inline constexpr int SmallBodyId = 19001;
inline constexpr int SmallClassSheetId = 19002;
inline constexpr int BlankTemplateId = 19004;

class TScriptedDeclarationScript : public TDeclarationScript {
public:
  TScriptedDeclarationScript(int bodyId, int classSheetId, std::vector<std::pair<QString, QString>> pairs = {})
      : FPairs(std::move(pairs))
  {
    FBodyResId = bodyId;
    FClassSheetResId = classSheetId;
    FTitle = QStringLiteral("Deklaracja VAT-7");
  }

  void BuildValues() override
  {
    ++BuildCalls;
    for (const auto& [placeholder, value] : FPairs)
      AddValue(placeholder, value);
  }

  int BuildCalls = 0;

private:
  std::vector<std::pair<QString, QString>> FPairs;
};

// The placeholders of a body resource in the order they stand, each as often
// as it stands.
inline QStringList BodyPlaceholders(int bodyResId)
{
  QStringList lines;
  LoadStringsFromRCDataId(lines, std::uint16_t(bodyResId));
  QStringList placeholders;
  for (const QString& raw : lines) {
    const QString line = QString::fromUtf8(Platform::UnicodeToAnsi(raw));
    qsizetype length = 0;
    for (qsizetype at = FindPlaceholder(line, 0, length); at >= 0; at = FindPlaceholder(line, at + length, length))
      placeholders.append(line.sliced(at, length));
  }
  return placeholders;
}

inline TFormatSettings PolishSeparators()
{
  TFormatSettings settings;
  settings.DecimalSeparator = u',';
  settings.ThousandSeparator = u' ';
  settings.DateSeparator = u'-';
  settings.ShortDateFormat = QStringLiteral("dd-mm-yyyy");
  return settings;
}

struct TDeclarationPrintoutScope {
  TDeclarationPrintoutScope() { Resources::InitResources(); }
  TFakePrinterScope Printer{210, 297, 600};
  TBuiltinTextsScope Texts;
  TScopedFormatSettings Format{PolishSeparators()};
};
