// Wiping a password overwrites the characters where they are held, copies
// that share them included; a copy taken with CopySecret keeps its own.
#include "platform/SecretText.h"

#include <gtest/gtest.h>

namespace {

bool AllZero(const QChar* chars, qsizetype size)
{
  for (qsizetype i = 0; i < size; ++i)
    if (chars[i] != QChar(u'\0')) return false;
  return true;
}

TEST(SecretTextTest, AWipeReachesEveryCopyThatSharesTheCharacters)
{
  QString typed = QString::fromUtf8("Hasło!123");
  const QString shared = typed;  // a copy shares the characters until written
  ASSERT_EQ(shared.constData(), typed.constData());
  Platform::WipeText(typed);
  EXPECT_TRUE(typed.isEmpty());
  EXPECT_EQ(shared.size(), 9);
  EXPECT_TRUE(AllZero(shared.constData(), shared.size())) << "the shared characters still hold the password";

  QByteArray bytes("tajne haslo");
  const QByteArray sharedBytes = bytes;
  Platform::WipeBytes(bytes);
  EXPECT_TRUE(bytes.isEmpty());
  EXPECT_EQ(sharedBytes, QByteArray(11, '\0'));
}

TEST(SecretTextTest, AnOwnCopySurvivesTheWipeOfTheOriginal)
{
  QString typed = QString::fromUtf8("Tajne!1");
  QString kept = Platform::CopySecret(typed);
  EXPECT_NE(kept.constData(), typed.constData());
  Platform::WipeText(typed);
  EXPECT_EQ(kept, QStringLiteral("Tajne!1"));
  EXPECT_TRUE(Platform::CopySecret(QString()).isEmpty());
}

TEST(SecretTextTest, TextOverALiteralIsOnlyEmptied)
{
  // A literal's characters live in read-only memory: writing them would crash.
  QString literal = QStringLiteral("stałe");
  Platform::WipeText(literal);
  EXPECT_TRUE(literal.isEmpty());
  QByteArray raw = QByteArray::fromRawData("surowe", 6);
  Platform::WipeBytes(raw);
  EXPECT_TRUE(raw.isEmpty());
  EXPECT_EQ(QStringLiteral("stałe").size(), 5);
}

}  // namespace
