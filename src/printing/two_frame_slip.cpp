/*
 * Lays out the two-frame slip as two constant tables, handed out as spans for DrawList. The slip
 * takes the full 29.7 cm width of a landscape A4 sheet and is 10.1 high; a line at x 12.4 parts
 * the receipt on the left from the credit part on the right. Titles and brands of both parts stand
 * in the first table, black on white above the rule at y 0.4, so the second table begins with the
 * credit part's logo. Both parts name the same fields and show the same values, this time with the
 * amount in words as well.
 */
#include "drawing_table.h"

namespace {

using namespace DrawingTable;

// The divider and the two rules, both parts' titles and brands, and the
// payer's receipt with its instructions block.
constexpr DrawingRow FrameAndReceipt[] = {
    // item          at (cm)                     font                content
    {Line,             {12.4, 0.05, 12.4, 10.1}},
    {Line,             {0.05, 8.3, 29.7, 8.3}},
    {Line,             {0.05, 0.4, 29.7, 0.4}},
    {Text,             {0.2, 0.1},               {7, Normal, Black}, say(u"CONTI CORRENTI POSTALI - Ricevuta di Versamento")},
    {Text,             {13.1, 0.1},              {7, Normal, Black}, say(u"CONTI CORRENTI POSTALI - Ricevuta di Accredito")},
    {Text,             {10.45, 0.1},             {7, Normal, Black}, say(u"Banco")},
    {Text,             {11.2, 0.1},              {7, Bold, Black},   say(u"Posta")},
    {Text,             {26.25, 0.1},             {7, Normal, Black}, say(u"Banco")},
    {Text,             {27, 0.1},                {7, Bold, Black},   say(u"Posta")},
    {Logo,             {0.2, 0.7}},
    {Text,             {1, 1.1},                 {8, Normal, Black}, say(u"sul C/C n.")},
    {Text,             {6.3, 1.1},               {8, Normal, Black}, say(u"di Euro")},
    {Text,             {0.2, 1.7},               {6, Normal, Black}, say(u"IMPORTO IN LETTERE")},
    {Text,             {0.2, 2},                 {6, Normal, Black}, say(u"INTESTATO A")},
    {Text,             {0.2, 3.4},               {6, Normal, Black}, say(u"CAUSALE")},
    {Text,             {0.2, 4.8},               {6, Normal, Black}, say(u"ESEGUITO DA")},
    {Text,             {8.2, 7.8},               {5, Normal, Black}, say(u"BOLLO DELL'UFFICIO POSTALE")},
    {Text,             {2.7, 6.5},               {5, Normal, Black}, say(u"AVVERTENZE")},
    {Text,             {0, 6.7},                 {5, Normal, Black}, say(u"Il bollettino deve essere compilato in ogni sua parte (con inchiostro nero o blu) e non")},
    {Text,             {0, 6.9},                 {5, Normal, Black}, say(u"deve recare abrasioni, correzioni o cancellature.")},
    {Text,             {0, 7.1},                 {5, Normal, Black}, say(u"La causale è obbligatoria per i versamenti a favore  delle Pubbliche Amministrazioni.")},
    {Text,             {0, 7.3},                 {5, Normal, Black}, say(u"Le informazioni  richieste vanno riportate  in modo identico  in ciascuna delle parti di")},
    {Text,             {0, 7.5},                 {5, Normal, Black}, say(u"cui si compone il bollettino.")},
    {Text,             {2.7, 1.05},              {9, Bold, Black},   field(AccountNumber)},
    {RightAlignedText, {11.5, 1.05},             {9, Bold, Black},   composed(SlipText::DashesAndAmount)},
    {Text,             {3, 1.6},                 {9, Bold, Black},   composed(SlipText::DashesAndAmountInWords)},
    {Text,             {1, 2.3},                 {9, Bold, Black},   field(HolderLine1)},
    {Text,             {1, 2.6},                 {9, Bold, Black},   field(HolderLine2)},
    {Text,             {1, 2.9},                 {9, Bold, Black},   field(HolderLine3)},
    {Text,             {1, 5.1},                 {9, Bold, Black},   field(PayerName)},
    {Text,             {1, 5.4},                 {9, Bold, Black},   field(PayerAddress)},
    {Text,             {1, 5.7},                 {9, Bold, Black},   composed(SlipText::PostcodeAndCity)},
    {WrappedCausale,   {1, 3.4, 10},             {8, Bold, Black},   field(Causale)},
};

// The credit part with its code line, then the dashed bottom and top edges
// and the two instruction lines under the slip.
constexpr DrawingRow CreditAndCutLines[] = {
    // item          at (cm)                     font                content
    {Logo,             {13.1, 0.7}},
    {Text,             {14.1, 1.1},              {8, Normal, Black}, say(u"sul C/C n.")},
    {Text,             {22.6, 1.1},              {8, Normal, Black}, say(u"di Euro")},
    {Text,             {15.5, 1.7},              {6, Normal, Black}, say(u"IMPORTO IN LETTERE")},
    {Text,             {13.1, 2},                {6, Normal, Black}, say(u"INTESTATO A")},
    {Text,             {13.1, 3.4},              {6, Normal, Black}, say(u"CAUSALE")},
    {Text,             {18, 4.8},                {6, Normal, Black}, say(u"ESEGUITO DA")},
    {Text,             {13.9, 7.8},              {5, Normal, Black}, say(u"BOLLO DELL'UFFICIO POSTALE")},
    {Text,             {19.7, 7.8},              {6, Bold, Black},   say(u"IMPORTANTE:  NON  SCRIVERE  NELLA  ZONA  SOTTOSTANTE")},
    {Text,             {14.4, 8.05},             {6, Normal, Black}, say(u"codice bancoposta")},
    {Text,             {22.1, 8.05},             {6, Normal, Black}, say(u"importo in euro")},
    {Text,             {24.6, 8.05},             {6, Normal, Black}, say(u"numero conto")},
    {Text,             {26.6, 8.05},             {6, Normal, Black}, say(u"tipo documento")},
    {Text,             {16, 1.05},               {9, Bold, Black},   field(AccountNumber)},
    {RightAlignedText, {28, 1.05},               {9, Bold, Black},   composed(SlipText::DashesAndAmount)},
    {Text,             {18.2, 1.6},              {9, Bold, Black},   composed(SlipText::DashesAndAmountInWords)},
    {Text,             {14, 2.3},                {9, Bold, Black},   field(HolderLine1)},
    {Text,             {14, 2.6},                {9, Bold, Black},   field(HolderLine2)},
    {Text,             {14, 2.9},                {9, Bold, Black},   field(HolderLine3)},
    {Text,             {18.9, 5.1},              {9, Bold, Black},   field(PayerName)},
    {Text,             {18.9, 5.4},              {9, Bold, Black},   field(PayerAddress)},
    {Text,             {18.9, 5.7},              {9, Bold, Black},   composed(SlipText::PostcodeAndCity)},
    {WrappedCausale,   {14, 3.4, 14},            {8, Bold, Black},   field(Causale)},
    {Text,             {13.1, 1.55},             {11, Bold, Black},  composed(SlipText::DocumentTypeLine)},
    {Text,             {27, 9.1},                {11, Bold, Black},  composed(SlipText::DocTypeGroup)},
    {Text,             {21.5, 9.1},              {11, Bold, Black},  composed(SlipText::AmountGroup)},
    {Text,             {24.4, 9.1},              {11, Bold, Black},  composed(SlipText::AccountGroup)},
    {DashedLine,       {0, 10.1, 29.7, 10.1}},
    {DashedLine,       {0, 0, 29.7, 0}},
    {Text,             {3, 11},                  {11, Normal, Black}, say(u"TAGLIARE LUNGO LA LINEA TRATTEGGIATA               TAGLIARE LUNGO LA LINEA TRATTEGGIATA")},
    {Text,             {3, 11.5},                {11, Normal, Black}, say(u"DA UN MARGINE ALL'ALTRO DEL FOGLIO                     DA UN MARGINE ALL'ALTRO DEL FOGLIO")},
};

} // namespace

// The five lines of instructions are broken by hand, because a Text row is one line: they step by
// 0.2 from y 6.7 to 7.5 and stay above the rule at 8.3. "Banco" and "Posta" are separate rows
// because a row has one font and only the second word is bold; a change of size or position has to
// move both. The causale starts at x 1 with width 10, so it ends at x 11, before the divider at
// 12.4, and has 1.4 of height before the "ESEGUITO DA" caption at y 4.8.
std::span<const DrawingRow> TwoFrameFrameAndReceipt()
{
    // The unnamed namespace keeps this table apart from the one with the same name in
    // pre_marked_slip.cpp; without it the two would be easy to confuse once shared.
    return FrameAndReceipt;
}

// The amount in words is composed with its dashes, as in --quattrocentodiciotto/46, and starts at
// x 18.2, beside its caption at 15.5. The causale starts at x 14 with width 14 and so ends at 28,
// the same x at which the right-aligned amount ends. On the code line at y 9.1 the groups stand at
// x 21.5, 24.4 and 27 for amount, account and type, whatever their row order; their captions are
// at y 8.05, above the rule at 8.3. Only top and bottom are dashed, since the slip's sides are the
// edges of the sheet.
std::span<const DrawingRow> TwoFrameCreditAndCutLines()
{
    // Each text row states its size, weight and colour in full, so a row can be moved or inserted
    // without taking over its neighbour's font.
    return CreditAndCutLines;
}
