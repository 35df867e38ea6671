#pragma once
// Helpers of the VAT-7 tests: the five form versions by name, and reading or
// setting an amount of a declaration by its position on the form.
#include "declarations/Vat7.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace Vat7Test {

using Zkdataspace::TVat7Version;

inline const char* VersionName(TVat7Version version) {
  static const char* names[] = {"Base", "V15", "V16", "V17", "V18"};
  return names[static_cast<int>(version)];
}

inline constexpr TVat7Version AllVersions[] = {TVat7Version::Base, TVat7Version::V15, TVat7Version::V16,
                                               TVat7Version::V17, TVat7Version::V18};

// The amount property at the position; throws when there is none.
inline TCurrencyProperty& AmountAt(const Zkdataspace::TVat7DataBase& data, int position) {
  const auto field = Zkdataspace::Vat7FieldAt(data.GetVersion(), position);
  TCurrencyProperty* amount = field ? data.Amount(*field) : nullptr;
  if (amount == nullptr) {
    throw std::logic_error("no amount at position " + std::to_string(position));
  }
  return *amount;
}

// Every non-zero amount of the data, by position, in whole złoty.
inline std::map<int, double> NonZeroAmounts(const Zkdataspace::TVat7DataBase& data) {
  std::map<int, double> amounts;
  for (const Zkdataspace::TVat7FieldPlace& place : Zkdataspace::Vat7Layout(data.GetVersion())) {
    if (const TCurrencyProperty* amount = data.Amount(place.Field); amount && *amount != Currency()) {
      amounts[place.Position] = static_cast<Currency>(*amount).ToDouble();
    }
  }
  return amounts;
}

}  // namespace Vat7Test
