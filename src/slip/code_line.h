#pragma once

// The three groups of the slip's machine-readable code line, each composed
// from one field's text. The slip window shows them under its code-line
// captions; the print routine composes them again from the fields. A group is
// padded but never cut.

#include <QString>

// The text before the first comma, padded with zeros to eight characters,
// then "+", everything after that comma, and ">": 418,46 -> 00000418+46>.
// Without a comma both parts are empty: 00000000+>.
QString AmountGroup(const QString &amount);

// The account number padded with zeros to eight characters, then "<".
QString AccountGroup(const QString &accountNumber);

// The document type, then ">".
QString DocTypeGroup(const QString &documentType);
