#pragma once
// What the JPK builder tests share: the written text of one element.
#include "xsd/XsdAtom.h"
#include "xsd/XsdValue.h"

#include <string>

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

}  // namespace JpkBuilderTest
