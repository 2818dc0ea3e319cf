// The run's folder: see folder.h.
#include "folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/platform.h"

namespace {
// A folder named from the root or a drive, not from the one before.
bool from_root(const std::string& folder)
{
    return !folder.empty() &&
           (folder[0] == '/' || folder[0] == '\\' ||
            (folder.size() > 1 && std::isalpha(static_cast<unsigned char>(folder[0])) != 0 &&
             folder[1] == ':'));
}

bool ends_in_separator(const std::string& folder)
{
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}
}  // namespace

Entered enter_folders(const std::vector<const char*>& folders)
{
    Entered entered;
    for (const char* const folder : folders) {
        const std::string typed(folder);
        const std::string joined = from_root(typed) ? typed : entered.folder + typed;
        // An empty name is no folder, on every system (Windows would say EINVAL).
        const Call changed = typed.empty() ? Call{-1, ENOENT} : change_folder(folder);
        if (changed.failed()) {
            entered.done = false;
            entered.failed = joined;
            entered.error = changed.error;
            return entered;
        }
        entered.folder = joined.empty() || ends_in_separator(joined) ? joined : joined + "/";
    }
    return entered;
}

bool any_folder(const char* const argv[], const std::vector<int>& places)
{
    return std::any_of(places.begin(), places.end(), [argv](int at) { return names_a_folder(argv[at]); });
}
