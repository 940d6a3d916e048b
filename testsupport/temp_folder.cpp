// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport/temp_folder.h"

#ifdef _WIN32
#include <process.h>
#endif

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zantrix::testing {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Windows has no mkdtemp: a random name, and create_directory settles any clash.
fs::path MakeUniqueFolder() {
    // One generator for the whole process, seeded once from the random device; being static, later
    // calls draw new numbers instead of seeding again.
    static std::mt19937_64 random(std::random_device{}());
    const fs::path base = fs::temp_directory_path();
    // create_directory returns false when the name is already taken, and its error_code form does
    // not throw, so a clash just moves on to the next name; after 100 taken names the function
    // gives up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name joins the process id and a number below one billion, for example
        // "zantrix-4120-83117402".
        const std::string name = "zantrix-" + std::to_string(::_getpid()) + "-" +
                                 std::to_string(random() % 1000000000ull);
        std::error_code error;
        if (fs::create_directory(base / name, error)) {
            return base / name;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}
#else
fs::path MakeUniqueFolder() {
    // mkdtemp replaces the six trailing X characters in place and creates the folder with access
    // for its owner alone; pattern.data() is writable, and the string keeps its size.
    std::string pattern = (fs::temp_directory_path() / "zantrix-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    // The pattern now holds the created folder's name and is returned as a path.
    return pattern;
}
#endif

}  // namespace

TempFolder::TempFolder() {
    path_ = MakeUniqueFolder();
    // Replaces the mode the folder was made with by rwxr-xr-x, so other users can list and enter
    // it but only the owner can write.
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

TempFolder::~TempFolder() {
    // A test may have taken the owner's write access away; without it nothing inside goes.
    std::error_code error;
    // The error_code forms swallow any failure here, so the destructor never throws.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    // trunc drops whatever an existing file held before the bytes are written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads through the stream buffer up to end of file, so NULs and carriage returns come back
    // unchanged; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zantrix::testing
