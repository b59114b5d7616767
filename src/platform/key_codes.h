#pragma once

// Character codes of typed keys, as the field filters see them.
namespace KeyCode {

inline constexpr int Backspace = 8;
// What a refused key becomes: Enter, which a single-line text box does not
// insert and which no window of the program listens for.
inline constexpr int Enter = 13;
inline constexpr int Comma = 44;

} // namespace KeyCode
