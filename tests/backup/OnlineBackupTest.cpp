// The online backup operations against the local service: the listing and
// its model, storing, retrieving and restoring through the one restore road,
// and the archive operations that change the model only after success.
#include "backup/OnlineBackup.h"

#include "backup/ArchiveRestore.h"
#include "backup/BackupHooks.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/StorageExceptions.h"
#include "foundation/MySettings.h"
#include "foundation/ReplaceSettings.h"
#include "foundation/ZipStreams.h"
#include "platform/AnsiCodePage.h"
#include "platform/Textmorf.h"
#include "platform/ZipArchive.h"
#include "tests/backup/BackupFiles.h"
#include "tests/backup/BackupService.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace BackupTest {
namespace {

using Network::EInvalidResponse;
using Onlinebackup::TOnlineBackup;
using Onlinebackup::TRemoteArchive;

// Drives the backup operations against the local service and checks both what was sent and what
// changed afterwards. The helpers build framed XML answers; a test scripts one, calls the
// operation on Backup, then reads the posted fields back through Field. Retrieving, locking,
// describing and deleting work on archive pointers taken from the remote folder, so a listing has
// to come first. The service, the backup hooks, the settings and the client behind
// OnlineBackupClient() are shared between tests, which is why SetUp points them at this fixture
// and TearDown unsets the hooks.
QString Item(const QString& name, const QString& extra = {}, const QString& appCode = QStringLiteral("ZK630KRV19"))
{
  // The third argument stands before the second in the text. Without extra the item has no
  // filetype, and extra such as filetype="2" lands just before the closing slash. All three are
  // filled in by one arg call, so a percent sign in a name is not taken for a place marker.
  return QStringLiteral("<item name=\"%1\" appname=\"Księga\" appcode=\"%3\" size=\"10\" "
                        "transfersize=\"20\" creationtime=\"2019-10-01 18:30:15\" %2/>")
      .arg(name, extra, appCode);
}

QJsonObject Listing(const QStringList& body)
{
  return Framed(body);
}

QJsonObject ArchiveAnswer(const QByteArray& base64)
{
  // The text goes in unchecked, so tests can also pass contents that are not valid Base64.
  return Framed({QStringLiteral("<archive><contents>") + QString::fromLatin1(base64) + QStringLiteral("</contents></archive>")});
}



class OnlineBackupTest : public testing::Test {
protected:
  void SetUp() override
  {
    // The address and certificate file are given to Backup and, further down, to the shared client
    // as well, so both point at the same service.
    Backup.FUrl = Service().Url();
    Backup.FCertificateFile = CertificatePath("ca.pem");
    Backup.FLogin = QStringLiteral("jan.kowalski");
    Backup.FClientVersion = "ZK630KRV19";
    Backup.FClientLanguage = 0;
    Backup.Store = &Company.Store();
    // The hooks are kept outside the fixture and capture it. They direct the live files into the
    // temporary folder, so a restore copies and replaces nothing of the user's.
    BackupHooks().LiveDataFile = [this] { return Folder.filePath(QStringLiteral("zk.dat")); };
    BackupHooks().LiveSettingsFile = [this] { return Folder.filePath(QStringLiteral("zk.ini")); };
    // Both restore events are written into one list, so a test can check their order as well as
    // the file type they carry.
    Backup.OnBeforeRestore = [this](TOnlineBackup*, TRemoteArchive* archive) {
      Events << QStringLiteral("before %1").arg(archive->FFileType);
    };
    Backup.OnAfterRestore = [this](TOnlineBackup*, TRemoteArchive* archive) {
      Events << QStringLiteral("after %1").arg(archive->FFileType);
    };
    Onlinebackupclient::OnlineBackupClient().SetUrl(Service().Url());
    Onlinebackupclient::OnlineBackupClient().SetCertificateFile(CertificatePath("ca.pem"));
    // Settings are shared between tests, so values set by an earlier one are dropped here. Passing
    // null still leaves Settings() usable, as the tests call it right afterwards.
    ReplaceSettings(nullptr);
  }
  void TearDown() override
  {
    // Left in place, the hooks would call into a fixture that has been destroyed.
    BackupHooks().LiveDataFile = nullptr;
    BackupHooks().LiveSettingsFile = nullptr;
  }

  static TBackupService& Service() { return TBackupService::Get(); }

  void List(const QStringList& body)
  {
    // The body is wrapped in the root element here, so callers pass only items and the structure.
    // Whatever ListArchives throws passes through to the caller.
    Service().Script({Listing(QStringList{QStringLiteral("<remotefolder>")} + body + QStringList{QStringLiteral("</remotefolder>")})});
    Backup.ListArchives();
  }

  QStringList Names()
  {
    QStringList names;
    for (int i = 0; i < Backup.GetRemoteFolder()->Count(); ++i) names << Backup.GetRemoteFolder()->Item(i)->FName;
    return names;
  }

  QString Field(const char* name, int request = 0)
  {
    // A missing request and a missing field both give an empty string. Tests read request 0 after
    // each new script, so they count on the log starting anew with it.
    const auto requests = Service().Requests();
    if (requests.size() <= static_cast<std::size_t>(request)) return {};
    // The request form-encodes its values and the post once more.
    QByteArray once = requests[request].Values(QLatin1String(name)).value(0).toLatin1();
    // Plus signs become spaces before the percent codes are decoded; the other way round a real
    // plus, common in Base64, would be lost. For example "a%2Bb+c" becomes "a%2Bb c" and then "a+b
    // c".
    return QUrl::fromPercentEncoding(once.replace('+', ' '));
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  QTemporaryDir Folder;
  // Holds a pointer to the company's store. Being declared after Company, it is destroyed before
  // it.
  TOnlineBackup Backup;
  QStringList Events;
};

TEST_F(OnlineBackupTest, ControlSumOfArchives)
{
  QByteArray long510(510, '\0');
  int expected = 0;
  for (int i = 0; i < long510.size(); ++i) {
    long510[i] = static_cast<char>(i * 7);
    // A plain char may be signed, so the cast keeps large bytes positive: at i = 20 the value 140
    // would otherwise count as -116. Of 510 bytes only those at even positions are summed, 255 in
    // all.
    if (i % 2 == 0) expected += static_cast<std::uint8_t>(long510[i]);
  }
  // 97 + 98 + 99 is 294, and 294 modulo 255 is 39.
  EXPECT_EQ(Onlinebackup::ArchiveControlSum("abc"), 39);
  EXPECT_EQ(Onlinebackup::ArchiveControlSum({}), 0);
  EXPECT_EQ(Onlinebackup::ArchiveControlSum(long510), expected % 255);
  EXPECT_EQ(Onlinebackup::ArchiveControlSum(QByteArray(255, '\xff')), 0) << "255 bytes: step 1";
}

TEST_F(OnlineBackupTest, ListingIsReadIntoTheModel)
{
  // The listing carries descriptions as Base64 of UTF-8 text, while the model holds them decoded.
  const QByteArray description = Textmorf_Base64Encode_2(QStringLiteral("Kopia przed zamknięciem roku").toUtf8());
  // ITEM and Structure are accepted despite their capitals, unlike Subfolder. The creation time
  // lacks its seconds, which must not stop the reading either.
  List({QStringLiteral("<ITEM name=\"a.bck\" appname=\"Księga\" appcode=\"ZK630KRV19\" size=\"10\" transfersize=\"20\" "
                       "creationtime=\"2019-10-01 18:30\" description=\"%1\" locked=\"1\" folder=\"4\"/>")
            .arg(QString::fromLatin1(description)),
        Item(QStringLiteral("b.ini"), QStringLiteral("filetype=\"2\"")),
        QStringLiteral("<Structure><subfolder id=\"1\" name=\"Główny\" parent=\"-1\"/>"
                       "<Subfolder id=\"2\" name=\"x\" parent=\"1\"/><subfolder id=\"3\" name=\"Roczne\" parent=\"1\"/>"
                       "<subfolder id=\"4\" parent=\"1\"/></Structure>")});
  ASSERT_EQ(Names(), QStringList({QStringLiteral("a.bck"), QStringLiteral("b.ini")}));
  const TRemoteArchive* first = Backup.GetRemoteFolder()->Item(0);
  EXPECT_EQ(first->FAppName, QStringLiteral("Księga"));
  EXPECT_EQ(first->FFileType, 1) << "no file type: a database archive";
  EXPECT_EQ(first->FDescription, QStringLiteral("Kopia przed zamknięciem roku"));
  EXPECT_TRUE(first->FLocked);
  // The folder number is kept as listed, even though subfolder 4 itself is skipped for having no
  // name.
  EXPECT_EQ(first->FFolder, 4);
  EXPECT_EQ(first->FTransferSize, 20);
  EXPECT_EQ(Backup.GetRemoteFolder()->Item(1)->FFileType, 2);
  // This reference is read again after the next listing, so the structure has to live on in the
  // same object.
  auto& structure = Backup.GetRemoteFolder()->Structure();
  // Subfolders 1 and 3 remain. Number 1, whose parent is -1, is the root.
  ASSERT_EQ(structure.Count(), 2) << "a capitalised subfolder and one without a name are skipped";
  EXPECT_EQ(structure.GetRoot()->FName, QStringLiteral("Główny"));
  EXPECT_EQ(structure.Item(1)->FName, QStringLiteral("Roczne"));

  // Without a structure the subfolders stay; an item without its transfer
  // size stops the reading and keeps what was read before it.
  EXPECT_THROW(List({Item(QStringLiteral("c.bck")),
                     QStringLiteral("<item name=\"d\" appname=\"\" appcode=\"\" size=\"1\" creationtime=\"\"/>"),
                     Item(QStringLiteral("e.bck"))}),
               EInvalidResponse);
  // The earlier a.bck and b.ini are gone, so the model was emptied before reading; "d" failed and
  // "e.bck" was not reached.
  EXPECT_EQ(Names(), QStringList({QStringLiteral("c.bck")}));
  EXPECT_EQ(structure.Count(), 2);

  // A wrong root and an unclosed one are refused before the model is touched, so c.bck from the
  // previous listing stays.
  for (const QString& bad : {QStringLiteral("<list/>"), QStringLiteral("<remotefolder>")}) {
    Service().Script({Listing({bad})});
    EXPECT_THROW(Backup.ListArchives(), EInvalidResponse) << bad.toStdString();
    EXPECT_EQ(Names(), QStringList({QStringLiteral("c.bck")}));
  }
}

TEST_F(OnlineBackupTest, StoringSendsTheArchiveTheServiceDecodes)
{
  Company.AddCustomer(QStringLiteral("Zakład Stolarski Kowalski"), QStringLiteral("5260250995"));
  Service().Script({Framed({QStringLiteral("OK")})});
  Backup.StoreDatabase();
  EXPECT_EQ(Field("obckfld_action"), QStringLiteral("4"));
  const QByteArray sent = Textmorf_Base64Decode_2(Field("obckfld_archivecontent").toLatin1());
  ASSERT_TRUE(sent.startsWith("PK\x03\x04")) << "the zipped image";
  // The size and the control sum describe the zipped bytes, not the longer Base64 text that
  // carries them.
  EXPECT_EQ(Field("obckfld_archivesize").toLongLong(), sent.size());
  EXPECT_EQ(Field("obckfld_controlsum").toInt(), Onlinebackup::ArchiveControlSum(sent));
  EXPECT_EQ(Field("obckfld_appcode"), QStringLiteral("ZK630KRV19"));
  EXPECT_EQ(Field("obckfld_filetype"), QStringLiteral("1"));
  // The upload size is one more than the length of the Base64 text: 1,000 characters would give
  // 1,001.
  EXPECT_EQ(Backup.FUploadSize, Field("obckfld_archivecontent").size() + 1);
  // Unpacking replaces the buffer's contents, so it works on a copy and leaves the sent bytes
  // alone.
  QByteArray unpacked = sent;
  QBuffer stream(&unpacked);
  stream.open(QIODevice::ReadWrite);
  UnzipStreamInPlace(&stream);
  QBuffer own;
  own.open(QIODevice::ReadWrite);
  // With false the store writes its image unzipped, the form the upload has after unpacking. The
  // store has not changed since it was sent, so the two must match byte for byte.
  Company.Store().SaveToStream(&own, false);
  EXPECT_EQ(unpacked, own.data());

  Service().Script({Framed({QStringLiteral("OK")})});
  Settings()->SetView(1);
  Backup.StoreSettings();
  EXPECT_EQ(Field("obckfld_filetype"), QStringLiteral("2"));
  const QByteArray settings = Textmorf_Base64Decode_2(Field("obckfld_archivecontent").toLatin1());
  // The section name can be read directly in the decoded bytes, so settings travel as plain text
  // and not zipped.
  EXPECT_TRUE(settings.contains("[HEAD]"));

  // Small archives get the room their Base64 needs.
  for (const QByteArray& small : {QByteArray("a"), QByteArray("abcd"), QByteArray(15, 'x')}) {
    Service().Script({Framed({QStringLiteral("OK")})});
    // Lengths 1, 4 and 15 give Base64 texts of 4, 8 and 20 characters, the first two padded with
    // two equals signs and the last with none.
    Backup.StoreArchive(small, "1");
    EXPECT_EQ(Textmorf_Base64Decode_2(Field("obckfld_archivecontent").toLatin1()), small);
  }
  EXPECT_FALSE(Onlinebackupclient::OnlineBackupClient().GetOnProgress()) << "the progress event is unset again";
}

TEST_F(OnlineBackupTest, RetrievedDatabaseIsRestoredAndTheLiveFileKept)
{
  Company.AddCustomer(QStringLiteral("Zakład Stolarski Kowalski"), QStringLiteral("5260250995"));
  QBuffer image;
  image.open(QIODevice::ReadWrite);
  // Both images are taken while the store has one customer. The second is added only afterwards,
  // so a count of one after the restore shows that the store was really replaced.
  Company.Store().SaveToStream(&image, true);
  QBuffer plain;
  plain.open(QIODevice::ReadWrite);
  Company.Store().SaveToStream(&plain, false);
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  // Written where the LiveDataFile hook points, so the restore finds a live file to keep a copy
  // of.
  PutBytes(Folder.filePath(QStringLiteral("zk.dat")), "live data");
  List({Item(QStringLiteral("a.bck"))});

  Service().Script({ArchiveAnswer(Textmorf_Base64Encode_2(image.data()))});
  EXPECT_TRUE(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)));
  EXPECT_EQ(Field("obckfld_filename"), QStringLiteral("a.bck"));
  EXPECT_EQ(Events, QStringList({QStringLiteral("before 1"), QStringLiteral("after 1")}));
  EXPECT_EQ(Company.CustomerCount(), 1);
  QBuffer after;
  after.open(QIODevice::ReadWrite);
  Company.Store().SaveToStream(&after, false);
  EXPECT_EQ(after.data(), plain.data());
  EXPECT_EQ(FileBytes(Folder.filePath(QStringLiteral("zk.dat_bck"))), QByteArray("live data"));

  // A second restore keeps the first copy and adds another.
  Events.clear();
  // This time the image saved with false is sent, so a restore has to accept that form too.
  Service().Script({ArchiveAnswer(Textmorf_Base64Encode_2(plain.data()))});
  EXPECT_TRUE(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)));
  EXPECT_EQ(Events.size(), 2);
  EXPECT_EQ(FileBytes(Folder.filePath(QStringLiteral("zk.dat_bck"))), QByteArray("live data"));
  // The name ending in _bck is taken by the first copy, so the second one gets a number instead of
  // overwriting it.
  EXPECT_TRUE(QFile::exists(Folder.filePath(QStringLiteral("zk.dat_bck2"))));
}

TEST_F(OnlineBackupTest, RetrievedSettingsAreRestoredWithDefaultsForAbsentKeys)
{
  Settings()->SetView(1);
  QByteArray text = Backup::SettingsArchiveText();
  ReplaceSettings(nullptr);
  // Renaming the key makes it absent from the archive while the rest of the text stays valid.
  text.replace("DoAutobackup", "Unknown");
  // Both settings are moved away from the expected result: autobackup can only turn true through
  // its default, and the view can only become 1 from the archive.
  Settings()->SetDoAutobackup(false);
  Settings()->SetView(0);
  PutBytes(Folder.filePath(QStringLiteral("zk.ini")), "[X]\nlive=1\n");
  List({Item(QStringLiteral("s.ini"), QStringLiteral("filetype=\"2\""))});
  Service().Script({ArchiveAnswer(Textmorf_Base64Encode_2(text))});
  EXPECT_TRUE(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)));
  EXPECT_EQ(Events, QStringList({QStringLiteral("before 2"), QStringLiteral("after 2")}));
  EXPECT_EQ(Settings()->View(), 1);
  EXPECT_TRUE(Settings()->DoAutobackup()) << "a key absent from the archive has its default";
  // The live text closes the copy after a blank line, so the copy is checked by its end and not as
  // a whole.
  EXPECT_TRUE(FileBytes(Folder.filePath(QStringLiteral("zk.ini_bck"))).endsWith("\n\n[X]\nlive=1\n"));

  // Zipped, it is unpacked first.
  Settings()->SetView(0);
  Service().Script({ArchiveAnswer(Textmorf_Base64Encode_2(Platform::ZipSingleEntry(text, "x", QDateTime::currentDateTime())))});
  EXPECT_TRUE(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)));
  EXPECT_EQ(Settings()->View(), 1);
}

struct TRefusedRetrieve {
  const char* Name;
  QString Extra;          // attributes of the listed archive
  QString AppCode;
  QJsonObject Answer;
  // True means the answer itself cannot be read, which must show before OnArchiveRetrieved is
  // raised. False means the contents decode but are rejected as a corrupted archive.
  bool InvalidResponse;   // else an invalid archive
};

TEST_F(OnlineBackupTest, ArchivesThatAreNotThisProgramsRestoreNothing)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  QBuffer image;
  image.open(QIODevice::ReadWrite);
  Company.Store().SaveToStream(&image, true);
  // An image the program would accept, so that a row using it fails for its own reason, such as
  // the foreign program code or the wrong file type.
  const QByteArray good = Textmorf_Base64Encode_2(image.data());
  // Settings text without the [HEAD] section that stored settings contain.
  const QByteArray iniText = Textmorf_Base64Encode_2("[VIEW]\nView=1\n");
  const TRefusedRetrieve cases[] = {
      {"ForeignProgram", {}, QStringLiteral("RY344KRV19"), ArchiveAnswer(good), false},
      {"SettingsTypeHoldingAStore", QStringLiteral("filetype=\"2\""), QStringLiteral("ZK630KRV19"), ArchiveAnswer(good), false},
      {"SettingsWithoutHead", QStringLiteral("filetype=\"2\""), QStringLiteral("ZK630KRV19"), ArchiveAnswer(iniText), false},
      {"DatabaseTypeHoldingText", {}, QStringLiteral("ZK630KRV19"), ArchiveAnswer(iniText), false},
      {"NotBase64", {}, QStringLiteral("ZK630KRV19"), ArchiveAnswer("UEsDBA==!!**"), true},
      {"EmptyContents", {}, QStringLiteral("ZK630KRV19"), Framed({QStringLiteral("<archive><contents></contents></archive>")}), true},
      {"NoContents", {}, QStringLiteral("ZK630KRV19"), Framed({QStringLiteral("<archive/>")}), true},
      {"OtherRoot", {}, QStringLiteral("ZK630KRV19"), Framed({QStringLiteral("<Archive><contents>") + QString::fromLatin1(good) + QStringLiteral("</contents></Archive>")}), true},
  };
  for (const TRefusedRetrieve& row : cases) {
    SCOPED_TRACE(row.Name);
    List({Item(QStringLiteral("x.bck"), row.Extra, row.AppCode)});
    Events.clear();
    int retrieved = 0;
    // The handler leaves its bool alone, so it only counts and does not stop the restore. It
    // refers to a local of this pass and is therefore set again in each one and removed after the
    // loop.
    Backup.OnArchiveRetrieved = [&retrieved](TOnlineBackup*, TRemoteArchive*, QBuffer*, bool&) { ++retrieved; };
    Service().Script({row.Answer});
    if (row.InvalidResponse) {
      EXPECT_THROW(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)), EInvalidResponse);
      EXPECT_EQ(retrieved, 0);
    } else {
      try {
        Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0));
        ADD_FAILURE() << "restored";
      } catch (const Dbstorage::ECorruptedStorage& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Wybrane archiwum ma nieprawidłową strukturę i nie może zostać odczytane."));
      }
    }
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(Company.CustomerCount(), 1);
    EXPECT_FALSE(QFile::exists(Folder.filePath(QStringLiteral("zk.dat_bck"))));
  }
  Backup.OnArchiveRetrieved = {};

  // Type 3 is listed, retrieved and not restored.
  List({Item(QStringLiteral("y"), QStringLiteral("filetype=\"3\""))});
  Service().Script({ArchiveAnswer(good)});
  // Retrieving succeeds although nothing is restored, so a true result alone does not mean that a
  // restore took place.
  EXPECT_TRUE(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)));
  EXPECT_TRUE(Events.isEmpty());

  // The handler stops it: nothing is restored.
  List({Item(QStringLiteral("z"))});
  QByteArray handed;
  Backup.OnArchiveRetrieved = [&handed](TOnlineBackup*, TRemoteArchive*, QBuffer* data, bool& goOn) {
    handed = data->data();
    goOn = false;
  };
  Service().Script({ArchiveAnswer(good)});
  // Clearing goOn makes the call return false rather than throw.
  EXPECT_FALSE(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)));
  // The handler gets the bytes as decoded from Base64, before any unpacking.
  EXPECT_EQ(handed, image.data()) << "the archive as stored";
  EXPECT_TRUE(Events.isEmpty());
}

// A large archive's text is decoded piece by piece: it must come out whole,
// also wrapped in lines, and padding that ends a piece before more text is
// still refused.
TEST_F(OnlineBackupTest, LargeArchiveTextsDecodeWholeOrNotAtAll)
{
  // 600,000 bytes make 800,000 characters, more than three pieces of 262,144, and need no padding
  // as the length divides by three.
  QByteArray archive(600000, Qt::Uninitialized);
  for (qsizetype i = 0; i < archive.size(); ++i) archive[i] = char((i * 7919) >> 3);
  QByteArray wrapped;
  const QByteArray text = archive.toBase64();
  // Lines of 76 characters with their line ends shift the text against the pieces, so these have
  // to be joined correctly when line ends are left out.
  for (qsizetype at = 0; at < text.size(); at += 76) wrapped += text.mid(at, 76) + "\r\n";
  // 196,607 bytes are 262,144 characters ending with "=": a whole piece.
  const QByteArray paddedPiece = archive.left(196607).toBase64();
  ASSERT_TRUE(paddedPiece.endsWith('='));
  // The refused rows differ from good text in one point each. "QUJD" is a valid group and wrong
  // only for following padding. The asterisk replaces the character at 300,000, past the first
  // piece, and leaves the length unchanged.
  const struct {
    const char* Name;
    QByteArray Text;
    QByteArray Expected;  // empty: refused
  } cases[] = {
      {"Plain", text, archive},
      {"WrappedInLines", wrapped, archive},
      {"ExactlyOnePieceWithPadding", paddedPiece, archive.left(196607)},
      {"TextAfterAPaddedPiece", paddedPiece + "QUJD", {}},
      {"ForeignCharacterInALaterPiece", text.left(300000) + "*" + text.mid(300001), {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    List({Item(QStringLiteral("x.bck"))});
    QByteArray handed;
    // The handler keeps the decoded bytes and stops there, as they are no store that could be
    // restored. That is why the rows that decode expect false.
    Backup.OnArchiveRetrieved = [&handed](TOnlineBackup*, TRemoteArchive*, QBuffer* data, bool& goOn) {
      handed = data->data();
      goOn = false;
    };
    Service().Script({ArchiveAnswer(row.Text)});
    if (row.Expected.isEmpty()) {
      EXPECT_THROW(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)), EInvalidResponse);
      // A refusal in a later piece must not hand over the pieces decoded before it.
      EXPECT_TRUE(handed.isEmpty());
    } else {
      EXPECT_FALSE(Backup.RetrieveArchive(Backup.GetRemoteFolder()->Item(0)));
      // Compared as a plain condition, so a failure does not print hundreds of thousands of bytes.
      EXPECT_TRUE(handed == row.Expected);
    }
  }
  Backup.OnArchiveRetrieved = {};
}

TEST(OnlineBackupPasswordRule, Table)
{
  // A password needs eight characters with an upper case letter, a lower case letter and a digit.
  // The rows with a blank, back quote, tilde or Polish letter have nine characters and meet all of
  // that, so the one foreign character decides.
  const struct {
    const char* Name;
    // Bytes, not Unicode text. The Polish letter's literal is split in two because the "e" after
    // \xB3 would otherwise be read as another hex digit.
    const char* Password;
    bool Valid;
  } cases[] = {
      {"OneUpperSixLowerOneDigit", "Abcdefg1", true},
      {"NoUpperCaseLetter", "abcdefg1", false},
      {"NoLowerCaseLetter", "ABCDEFG1", false},
      {"NoDigit", "Abcdefgh", false},
      {"SevenCharacters", "Abcdef1", false},
      {"Blank", "Abcd efg1", false},
      {"BackQuote", "Abcd`efg1", false},
      {"Tilde", "Abcd~efg1", false},
      {"PolishLetter", "Abcd\xB3" "efg1", false},
      {"ExclamationMarkAdded", "Abcdefg1!", true},
      {"EveryAllowedPunctuation", "Aa1!\"#$%&'()*+,-./:;<=>?@[\\]^_{|}", true},
      {"LongAndValid", "Abcdefghijklmnopqrstuvwxyz0123456789", true},
  };
  for (const auto& row : cases)
    EXPECT_EQ(Onlinebackup::VerifyOnlineBackupPassword(QByteArray(row.Password)), row.Valid) << row.Name;
}

TEST_F(OnlineBackupTest, ArchiveOperationsChangeTheModelOnlyAfterSuccess)
{
  List({Item(QStringLiteral("a")), Item(QStringLiteral("b")), Item(QStringLiteral("c")), Item(QStringLiteral("d"))});
  auto* folder = Backup.GetRemoteFolder();
  // The third archive is left out, so the operations are tried on a selection with a gap and "c"
  // must stay untouched throughout.
  std::vector<TRemoteArchive*> three{folder->Item(0), folder->Item(1), folder->Item(3)};

  Service().Script({Fail(20, QStringLiteral("Odmowa"))});
  // The service refuses first, and the flag must still be unset afterwards; the same call then
  // succeeds with the next answer.
  EXPECT_THROW(Backup.LockArchives(three.data(), 3), EInvalidResponse);
  EXPECT_FALSE(three[0]->FLocked);
  Service().Script({Framed({QStringLiteral("OK")})});
  Backup.LockArchives(three.data(), 3);
  EXPECT_EQ(Field("obckfld_action"), QStringLiteral("13"));
  // One request serves all the archives, their names joined by semicolons in the order of the
  // array.
  EXPECT_EQ(Field("obckfld_filename"), QStringLiteral("a;b;d"));
  EXPECT_TRUE(three[0]->FLocked && three[1]->FLocked && three[2]->FLocked);
  EXPECT_FALSE(folder->Item(2)->FLocked);
  Service().Script({Framed({QStringLiteral("OK")})});
  Backup.UnlockArchive(three[1]);
  EXPECT_EQ(Field("obckfld_action"), QStringLiteral("14"));
  EXPECT_FALSE(three[1]->FLocked);

  const QString polish = QStringLiteral("Zażółć gęślą jaźń – koniec roku");
  Service().Script({Fail(20, QStringLiteral("Odmowa"))});
  EXPECT_THROW(Backup.SetArchiveDescription(three[0], polish), EInvalidResponse);
  // The refused description must not reach the model, although the caller passed it in.
  EXPECT_TRUE(three[0]->FDescription.isEmpty());
  Service().Script({Framed({QStringLiteral("OK")})});
  Backup.SetArchiveDescription(three[0], polish);
  EXPECT_EQ(Field("obckfld_action"), QStringLiteral("15"));
  EXPECT_EQ(Field("obckfld_description"), polish) << "URL-encoded UTF-8, decoded by the service";
  EXPECT_EQ(three[0]->FDescription, polish);

  Service().Script({Fail(20, QStringLiteral("Odmowa"))});
  EXPECT_THROW(Backup.DeleteArchives(three.data(), 3), EInvalidResponse);
  EXPECT_EQ(folder->Count(), 4);
  Service().Script({Framed({QStringLiteral("OK")})});
  // The three archives leave the folder here, so their pointers are not used any more below.
  Backup.DeleteArchives(three.data(), 3);
  EXPECT_EQ(Field("obckfld_action"), QStringLiteral("6"));
  EXPECT_EQ(Field("obckfld_filename"), QStringLiteral("a;b;d"));
  EXPECT_EQ(Names(), QStringList({QStringLiteral("c")}));
}

TEST_F(OnlineBackupTest, RemindPasswordReadsTheMessage)
{
  // Of two messages the later one is expected as the result.
  Service().Script({Framed({QStringLiteral("<remindpassword><message>Wysłano list</message><message>Sprawdź pocztę</message></remindpassword>")})});
  // The message comes back in the ANSI code page and has to be converted before it is compared
  // with Unicode text.
  EXPECT_EQ(Platform::AnsiToUnicode(Backup.RemindPassword()), QStringLiteral("Sprawdź pocztę"));
  EXPECT_EQ(Field("obckfld_action"), QStringLiteral("10"));
  EXPECT_EQ(Field("obckfld_login"), QStringLiteral("jan.kowalski"));
  EXPECT_EQ(Field("obckfld_clientlang"), QStringLiteral("0"));
  // An answer with another root element is refused rather than read as an empty message.
  Service().Script({Framed({QStringLiteral("<other/>")})});
  EXPECT_THROW(Backup.RemindPassword(), EInvalidResponse);
}

}  // namespace
}  // namespace BackupTest
