#pragma once
// Paths into the packaged-files folder (the language tables live there).
#include <string>

namespace rf {

class StreamingAssetsPathHelper {
public:
    // path trimmed, cleaned with ClearErrPathChar, one leading '/' dropped,
    // under the packaged-files folder.
    static std::string GetStreamingAssetsFilePath(const std::string& path);
    // path with every character other than ASCII letters, digits, '_', '-',
    // '.' and '/' removed.
    static std::string ClearErrPathChar(const std::string& path);
};

}  // namespace rf
