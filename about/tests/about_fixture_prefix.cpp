// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the About window's fixture computer into a new folder:
//   about_fixture_prefix <folder>
// Point $WINEPREFIX at the folder to run the program on it.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "about/tests/about_fixture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: about_fixture_prefix <folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    if (std::filesystem::exists(root) && !std::filesystem::is_empty(root)) {
        std::fprintf(stderr, "%s is not an empty folder\n", argv[1]);
        return 1;
    }
    try {
        zantrix::testing::WriteAboutFixture(root);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
