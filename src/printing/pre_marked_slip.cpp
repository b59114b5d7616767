/*
 * Lays out the pre-marked slip as two constant tables, which the functions at the end hand out as
 * spans for DrawList. Positions are in centimetres, on a slip 24.7 wide and 10.1 high that a line
 * at x 8.3 divides into receipt and credit part. Both parts name the same fields, so one
 * SlipFields fills them alike. Lines, boxes and logos omit font and content and keep the defaults
 * of DrawingRow. Order matters in the first table: the black title band stands before its white
 * texts, which it would otherwise cover.
 */
#include "drawing_table.h"

namespace {

using namespace DrawingTable;

// The frame, the title band with its white texts, and the payer's receipt.
constexpr DrawingRow FrameAndReceipt[] = {
    // item          at (cm)                     font                content
    {Line,             {8.3, 0.05, 8.3, 10.1}},
    {Line,             {8.3, 8.35, 24.7, 8.35}},
    {FilledBox,        {0.05, 0.05, 24.65, 0.55}},
    {Text,             {0.2, 0.2},               {6, Bold, White},   say(u"CONTI CORRENTI POSTALI - Ricevuta di Versamento                     BancoPOSTA")},
    {Text,             {9.2, 0.15},              {9, Bold, White},   say(u"CONTI CORRENTI POSTALI - Ricevuta di Accredito")},
    {Text,             {22.65, 0.15},            {8, Normal, White}, say(u"Banco")},
    {Text,             {23.45, 0.15},            {8, Bold, White},   say(u"POSTA")},
    {Logo,             {0.2, 0.75}},
    {Text,             {1.1, 1.1},               {8, Normal, Black}, say(u"di Euro")},
    {Text,             {0.2, 1.6},               {8, Normal, Black}, say(u"sul C/C n.")},
    {Text,             {0.2, 2},                 {8, Normal, Black}, say(u"intestato a:")},
    {Text,             {0.2, 3.25},              {8, Normal, Black}, say(u"Eseguito da:")},
    {Text,             {0.2, 4.5},               {8, Normal, Black}, say(u"causale:")},
    {Text,             {4, 7.8},                 {6, Normal, Black}, say(u"BOLLO DELL'UFFICIO POSTALE")},
    {RightAlignedText, {4, 1.05},                {9, Bold, Black},   composed(SlipText::DashesAndAmount)},
    {Text,             {1.5, 1.55},              {9, Bold, Black},   field(AccountNumber)},
    {Text,             {2.1, 2},                 {9, Bold, Black},   field(HolderLine1)},
    {Text,             {2.1, 2.3},               {9, Bold, Black},   field(HolderLine2)},
    {Text,             {2.1, 2.6},               {9, Bold, Black},   field(HolderLine3)},
    {Text,             {2.1, 3.25},              {9, Bold, Black},   field(PayerName)},
    {Text,             {2.1, 3.55},              {9, Bold, Black},   field(PayerAddress)},
    {Text,             {2.1, 3.85},              {9, Bold, Black},   composed(SlipText::PostcodeAndCity)},
    {WrappedCausale,   {2.1, 4.25, 5.5},         {8, Bold, Black},   field(Causale)},
};

// The credit part with its code line, then the dashed edges and the cutting
// instruction.
constexpr DrawingRow CreditAndCutLines[] = {
    // item          at (cm)                     font                content
    {Logo,             {9.2, 0.75}},
    {Text,             {10.5, 1.1},              {8, Normal, Black}, say(u"sul C/C n.")},
    {Text,             {18.9, 1.1},              {8, Normal, Black}, say(u"di Euro")},
    {Text,             {9.2, 2.3},               {8, Normal, Black}, say(u"intestato a:")},
    {Text,             {15, 3.9},                {8, Normal, Black}, say(u"Eseguito da:")},
    {Text,             {15, 5.7},                {8, Normal, Black}, say(u"causale:")},
    {Text,             {10, 7.8},                {6, Normal, Black}, say(u"BOLLO DELL'UFFICIO POSTALE")},
    {Text,             {15, 7.8},                {7, Bold, Black},   say(u"Importante  non  scrivere  nella  zona  sottostante!")},
    {Text,             {11, 8.05},               {6, Normal, Black}, say(u"codice bancoposta")},
    {Text,             {17.3, 8.05},             {6, Normal, Black}, say(u"importo in euro")},
    {Text,             {20.8, 8.05},             {6, Normal, Black}, say(u"numero conto")},
    {Text,             {23.5, 8.05},             {6, Normal, Black}, say(u"td")},
    {Text,             {12, 1.05},               {9, Bold, Black},   field(AccountNumber)},
    {RightAlignedText, {23, 1.05},               {9, Bold, Black},   composed(SlipText::DashesAndAmount)},
    {Text,             {9.2, 2.6},               {9, Bold, Black},   field(HolderLine1)},
    {Text,             {9.2, 2.9},               {9, Bold, Black},   field(HolderLine2)},
    {Text,             {9.2, 3.2},               {9, Bold, Black},   field(HolderLine3)},
    {Text,             {15.6, 4.2},              {9, Bold, Black},   field(PayerName)},
    {Text,             {15.6, 4.5},              {9, Bold, Black},   field(PayerAddress)},
    {Text,             {15.6, 4.8},              {9, Bold, Black},   composed(SlipText::PostcodeAndCity)},
    {WrappedCausale,   {15.6, 5.7, 7.5},         {8, Bold, Black},   field(Causale)},
    {Text,             {9.2, 1.7},               {11, Bold, Black},  composed(SlipText::DocumentTypeLine)},
    {Text,             {23.2, 9.1},              {11, Bold, Black},  composed(SlipText::DocTypeGroup)},
    {Text,             {16.8, 9.1},              {11, Bold, Black},  composed(SlipText::AmountGroup)},
    {Text,             {20.5, 9.1},              {11, Bold, Black},  composed(SlipText::AccountGroup)},
    {DashedLine,       {0, 10.1, 24.7, 10.1}},
    {DashedLine,       {0, 0, 0, 10.1}},
    {DashedLine,       {24.7, 0, 24.7, 10.1}},
    {DashedLine,       {0, 0, 24.7, 0}},
    {Text,             {3, 11},                  {11, Normal, Black}, say(u"TAGLIARE LUNGO LA LINEA TRATTEGGIATA               TAGLIARE LUNGO LA LINEA TRATTEGGIATA")},
};

} // namespace

// The third number of the wrapped causale is a width, not a right edge: {2.1, 4.25, 5.5} reaches
// to x 7.6 and leaves 0.7 before the divider at 8.3. The amount is placed by its right edge at x
// 4, so a longer one grows left, towards "di Euro" at x 1.1. Holder and payer lines are 0.3 apart.
std::span<const DrawingRow> PreMarkedFrameAndReceipt()
{
    // The array has static storage, so the span stays valid after the return. Its length comes
    // from the array too: a new row needs no count changed.
    return FrameAndReceipt;
}

// Coordinates, not row order, arrange the code line at y 9.1: amount group at x 16.8, account
// group at 20.5, type group at 23.2. An amount of 418,46 thus prints 00000418+46> on the left. The
// groups are placed by their left edge, so one that outgrows its padding runs right, towards the
// next. The slip is narrower than the 29.7 of a landscape A4 sheet, which is why its sides are
// dashed as well as its top and bottom.
std::span<const DrawingRow> PreMarkedCreditAndCutLines()
{
    return CreditAndCutLines;
}
