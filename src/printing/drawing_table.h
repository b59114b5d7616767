/*
 * Shortens the rows of the layout tables: enumerators lose their prefixes, and each constexpr
 * helper fills just the SlipText members its kind of text needs, leaving the others at their
 * defaults.
 */
#pragma once

// The words the printed layouts' tables are written in.

#include "drawing_list.h"

namespace DrawingTable {

using enum DrawItem;
using enum SlipField;

inline constexpr bool Normal = false;
inline constexpr bool Bold = true;
inline constexpr Palette::Color Black = Palette::Black;
inline constexpr Palette::Color White = Palette::BrightWhite;

constexpr SlipText say(std::u16string_view text) { return {SlipText::Literal, text}; }
constexpr SlipText field(SlipField which) { return {SlipText::Field, {}, which}; }
constexpr SlipText composed(SlipText::Kind kind) { return {kind}; }

} // namespace DrawingTable
