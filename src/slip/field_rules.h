#pragma once

// The rules the slip window applies while the user types: which keys each
// field lets in, and how a left amount is accepted. Plain functions of the
// text, so that the window only wires them to its fields.

#include "slip_field.h"

#include <QString>

#include <optional>

// Whether the field filters its keys at all (the four numeric fields).
bool filtersKeys(SlipField field);

// The code a typed character reaches the field with: its own code when the
// field takes it, KeyCode::Enter (which inserts nothing) when it refuses it.
// Codes are compared as the signed 16-bit numbers they were typed as.
int keyAfterFilter(SlipField field, int code);

// The amount as the slip keeps it after the field is left: exactly one comma
// and nothing but digits besides, written with two decimals ("418,5" becomes
// "418,50"). Nothing when the text is refused.
std::optional<QString> acceptedAmount(const QString &text);
