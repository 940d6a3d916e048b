#include <cstdio>

#include "cli/command_line.h"

int main(int argc, char** argv) {
    return zantrix::cli::RunCommandLine(argc, argv, stdout, stderr);
}
