#include "results/LineStoreSpillFile.h"

#include "engine/WorkFiles.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

FILE* openSpillFile() {
    std::string path = temporaryDirectory();
    path += "/marblisk-spill-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0)
        return nullptr;
    unlink(path.c_str());
    FILE* stream = fdopen(fd, "w+b");
    if (stream == nullptr)
        close(fd);
    return stream;
}
