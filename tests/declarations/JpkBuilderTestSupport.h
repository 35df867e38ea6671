#pragma once
// What the JPK builder tests share: the written text of an element, a
// document that records each report with the name of its element, and the
// taxpayer NIPs and periods both builders take.
#include "foundation/DateTime.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdValue.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace JpkBuilderTest {

// The text an element's value writes; "-" for an element left out and
// "unset" for one never given a value.
inline std::string Written(const TXsdElement* element) {
  if (element->FOmitted) {
    return "-";
  }
  const TXsdValue* value = element->GetValue();
  if (value == nullptr || !value->IsAssigned()) {
    return "unset";
  }
  return value->GetText().toStdString();
}

// Each element writes its expected text.
inline void ExpectWritten(std::initializer_list<std::pair<const TXsdElement*, const char*>> expected) {
  for (const auto& [element, text] : expected) {
    EXPECT_EQ(Written(element), text) << element->GetName().toStdString();
  }
}

// A binding's structure, initialised, whose handler records every report as
// "element=text" and lets the generation go on.
template <class TStructure>
class TNamedReports : public TStructure {
public:
  TNamedReports() {
    this->Initialize();
    this->OnValueError = [this](TXsdValue* value, const QString& text, bool& raise) {
      Reports.append(value->GetOwner()->GetName() + QLatin1Char('=') + text);
      raise = false;
    };
  }

  std::string Joined() const { return Reports.join(QLatin1Char('|')).toStdString(); }

  QStringList Reports;
};

// The taxpayer's NIP as typed and as the file carries it; nullptr: reported
// (with the text as typed) and not written.
struct TNipCase {
  const char* Name;
  const char* Typed;
  const char* Written;
};

inline constexpr TNipCase NipCases[] = {
    {"Hyphens", "779-210-02-63", "7792100263"},
    {"PolishPrefixAndBlanks", " PL 779 210 02 63 ", "7792100263"},
    {"LowerCasePrefix", "pl7792100263", "7792100263"},
    {"WrongCheckDigit", "7792100264", nullptr},
    {"TooShort", "779210026", nullptr},
    // No NIP begins with 0, even one whose check digit adds up.
    {"LeadingZero", "0123456789", nullptr},
    {"ForeignPrefix", "DE123456789", nullptr},
    {"Empty", "", nullptr},
};

// A period of a file and the reports it gives, "element=text" joined by "|".
struct TPeriodCase {
  const char* Name;
  TDateTime From;
  TDateTime To;
  const char* Reports;
};

}  // namespace JpkBuilderTest
