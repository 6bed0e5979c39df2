/*
 * Passes the arguments after the program name to RunCli, with the standard streams, and returns
 * its exit code.
 */
#include <iostream>

#include "cli/Command.h"

int main(int argc, char** argv) {
    varnox::cli::Args args(argv + 1, argv + argc);
    return varnox::cli::RunCli(args, std::cout, std::cerr);
}
