/*
 * Keeps the makers in a function-local static, built on first use, so registration cannot run
 * before the list exists. Empty makers are dropped.
 */
#include "app/SettingsPageMakers.h"

#include <utility>

namespace {

std::vector<TSettingsPageMaker>& Makers()
{
  static std::vector<TSettingsPageMaker> makers;
  return makers;
}

}  // namespace

void RegisterSettingsPage(TSettingsPageMaker maker)
{
  if (maker) Makers().push_back(std::move(maker));
}

void ClearSettingsPages() { Makers().clear(); }

const std::vector<TSettingsPageMaker>& RegisteredSettingsPages() { return Makers(); }
