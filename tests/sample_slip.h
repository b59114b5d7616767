#pragma once

// The slips the printing tests and the benchmark print: one with every field
// filled in as a user would, one as the program starts, and a causale of any
// length.

#include "slip/slip_field.h"

#include <QString>

// Every field filled in; the causale is short unless one is given.
inline SlipFields filledSlip(const QString &causale = QStringLiteral("Tassa rifiuti 2024"))
{
    SlipFields fields;
    fields[SlipField::PayerName] = QStringLiteral("Rossi Mario");
    fields[SlipField::PayerAddress] = QStringLiteral("Via Appia Nuova 12");
    fields[SlipField::PayerPostcode] = QStringLiteral("00184");
    fields[SlipField::PayerCity] = QStringLiteral("Roma");
    fields[SlipField::Amount] = QStringLiteral("418,46");
    fields[SlipField::AmountInWords] = QStringLiteral("quattrocentodiciotto/46");
    fields[SlipField::HolderLine1] = QStringLiteral("Comune di Roma");
    fields[SlipField::HolderLine2] = QStringLiteral("Ufficio Tributi");
    fields[SlipField::HolderLine3] = QStringLiteral("Piazza del Campidoglio 1");
    fields[SlipField::AccountNumber] = QStringLiteral("12345");
    fields[SlipField::Causale] = causale;
    fields[SlipField::DocumentType] = QStringLiteral("123");
    return fields;
}

// The fields as the program starts: only the document type is set.
inline SlipFields startingSlip()
{
    SlipFields fields;
    fields[SlipField::DocumentType] = QStringLiteral("123");
    return fields;
}

// A causale of exactly `length` characters, a sentence over and over.
inline QString longCausale(qsizetype length)
{
    const QString sentence = QStringLiteral("Saldo TARI 2024, rata unica, immobile di via Appia Nuova 12; ");
    return sentence.repeated(length / sentence.size() + 1).left(length);
}
