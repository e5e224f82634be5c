/*
 * Hands BindHandlers to RunProgram, so startup.cpp includes no game header.
 */
#include "app/startup.h"
#include "game/bindings.h"

int main(int, char **argv)
{
    RunProgram(argv[0], BindHandlers);
}
