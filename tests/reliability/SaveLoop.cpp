// The child process of the crash-safe save test: saves one kind of file (FileSavers.h) in its two
// versions in turn, for ever, until the test kills it. It writes "ready" on its standard output
// once it has saved each version, so that the kill falls inside the loop.
//
// SaveLoop <kind> <directory>

#include "FileSavers.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: SaveLoop <kind> <directory>\n");
        return 2;
    }
    const QCoreApplication application(argc, argv);
    const auto saver = kvr::test::MakeFileSaver(argv[1], argv[2]);
    for (long round = 0;; ++round) {
        if (!saver->Save(static_cast<int>(round % 2))) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        if (round == 1) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
