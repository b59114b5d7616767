#include "causale_wrap.h"

#include "platform/runtime.h"

#include <algorithm>

namespace {

constexpr double CausaleLineStep = 0.3;

} // namespace

void CausaleWrap(Printer &printer, const std::function<QString()> &causale, Centimetres x0,
                 double y0, Centimetres width)
{
    if (causale().isEmpty())
        return;
    const QString text = causale();
    const double pageHeight = printer.pageHeight();
    CausaleBreaker breaker(printer);
    // A view into the text: the rest of a long causale is never copied.
    QStringView rest = text;
    double y = y0;
    while (!rest.isEmpty()) {
        y += CausaleLineStep;
        const Centimetres top = Centimetres(y);
        if (top >= pageHeight)
            return; // nothing of this line or of any later one would show
        const qsizetype length = breaker.lineLength(rest, width);
        printer.printAt(x0, top, rest.first(length).toString());
        rest = Runtime::trimBlanks(rest.sliced(length));
    }
}

CausaleBreaker::CausaleBreaker(const Printer &printer)
    : m_printer(printer)
{
}

Centimetres CausaleBreaker::characterWidth(QChar c)
{
    auto known = m_characterWidths.constFind(c.unicode());
    if (known == m_characterWidths.constEnd())
        known = m_characterWidths.insert(c.unicode(), m_printer.textWidth(QString(c)));
    return *known;
}

bool CausaleBreaker::reaches(QStringView text, qsizetype length, Centimetres width) const
{
    if (length == 0)
        return false;
    // Half a surrogate pair measures as a replacement glyph, wider than the
    // whole character: measure whole characters only.
    if (length < text.size() && text[length - 1].isHighSurrogate() && text[length].isLowSurrogate())
        ++length;
    return m_printer.textWidth(text.first(length).toString()) >= width;
}

qsizetype CausaleBreaker::lineLength(QStringView text, Centimetres width)
{
    const qsizetype size = text.size();
    qsizetype guess = size;
    Centimetres estimate = 0;
    for (qsizetype i = 0; i < size; ++i) {
        estimate += characterWidth(text[i]);
        if (estimate >= width) {
            guess = i + 1;
            break;
        }
    }

    // Kerning makes the estimate miss by a character or so: gallop out from
    // the guess until the cut lies between a prefix that stays narrower
    // (below) and one that reaches the width (above), then bisect.
    qsizetype below = 0;
    qsizetype above = 0;
    if (reaches(text, guess, width)) {
        above = guess;
        below = guess - 1;
        for (qsizetype step = 2; reaches(text, below, width); step *= 2) {
            above = below;
            below = std::max<qsizetype>(0, above - step);
        }
    } else {
        if (guess == size)
            return size;
        below = guess;
        above = guess + 1;
        for (qsizetype step = 2; !reaches(text, above, width); step *= 2) {
            if (above == size)
                return size;
            below = above;
            above = std::min(size, below + step);
        }
    }
    while (above - below > 1) {
        const qsizetype middle = below + (above - below) / 2;
        (reaches(text, middle, width) ? above : below) = middle;
    }

    // Never leave half a character on each line.
    if (above < size && text[above - 1].isHighSurrogate() && text[above].isLowSurrogate())
        ++above;
    return above;
}
