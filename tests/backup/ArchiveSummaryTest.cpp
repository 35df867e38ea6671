// What an archive holds is told before it is restored: its company from the
// newest book, the years of its books, its time and kind; and which company
// counts as another than the open one.
#include "backup/ArchiveSummary.h"

#include "backup/ArchiveRestore.h"
#include "datacore/StorageExceptions.h"
#include "foundation/DateTime.h"
#include "foundation/MySettings.h"
#include "foundation/ReplaceSettings.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "tests/backup/BackupFiles.h"
#include "tests/support/CompanyFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using Backup::TCompanyIdentity;
using BackupTest::Image;

// Saves one book as a tree, so the company hanging from it is stored along with it and each year
// can carry a name and NIP of its own.
void StoreBook(Dbstorage::TDBStorageCore& store, int year, const QString& name, const QString& nip)
{
  Zkdataspace::TBook book;
  book.Year = year;
  book.Company->FullName = name;
  book.Company->VatId = nip;
  store.SaveObjectTree(&book);
}


// The settings are reset on both sides of a test, since these tests fill in company fields that
// would otherwise show up as the company of a later one.
class ArchiveSummaryTest : public testing::Test {
protected:
  void SetUp() override { ReplaceSettings(nullptr); }
  void TearDown() override { ReplaceSettings(nullptr); }
  TestSupport::TCompanyFixture Company;
};

TEST_F(ArchiveSummaryTest, ADatabaseArchiveNamesTheNewestBooksCompanyAndEveryYear)
{
  // Stored out of order: the newest year names the company, whatever the
  // older books say.
  StoreBook(Company.Store(), 2019, QStringLiteral("Piekarnia Nowak Sp.J."), QStringLiteral("526-025-09-95"));
  StoreBook(Company.Store(), 2017, QStringLiteral("Piekarnia Anna Nowak"), QStringLiteral("7740001454"));
  StoreBook(Company.Store(), 2018, QStringLiteral("Piekarnia Anna Nowak"), QStringLiteral("7740001454"));
  for (const bool zip : {false, true}) {
    const Backup::TArchiveSummary summary = Backup::SummarizeDatabase(Image(Company.Store(), zip));
    EXPECT_EQ(summary.Kind, 1);
    // An exact match needs the clock to stand still while Image saves the store.
    EXPECT_EQ(summary.Created, EncodeDateTime(2019, 10, 1, 18, 30, 15, 0));
    EXPECT_EQ(summary.Company.Name, QStringLiteral("Piekarnia Nowak Sp.J."));
    EXPECT_EQ(summary.Company.Nip, QStringLiteral("526-025-09-95"));
    // Ascending, though the books were stored as 2019, 2017, 2018.
    EXPECT_EQ(summary.Years, QList<int>({2017, 2018, 2019}));
  }
  // A store without books still makes a valid archive: its summary is empty and nothing is thrown.
  Company.Store().ClearAll();
  const Backup::TArchiveSummary empty = Backup::SummarizeDatabase(Image(Company.Store(), false));
  EXPECT_TRUE(empty.Company.IsEmpty());
  EXPECT_TRUE(empty.Years.isEmpty());

  // Only an archive that would restore is summed up.
  const QByteArray whole = Image(Company.Store(), true);
  // The head of such a half can still be read, so the refusal shows that a summary needs the
  // archive whole. The next one is a settings archive given to the database road.
  EXPECT_THROW(Backup::SummarizeDatabase(whole.left(whole.size() / 2)), Dbstorage::ECorruptedStorage);
  EXPECT_THROW(Backup::SummarizeDatabase(QByteArray("[HEAD]\nCreationDateTime=2019-10-01 18:30:15\n")),
               Dbstorage::ECorruptedStorage);
}

TEST_F(ArchiveSummaryTest, ASettingsArchiveNamesItsCompanySection)
{
  // The full name is left unset here, so the name is put together from first and last name with a
  // space between.
  Settings()->SetCompanyFirstName(QStringLiteral("Jan"));
  Settings()->SetCompanyLastName(QStringLiteral("Kowalski"));
  Settings()->SetCompanyVatid(QStringLiteral("5260250995"));
  const Backup::TArchiveSummary summary = Backup::SummarizeSettings(Backup::SettingsArchiveText());
  EXPECT_EQ(summary.Kind, 2);
  EXPECT_EQ(summary.Company.Name, QStringLiteral("Jan Kowalski"));
  EXPECT_EQ(summary.Company.Nip, QStringLiteral("5260250995"));
  EXPECT_EQ(summary.Created, EncodeDateTime(2019, 10, 1, 18, 30, 15, 0));
  // Without a [HEAD] section the text does not count as a settings archive, even though the
  // company section is there.
  EXPECT_THROW(Backup::SummarizeSettings(QByteArray("[COMPANY]\nVatid=5260250995\n")), Dbstorage::ECorruptedStorage);
}

TEST_F(ArchiveSummaryTest, TheOpenCompanyIsTheNewestBooksWithTheSettingsFillingGaps)
{
  Settings()->SetCompanyFullName(QStringLiteral("Firma z ustawień"));
  Settings()->SetCompanyVatid(QStringLiteral("1111111111"));
  TCompanyIdentity open = Backup::OpenCompany(Company.Store(), *Settings());
  EXPECT_EQ(open.Name, QStringLiteral("Firma z ustawień")) << "no books: the settings";
  EXPECT_EQ(open.Nip, QStringLiteral("1111111111"));
  // The book has a name but an empty NIP. The gap is filled field by field: the name from the
  // book, the NIP from the settings.
  StoreBook(Company.Store(), 2019, QStringLiteral("Firma z ksiąg"), QString());
  open = Backup::OpenCompany(Company.Store(), *Settings());
  EXPECT_EQ(open.Name, QStringLiteral("Firma z ksiąg"));
  EXPECT_EQ(open.Nip, QStringLiteral("1111111111")) << "the books have no NIP";
}

TEST_F(ArchiveSummaryTest, OtherCompaniesByNipElseByName)
{
  struct TCase {
    TCompanyIdentity First, Second;
    bool Other;
  };
  const QString a = QStringLiteral("Piekarnia Nowak");
  const QString b = QStringLiteral("Stolarnia Kowalski");
  // Two NIPs decide when both are given, after hyphens and a PL prefix are dropped: 526-025-09-95
  // and PL5260250995 both become 5260250995, so different names do not matter. With a NIP missing
  // the names decide, without regard to letter case or extra spaces. When no field is filled on
  // both sides the companies do not count as different.
  const TCase cases[] = {
      {{a, QStringLiteral("5260250995")}, {a, QStringLiteral("7740001454")}, true},     // one name, two NIPs
      {{a, QStringLiteral("526-025-09-95")}, {b, QStringLiteral("PL5260250995")}, false},  // one NIP, however written
      {{a, QString()}, {b, QStringLiteral("5260250995")}, true},                         // a NIP missing: names
      {{a, QString()}, {QStringLiteral(" piekarnia  NOWAK "), QString()}, false},
      {{QString(), QStringLiteral("5260250995")}, {b, QString()}, false},                // nothing to compare
      {{}, {a, QStringLiteral("5260250995")}, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Backup::AreOtherCompanies(c.First, c.Second), c.Other)
        << c.First.Name.toStdString() << "/" << c.First.Nip.toStdString() << " vs " << c.Second.Name.toStdString()
        << "/" << c.Second.Nip.toStdString();
    // The answer must not depend on which company is given first.
    EXPECT_EQ(Backup::AreOtherCompanies(c.Second, c.First), c.Other);
  }
}

}  // namespace
