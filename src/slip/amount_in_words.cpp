/*
 * Pads the integer part with zeros to twelve digits, cuts it into groups of three and words them
 * from left to right. GroupInWords words one group; AmountInWords adds the ending of its scale,
 * then the decimals as they were typed. So 2001000,50 splits into 000, 002, 001 and 000 and gives
 * duemilionimille/50.
 */
#include "amount_in_words.h"

#include "platform/runtime.h"

#include <algorithm>

namespace {

int digitAt(const QString &text, qsizetype i)
{
    return text.at(i).unicode() - u'0';
}

// The word for one of a thousand, and the ending after any other number of
// them, from the largest to the smallest.
struct Scale {
    const char *one;
    const char *many;
};

constexpr Scale scales[] = {
    {"unmiliardo", "miliardi"},
    {"unmilione", "milioni"},
    {"mille", "mila"},
};

// Three digits for each scale and three for the last group, which has no scale: 3 * (3 + 1) = 12.
// A new row in scales raises the limit by itself.
constexpr qsizetype maxIntegerDigits = 3 * (std::size(scales) + 1);

} // namespace

QString GroupInWords(QString group)
{
    if (!Runtime::allDigits(group))
        return {};
    while (group.startsWith(u'0'))
        group.remove(0, 1);

    QString words;
    if (group.size() == 3) {
        const int hundreds = digitAt(group, 0);
        // One hundred is plain "cento", with no "uno" before it, while 200 is "duecento".
        if (hundreds != 1)
            words += QLatin1String(UnitWords[hundreds]);
        words += QLatin1String("cento");
        group.remove(0, 1); // what is left may begin with 0 (105 leaves 05)
    }
    switch (group.size()) {
    case 2: {
        if (group == QLatin1String("00"))
            return words;
        const int value = digitAt(group, 0) * 10 + digitAt(group, 1);
        // The numbers below twenty have words of their own. The value is used, not the text, so
        // the 05 left from 105 finds "cinque" and gives centocinque.
        if (value < 20)
            return words + QLatin1String(UnitWords[value]);
        words += QLatin1String(TensWords[digitAt(group, 0) - 1]);
        const int units = digitAt(group, 1);
        if (units == 0)
            return words;
        // venti + uno -> ventuno, ottanta + otto -> ottantotto
        if (units == 1 || units == 8)
            words.chop(1);
        return words + QLatin1String(UnitWords[units]);
    }
    case 1:
        return words + QLatin1String(UnitWords[digitAt(group, 0)]);
    default:
        return words;
    }
}

QString AmountInWords(const QString &amount)
{
    const qsizetype comma = amount.indexOf(u',');
    if (comma < 0)
        return QStringLiteral("/");
    QString integer = Runtime::trimBlanks(amount.left(comma));
    const QString decimals = Runtime::trimBlanks(amount.mid(comma + 1));

    if (!Runtime::allDigits(integer))
        return {};
    // Leading zeros would shift the groups of three.
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    if (integer.size() > maxIntegerDigits)
        return {};
    integer = integer.rightJustified(maxIntegerDigits, u'0');

    QString words;
    for (qsizetype i = 0; i < qsizetype(std::size(scales)); ++i) {
        const QString group = integer.mid(3 * i, 3);
        const int value = group.toInt();
        // Exactly one takes the scale's own word: 1000 is mille, but 21000 is ventuno + mila.
        if (value == 1)
            words += QLatin1String(scales[i].one);
        else if (value > 1)
            words += GroupInWords(group) + QLatin1String(scales[i].many);
    }
    words += GroupInWords(integer.right(3));
    return words + u'/' + decimals;
}
