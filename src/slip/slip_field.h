#pragma once

#include <QString>

#include <array>
#include <cstddef>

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

// The twelve field texts of a slip, by field: the slip as the slip window
// holds it at one moment.
class SlipFields
{
public:
    QString &operator[](SlipField field) { return m_texts[std::size_t(field)]; }
    const QString &operator[](SlipField field) const { return m_texts[std::size_t(field)]; }

private:
    std::array<QString, SlipFieldCount> m_texts{};
};
