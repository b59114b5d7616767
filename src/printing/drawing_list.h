#pragma once

// The vocabulary the printed layouts are written in. Each layout is two
// drawing lists, tables of DrawingRow in pre_marked_slip.cpp and
// two_frame_slip.cpp, drawn by DrawList, which changes a printer setting
// only where a row's differs from the one in effect.

#include "platform/printer.h"
#include "platform/runtime.h"
#include "slip/slip_field.h"

#include <QImage>
#include <QString>

#include <functional>
#include <span>
#include <string_view>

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
    Centimetres x = 0, y = 0, x2 = 0, y2 = 0;
};

struct PrintFont
{
    float size = 0; // points
    bool bold = false;
    Palette::Color color = Palette::Black;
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
void PrintRightAligned(Printer &printer, Centimetres right, Centimetres top,
                       const std::function<QString()> &text);
