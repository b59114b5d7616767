#pragma once

// Printing the slip: the print sequence (set-up, the chosen layout, end of
// the document) on any QPrinter, so that the real default printer and the
// PDF printers of the tests go through the same code.
//
// Each layout is two drawing lists, written as tables of DrawingRow in
// pre_marked_slip.cpp and two_frame_slip.cpp and drawn by DrawList, which
// changes a printer setting only where a row's differs from the one in
// effect. The texts the rows print are composed from a snapshot of the slip's
// fields, taken at the click: nothing can change the fields while a print
// runs, so reading a field when its row is drawn or reading it from the
// snapshot gives the same page.

#include "slip/slip_field.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

class Printer;
class QPrinter;

enum class SlipType { TwoFrameSlip, PreMarkedSlip };

// The layout the toolbar's choice names: the pre-marked slip is tested
// first; with neither chosen nothing is printed.
std::optional<SlipType> ChosenSlipType(bool preMarkedChosen, bool twoFrameChosen);

// Sets the printer up, draws the layout (with none, nothing: no document is
// begun), and ends the document. Throws PrinterError when the device fails.
void PrintSlipOn(QPrinter &device, std::optional<SlipType> layout, const SlipFields &fields,
                 const QImage &logo);

enum class DrawItem {
    Line,             // x1, y1 to x2, y2, solid black
    DashedLine,       // x1, y1 to x2, y2, dashed black
    FilledBox,        // corners x1, y1 and x2, y2, filled black
    Logo,             // top-left x, y; 0.7 cm square
    Text,             // top-left x, y of the text's line
    RightAlignedText, // right edge x, top y
    WrappedCausale,   // x0, y0 and the width W in x2
};

// What a text row prints: a literal, one field, or one of the composed texts.
struct SlipText
{
    enum Kind {
        Literal,
        Field,
        DashesAndAmount,        // "--" + Amount
        DashesAndAmountInWords, // "--" + AmountInWords
        PostcodeAndCity,        // PayerPostcode + "   " + PayerCity
        DocumentTypeLine,       // "TD    " + DocumentType
        DocTypeGroup,
        AmountGroup,
        AccountGroup,
    };

    Kind kind = Literal;
    std::u16string_view literal = {};
    SlipField field = SlipField::PayerName;
};

struct Place
{
    double x = 0, y = 0, x2 = 0, y2 = 0; // centimetres
};

struct PrintFont
{
    float size = 0; // points
    bool bold = false;
    int color = 0; // palette number
};

struct DrawingRow
{
    DrawItem item = DrawItem::Text;
    Place at = {};
    PrintFont font = {};   // texts only
    SlipText content = {}; // texts only
};

std::span<const DrawingRow> PreMarkedFrameAndReceipt();
std::span<const DrawingRow> PreMarkedCreditAndCutLines();
std::span<const DrawingRow> TwoFrameFrameAndReceipt();
std::span<const DrawingRow> TwoFrameCreditAndCutLines();

// The text a row prints, composed from the fields.
QString ComposedText(const SlipText &text, const SlipFields &fields);

void DrawList(Printer &printer, std::span<const DrawingRow> rows, const SlipFields &fields,
              const QImage &logo);

// Prints the text so that it ends at the right edge, in the font in effect;
// the text is composed once to be measured and again to be printed.
void PrintRightAligned(Printer &printer, float right, float top,
                       const std::function<QString()> &text);

// Prints the causale (read once to test it for emptiness and again to wrap
// it) as a column of lines at x0, the k-th line's top at y0 + 0.3 k. A line
// ends at the first character at which its width in the font in effect
// reaches the width W; the rest, without blanks at its ends, goes on the
// next line. Lines whose top falls below the page are not drawn, and the
// wrapping stops there.
void CausaleWrap(Printer &printer, const std::function<QString()> &causale, double x0,
                 double y0, float width);

// Finds where CausaleWrap cuts a line: the length of the shortest prefix of a
// text whose width reaches the limit (never inside a surrogate pair), or the
// whole length when the text is narrower. The widths of a text's prefixes
// never shrink as characters are added, so the sum of cached single-character
// widths lands near the cut and exact measurements confirm it.
class CausaleBreaker
{
public:
    explicit CausaleBreaker(const Printer &printer);

    qsizetype lineLength(QStringView text, float width);

private:
    float characterWidth(QChar c);
    bool reaches(QStringView text, qsizetype length, float width) const;

    const Printer &m_printer;
    QHash<char16_t, float> m_characterWidths;
};
