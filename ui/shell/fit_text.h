// SPDX-License-Identifier: GPL-2.0-or-later
// Shortening a message so that the box showing it fits on the screen.
#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>

#include <functional>

namespace shell {

// The ellipsis put in place of what is cut out.
inline constexpr char16_t kEllipsis = u'\u2026';

// `text` unchanged when `fits` accepts it. Otherwise the longest text that `fits` accepts of the
// form: everything before the quoted part, the start of the quoted part, an ellipsis, the end of
// the quoted part, everything after it; start and end keep the same number of characters (a
// character outside the BMP is never split). The quoted part lies between the first and the last
// apostrophe; a text without one is shortened in the middle of the whole text. When nothing fits,
// the form with no quoted character kept. `fits` must accept a shorter form whenever it accepts
// a longer one. A text longer than `longestThatCanFit` characters is taken not to fit without
// asking `fits` (measuring a very long text is slow); a negative value sets no such bound.
QString ShortenToFit(const QString& text, const std::function<bool(const QString&)>& fits,
                     qsizetype longestThatCanFit = -1);

// A generous bound for ShortenToFit: four times the characters of average width that lines of
// `metrics` hold in `area`.
qsizetype LongestThatCanFit(const QFontMetrics& metrics, const QSize& area);

}  // namespace shell
