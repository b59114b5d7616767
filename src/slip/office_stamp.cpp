/*
 * Composes the stamp's four lines from fixed text, the date and random whole numbers, each made by
 * drawn from base up to base + k - 1: 70 and 20 give 20 to 89.
 */
#include "office_stamp.h"

#include "platform/runtime.h"

#include <cmath>

namespace {

// floor(r * k) + base, written in plain digits.
QString drawn(const std::function<double()> &draw, double k, double base)
{
    const double value = std::floor(draw() * k) + base;
    return QString::number(static_cast<qint64>(value));
}

} // namespace

std::array<QString, 4> OfficeStamp(const std::function<double()> &draw, QDate today)
{
    std::array<QString, 4> lines;
    // Drawn one by one into locals, because the operands of + have no fixed order and the sequence
    // of draws would be uncertain.
    const QString first = drawn(draw, 70, 20);
    const QString second = drawn(draw, 700, 200);
    const QString third = drawn(draw, 7, 1);
    lines[0] = first + u'/' + second + QStringLiteral("    0") + third + QStringLiteral("    ")
        + Runtime::formatDate(today, u"dd-mm-yy") + QStringLiteral("   R1");
    lines[1] = QStringLiteral("00") + drawn(draw, 75, 11) + QStringLiteral("                     *100,00*");
    lines[2] = QStringLiteral("VCY  ") + drawn(draw, 600, 200) + QStringLiteral("                 *1,00*");
    lines[3] = QStringLiteral("C/C   ") + drawn(draw, 1000000, 3000);
    return lines;
}
