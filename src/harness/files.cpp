// File checks for the harness, on std::filesystem so that they hold on every platform.
// Status follows links: a link to a regular file is that file.
#include "files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
bool regular(const char* path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::status(path, ec));
}

bool same_file(const char* a, const char* b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}
}  // namespace

void open_regular(std::ifstream& file, const char* path)
{
    if (regular(path)) {
        file.open(path);
    } else {
        file.setstate(std::ios::failbit);
    }
}

bool readable_file(const char* path)
{
    std::ifstream file;
    open_regular(file, path);
    return !file.fail();
}

bool writable_output(const char* path, const char* keep1, const char* keep2)
{
    std::error_code ec;
    // Opening a FIFO for writing would wait for a reader; a device or a folder is no report.
    if (fs::exists(path, ec) && !regular(path)) {
        return false;
    }
    {
        // Append mode creates the file if needed but keeps an old report until
        // the solve truncates it.
        std::ofstream probe(path, std::ios::app);
        if (!probe.is_open()) {
            return false;
        }
    }
    // Checked once the file exists, so that a dangling link to it counts too.
    return !same_file(path, keep1) && !same_file(path, keep2);
}
