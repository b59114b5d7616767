/*
 * Reads back what a printed PDF holds, for tests to compare. Words, page data and images come from
 * poppler's tools, each run as a child process; text runs and font sizes come from the file's own
 * bytes, by finding its streams, inflating them and looking at their operators. An error text is
 * empty on success throughout, and callers should look at it before the result.
 */
#include "pdf_words.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QTransform>
#include <QtEndian>

#include <cmath>

namespace {

// Runs a poppler tool; its standard output, or an error.
QByteArray run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    // On success *error is left untouched, so it must be empty beforehand: the callers tell
    // failure by its text, not by the returned bytes.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3 %4")
                     .arg(program, arguments.join(u' '), process.errorString(),
                          QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

QList<PdfWord> PdfWords::all(const QString &text) const
{
    QList<PdfWord> found;
    for (const PdfWord &word : words) {
        // Exact, case-sensitive match on the whole word; repeated words are all returned, in the
        // order pdftotext gave them.
        if (word.text == text)
            found.append(word);
    }
    return found;
}

PdfWords readPdfWords(const QString &pdfPath)
{
    PdfWords result;
    // -bbox writes a page of markup with one word element per word and its box in points, counted
    // from the top left. Only page 1 is read, and the final "-" sends the result to standard
    // output.
    const QByteArray html = run(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                 QStringLiteral("-l"), QStringLiteral("1"), pdfPath,
                                 QStringLiteral("-")},
                                &result.error);
    if (!result.error.isEmpty())
        return result;

    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"word")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
        const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
        // readElementText() moves the reader on to the closing tag, so the attributes had to be
        // taken first.
        result.words.append({xml.readElementText(), QRectF(topLeft, bottomRight)});
    }
    // Words read before a markup error stay in the result beside the error. A page without words
    // counts as an error too.
    if (xml.hasError())
        result.error = QStringLiteral("pdftotext output unreadable: ") + xml.errorString();
    else if (result.words.isEmpty())
        result.error = QStringLiteral("%1 shows no text (is a font installed?)").arg(pdfPath);
    return result;
}

PdfInfo readPdfInfo(const QString &pdfPath)
{
    PdfInfo info;
    const QString output = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdfPath}, &info.error));
    if (!info.error.isEmpty())
        return info;
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption)
                           .match(output);
    // Has no $ at its end because pdfinfo may add the paper's name: "Page size: 841.89 x 595.276
    // pts (A4)" gives 841.89 and 595.276.
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(output);
    if (!pages.hasMatch() || !size.hasMatch()) {
        info.error = QStringLiteral("pdfinfo gave no page count or size:\n") + output;
        return info;
    }
    info.pages = pages.captured(1).toInt();
    info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

QImage renderPdfPage(const QString &pdfPath, int dpi, QString *error, const QRect &crop)
{
    // Deleted with its content on return, so the image must be loaded into memory before that.
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    // With -singlefile the output is exactly prefix.png, without a page number in its name.
    QStringList arguments = {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                             QStringLiteral("1"), QStringLiteral("-singlefile")};
    // The crop counts in pixels at the given dpi: at 254 dpi, 1 cm is 100 pixels. A null rectangle
    // renders the whole page.
    if (!crop.isNull()) {
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W")
                  << QString::number(crop.width()) << QStringLiteral("-H")
                  << QString::number(crop.height());
    }
    arguments << pdfPath << prefix;
    QString failure;
    run(QStringLiteral("pdftoppm"), arguments, &failure);
    QImage image;
    if (failure.isEmpty() && !image.load(prefix + QStringLiteral(".png")))
        failure = QStringLiteral("pdftoppm wrote no image of ") + pdfPath;
    *error = failure;
    return image;
}

// Counts the BT operators that stand alone on a line, over all deflated streams of the file and so
// over all its pages. Gives -1 when the file cannot be opened.
int countPdfTextRuns(const QString &pdfPath, QString *error)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return -1;
    }
    const QByteArray pdf = file.readAll();
    // qUncompress wants the inflated size in front, and grows its buffer when
    // the guess is short.
    const QRegularExpression textRun(QStringLiteral("^BT$"), QRegularExpression::MultilineOption);
    int runs = 0;
    qsizetype from = 0;
    while ((from = pdf.indexOf("stream\n", from)) >= 0) {
        // Skips the 7 characters of "stream\n" to reach the data.
        const qsizetype start = from + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const QByteArray stream = pdf.mid(start, end - start);
        // Only deflated streams (zlib's first byte) can hold page content.
        if (stream.startsWith('\x78')) {
            QByteArray deflated(4, '\0');
            // The guess is eight times the deflated size, so 1000 bytes announce 8000.
            qToBigEndian<quint32>(quint32(stream.size() * 8), deflated.data());
            deflated += stream;
            runs += int(QString::fromLatin1(qUncompress(deflated)).count(textRun));
        }
        // Steps over the 9 characters of "endstream"; otherwise its own tail "stream\n" would be
        // taken for the start of the next stream.
        from = end + 9;
    }
    error->clear();
    return runs;
}

namespace {

QByteArray inflated(const QByteArray &stream)
{
    // qUncompress expects the expected size as four big-endian bytes before the zlib data: 1000
    // deflated bytes announce 8000, written 00 00 1F 40.
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(stream.size() * 8), sized.data());
    return qUncompress(sized + stream);
}

// The streams that the pages name as their /Contents, inflated.
QList<QByteArray> pageContents(const QByteArray &pdf)
{
    QList<QByteArray> contents;
    // Finds only a single direct reference with generation 0; a page that lists its contents as an
    // array is not matched.
    const QRegularExpression reference(QStringLiteral("/Contents (\\d+) 0 R"));
    for (const QRegularExpressionMatch &match : reference.globalMatch(QString::fromLatin1(pdf))) {
        // The leading line break keeps object 12 from being found inside "112 0 obj".
        const QByteArray object = '\n' + match.captured(1).toLatin1() + " 0 obj";
        const qsizetype at = pdf.indexOf(object);
        // A -1 is handed on through the next two searches, so one test of end covers a missing
        // object, stream or end mark.
        const qsizetype start = at < 0 ? -1 : pdf.indexOf("stream\n", at);
        const qsizetype end = start < 0 ? -1 : pdf.indexOf("endstream", start);
        if (end < 0)
            continue;
        const QByteArray stream = pdf.mid(start + 7, end - start - 7);
        const qsizetype dictionaryEnd = pdf.indexOf(">>", at);
        // The filter is looked for between the object's head and the first ">>"; a stream without
        // it is taken as it stands.
        const bool deflated = pdf.mid(at, dictionaryEnd - at).contains("/FlateDecode");
        contents.append(deflated ? inflated(stream) : stream);
    }
    return contents;
}

bool isDelimiter(char c)
{
    return QByteArrayView("()<>[]{}/%").contains(c) || QChar::isSpace(uchar(c));
}

// Walks a content stream's operators, keeping the numbers before each.
void scanContent(const QByteArray &content, QList<double> &sizes)
{
    // Operands wait here until an operator uses them. Strings and names go in as NaN, so they hold
    // their place without passing for a number.
    QList<double> operands;
    QTransform ctm;
    QList<QTransform> saved;
    QTransform textMatrix;
    double fontSize = 0;
    const qsizetype n = content.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = content[i];
        if (QChar::isSpace(uchar(c))) {
            ++i;
        } else if (c == '%') {
            while (i < n && content[i] != '\n' && content[i] != '\r')
                ++i;
        } else if (c == '(') {
            // The opening parenthesis itself raises the depth to 1, and the string ends when it is
            // back at 0. A backslash skips the next character, so the escaped one in (a\)b) does
            // not end it.
            int depth = 0;
            for (; i < n; ++i) {
                if (content[i] == '\\')
                    ++i;
                else if (content[i] == '(')
                    ++depth;
                else if (content[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
            operands.append(qQNaN());
        } else if (c == '<' && i + 1 < n && content[i + 1] != '<') {
            i = content.indexOf('>', i) + 1;
            // indexOf() gives -1 for an unclosed string, which the + 1 turns into 0; jumping to
            // the end keeps the loop from starting over.
            if (i == 0)
                i = n;
            operands.append(qQNaN());
        } else if (c == '[' || c == ']' || c == '<' || c == '>' || c == '{' || c == '}') {
            ++i;
        } else if (c == '/') {
            ++i;
            while (i < n && !isDelimiter(content[i]))
                ++i;
            operands.append(qQNaN());
        } else {
            const qsizetype from = i;
            while (i < n && !isDelimiter(content[i]))
                ++i;
            const QByteArray word = content.mid(from, i - from);
            bool number = false;
            const double value = word.toDouble(&number);
            if (number) {
                operands.append(value);
                // Skips the clear() below, so numbers pile up until their operator comes.
                continue;
            }
            const auto matrix = [&] {
                // Takes the last six operands, in the order both PDF and QTransform use; with
                // fewer than six the result is the identity.
                const qsizetype k = operands.size() - 6;
                return k < 0 ? QTransform()
                             : QTransform(operands[k], operands[k + 1], operands[k + 2],
                                          operands[k + 3], operands[k + 4], operands[k + 5]);
            };
            if (word == "q") {
                saved.append(ctm);
            } else if (word == "Q") {
                if (!saved.isEmpty())
                    ctm = saved.takeLast();
            } else if (word == "cm") {
                // The new matrix goes on the left: it applies first and the one already in force
                // after it.
                ctm = matrix() * ctm;
            } else if (word == "BT") {
                textMatrix = QTransform();
            } else if (word == "Tm") {
                // Tm replaces the text matrix, while cm adds to the one in force.
                textMatrix = matrix();
            } else if (word == "Tf") {
                // In "/F1 12 Tf" the name comes first, as NaN, and the size 12 is last.
                fontSize = operands.isEmpty() ? 0 : operands.last();
            } else if (word == "Tj" || word == "TJ" || word == "'" || word == "\"") {
                const QTransform onPage = textMatrix * ctm;
                // The size on the page is the font size times the length of the transformed
                // vertical unit, which ignores flips and rotation. Size 50 under a scale of 0.24
                // with a flipped y axis gives 50 * hypot(0, -0.24) = 12 points. Each show operator
                // adds one entry, so a size may repeat.
                sizes.append(fontSize * std::hypot(onPage.m21(), onPage.m22()));
            }
            operands.clear();
        }
    }
}

} // namespace

QList<double> readPdfFontSizes(const QString &pdfPath, QString *error)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<double> sizes;
    // Sizes of all pages gather in one list, while the matrices and font size start anew for each
    // content stream.
    for (const QByteArray &content : pageContents(file.readAll()))
        scanContent(content, sizes);
    *error = sizes.isEmpty() ? QStringLiteral("%1 shows no text").arg(pdfPath) : QString();
    return sizes;
}
