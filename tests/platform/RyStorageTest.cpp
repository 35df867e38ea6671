#include "platform/RyStorage.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Leaves the module without a backend and without buffers, whatever the test did.
struct TRyStorageGuard {
  TRyStorageGuard() { FreeRyStorageLib(); }
  ~TRyStorageGuard() { FreeRyStorageLib(); }
};

QByteArray LastErrorMsg()
{
  char* buffer = nullptr;
  unsigned size = 0;
  if (!RyStorage_GetLastErrorMsg(&buffer, &size)) return "<no message>";
  QByteArray message(buffer, int(size));
  RyStorage_FreeMem(buffer);
  return message;
}

// A storage that answers from fixed data and records what it was asked.
class TFakeBackend : public TRyStorageBackend {
public:
  QByteArray Path;
  QList<QByteArray> Options;
  bool Loaded = false;
  bool Throw = false;

  void SetStoragePath(const QByteArray& path) override { Path = path; }
  bool LoadDatabase() override
  {
    if (Throw) throw Exception(QStringLiteral("damaged data file"));
    Loaded = Path.endsWith("kx.dat");
    return Loaded;
  }
  bool StoreDatabase() override { return Fail(); }
  void ResetStorage() override { Loaded = false; }
  bool RetrieveObject(unsigned objType, unsigned objId, unsigned mode, QByteArray& xml) override
  {
    if (objId != 7) return Fail();
    xml = "<object type=\"" + QByteArray::number(objType) + "\"/>";
    return true;
  }
  bool DiscardObject(unsigned, unsigned) override { return Fail(); }
  unsigned InsertObject(const QByteArray&, STORLIB_DUPLICATIONINFO*, STORLIB_DICTSAVEINFO*) override
  {
    Fail();
    return 0;
  }
  bool UpdateObject(const QByteArray&, bool, STORLIB_DUPLICATIONINFO*) override { return Fail(); }
  bool DeleteObject(unsigned, unsigned) override { return Fail(); }
  bool ObjectExists(unsigned, unsigned objId) override { return objId == 7; }
  bool GetObjectTemplate(unsigned, QByteArray&) override { return Fail(); }
  bool ExecuteQuery(unsigned queryId, const QList<QByteArray>& options, QByteArray& xml) override
  {
    Options = options;
    xml = queryId == 35 ? "<select/>" : "";
    return queryId == 35;
  }
  bool GetNextSeqNo(unsigned, double, const QByteArray&, const QByteArray&, unsigned, QByteArray&) override
  {
    return Fail();
  }
  unsigned GetCurrencyId(const QByteArray& iso) override { return iso == "PLN" ? 1 : 0; }
  bool GetCurrencyISO(unsigned, QByteArray&) override { return Fail(); }
  unsigned LastError() const override { return 100; }
  QByteArray LastErrorMsg() const override { return "read-only storage"; }

private:
  bool Fail() { return false; }
};

TFakeBackend* InstallFake()
{
  auto backend = std::make_unique<TFakeBackend>();
  TFakeBackend* raw = backend.get();
  SetRyStorageBackend(std::move(backend));
  return raw;
}

// Every entry point that needs the storage, called with valid arguments;
// each answers whether it succeeded.
struct TEntryCase {
  const char* Name;
  std::function<bool()> Call;
};

std::vector<TEntryCase> StorageEntries()
{
  static char* buffer = nullptr;
  static unsigned size = 0;
  static char option[] = "1;2";
  static char* options[] = {option};
  static const STORLIB_QUERYPARAMS params{options, 1};
  return {
    {"LoadDatabase", [] { return RyStorage_LoadDatabase(); }},
    {"StoreDatabase", [] { return RyStorage_StoreDatabase(); }},
    {"RetrieveObject", [] { return RyStorage_RetrieveObject(1, 7, &buffer, &size, 0); }},
    {"DiscardObject", [] { return RyStorage_DiscardObject(1, 7); }},
    {"InsertObject", [] { return RyStorage_InsertObject("<object/>", nullptr, nullptr) != 0; }},
    {"UpdateObject", [] { return RyStorage_UpdateObject("<object/>", false, nullptr); }},
    {"DeleteObject", [] { return RyStorage_DeleteObject(1, 7); }},
    {"ObjectExists", [] { return RyStorage_ObjectExists(1, 7); }},
    {"GetObjectTemplate", [] { return RyStorage_GetObjectTemplate(1, &buffer, &size); }},
    {"ExecuteQuery", [] { return RyStorage_ExecuteQuery(35, &params, &buffer, &size); }},
    {"GetNextSeqNo", [] { return RyStorage_GetNextSeqNo(1, 45000.0, "FV/", "/2024", 3, &buffer, &size); }},
    {"GetCurrencyId", [] { return RyStorage_GetCurrencyId("PLN") != 0; }},
    {"GetCurrencyISO", [] { return RyStorage_GetCurrencyISO(1, &buffer, &size); }},
  };
}

TEST(RyStorage, WithoutStorageEveryStorageEntryFailsWithItsReason)
{
  TRyStorageGuard guard;
  InitRyStorageLib(QStringLiteral("rystoragelib.dll"));
  for (const auto& entry : StorageEntries()) {
    SCOPED_TRACE(entry.Name);
    EXPECT_FALSE(entry.Call());
    EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorNoStorage);
    EXPECT_FALSE(LastErrorMsg().isEmpty());
  }
  // The calls that need no storage still work and clear the error.
  EXPECT_FALSE(RyStorage_IsApplicationRunning());
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorNone);
  RyStorage_LoadLanguages();
}

TEST(RyStorage, ImportRoadThroughABackend)
{
  TRyStorageGuard guard;
  TFakeBackend* fake = InstallFake();

  RyStorage_SetStoragePath("/data/sibling/kx.dat");
  EXPECT_EQ(fake->Path, "/data/sibling/kx.dat");
  ASSERT_TRUE(RyStorage_LoadDatabase());
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorNone);

  // Query 35 with the three options of the import, each in its own buffer.
  char kinds[255] = "1;3;12";
  char first[255] = "2024-01-01";
  char last[255] = "2024-01-31";
  char* options[] = {kinds, first, last};
  const STORLIB_QUERYPARAMS params{options, 3};
  char* xml = nullptr;
  unsigned size = 0;
  ASSERT_TRUE(RyStorage_ExecuteQuery(35, &params, &xml, &size));
  EXPECT_EQ(fake->Options, (QList<QByteArray>{"1;3;12", "2024-01-01", "2024-01-31"}));
  ASSERT_NE(xml, nullptr);
  EXPECT_STREQ(xml, "<select/>");
  EXPECT_EQ(size, 9u);
  RyStorage_FreeMem(xml);
  RyStorage_FreeMem(xml); // a second release of the same buffer is ignored

  ASSERT_TRUE(RyStorage_RetrieveObject(40, 7, &xml, &size, 0));
  EXPECT_STREQ(xml, "<object type=\"40\"/>");
  RyStorage_FreeMem(xml);

  // A document the storage cannot return: false, no buffer, the backend's reason.
  EXPECT_FALSE(RyStorage_RetrieveObject(40, 8, &xml, &size, 0));
  EXPECT_EQ(xml, nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(RyStorage_GetLastError(), 100u);
  EXPECT_EQ(LastErrorMsg(), "read-only storage");
  // Asking for the message leaves the error in place.
  EXPECT_EQ(RyStorage_GetLastError(), 100u);

  RyStorage_ResetStorage();
  EXPECT_FALSE(fake->Loaded);
}

TEST(RyStorage, BackendExceptionsStayInside)
{
  TRyStorageGuard guard;
  InstallFake()->Throw = true;
  RyStorage_SetStoragePath("kx.dat");
  EXPECT_FALSE(RyStorage_LoadDatabase());
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorInternal);
  EXPECT_EQ(LastErrorMsg(), "damaged data file");
}

TEST(RyStorage, MissingArgumentsAreRefusedNotFollowed)
{
  TRyStorageGuard guard;
  InstallFake();
  char* xml = nullptr;
  unsigned size = 0;
  const STORLIB_QUERYPARAMS noOptionArray{nullptr, 2};
  char* nullOption[] = {nullptr};
  const STORLIB_QUERYPARAMS nullOptionParams{nullOption, 1};
  const std::vector<TEntryCase> cases = {
    {"NoOutBuffer", [&] { return RyStorage_RetrieveObject(1, 7, nullptr, &size, 0); }},
    {"NoOutSize", [&] { return RyStorage_GetObjectTemplate(1, &xml, nullptr); }},
    {"NoOptionArray", [&] { return RyStorage_ExecuteQuery(35, &noOptionArray, &xml, &size); }},
    {"NullOption", [&] { return RyStorage_ExecuteQuery(35, &nullOptionParams, &xml, &size); }},
    {"NoXml", [&] { return RyStorage_UpdateObject(nullptr, false, nullptr); }},
    {"NoPrefix", [&] { return RyStorage_GetNextSeqNo(1, 0.0, nullptr, "", 0, &xml, &size); }},
    {"NoIso", [&] { return RyStorage_GetCurrencyId(nullptr) != 0; }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_FALSE(row.Call());
    EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorInvalidArgument);
  }
  // A query without parameters runs with no options.
  ASSERT_TRUE(RyStorage_ExecuteQuery(35, nullptr, &xml, &size));
  RyStorage_FreeMem(xml);
  RyStorage_FreeMem(reinterpret_cast<char*>(&size)); // not the module's buffer: ignored
}

} // namespace
