#pragma once

// The slip's twelve fields, by their index in the slip window's Text1 array.
// Everything that fills, checks or prints a field names it by this index.
enum class SlipField : int {
    PayerName = 0,
    PayerAddress = 1,
    PayerPostcode = 2,
    PayerCity = 3,
    Amount = 4,
    AmountInWords = 5,
    HolderLine1 = 6,
    HolderLine2 = 7,
    HolderLine3 = 8,
    AccountNumber = 9,
    Causale = 10,
    DocumentType = 11,
};

inline constexpr int SlipFieldCount = 12;
