#pragma once

// The causale's wrapping into a column of lines on the printed slip.

#include "platform/printer.h"

#include <QHash>
#include <QString>

#include <functional>

// Prints the causale (read once to test it for emptiness and again to wrap
// it) as a column of lines at x0, the k-th line's top at y0 + 0.3 k. A line
// ends at the first character at which its width in the font in effect
// reaches the width W; the rest, without blanks at its ends, goes on the
// next line. Lines whose top falls below the page are not drawn, and the
// wrapping stops there.
void CausaleWrap(Printer &printer, const std::function<QString()> &causale, Centimetres x0,
                 double y0, Centimetres width);

// Finds where CausaleWrap cuts a line: the length of the shortest prefix of a
// text whose width reaches the limit (never inside a surrogate pair), or the
// whole length when the text is narrower. The widths of a text's prefixes
// never shrink as characters are added, so the sum of cached single-character
// widths lands near the cut and exact measurements confirm it.
class CausaleBreaker
{
public:
    explicit CausaleBreaker(const Printer &printer);

    qsizetype lineLength(QStringView text, Centimetres width);

private:
    Centimetres characterWidth(QChar c);
    bool reaches(QStringView text, qsizetype length, Centimetres width) const;

    const Printer &m_printer;
    QHash<char16_t, Centimetres> m_characterWidths;
};
