// A hook set: its hooks by name, which of them are installed, calls through
// them, and the list of every set alive.
#include "foundation/HookSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Each hook enters itself in the set through *this as it is initialised, so the order of
// declaration is the order in which Hooks() lists them. The base class is built first, so the set
// is ready to take them.
struct TTestHooks : THookSet {
  TTestHooks() : THookSet("Test") {}
  THook<int(int value)> Twice{*this, "Twice"};
  THook<void()> Ping{*this, "Ping"};
  TWindowHook<int> Window{*this, "Window"};
};

TEST(HookSetTest, ListsItsHooksAndTellsWhichAreUnset)
{
  TTestHooks hooks;
  EXPECT_EQ(hooks.Name(), QStringLiteral("Test"));
  EXPECT_EQ(hooks.Hooks(), (QStringList{QStringLiteral("Twice"), QStringLiteral("Ping"), QStringLiteral("Window")}));
  EXPECT_EQ(hooks.Unset(), hooks.Hooks());

  int window = 7;
  hooks.Twice = [](int value) { return 2 * value; };
  // The window hook keeps the address it is given: Get returns that same pointer, and Clear sets
  // it back to null.
  hooks.Window = &window;
  EXPECT_EQ(hooks.Unset(), QStringList{QStringLiteral("Ping")});
  EXPECT_TRUE(hooks.IsInstalled(QStringLiteral("Twice")));
  EXPECT_FALSE(hooks.IsInstalled(QStringLiteral("Ping")));
  EXPECT_FALSE(hooks.Has(QStringLiteral("Twise"))) << "a misspelt name is no hook";
  EXPECT_EQ(hooks.Twice(21), 42);
  EXPECT_EQ(hooks.Window.Get(), &window);
  EXPECT_FALSE(hooks.Ping);
  // Calling an empty hook throws as an empty std::function does, so a caller that can do without
  // the hook tests it first.
  EXPECT_THROW(hooks.Ping(), std::bad_function_call);

  hooks.Clear();
  EXPECT_EQ(hooks.Unset(), hooks.Hooks());
  EXPECT_EQ(hooks.Window.Get(), nullptr);
}

TEST(HookSetTest, EverySetAliveIsListed)
{
  // Looks for the address alone and never follows the pointer, so it can also be asked about a set
  // that has been destroyed.
  const auto listed = [](const THookSet* set) {
    const auto& all = THookSet::All();
    return std::find(all.begin(), all.end(), set) != all.end();
  };
  const THookSet* gone = nullptr;
  {
    // The set ends with this block, and its destructor has to take it off the list.
    TTestHooks hooks;
    gone = &hooks;
    EXPECT_TRUE(listed(&hooks));
  }
  EXPECT_FALSE(listed(gone));
}

}  // namespace
