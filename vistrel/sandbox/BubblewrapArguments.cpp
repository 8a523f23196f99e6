/*
 * Builds the bubblewrap command line by binding /usr read-only, then copying each top-level system
 * folder as it stands on the host. A link is made again with the same target, a real folder is
 * bound read-only, and one that is missing or unreadable is skipped.
 */
#include "sandbox/BubblewrapArguments.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace sandbox {
namespace {

// The top-level folders through which the system's programs and libraries are found;
// on a merged /usr each is a link into it.
constexpr const char* kSystemFolders[] = {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};

} // namespace

std::vector<std::string> bubblewrapArguments(const std::string& bubblewrap, const std::string& executable)
{
    std::vector<std::string> words{
        bubblewrap, "--unshare-all", "--die-with-parent", "--as-pid-1", "--clearenv", "--ro-bind", "/usr", "/usr"};
    for (const char* folder : kSystemFolders) {
        struct stat status {};
        if (::lstat(folder, &status) != 0)
            continue;
        if (S_ISLNK(status.st_mode)) {
            char target[PATH_MAX];
            // readlink writes no terminator, so the returned length alone bounds the target that
            // is copied.
            const ssize_t length = ::readlink(folder, target, sizeof target - 1);
            if (length <= 0)
                continue;
            words.insert(words.end(), {"--symlink", std::string(target, size_t(length)), folder});
        } else if (S_ISDIR(status.st_mode)) {
            words.insert(words.end(), {"--ro-bind", folder, folder});
        }
    }
    // The executable comes after "--", so the caller's arguments appended after it reach the
    // executable and not bubblewrap.
    words.insert(
        words.end(),
        {"--ro-bind-try", "/etc/ld.so.cache", "/etc/ld.so.cache", "--proc", "/proc", "--chdir", "/", "--", executable});
    return words;
}

} // namespace sandbox
