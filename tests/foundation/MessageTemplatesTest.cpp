/*
 * Checks a list that owns its templates: adding, the single default mark, copying and typed
 * access. The mark shows both through the list and on each template, so the tests compare the two
 * views after every change.
 */
#include "foundation/MessageTemplates.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageTemplates, AddAppendsUnmarkedTemplates) {
  TMessageTemplates list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Default(), nullptr);
  TMessageTemplate* reminder = list.Add("Reminder", "Payment", "Please pay.");
  EXPECT_EQ(list.First(), reminder);
  EXPECT_EQ(list.Last(), reminder);
  EXPECT_EQ(reminder->Description(), "Reminder");
  EXPECT_EQ(reminder->Title(), "Payment");
  EXPECT_EQ(reminder->Content(), "Please pay.");
  EXPECT_FALSE(reminder->IsDefault());
  EXPECT_TRUE(list.Owns());
}

TEST(MessageTemplates, AtMostOneTemplateIsTheDefault) {
  TMessageTemplates list;
  TMessageTemplate* first = list.Add("1", "", "");
  TMessageTemplate* second = list.Add("2", "", "");
  list.SetDefault(second);
  EXPECT_EQ(list.Default(), second);
  list.SetDefault(first);
  EXPECT_EQ(list.GetDefault(), first);
  EXPECT_FALSE(second->IsDefault());
  // A template outside the list matches no entry, so passing it clears first's mark and leaves no
  // default, just as nullptr does.
  TMessageTemplate stranger;
  list.SetDefault(&stranger);
  EXPECT_EQ(list.Default(), nullptr);
  EXPECT_FALSE(first->IsDefault());
  list.SetDefault(second);
  list.SetDefault(nullptr);
  EXPECT_EQ(list.Default(), nullptr);
}

TEST(MessageTemplates, CopyKeepsOrderAndTheDefaultMark) {
  TMessageTemplates source;
  source.Add("a", "A", "text a");
  source.SetDefault(source.Add("b", "B", "text b"));
  TMessageTemplates target;
  // Proves that Copy replaces: appending would give 1 + 2 = 3 entries, not 2.
  target.Add("old", "", "");
  target.Copy(source);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(target.getPointer(0)->Description(), "a");
  EXPECT_EQ(target.getPointer(1)->Content(), "text b");
  EXPECT_NE(target.getPointer(1), source.getPointer(1));
  EXPECT_EQ(target.Default(), target.getPointer(1));
  // Copying a list onto itself must not clear the entries before reading them.
  target.Copy(target);
  EXPECT_EQ(target.Count(), 2);
  TMessageTemplate copy(*target.Default());
  EXPECT_TRUE(copy.IsDefault());
  EXPECT_EQ(copy.Title(), "B");
}

TEST(MessageTemplates, ForeignObjectIsAnInvalidCast) {
  TMessageTemplates list;
  // Any TObject is accepted here; the type is checked on reading, so index 0 throws while index 1,
  // past the end, gives nullptr.
  list.Add(new TObject());
  EXPECT_THROW(list.getPointer(0), EInvalidCast);
  EXPECT_THROW(list.First(), EInvalidCast);
  EXPECT_EQ(list.getPointer(1), nullptr);
}

}  // namespace
