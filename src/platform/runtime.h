#pragma once

// The run-time services the windows rely on: number and date formatting by
// pattern (Italian convention), blank trimming, the classic 16-colour palette,
// random draws re-seeded from the clock and today's date. The last two can be
// replaced, so that tests see fixed values.

#include <QColor>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// The numbers of the classic palette colours the program paints with.
namespace Palette {
enum Color : int { Black = 0, Yellow = 14, BrightWhite = 15 };
} // namespace Palette

namespace Runtime {

// Formats a decimal number written with a decimal comma ("0012,5", ",5",
// "-3,005") by a pattern such as "###0.00": at least as many integer digits as
// the pattern has zeros before its point, no grouping, a comma and exactly as
// many decimals as the pattern has after its point. Works on the digits
// themselves, so no digit of a long amount is lost to floating point; a value
// halfway between two results rounds away from zero. Returns nothing when the
// text is not such a number.
std::optional<QString> formatNumber(const QString &number, QStringView pattern);

// Formats a date by a pattern of "dd", "mm", "yy" and "yyyy" (day, month,
// year) and literal characters, whatever the user's locale: "dd-mm-yy".
QString formatDate(QDate date, QStringView pattern);

// Whether every character is one of the digits 0 to 9 (an empty text is).
bool allDigits(QStringView text);

// Removes leading and trailing space characters only (tabs and other white
// space stay). The view looks into the text it was given.
QStringView trimBlanks(QStringView text);
inline QString trimBlanks(const QString &text)
{
    return trimBlanks(QStringView(text)).toString();
}

// The classic 16-colour palette by number (0 black ... 14 yellow, 15 bright white).
QColor paletteColor(int number);

// A number in [0, 1); the generator is seeded from the clock before every draw.
double randomDraw();
void setRandomSource(std::function<double()> source); // empty restores the clock

QDate today();
void setTodaySource(std::function<QDate()> source); // empty restores the clock

} // namespace Runtime
