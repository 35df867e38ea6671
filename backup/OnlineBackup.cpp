/*
 * Turns backup operations into requests of the online backup client and keeps a local model of the
 * remote folder in step with the answers. An operation fills a request begun by NewRequest and
 * sends it with Exchange or ExecuteText. An upload goes through the control sum and Base64; a
 * download comes back through XML, Base64 and the retrieved event to Restore, which hands the
 * bytes to the Backup functions. ListArchives supplies the archive pointers the other operations
 * take. Request and progress event belong to the shared client, so operations must not overlap.
 */
#include "backup/OnlineBackup.h"

#include "backup/ArchiveRestore.h"
#include "backup/BackupHooks.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/StorageExceptions.h"
#include "foundation/MySettings.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextLookup.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"
#include "storage/StorageErrors.h"
#include "platform/AnsiCodePage.h"
#include "platform/Textmorf.h"
#include "platform/ZipArchive.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace Onlinebackup {

using Network::RaiseInvalidResponse;
using Onlinebackupclient::OnlineBackupClient;

namespace {

QByteArray LowerName(const Platform::TXmlElement& element)
{
  return element.Name().toLower();
}

// The required attribute's value with the references resolved.
QByteArray Required(const Platform::TXmlElement& element, const char* name)
{
  const Platform::TXmlAttribute attribute = element.Attribute(name);
  if (!attribute) RaiseInvalidResponse(QString());
  return attribute.Value();
}

std::int32_t LenientInt(const QByteArray& text)
{
  return SafeStrToInt(QString::fromLatin1(text));
}

// The answer as an XML document whose root is named as given (compared as
// written); EInvalidResponse otherwise.
void ParseAnswer(const QByteArray& text, Platform::TXmlDocument& document, const char* root)
{
  // A null root leaves the name unchecked. ListArchives uses that because TRemoteFolder::ReadXml
  // checks the root itself, without regard to letter case.
  if (!document.Parse(text) || (root != nullptr && document.Root().Name() != root)) RaiseInvalidResponse(QString());
}

// Sets the client's progress event for one transfer and unsets it again.
class TProgressScope {
public:
  explicit TProgressScope(const Onlinebackupclient::TWorkEvent& handler)
  {
    OnlineBackupClient().SetOnProgress(handler);
  }
  // Runs on exceptions too, so a failed transfer leaves no handler behind in the shared client.
  ~TProgressScope() { OnlineBackupClient().SetOnProgress({}); }
  // A copy's destructor would unset the event while the transfer still runs.
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;
};

// Begins an operation: the client's request is emptied first, so no field of the former operation
// is sent along. The caller adds its fields and sends at once; another NewRequest in between would
// wipe them.
Network::TRequest& NewRequest(const char* action)
{
  Network::TRequest& request = OnlineBackupClient().GetRequest();
  request.Clear();
  request.Add("obckfld_action", QString::fromLatin1(action));
  return request;
}

[[noreturn]] void RaiseInvalidArchive()
{
  throw Dbstorage::ECorruptedStorage(TextLookup().GetText("BACKUPWND", "ErrorInvalidArchive"));
}

bool IsBase64Blank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The progress event of a transfer's own work before or after the exchange
// (encoding, decoding), through the client, which keeps it to every 50 ms.
class TPace {
public:
  // Decoding a download uses the default mode; StoreArchive passes Writing, so the handler can
  // tell the two directions apart.
  explicit TPace(Onlinebackupclient::TWorkMode mode = Onlinebackupclient::TWorkMode::Reading) : FMode(mode) {}
  void operator()() const { OnlineBackupClient().Pace(FMode); }

private:
  Onlinebackupclient::TWorkMode FMode;
};

// The bytes of the Base64 text, decoded strictly (white space between the
// characters allowed, padding only at the very end) in pieces, with the
// pace between them; EInvalidResponse for text that is no Base64.
QByteArray PacedBase64Decode(QByteArrayView text, const TPace& pace)
{
  // Each piece goes to the decoder as zero-terminated text without a length, so a zero inside
  // would cut the piece short unnoticed.
  if (text.contains('\0')) RaiseInvalidResponse(QString());
  // An upper bound, as blanks are counted too; the added 3 makes up for the division rounding
  // down. Ten characters, two of them line breaks, get 10 / 4 * 3 + 3 = 9 bytes of room for 6
  // bytes of data.
  QByteArray data(text.size() / 4 * 3 + 3, Qt::Uninitialized);
  constexpr qsizetype Piece = qsizetype(4) << 16;  // whole groups of four characters
  // One character more than a piece, for the closing zero that flush writes.
  QByteArray group(Piece + 1, Qt::Uninitialized);
  qsizetype filled = 0;
  qsizetype written = 0;
  bool padded = false;
  // Decodes the gathered characters and appends the bytes. 300000 characters without blanks go as
  // 262144 and 37856, giving 196608 + 28392 = 225000 bytes. Since a full piece is a multiple of
  // four, no group of four is split between two calls.
  const auto flush = [&] {
    // Padding closes the text: nothing may follow a group that had it.
    if (filled == 0) return;
    // The flag comes from the piece before. Blanks after the padding are no harm: they are never
    // gathered, so the last flush returns above with nothing filled.
    if (padded) RaiseInvalidResponse(QString());
    group[filled] = '\0';
    padded = group.left(filled).contains('=');
    const int piece = Textmorf_Base64Decode(group.constData(), reinterpret_cast<std::uint8_t*>(data.data() + written),
                                            unsigned(data.size() - written));
    if (piece < 0) RaiseInvalidResponse(QString());
    written += piece;
    filled = 0;
    pace();
  };
  for (const char c : text) {
    if (IsBase64Blank(c)) continue;
    group[filled++] = c;
    if (filled == Piece) flush();
  }
  // The rest that did not fill a whole piece; does nothing when the text ended exactly on a piece.
  flush();
  if (written == 0) RaiseInvalidResponse(QString());
  // Cuts off the spare room, which was never initialised.
  data.truncate(written);
  return data;
}

// The archive's Base64 text, encoded piece by piece with the pace between
// pieces; empty when it would be too large.
QByteArray PacedBase64(const QByteArray& archive, const TPace& pace)
{
  // The helpers take the length as unsigned; a larger size would wrap round and encode only part
  // of the archive.
  if (archive.size() > qsizetype(std::numeric_limits<unsigned>::max())) return QByteArray();
  const int size = Textmorf_GetBase64EncodeOutputSize(unsigned(archive.size()));
  if (size < 0) return QByteArray();
  // The extra character is room for a closing zero, which the truncation below removes again.
  QByteArray text(qsizetype(size) + 1, Qt::Uninitialized);
  // Only the last piece may end in padding, so the joined pieces equal the text of one single
  // encoding. 200000 bytes go as 196608 and 3392, giving 262144 + 4524 = 266668 characters.
  constexpr qsizetype Piece = qsizetype(3) << 16;  // whole groups of three bytes
  const auto* source = reinterpret_cast<const std::uint8_t*>(archive.constData());
  qsizetype written = 0;
  for (qsizetype at = 0; at < archive.size(); at += Piece) {
    pace();
    const qsizetype count = std::min(Piece, archive.size() - at);
    const int piece = Textmorf_Base64Encode(source + at, unsigned(count), text.data() + written,
                                            unsigned(text.size() - written));
    if (piece < 0) return QByteArray();
    written += piece;
  }
  text.truncate(written);
  return text;
}

}  // namespace

// ---- The remote model ----------------------------------------------------

void TRemoteArchive::ReadXml(const Platform::TXmlElement& element)
{
  // All required attributes are fetched before a field is set, so a missing one raises with the
  // object unchanged.
  const QByteArray name = Required(element, "name");
  const QByteArray appName = Required(element, "appname");
  const QByteArray appCode = Required(element, "appcode");
  const QByteArray size = Required(element, "size");
  const QByteArray transferSize = Required(element, "transfersize");
  const QByteArray creationTime = Required(element, "creationtime");
  // The name comes in the ANSI code page, unlike the application name and the description, which
  // are UTF-8.
  FName = Platform::AnsiToUnicode(name);
  FAppName = QString::fromUtf8(appName);
  FAppCode = appCode;
  FSize = LenientInt(size);
  FTransferSize = LenientInt(transferSize);
  FCreationTime = DbStrToDateTime(QString::fromLatin1(creationTime));
  // The attributes from here on are optional, and an absent one leaves its field as it was. In a
  // new object a missing file type therefore means 1, a database archive.
  if (const auto fileType = element.Attribute("filetype")) FFileType = LenientInt(fileType.Value());
  if (const auto description = element.Attribute("description"))
    FDescription = QString::fromUtf8(Textmorf_Base64Decode_2(description.Value()));
  if (const auto locked = element.Attribute("locked")) FLocked = LenientInt(locked.Value()) != 0;
  if (const auto folder = element.Attribute("folder")) FFolder = LenientInt(folder.Value());
}

void TSubfolder::ReadXml(const Platform::TXmlElement& element)
{
  const QByteArray id = Required(element, "id");
  const QByteArray name = Required(element, "name");
  const QByteArray parent = Required(element, "parent");
  FId = LenientInt(id);
  FName = QString::fromUtf8(name);
  FParent = LenientInt(parent);
}

// The structure keeps ownership; the pointer is good until the next ReadXml clears the list.
TSubfolder* TRemoteFolderStructure::GetRoot() const
{
  for (const auto& item : FItems)
    if (item->FParent < 0) return item.get();
  return nullptr;
}

void TRemoteFolderStructure::ReadXml(const Platform::TXmlElement& element)
{
  FItems.clear();
  for (Platform::TXmlElement child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
    if (child.Name() != "subfolder") continue;
    auto subfolder = std::make_unique<TSubfolder>();
    try {
      subfolder->ReadXml(child);
    } catch (const Network::EInvalidResponse&) {
      // A subfolder lacking a required attribute is left out and the rest still read, whereas a
      // faulty archive item ends the whole listing with an exception.
      continue;
    }
    FItems.push_back(std::move(subfolder));
  }
}

void TRemoteFolder::ReadXml(const Platform::TXmlDocument& document)
{
  const Platform::TXmlElement root = document.Root();
  if (!root || LowerName(root) != "remotefolder") RaiseInvalidResponse(QString());
  // Cleared only after the root was accepted, so a foreign answer leaves the old list alone. From
  // here on, archive pointers handed out earlier are dangling.
  FItems.clear();
  for (Platform::TXmlElement child = root.FirstChildElement(); child; child = child.NextSiblingElement()) {
    const QByteArray name = LowerName(child);
    if (name == "item") {
      auto archive = std::make_unique<TRemoteArchive>();
      archive->ReadXml(child);
      FItems.push_back(std::move(archive));
    } else if (name == "structure") {
      FStructure.ReadXml(child);
    }
  }
}

bool TRemoteFolder::Remove(TRemoteArchive* archive)
{
  // Compares addresses only and never looks into the archive, so a pointer that is not in the list
  // is simply not found.
  const auto found =
      std::find_if(FItems.begin(), FItems.end(), [archive](const auto& item) { return item.get() == archive; });
  if (found == FItems.end()) return false;
  FItems.erase(found);
  return true;
}

// ---- The operations ------------------------------------------------------

int ArchiveControlSum(const QByteArray& bytes)
{
  // Sums a sample spread over the whole archive. With 1000 bytes the step is 1000 / 255 = 3, and
  // the 334 bytes at positions 0, 3, up to 999 are added. Bytes count as unsigned: 200 and 100
  // make 300, and 300 modulo 255 gives 45. An empty archive gives 0.
  const qint64 size = bytes.size();
  const qint64 step = size <= 255 ? 1 : size / 255;
  std::uint64_t total = 0;
  for (qint64 position = 0; position < size; position += step)
    total += static_cast<std::uint8_t>(bytes[position]);
  return static_cast<int>(total % 255);
}

TOnlineBackup::TOnlineBackup() : FRemoteFolder(std::make_unique<TRemoteFolder>()) {}

TOnlineBackup::~TOnlineBackup() = default;

bool TOnlineBackup::IsConnected() const
{
  return OnlineBackupClient().IsLoggedIn();
}

bool TOnlineBackup::HasPassword() const
{
  return OnlineBackupClient().GetHasPassword();
}

std::int32_t TOnlineBackup::GetMaxFileCount() const
{
  return OnlineBackupClient().GetMaxFileCount();
}

QByteArray TOnlineBackup::GetInformationLink() const
{
  return OnlineBackupClient().GetInformationLink();
}

QByteArray TOnlineBackup::GetUserMessage() const
{
  return OnlineBackupClient().GetUserMessage();
}

// Hands the account data to the client. Later changes to these fields reach it only through
// another call, and Connect makes none while a session is open.
void TOnlineBackup::Prepare()
{
  auto& client = OnlineBackupClient();
  client.SetLogin(FLogin);
  client.SetClientVersion(FClientVersion);
  client.SetUrl(FUrl);
  client.SetCertificateFile(FCertificateFile);
}

void TOnlineBackup::Connect()
{
  if (IsConnected()) return;
  Prepare();
  OnlineBackupClient().SetClientLanguage(FClientLanguage);
  OnlineBackupClient().Login();
}

void TOnlineBackup::Disconnect()
{
  OnlineBackupClient().Logout();
}

void TOnlineBackup::ForgetSession()
{
  OnlineBackupClient().DropSession();
}

void TOnlineBackup::ListArchives()
{
  NewRequest("3");
  QByteArray answer;
  QBuffer stream(&answer);
  stream.open(QIODevice::WriteOnly);
  OnlineBackupClient().Exchange(&stream, nullptr);
  stream.close();
  Platform::TXmlDocument document;
  ParseAnswer(answer, document, nullptr);
  // Reached only when the exchange and the parsing went through, so a failure before this point
  // keeps the former listing.
  FRemoteFolder->ReadXml(document);
}

void TOnlineBackup::StoreDatabase()
{
  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  (Store != nullptr ? *Store : Dbstorage::ZkDBStorage()).SaveToStream(&stream, true);
  // The file type stored here is the one Restore later chooses its road by: 1 for a database, 2
  // for settings.
  StoreArchive(stream.buffer(), "1");
}

void TOnlineBackup::StoreSettings()
{
  StoreArchive(Backup::SettingsArchiveText(), "2");
}

void TOnlineBackup::StoreArchive(const QByteArray& archive, const QByteArray& fileType)
{
  // The progress event runs from the start: encoding a large archive takes
  // a noticeable moment of its own.
  const TProgressScope progress(OnProgress);
  // Sum and size describe the raw archive, not the Base64 text, which is about a third longer.
  const int controlSum = ArchiveControlSum(archive);
  Network::TRequest& request = NewRequest("4");
  request.Add("obckfld_controlsum", QString::number(controlSum));
  request.Add("obckfld_archivesize", QString::number(archive.size()));
  {
    // The encoder gets the room the whole Base64 text needs, whatever the
    // archive's size; the request holds that one copy of the text, as bytes.
    const QByteArray content = PacedBase64(archive, TPace(Onlinebackupclient::TWorkMode::Writing));
    // An empty archive also encodes to empty text, so only empty text from a filled archive means
    // that the encoder gave up.
    if (content.isEmpty() && !archive.isEmpty()) throw Exception(QStringLiteral("The archive is too large to send."));
    request.Add(new Onlinebackupclient::TBytesRequestItem("obckfld_archivecontent", content));
    FUploadSize = content.size() + 1;
  }
  request.Add("obckfld_appcode", QString::fromLatin1(FClientVersion));
  request.Add("obckfld_filetype", QString::fromLatin1(fileType));
  OnlineBackupClient().ExecuteText(nullptr);
}

// Downloads, decodes and restores one archive. False means that the retrieved event stopped it;
// true also comes back for a file type that Restore leaves alone.
bool TOnlineBackup::RetrieveArchive(TRemoteArchive* archive)
{
  Network::TRequest& request = NewRequest("5");
  request.Add("obckfld_filename", archive->FName);
  // Set before the exchange so that a progress handler can measure against it from the first call.
  FDownloadSize = archive->FTransferSize;
  QByteArray answer;
  QByteArray data;
  {
    // The progress event runs until the archive is decoded.
    const TProgressScope progress(OnProgress);
    {
      QBuffer stream(&answer);
      stream.open(QIODevice::WriteOnly);
      OnlineBackupClient().Exchange(&stream, nullptr);
    }
    const TPace pace;
    pace();
    // The answer is parsed where it lies and the archive text decoded from
    // there: a large archive is not copied on the way.
    Platform::TXmlDocument document;
    if (!document.ParseInPlace(answer) || document.Root().Name() != "archive") RaiseInvalidResponse(QString());
    pace();
    bool found = false;
    for (Platform::TXmlElement child = document.Root().FirstChildElement(); child; child = child.NextSiblingElement()) {
      if (child.Name() != "contents") continue;
      found = true;
      // Declared outside the condition because the view may point into it until the decoding below
      // is done.
      QByteArray decoded;
      QByteArrayView text = child.ContentView(0);
      // Base64 has no ampersand, so one here means a character reference that must be resolved
      // first. Only then is the text copied.
      if (text.contains('&')) {
        decoded = child.ContentText(0);
        text = decoded;
      }
      // Holds for empty contents as well, since all_of is true for an empty range.
      if (std::all_of(text.cbegin(), text.cend(), IsBase64Blank)) RaiseInvalidResponse(QString());
      // Strict: text that is no Base64 never reaches an event or a restore.
      data = PacedBase64Decode(text, pace);
    }
    if (!found) RaiseInvalidResponse(QString());
  }
  // The document parsed in place inside this buffer is gone by now, so the large text can be
  // released before the restore needs memory.
  answer.clear();
  if (OnArchiveRetrieved) {
    bool goOn = true;
    // The handler gets the bytes read-only. Restore takes them from the array, so it does not
    // matter how far the handler has read.
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    OnArchiveRetrieved(this, archive, &stream, goOn);
    if (!goOn) return false;
  }
  Restore(archive, data);
  return true;
}

void TOnlineBackup::Restore(TRemoteArchive* archive, const QByteArray& data)
{
  // Cleared first and set only when a restore returns, so after a failure it does not name the
  // copy of an earlier one.
  FKeptCopy.clear();
  if (archive->FFileType != 1 && archive->FFileType != 2) return;
  // The remote folder also holds other programs' archives.
  if (Zkdataspace::IsLaterZkSignature(archive->FAppCode)) throw Dbstorage::ELaterFormat(archive->FAppCode);
  if (Zkdataspace::ZkSignatureOrder(archive->FAppCode) == 0) RaiseInvalidArchive();
  // The steps hold the bare archive pointer; handlers must not delete the archive or list the
  // folder anew, which would free it before the restore ends.
  const Backup::TRestoreSteps steps{
      [this, archive] {
        if (OnBeforeRestore) OnBeforeRestore(this, archive);
      },
      [this, archive] {
        if (OnAfterRestore) OnAfterRestore(this, archive);
      }};
  try {
    if (archive->FFileType == 1) {
      FKeptCopy = Backup::RestoreDatabase(Store != nullptr ? *Store : Dbstorage::ZkDBStorage(), data,
                                          LiveDataFile(), steps);
    } else {
      FKeptCopy = Backup::RestoreSettings(Backup::SettingsText(data), LiveSettingsFile(), steps);
    }
  } catch (const Dbstorage::ECorruptedStorage&) {
    // Replaces whatever text the reader raised, so bad content and a foreign application code are
    // reported alike.
    RaiseInvalidArchive();
  }
}

// Joins the names into the one field the service gets, for example a.zip;b.zip.
QByteArray TOnlineBackup::Names(TRemoteArchive* const* archives, int count) const
{
  QStringList names;
  for (int i = 0; i < count; ++i) names << archives[i]->FName;
  return names.join(QLatin1Char(';')).toUtf8();
}

void TOnlineBackup::DeleteArchive(TRemoteArchive* archive)
{
  DeleteArchives(&archive, 1);
}

void TOnlineBackup::DeleteArchives(TRemoteArchive* const* archives, int count)
{
  NewRequest("6").Add("obckfld_filename", QString::fromUtf8(Names(archives, count)));
  OnlineBackupClient().ExecuteText(nullptr);
  // Frees the archives, so the caller's pointers are dangling afterwards. If the request throws,
  // this is skipped and the list stays as it was.
  for (int i = 0; i < count; ++i) FRemoteFolder->Remove(archives[i]);
}

void TOnlineBackup::SetLocked(TRemoteArchive* const* archives, int count, bool locked)
{
  NewRequest(locked ? "13" : "14").Add("obckfld_filename", QString::fromUtf8(Names(archives, count)));
  OnlineBackupClient().ExecuteText(nullptr);
  // Changed here without a new listing, and only once the request has returned without an
  // exception.
  for (int i = 0; i < count; ++i) archives[i]->FLocked = locked;
}

void TOnlineBackup::LockArchive(TRemoteArchive* archive)
{
  SetLocked(&archive, 1, true);
}

void TOnlineBackup::UnlockArchive(TRemoteArchive* archive)
{
  SetLocked(&archive, 1, false);
}

void TOnlineBackup::LockArchives(TRemoteArchive* const* archives, int count)
{
  SetLocked(archives, count, true);
}

void TOnlineBackup::UnlockArchives(TRemoteArchive* const* archives, int count)
{
  SetLocked(archives, count, false);
}

void TOnlineBackup::SetArchiveDescription(TRemoteArchive* archive, const QString& description)
{
  Network::TRequest& request = NewRequest("15");
  request.Add("obckfld_filename", archive->FName);
  // Given as plain text, while a listing brings the description back in Base64, which
  // TRemoteArchive::ReadXml undoes.
  request.Add("obckfld_description", description);
  OnlineBackupClient().ExecuteText(nullptr);
  archive->FDescription = description;
}

void TOnlineBackup::CreatePassword(const QByteArray& password, const QByteArray& email)
{
  OnlineBackupClient().CreatePassword(password, email);
}

void TOnlineBackup::ResetPassword(const QByteArray& password, const QByteArray& email)
{
  OnlineBackupClient().ResetPassword(password, email);
}

QByteArray TOnlineBackup::RemindPassword()
{
  // Without an account there is nothing to reset: told as the login tells it.
  if (FLogin.trimmed().isEmpty()) throw Onlinebackupclient::ENoLogin(Onlinebackupclient::NoLoginText());
  // This request needs no login before it, so the client may not have the address and certificate
  // yet.
  Prepare();
  Network::TRequest& request = NewRequest("10");
  request.Add("obckfld_login", FLogin);
  request.Add("obckfld_clientver", QString::fromLatin1(FClientVersion));
  request.Add("obckfld_clientlang", QString::number(FClientLanguage));
  const QByteArray answer = OnlineBackupClient().ExecuteText(nullptr);
  Platform::TXmlDocument document;
  ParseAnswer(answer, document, "remindpassword");
  // Stays empty when the answer has no message element; with several, the last one counts. The
  // text is turned from UTF-8 into the 8-bit code page.
  QByteArray message;
  for (Platform::TXmlElement child = document.Root().FirstChildElement(); child; child = child.NextSiblingElement())
    if (child.Name() == "message") message = Platform::UnicodeToAnsi(QString::fromUtf8(child.ContentText(0)));
  return message;
}

bool VerifyOnlineBackupPassword(const QByteArray& password)
{
  if (password.size() < 8) return false;
  bool lower = false;
  bool upper = false;
  bool digit = false;
  for (const char c : password) {
    if (c >= 'a' && c <= 'z') {
      lower = true;
    } else if (c >= 'A' && c <= 'Z') {
      upper = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c < '!' || c > '}' || c == '`') {  // punctuation but the back quote and tilde
      return false;
    }
  }
  // Abcdefg1 passes with its 8 characters, while abcdefg1 fails for want of a capital.
  return lower && upper && digit;
}

TOnlineBackup& OnlineBackup()
{
  static TOnlineBackup backup;
  return backup;
}

}  // namespace Onlinebackup
