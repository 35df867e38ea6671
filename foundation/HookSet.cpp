/*
 * Hook sets enter themselves in one program-wide list and hooks enter themselves in their set,
 * both from their constructors, so listings and name lookups only walk raw pointers that own
 * nothing.
 */
#include "foundation/HookSet.h"

#include <algorithm>

namespace {

std::vector<THookSet*>& Sets()
{
  // Built on first use, so sets that are static objects in other source files can register in
  // whatever order they are constructed.
  static std::vector<THookSet*> sets;
  return sets;
}

}  // namespace

THookSet::THookSet(const char* name) : FName(name)
{
  Sets().push_back(this);
}

THookSet::~THookSet()
{
  auto& sets = Sets();
  sets.erase(std::remove(sets.begin(), sets.end(), this), sets.end());
}

QStringList THookSet::Hooks() const
{
  QStringList names;
  for (const THookBase* hook : FHooks) names << hook->Name();
  return names;
}

QStringList THookSet::Unset() const
{
  QStringList names;
  for (const THookBase* hook : FHooks)
    if (!hook->IsInstalled()) names << hook->Name();
  return names;
}

const THookBase* THookSet::Find(const QString& hook) const
{
  for (const THookBase* item : FHooks)
    if (item->Name() == hook) return item;
  return nullptr;
}

bool THookSet::Has(const QString& hook) const
{
  return Find(hook) != nullptr;
}

bool THookSet::IsInstalled(const QString& hook) const
{
  const THookBase* item = Find(hook);
  return item != nullptr && item->IsInstalled();
}

void THookSet::Clear()
{
  for (THookBase* hook : FHooks) hook->Reset();
}

const std::vector<THookSet*>& THookSet::All()
{
  return Sets();
}

THookBase::THookBase(THookSet& set, const char* name) : FName(name)
{
  // Runs while the derived set is still being constructed; FHooks already exists because the
  // THookSet base is built before the members.
  set.FHooks.push_back(this);
}
