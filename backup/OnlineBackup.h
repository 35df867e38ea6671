#pragma once
// TOnlineBackup: the program's one entry to the online backup service. It
// keeps the account data start-up gives it, logs in and out through the
// client, lists the remote folder into a model of its own (TRemoteFolder of
// TRemoteArchive, with the folder structure of TSubfolder), stores the
// database or the settings, retrieves an archive and restores from it,
// deletes, protects, unprotects and describes archives, and sets, changes or
// resets the account's password.
//
// The local model changes only after the service accepted a request. A
// retrieved archive is restored through the one restore road
// (ArchiveRestore.h) and only when it is this program's: its application
// code is one of the program's data-format signatures and its content is
// what its type says (1: a store image, zipped or plain, whose signature
// the store accepts; 2: a settings text with its "HEAD" section). Other
// types are listed and never restored.
//
// Throws: what the client throws (EConnectError, EInvalidResponse,
// ELoginCancelled, ENoLogin); EInvalidResponse for a malformed XML answer
// or archive text that is no Base64 (before any event); ECorruptedStorage
// ("ErrorInvalidArchive") for an archive that is not this program's, and
// what the restore road throws. GUI thread only.
#include "backup/OnlineBackupClient.h"
#include "foundation/DateTime.h"
#include "platform/XmlDom.h"
#include "storage/DBStorageCore.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Onlinebackup {

class TRemoteArchive {
public:
  virtual ~TRemoteArchive() = default;
  // Raises EInvalidResponse when a required attribute is missing.
  virtual void ReadXml(const Platform::TXmlElement& element);

  QString FAppName;
  QString FName;
  QByteArray FAppCode;
  std::int32_t FFileType = 1;
  TDateTime FCreationTime = 0.0;
  std::int32_t FSize = 0;
  std::int32_t FTransferSize = 0;
  QString FDescription;
  bool FLocked = false;
  std::int32_t FFolder = 0;
};

class TSubfolder {
public:
  virtual ~TSubfolder() = default;
  virtual void ReadXml(const Platform::TXmlElement& element);

  std::int32_t FId = 0;
  QString FName;
  std::int32_t FParent = 0;
};

class TRemoteFolderStructure {
public:
  virtual ~TRemoteFolderStructure() = default;
  virtual int Count() const { return static_cast<int>(FItems.size()); }
  virtual TSubfolder* Item(int index) const { return FItems[static_cast<std::size_t>(index)].get(); }
  // The first subfolder with a negative parent; null when there is none.
  virtual TSubfolder* GetRoot() const;
  virtual void ReadXml(const Platform::TXmlElement& element);

private:
  std::vector<std::unique_ptr<TSubfolder>> FItems;
};

class TRemoteFolder {
public:
  virtual ~TRemoteFolder() = default;
  virtual void ReadXml(const Platform::TXmlDocument& document);
  virtual int Count() const { return static_cast<int>(FItems.size()); }
  virtual TRemoteArchive* Item(int index) const { return FItems[static_cast<std::size_t>(index)].get(); }
  // Takes the archive out and frees it; false when it is not listed.
  virtual bool Remove(TRemoteArchive* archive);
  TRemoteFolderStructure& Structure() { return FStructure; }

private:
  std::vector<std::unique_ptr<TRemoteArchive>> FItems;
  TRemoteFolderStructure FStructure;
};

class TOnlineBackup;
using TArchiveRetrievedEvent =
    std::function<void(TOnlineBackup* sender, TRemoteArchive* archive, QBuffer* data, bool& goOn)>;
using TRestoreEvent = std::function<void(TOnlineBackup* sender, TRemoteArchive* archive)>;

// The control sum of an uploaded archive: every step-th byte (step 1 up to
// 255 bytes, else size / 255) added, modulo 255.
int ArchiveControlSum(const QByteArray& bytes);

class TOnlineBackup {
public:
  TOnlineBackup();
  virtual ~TOnlineBackup();
  TOnlineBackup(const TOnlineBackup&) = delete;
  TOnlineBackup& operator=(const TOnlineBackup&) = delete;

  virtual TRemoteFolder* GetRemoteFolder() { return FRemoteFolder.get(); }
  virtual bool IsConnected() const;
  virtual bool HasPassword() const;
  virtual std::int32_t GetMaxFileCount() const;
  virtual QByteArray GetInformationLink() const;
  virtual QByteArray GetUserMessage() const;
  virtual void StoreArchive(const QByteArray& archive, const QByteArray& fileType);

  virtual void Connect();
  virtual void Disconnect();
  // Drops the session here without a word to the service, which ends an
  // unused session itself: for a connect whose listing failed, so that the
  // program does not call itself connected to a folder it could not read.
  virtual void ForgetSession();
  virtual void ListArchives();
  virtual void StoreDatabase();
  virtual void StoreSettings();
  virtual bool RetrieveArchive(TRemoteArchive* archive);
  virtual void DeleteArchive(TRemoteArchive* archive);
  virtual void DeleteArchives(TRemoteArchive* const* archives, int count);
  virtual void LockArchive(TRemoteArchive* archive);
  virtual void UnlockArchive(TRemoteArchive* archive);
  virtual void LockArchives(TRemoteArchive* const* archives, int count);
  virtual void UnlockArchives(TRemoteArchive* const* archives, int count);
  virtual void SetArchiveDescription(TRemoteArchive* archive, const QString& description);
  virtual void CreatePassword(const QByteArray& password, const QByteArray& email);
  virtual void ResetPassword(const QByteArray& password, const QByteArray& email);
  virtual QByteArray RemindPassword();

  QByteArray FUrl;
  QString FLogin;
  QByteArray FClientVersion;
  std::int32_t FClientLanguage = -1;
  TArchiveRetrievedEvent OnArchiveRetrieved;
  TRestoreEvent OnBeforeRestore;
  TRestoreEvent OnAfterRestore;
  Onlinebackupclient::TWorkEvent OnProgress;
  std::int64_t FDownloadSize = 0;
  std::int64_t FUploadSize = 0;
  // The certificate file the client trusts for the service (empty: the
  // system's authorities).
  QString FCertificateFile;
  // The store a database archive is restored into (null: the program's).
  Dbstorage::TDBStorageCore* Store = nullptr;
  // Where the last restore kept the company's previous file (empty: there
  // was none, or nothing was restored yet).
  QString FKeptCopy;

private:
  void Prepare();
  QByteArray Names(TRemoteArchive* const* archives, int count) const;
  void SetLocked(TRemoteArchive* const* archives, int count, bool locked);
  void Restore(TRemoteArchive* archive, const QByteArray& data);

  std::unique_ptr<TRemoteFolder> FRemoteFolder;
};

// The process-wide object.
TOnlineBackup& OnlineBackup();

// The rule for a new account password (8-bit text): at least 8 characters,
// each a letter A-Z or a-z, a digit or one of the 30 printable ASCII
// punctuation characters other than the back quote and the tilde, with at
// least one lower-case letter, one upper-case letter and one digit.
bool VerifyOnlineBackupPassword(const QByteArray& password);

}  // namespace Onlinebackup
