#pragma once

// The program's windows as main() makes them, for the tests that drive them:
// made on first use, and ended by endProgram(), so that each test starts
// from a fresh start-up.

#include "about/frm_info.h"
#include "app/program.h"
#include "slip_window/form1.h"
#include "toolbar/form2.h"

Program &program();
void endProgram();
