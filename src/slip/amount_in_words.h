#pragma once

// The amount in Italian words, as the slip's "Importo in LETTERE" field wants
// it: the integer part worded in one unbroken lower-case word, then "/" and
// the cents in digits (418,46 -> quattrocentodiciotto/46). The slip window
// writes the result of AmountInWords() into its field; nothing here touches a
// widget.

#include <QString>

#include <array>

inline constexpr std::array<const char *, 20> UnitWords = {
    "zero",   "uno",    "due",     "tre",         "quattro",
    "cinque", "sei",    "sette",   "otto",        "nove",
    "dieci",  "undici", "dodici",  "tredici",     "quattordici",
    "quindici", "sedici", "diciassette", "diciotto", "diciannove",
};

// Selected by the tens digit minus one; entry 0 is never selected.
inline constexpr std::array<const char *, 9> TensWords = {
    "-",         "venti",    "trenta",  "quaranta", "cinquanta",
    "sessanta",  "settanta", "ottanta", "novanta",
};

// The words for a group of up to three digits, leading zeros allowed (007 ->
// sette). Empty for an empty group, a group of zeros, a text of four or more
// characters once its leading zeros are gone, and any text that holds
// something other than digits.
QString GroupInWords(QString group);

// The text for an amount written with a decimal comma (1000,00 -> mille/00).
// Without a comma the words and the decimals are both empty ("/"). Integer
// parts up to 999 999 999 999 are worded; a longer integer part, or one that
// holds anything but digits, gives the empty text rather than wrong words.
QString AmountInWords(const QString &amount);
