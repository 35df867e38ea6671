// One exchange of the online backup client with a 20 MB answer, over
// loopback from the local stand-in for the service (tests/backup): the time
// it takes, the peak memory it needs beside the answer (at most three times
// the body is the aim) and how often the progress event ran (never more
// often than every 50 ms). Then the online backup operations with an
// archive of that size: a store and a retrieve (stopped by the archive
// handler before any restore), each with its peak memory beside the archive
// (at most four times the archive) and the longest gap between progress
// events (at most 100 ms; the wait for the answer counts, so the stand-in
// service's own time to take a large request is part of it).
//
// Run by hand: build/bench/bench_online_backup [megabytes]
// Needs python3 and openssl; the service and its certificates live in a
// temporary folder and end with the program.
#include "backup/OnlineBackup.h"
#include "backup/OnlineBackupClient.h"
#include "platform/Textmorf.h"
#include "tests/backup/BackupService.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// A "Vm…:" figure of the process's status, in bytes.
qint64 StatusBytes(const char* name)
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(name)) return line.mid(int(qstrlen(name))).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

// Starts the peak resident size afresh from the current one.
void ResetPeak()
{
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

}  // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  const qint64 megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  QTemporaryDir work;
  QDir::setCurrent(work.path());

  using namespace BackupTest;
  TBackupService& service = TBackupService::Get();
  Onlinebackupclient::TOnlineBackupClient client;
  client.SetUrl(service.Url());
  client.SetCertificateFile(CertificatePath("ca.pem"));
  std::vector<qint64> calls;
  QElapsedTimer clock;
  client.SetOnProgress([&](TObject*, Onlinebackupclient::TWorkMode, std::int64_t) { calls.push_back(clock.elapsed()); });

  // A first, small exchange warms up TLS and the service.
  service.Script({Framed({"ok"}), QJsonObject{{"filler", megabytes << 20}}});
  client.ExecuteText(nullptr);

  QBuffer answer;
  answer.open(QIODevice::ReadWrite);
  const qint64 before = StatusBytes("VmRSS:");
  ResetPeak();
  calls.clear();
  clock.start();
  client.Exchange(&answer, nullptr);
  const qint64 elapsed = clock.elapsed();
  const qint64 peak = StatusBytes("VmHWM:") - before;
  const qint64 body = answer.size();

  qint64 shortest = -1;
  for (std::size_t i = 1; i < calls.size(); ++i)
    shortest = shortest < 0 ? calls[i] - calls[i - 1] : std::min(shortest, calls[i] - calls[i - 1]);
  std::printf("answer body          %10.1f MB\n", double(body) / (1 << 20));
  std::printf("exchange             %10lld ms (%.0f MB/s)\n", static_cast<long long>(elapsed),
              elapsed > 0 ? double(body) / (1 << 20) / (double(elapsed) / 1000) : 0.0);
  std::printf("peak memory added    %10.1f MB (%.2f x the body)\n", double(peak) / (1 << 20),
              double(peak) / double(std::max<qint64>(body, 1)));
  std::printf("progress events      %10zu (shortest gap %lld ms)\n", calls.size(), static_cast<long long>(shortest));
  std::fflush(stdout);
  // Checks (exit 1 when one fails): the whole answer and the whole archive
  // arrive. Memory and progress gaps are reported against their limits
  // whatever they are.
  bool ok = body > 0;
  bool withinLimits = peak <= 3 * body && (shortest < 0 || shortest >= 50);

  // The archive operations. The archive's bytes do not pack.
  QByteArray archive(qsizetype(megabytes) << 20, '\0');
  QRandomGenerator random(7);
  random.fillRange(reinterpret_cast<quint32*>(archive.data()), archive.size() / 4);
  Onlinebackup::TOnlineBackup online;
  online.FUrl = service.Url();
  online.FCertificateFile = CertificatePath("ca.pem");
  online.FClientVersion = "ZK630KRV19";
  // As after a login: the process-wide client knows the service.
  Onlinebackupclient::OnlineBackupClient().SetUrl(service.Url());
  Onlinebackupclient::OnlineBackupClient().SetCertificateFile(CertificatePath("ca.pem"));
  online.OnProgress = [&](TObject*, Onlinebackupclient::TWorkMode, std::int64_t) { calls.push_back(clock.elapsed()); };
  const auto longestGap = [&](qint64 total) {
    qint64 longest = 0;
    qint64 last = 0;
    for (const qint64 at : calls) {
      longest = std::max(longest, at - last);
      last = at;
    }
    return std::max(longest, total - last);
  };
  const auto measure = [&](const char* what, const std::function<void()>& operation) {
    const qint64 rss = StatusBytes("VmRSS:");
    ResetPeak();
    calls.clear();
    clock.start();
    operation();
    const qint64 total = clock.elapsed();
    const qint64 added = StatusBytes("VmHWM:") - rss;
    const qint64 gap = longestGap(total);
    std::printf("%-20s %10lld ms, peak memory added %.1f MB (%.2f x the archive), longest gap %lld ms\n", what,
                static_cast<long long>(total), double(added) / (1 << 20), double(added) / double(archive.size()),
                static_cast<long long>(gap));
    withinLimits = withinLimits && added <= 4 * archive.size() && gap <= 100;
  };
  service.Script({Framed({"ok"})});
  measure("store archive", [&] { online.StoreArchive(archive, "1"); });

  {
    const QString text = QStringLiteral("<archive><contents>") + QString::fromLatin1(Textmorf_Base64Encode_2(archive)) +
                         QStringLiteral("</contents></archive>");
    service.Script({Framed({text})});
  }
  Onlinebackup::TRemoteArchive remote;
  remote.FName = QStringLiteral("kopia.bck");
  remote.FTransferSize = static_cast<std::int32_t>(archive.size() * 4 / 3);
  qint64 received = 0;
  online.OnArchiveRetrieved = [&](Onlinebackup::TOnlineBackup*, Onlinebackup::TRemoteArchive*, QBuffer* data,
                                  bool& goOn) {
    received = data->size();
    goOn = false;
  };
  measure("retrieve archive", [&] { online.RetrieveArchive(&remote); });
  ok = ok && received == archive.size();
  std::printf("%s\n", withinLimits ? "within the limits" : "outside the limits");
  if (!ok) {
    std::printf("CHECK FAILED: the answer or the archive did not arrive whole\n");
  }
  return ok ? 0 : 1;
}
