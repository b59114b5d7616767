#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>

// The four decorative texts inside the slip window's office-stamp box: three
// numbers and today's date on the first line, then one number on each of the
// others. Each number is one draw from `draw` (a value in [0, 1)).
std::array<QString, 4> OfficeStamp(const std::function<double()> &draw, QDate today);
