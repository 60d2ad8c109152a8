#pragma once
// Paths into the packaged-files folder (the language tables live there).
#include <string>

namespace rf {

class StreamingAssetsPathHelper {
public:
    // path trimmed, cleaned with ClearErrPathChar and normalised ("." and
    // empty parts dropped, ".." taking back the part before it), under the
    // packaged-files folder; "" when it names no file inside that folder
    // (it is empty or climbs out of it).
    static std::string GetStreamingAssetsFilePath(const std::string& path);
    // path with every character other than ASCII letters, digits, '_', '-',
    // '.' and '/' removed.
    static std::string ClearErrPathChar(const std::string& path);
};

}  // namespace rf
