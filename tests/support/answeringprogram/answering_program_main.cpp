// A small program that answers --version as the program does ("Vistrel 9.9.9"), for
// the update tests: the update check and the updater hand over or install only an
// executable that answers so, and a test program itself is too large for the
// download's size cap. Any other arguments end it with exit code 1.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0)
        return 1;
    std::puts("Vistrel 9.9.9");
    return 0;
}
