#include "running_program.h"

namespace {

// Not a static object with a destructor: a test that ends the process from
// inside the program must not have the windows destroyed after Qt's own
// statics are gone.
Program *running = nullptr;

} // namespace

Program &program()
{
    if (!running)
        running = new Program;
    return *running;
}

void endProgram()
{
    delete running;
    running = nullptr;
}
