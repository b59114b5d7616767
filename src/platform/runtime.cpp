/*
 * Formats decimal-comma numbers and dates by pattern, character by character, and supplies palette
 * colours, random draws and the current date. formatNumber has allDigits reject malformed text
 * before it touches a digit, and incremented carries its rounding. The replaceable sources live
 * behind randomSource and todaySource: the setters write them, while randomDraw and today look at
 * them on every call and fall back to the clock when they are empty.
 */
#include "runtime.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace Runtime {

namespace {

std::function<double()> &randomSource()
{
    // Built on the first call, so a source can be installed even while other static objects are
    // still being initialised.
    static std::function<double()> source;
    return source;
}

std::function<QDate()> &todaySource()
{
    static std::function<QDate()> source;
    return source;
}

// Adds one unit in the last place to a string of decimal digits.
QString incremented(QString digits)
{
    // The carry runs leftwards through the nines: "199" becomes "200". When every digit was a
    // nine, or there were none, a new leading 1 is added: "999" becomes "1000" and an empty string
    // "1".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

} // namespace

std::optional<QString> formatNumber(const QString &number, QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView intPattern = point < 0 ? pattern : pattern.left(point);
    // Only zeros demand a digit; "###0.00" gives one integer digit and two decimals.
    const qsizetype minIntDigits = intPattern.count(u'0');
    const qsizetype decimals = point < 0 ? 0 : pattern.size() - point - 1;

    QStringView text(number);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype comma = text.indexOf(u',');
    const QStringView intPart = comma < 0 ? text : text.left(comma);
    const QStringView fracPart = comma < 0 ? QStringView() : text.mid(comma + 1);
    // Since allDigits accepts an empty view, ",5" and "5," both pass; without a comma at least one
    // digit is needed.
    if (!allDigits(intPart) || !allDigits(fracPart) || (comma < 0 && intPart.isEmpty()))
        return std::nullopt;

    // Work on one run of digits: the integer part followed by the kept decimals.
    QString digits = intPart.toString() + fracPart.left(decimals).toString();
    // Padding makes the last `decimals` characters the fraction whatever was typed, which the
    // split below depends on.
    digits += QString(decimals - std::min(decimals, fracPart.size()), u'0');
    // The first dropped digit alone decides, and the sign is held apart, so "-3,005" with two
    // decimals goes from "300" to "301" and ends as "-3,01".
    if (fracPart.size() > decimals && fracPart[decimals] >= u'5')
        digits = incremented(digits);

    // Counted from the right because a carry may have added a digit: "9,995" gives "1000", split
    // into "10" and "00".
    QString integer = digits.left(digits.size() - decimals);
    const QString fraction = digits.right(decimals);
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    if (integer.size() < minIntDigits)
        integer.prepend(QString(minIntDigits - integer.size(), u'0'));

    QString result = integer;
    if (decimals > 0)
        result += u',' + fraction;
    // Looks at the rounded digits, so "-0,004" with two decimals prints "0,00" without a minus.
    const bool zero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
    if (negative && !zero)
        result.prepend(u'-');
    return result;
}

QString formatDate(QDate date, QStringView pattern)
{
    const auto twoDigits = [](int n) { return QString::number(n % 100).rightJustified(2, u'0'); };
    QString result;
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = pattern.mid(i);
        if (rest.startsWith(u"dd")) {
            result += twoDigits(date.day());
            i += 2;
        } else if (rest.startsWith(u"mm")) {
            result += twoDigits(date.month());
            i += 2;
        } else if (rest.startsWith(u"yyyy")) {
            // Tested before "yy", which would match each half of "yyyy" and print 2024 as "2424".
            result += QString::number(date.year()).rightJustified(4, u'0');
            i += 4;
        } else if (rest.startsWith(u"yy")) {
            result += twoDigits(date.year());
            i += 2;
        } else {
            result += pattern[i++];
        }
    }
    return result;
}

bool allDigits(QStringView text)
{
    // QChar::isDigit would also accept the digits of other scripts, which the arithmetic in
    // incremented cannot handle.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QStringView trimBlanks(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QColor paletteColor(int number)
{
    static constexpr QRgb palette[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
    };
    // The mask keeps the index inside the table for any number: 16 wraps to 0.
    return QColor(palette[number & 15]);
}

double randomDraw()
{
    if (randomSource())
        return randomSource()();
    // Seeded anew from the clock before every draw: the decorative stamp
    // texts are each drawn with a seed of their own, and a nanosecond clock
    // has moved on between two draws.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937_64 generator(static_cast<std::uint64_t>(ticks));
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

void setRandomSource(std::function<double()> source)
{
    randomSource() = std::move(source);
}

QDate today()
{
    return todaySource() ? todaySource()() : QDate::currentDate();
}

void setTodaySource(std::function<QDate()> source)
{
    todaySource() = std::move(source);
}

} // namespace Runtime
