#pragma once

// How the slip window is meant to be laid out, for the tests that check it.

#include "slip/slip_field.h"

#include <QList>

#include <array>

// The fields in the order Tab visits them, from the account number, which
// has the focus at start; after the last one Tab goes back to the first.
inline constexpr std::array<SlipField, SlipFieldCount> TabOrder = {
    SlipField::AccountNumber, SlipField::Amount,      SlipField::DocumentType,  SlipField::AmountInWords,
    SlipField::HolderLine1,   SlipField::HolderLine2, SlipField::HolderLine3,   SlipField::Causale,
    SlipField::PayerName,     SlipField::PayerAddress, SlipField::PayerPostcode, SlipField::PayerCity,
};

// The fields' indexes once round the tab order and back to the first.
inline QList<int> tabRound()
{
    QList<int> round;
    for (SlipField field : TabOrder)
        round.append(int(field));
    round.append(int(TabOrder.front()));
    return round;
}
