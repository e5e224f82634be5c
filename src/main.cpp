/*
 * Hands the whole run to RunProgram, passing only argv[0].
 */
#include "app/startup.h"

int main(int, char **argv)
{
    RunProgram(argv[0]);
}
