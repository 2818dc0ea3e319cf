// What the environment says of the program under test: which program, through
// which emulator, whether it is a Windows build, whether strace is there, and
// whom to run it as for file permissions to apply.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "launch_parts.h"
#include "program.h"

namespace fs = std::filesystem;

namespace {
const char UNPRIVILEGED_USER[] = "nobody";
// The program under test is the native build's unless these name another, as
// for the Windows build, which runs through its emulator (a command line, such
// as "wine" or "qemu-x86_64 -cpu Nehalem").
const char PROGRAM_VARIABLE[] = "APSP_PROGRAM";
const char EMULATOR_VARIABLE[] = "APSP_EMULATOR";
const char WINDOWS_VARIABLE[] = "APSP_WINDOWS";
}  // namespace

std::string from_environment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string program_under_test() { return from_environment(PROGRAM_VARIABLE, APSP_EXE); }

// The build folder may sit where an unprivileged user cannot reach (under
// /root, say), so a program run as another user is started from a copy in a
// folder that everyone can enter.
std::string reachable_copy_of_program()
{
    static TempDir folder;
    static const fs::path copy = folder.path / fs::path(program_under_test()).filename();
    if (!fs::exists(copy)) {
        fs::permissions(folder.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        fs::copy_file(program_under_test(), copy);
    }
    return copy.string();
}

std::string emulator_command() { return from_environment(EMULATOR_VARIABLE, ""); }

bool strace_available()
{
    std::istringstream path(from_environment("PATH", ""));
    std::string folder;
    while (std::getline(path, folder, ':')) {
        if (!folder.empty() && access((fs::path(folder) / "strace").c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

bool emulated() { return !emulator_command().empty(); }

bool windows_program() { return !from_environment(WINDOWS_VARIABLE, "").empty(); }

std::string as_written(const std::string& text)
{
    if (!windows_program()) {
        return text;
    }
    std::string translated;
    for (const char c : text) {
        if (c == '\n') {
            translated += '\r';
        }
        translated += c;
    }
    return translated;
}

bool unprivileged_account(Account& account)
{
    if (geteuid() != 0) {
        account = {-1, -1, "the test's own user"};
        return true;
    }
    const passwd* user = getpwnam(UNPRIVILEGED_USER);
    if (user == nullptr) {
        return false;
    }
    account = {static_cast<int>(user->pw_uid), static_cast<int>(user->pw_gid), UNPRIVILEGED_USER};
    return true;
}
