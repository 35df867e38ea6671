// Words once misspelt in the program's own texts: none of the built-in
// resources (the language texts, the declaration printouts) nor the rows of
// the VAT-7 amount pages on screen holds them again.
#include "gui/declarations/Vat7AmountFrames.h"

#include "resources/Resources.h"

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const char* const Misspellings[] = {"objętycyh", "do księgownia"};

// The misspellings the text holds.
QStringList MisspellingsIn(const QString& text)
{
  QStringList found;
  for (const char* word : Misspellings)
    if (text.contains(QString::fromUtf8(word))) found << QString::fromUtf8(word);
  return found;
}

TEST(BuiltinSpellingTest, NoResourceAndNoVat7PageHoldsAKnownMisspelling)
{
  Resources::InitResources();
  int texts = 0;
  QDirIterator walk(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    ++texts;
    EXPECT_TRUE(MisspellingsIn(text).isEmpty()) << path.toStdString() << ": " << MisspellingsIn(text).join(u' ').toStdString();
  }
  EXPECT_GT(texts, 10) << "the language texts and the printouts were read";

  using Zkdataspace::TVat7Version;
  for (const TVat7Version version :
       {TVat7Version::Base, TVat7Version::V15, TVat7Version::V16, TVat7Version::V17, TVat7Version::V18})
    for (const TVat7AmountPage page : {TVat7AmountPage::OutputTax, TVat7AmountPage::InputTax, TVat7AmountPage::PayableTax})
      for (const TVat7PageRow& row : Vat7PageRows(page, version)) {
        const QString caption = QString::fromUtf8(row.Caption) + u' ' + QString::fromUtf8(row.Caption2);
        EXPECT_TRUE(MisspellingsIn(caption).isEmpty()) << caption.toStdString();
      }
}

}  // namespace
