#include "platform/RegEx.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QHash>
#include <mutex>

namespace Platform {

struct TRegEx::TImpl {
  pcre2_code* Code = nullptr;
  ~TImpl() { pcre2_code_free(Code); }
};

namespace {

// Patterns in use are few (schema facets, date parsers); past this many the
// cache starts afresh rather than grow without end.
constexpr qsizetype CacheLimit = 1024;

struct TCache {
  std::mutex Lock;
  QHash<QString, std::shared_ptr<const TRegEx>> Entries;
};

TCache& Cache()
{
  static TCache cache;
  return cache;
}

// Frees match data on every path.
struct TMatchData {
  pcre2_match_data* Data;
  explicit TMatchData(const pcre2_code* code) : Data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
  ~TMatchData() { pcre2_match_data_free(Data); }
};

} // namespace

TRegEx::TRegEx(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}

TRegEx::~TRegEx() = default;

std::shared_ptr<const TRegEx> TRegEx::Get(const QString& pattern, unsigned options)
{
  const QString key = QString::number(options) + QLatin1Char(':') + pattern;
  TCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.Lock);
  const auto found = cache.Entries.constFind(key);
  if (found != cache.Entries.constEnd())
    return found.value();

  std::shared_ptr<const TRegEx> compiled;
  if (pcre2_compile_context* context = pcre2_compile_context_create(nullptr)) {
    pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
    uint32_t flags = PCRE2_UTF;
    if (options & Caseless)
      flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                                     flags, &error, &errorOffset, context);
    pcre2_compile_context_free(context);
    if (code != nullptr) {
      auto impl = std::make_unique<TImpl>();
      impl->Code = code;
      compiled.reset(new TRegEx(std::move(impl)));
    }
  }
  if (cache.Entries.size() >= CacheLimit)
    cache.Entries.clear();
  cache.Entries.insert(key, compiled);
  return compiled;
}

bool TRegEx::Match(QStringView subject, QStringList* groups) const
{
  TMatchData match(FImpl->Code);
  if (match.Data == nullptr)
    return false;
  // An empty view may have no storage; PCRE2 wants an address all the same.
  static const char16_t Empty = 0;
  const auto* text = subject.isEmpty() ? reinterpret_cast<PCRE2_SPTR>(&Empty)
                                       : reinterpret_cast<PCRE2_SPTR>(subject.utf16());
  const int rc = pcre2_match(FImpl->Code, text, PCRE2_SIZE(subject.size()), 0, 0, match.Data, nullptr);
  if (rc <= 0)
    return false;  // no match, or an error (malformed subject, a limit reached)
  if (groups != nullptr) {
    // rc is one more than the highest group that took part.
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(match.Data);
    for (int i = 0; i < rc; ++i) {
      const PCRE2_SIZE start = vector[2 * i];
      const PCRE2_SIZE end = vector[2 * i + 1];
      if (start == PCRE2_UNSET || end < start)
        groups->append(QString());
      else
        groups->append(subject.sliced(qsizetype(start), qsizetype(end - start)).toString());
    }
  }
  return true;
}

} // namespace Platform
