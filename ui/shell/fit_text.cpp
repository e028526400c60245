// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/fit_text.h"

#include <algorithm>

namespace shell {

namespace {

// `part` cut to `kept` characters at each end around an ellipsis, never splitting a pair of
// surrogates.
QString CutMiddle(const QString& part, qsizetype kept) {
  qsizetype head = kept;
  if (head > 0 && head < part.size() && part.at(head - 1).isHighSurrogate()) --head;
  qsizetype tailStart = part.size() - kept;
  if (tailStart > 0 && tailStart < part.size() && part.at(tailStart).isLowSurrogate()) ++tailStart;
  return part.left(head) + QChar(kEllipsis) + part.mid(tailStart);
}

}  // namespace

QString ShortenToFit(const QString& text, const std::function<bool(const QString&)>& fits,
                     qsizetype longestThatCanFit) {
  const bool mayFit = longestThatCanFit < 0 || text.size() <= longestThatCanFit;
  if (mayFit && fits(text)) return text;

  // The quoted part, or the whole text.
  qsizetype begin = 0;
  qsizetype end = text.size();
  const qsizetype open = text.indexOf(QLatin1Char('\''));
  const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
  if (open >= 0 && close > open) {
    begin = open + 1;
    end = close;
  }
  const QString before = text.left(begin);
  const QString part = text.mid(begin, end - begin);
  const QString after = text.mid(end);
  const auto form = [&](qsizetype kept) { return before + CutMiddle(part, kept) + after; };

  // The most characters kept at each end that still fit: fits(form(low)) holds or low is 0,
  // fits(form(high)) fails.
  qsizetype low = 0;
  qsizetype high = (part.size() + 1) / 2;
  if (longestThatCanFit >= 0) {
    const qsizetype frame = before.size() + after.size() + 1;
    high = std::min(high, std::max<qsizetype>(0, (longestThatCanFit - frame) / 2 + 1));
  }
  while (high - low > 1) {
    const qsizetype middle = low + (high - low) / 2;
    if (fits(form(middle))) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return form(low);
}

qsizetype LongestThatCanFit(const QFontMetrics& metrics, const QSize& area) {
  const qsizetype perLine = std::max(1, area.width()) / std::max(1, metrics.averageCharWidth());
  const qsizetype lines = std::max(1, area.height()) / std::max(1, metrics.lineSpacing());
  return 4 * std::max<qsizetype>(1, perLine) * std::max<qsizetype>(1, lines);
}

}  // namespace shell
