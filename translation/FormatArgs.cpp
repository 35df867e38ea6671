/*
 * Fills the "%s" placeholders of a stored text from a list of arguments. FormatArgs checks counts
 * and lengths first, then Substitute builds the text and TrimControl strips its ends.
 */
#include "translation/FormatArgs.h"

namespace Guitalvero {

namespace {

constexpr qsizetype MaxFormatLength = 2048;
constexpr qsizetype MaxTotalLength = 4096;
constexpr qsizetype MaxArguments = 8;

QString Substitute(const QString& format, const QStringList& args)
{
  QString out;
  out.reserve(format.size());
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    // A "%" in last place has no directive after it and is copied as plain text.
    if (c != u'%' || i + 1 >= format.size()) {
      out.append(c);
      continue;
    }
    const QChar directive = format[++i];
    if (directive == u'%') {
      out.append(u'%');
    } else if (directive == u's' && next < args.size()) {
      out.append(args[next++]);
    } else {
      out.append(c);
      out.append(directive);
    }
  }
  return out;
}

QString TrimControl(const QString& text)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

} // namespace

QString FormatArgs(const QString& format, const QStringList& args)
{
  if (format.isEmpty()) return {};
  qsizetype placeholders = 0;
  bool hasPercent = false;
  for (qsizetype i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != u'%') continue;
    hasPercent = true;
    if (format[i + 1] == u's') ++placeholders;
    // Steps over the pair as Substitute does, so "%%s" counts no placeholder: it yields "%s"
    // literally.
    ++i;
  }
  const qsizetype count = args.size();
  if (count < placeholders) return {};

  const QString used = format.left(MaxFormatLength);
  qsizetype argumentLength = 0;
  for (const QString& arg : args) argumentLength += arg.size();
  // Extra arguments count towards the limit too. A format of 3000 characters is cut to 2048, which
  // leaves 4096 - 2048 = 2048 for all arguments together.
  if (argumentLength > MaxTotalLength - used.size()) return {};

  QString formatted;
  if (count >= 1 && count <= MaxArguments)
    formatted = Substitute(used, args);
  else if (count == 0 && hasPercent)
    formatted = Substitute(used, {});
  else
    formatted = used;
  return TrimControl(formatted);
}

} // namespace Guitalvero
