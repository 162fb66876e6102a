#include "settings/ParameterFile.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>

#include "common/MessageLine.h"
#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"

std::FILE* parameterFileStream = nullptr;
char parameterFilePath[260] = {};

void openParameterFile(const char* path, bool create) {
    if (parameterFileStream != nullptr) return;
    const std::size_t length = std::strlen(path);
    if (length == 0 || length >= sizeof parameterFilePath) return;

    struct stat status;
    if (stat(path, &status) == 0 && (status.st_mode & S_IWUSR) == 0) return;

    parameterFileStream = std::fopen(path, "r+b");
    if (parameterFileStream != nullptr) {
        if (std::fread(&parameterImage, sizeof parameterImage, 1, parameterFileStream) != 1) {
            std::fclose(parameterFileStream);
            parameterFileStream = std::fopen(path, "w+b");
            checkValue = 0;
        }
    }
    if (parameterFileStream == nullptr && create) parameterFileStream = std::fopen(path, "w+b");
    if (parameterFileStream != nullptr) std::memcpy(parameterFilePath, path, length + 1);
}

void saveParameterFile() {
    settings.saveTime = static_cast<int32_t>(std::time(nullptr));
    checkValue = computeSyndrome(reinterpret_cast<const char*>(&settings), sizeof settings);
    if (parameterFileStream == nullptr) return;

    bool written = std::fseek(parameterFileStream, 0, SEEK_SET) == 0;
    written = written &&
              std::fwrite(&parameterImage, sizeof parameterImage, 1, parameterFileStream) == 1;
    written = std::fflush(parameterFileStream) == 0 && written;
    written = std::fseek(parameterFileStream, 0, SEEK_SET) == 0 && written;
    if (!written) {
        std::clearerr(parameterFileStream);
        setMessageLine(" *** Can't write parameter file *** ");
    }
}

void closeParameterFile() {
    if (parameterFileStream != nullptr) std::fclose(parameterFileStream);
    parameterFileStream = nullptr;
    parameterFilePath[0] = '\0';
}
