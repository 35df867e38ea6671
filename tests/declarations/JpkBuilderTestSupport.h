#pragma once
// What the JPK builder tests share: the written text of an element.
#include "xsd/XsdAtom.h"
#include "xsd/XsdValue.h"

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
  if (element->GetValue() == nullptr || !element->GetValue()->IsAssigned()) {
    return "unset";
  }
  return element->GetValue()->GetText().toStdString();
}

// Each element writes its expected text.
inline void ExpectWritten(std::initializer_list<std::pair<const TXsdElement*, const char*>> expected) {
  for (const auto& [element, text] : expected) {
    EXPECT_EQ(Written(element), text) << element->GetName().toStdString();
  }
}

}  // namespace JpkBuilderTest
