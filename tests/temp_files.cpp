// Temporary folders, whole files read and written, and a comparison of texts
// that says where they first differ.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "launch_parts.h"
#include "program.h"

namespace fs = std::filesystem;

TempDir::TempDir()
{
    // Reachable by an unprivileged account that a case runs the program as,
    // when the working folder is one below it.
    std::string pattern = (fs::temp_directory_path() / "apsp-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path = std::string(buffer.data());
    chmod(path.c_str(), SEARCHABLE);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A case may have made the folder read-only.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

std::string read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

testing::AssertionResult same(const std::string& expected, const std::string& actual)
{
    if (expected == actual) {
        return testing::AssertionSuccess();
    }
    std::istringstream want(expected);
    std::istringstream got(actual);
    std::string want_line;
    std::string got_line;
    for (int line = 1;; ++line) {
        const bool more_want = static_cast<bool>(std::getline(want, want_line));
        const bool more_got = static_cast<bool>(std::getline(got, got_line));
        if (!more_want && !more_got) {
            return testing::AssertionFailure() << "the texts differ only in their final line feed";
        }
        if (!more_want || !more_got || want_line != got_line) {
            return testing::AssertionFailure()
                   << "first difference at line " << line
                   << "\n  expected: " << (more_want ? "\"" + want_line + "\"" : "(end of text)")
                   << "\n  actual:   " << (more_got ? "\"" + got_line + "\"" : "(end of text)");
        }
    }
}
