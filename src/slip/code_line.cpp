/*
 * Builds the code-line groups from the field texts; the amount is split at its first comma, and
 * its decimals are not padded.
 */
#include "code_line.h"

namespace {

constexpr qsizetype groupDigits = 8;

QString zeroPadded(const QString &text)
{
    // The false turns truncation off: a nine-digit account number keeps all nine digits.
    return text.rightJustified(groupDigits, u'0', false);
}

} // namespace

QString AmountGroup(const QString &amount)
{
    const qsizetype comma = amount.indexOf(u',');
    const QString integer = comma < 0 ? QString() : amount.left(comma);
    const QString decimals = comma < 0 ? QString() : amount.mid(comma + 1);
    return zeroPadded(integer) + u'+' + decimals + u'>';
}

QString AccountGroup(const QString &accountNumber)
{
    return zeroPadded(accountNumber) + u'<';
}

QString DocTypeGroup(const QString &documentType)
{
    return documentType + u'>';
}
