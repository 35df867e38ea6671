// One exchange of the online backup client with a 20 MB answer, over
// loopback from the local stand-in for the service (tests/backup): the time
// it takes, the peak memory it needs beside the answer (at most three times
// the body is the aim) and how often the progress event ran (never more
// often than every 50 ms).
//
// Run by hand: build/bench/bench_online_backup [megabytes]
// Needs python3 and openssl; the service and its certificates live in a
// temporary folder and end with the program.
#include "backup/OnlineBackupClient.h"
#include "tests/backup/BackupService.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
  const bool ok = body > 0 && peak <= 3 * body && (shortest < 0 || shortest >= 50);
  std::printf("%s\n", ok ? "within the limits" : "OUTSIDE THE LIMITS");
  return ok ? 0 : 1;
}
