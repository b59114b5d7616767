#pragma once

// The words the printed layouts' tables are written in.

#include "slip_print.h"

namespace DrawingTable {

using enum DrawItem;
using enum SlipField;

inline constexpr bool Normal = false;
inline constexpr bool Bold = true;
inline constexpr int Black = 0;
inline constexpr int White = 15;

constexpr SlipText say(std::u16string_view text) { return {SlipText::Literal, text}; }
constexpr SlipText field(SlipField which) { return {SlipText::Field, {}, which}; }
constexpr SlipText composed(SlipText::Kind kind) { return {kind}; }

} // namespace DrawingTable
