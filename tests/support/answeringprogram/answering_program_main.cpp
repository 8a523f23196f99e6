// A small program that answers --version as the program does, for the update tests:
// the update check and the updater hand over or install only an executable that
// answers so, and a test program itself is too large for the download's size cap. It
// answers "Vistrel 9.9.9", or, when its file ends with a line "answers <version>"
// (bytes after its last segment, which the system does not load), "Vistrel <version>",
// so that a test can offer it as any version. Any other arguments end it with exit
// code 1.
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The version the end of the program's own file names, or 9.9.9.
const char* ownVersion(char (&tail)[64])
{
    const int self = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    const off_t size = self < 0 ? 0 : lseek(self, 0, SEEK_END);
    const off_t from = size > off_t(sizeof tail - 1) ? size - off_t(sizeof tail - 1) : 0;
    const ssize_t length = self < 0 ? -1 : pread(self, tail, sizeof tail - 1, from);
    if (self >= 0)
        close(self);
    if (length <= 0 || tail[length - 1] != '\n')
        return "9.9.9";
    tail[length - 1] = '\0';
    // The bytes before the line are the program's, NULs among them.
    const char* line = static_cast<const char*>(memrchr(tail, '\n', std::size_t(length - 1)));
    constexpr char kMark[] = "answers ";
    if (!line || std::strncmp(line + 1, kMark, sizeof kMark - 1) != 0)
        return "9.9.9";
    return line + sizeof kMark;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0)
        return 1;
    char tail[64] = {};
    std::printf("Vistrel %s\n", ownVersion(tail));
    return 0;
}
