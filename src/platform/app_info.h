#pragma once

#include <QString>

// What the program knows of itself: its version as the build sets it, the
// running executable's name and the application title.
namespace App {

int Major();
int Minor();
int Revision();
QString Version(); // "1.0.3"
QString EXEName(); // the executable's file name without its extension
QString Title();   // "quintavo"

} // namespace App
