#include "xsd/XsdPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

TXsdPattern::TXsdPattern(const QString& pattern) : FSource(pattern)
{
  int error = 0;
  PCRE2_SIZE offset = 0;
  FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                        PCRE2_UTF | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
  if (!FCode)
    return;
  // The JIT is an optimisation only: without it the interpreter matches.
  pcre2_jit_compile(FCode, PCRE2_JIT_COMPLETE);
  FMatchData = pcre2_match_data_create_from_pattern(FCode, nullptr);
  if (!FMatchData) {
    pcre2_code_free(FCode);
    FCode = nullptr;
  }
}

TXsdPattern::~TXsdPattern()
{
  pcre2_match_data_free(FMatchData);
  pcre2_code_free(FCode);
}

bool TXsdPattern::Match(QStringView subject, QStringList* groups) const
{
  if (!FCode)
    return false;
  // Invalid UTF-16 (a lone surrogate) makes pcre2_match fail: no match.
  const int rc = pcre2_match(FCode, reinterpret_cast<PCRE2_SPTR>(subject.utf16()),
                             PCRE2_SIZE(subject.size()), 0, 0, FMatchData, nullptr);
  if (rc < 0)
    return false;
  if (groups) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(FMatchData);
    const uint32_t count = pcre2_get_capture_count(FCode);
    for (uint32_t i = 0; i <= count; ++i) {
      const PCRE2_SIZE start = ovector[2 * i];
      const PCRE2_SIZE end = ovector[2 * i + 1];
      if (int(i) >= rc || start == PCRE2_UNSET)
        groups->append(QString());
      else
        groups->append(subject.mid(qsizetype(start), qsizetype(end - start)).toString());
    }
  }
  return true;
}
