// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "cli/command_line.h"

int main(int argc, char** argv) {
    return zantrix::cli::RunCommandLine(argc, argv, stdout, stderr);
}
