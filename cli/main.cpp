// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "cli/command_line.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <vector>

// On Windows the arguments come as UTF-16 (the narrow ones would be in the ANSI code page, which
// cannot hold every file name) and are handed on as UTF-8, as on other systems. Standard output
// and error are binary: lines end in LF alone, so that the CSV and JSON files the program writes
// are the same bytes on every system. The console shows the UTF-8 text as such.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), length, nullptr, nullptr);
        argument.pop_back();  // the terminating NUL
        arguments.push_back(std::move(argument));
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    pointers.push_back(nullptr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    return zantrix::cli::RunCommandLine(argc, pointers.data(), stdout, stderr);
}
#else
int main(int argc, char** argv) {
    return zantrix::cli::RunCommandLine(argc, argv, stdout, stderr);
}
#endif
