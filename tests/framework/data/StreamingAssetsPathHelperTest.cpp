// Paths into the packaged-files folder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "framework/data/StreamingAssetsPathHelper.h"

namespace {

using rf::StreamingAssetsPathHelper;

TEST(StreamingAssetsPath, ClearErrPathCharKeepsOnlySafeCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Language/CsvPaths.txt", "Language/CsvPaths.txt"},
        {"A-z_0.9/x", "A-z_0.9/x"},
        {"a b\\c:d?*<>|\"'.txt", "abcd.txt"},
        {"Language/中文.csv", "Language/.csv"},
        {"\t../x\n", "../x"},
        {"", ""},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(StreamingAssetsPathHelper::ClearErrPathChar(in), out) << in;
}

TEST(StreamingAssetsPath, FilePathIsUnderThePackagedFilesFolder) {
    const std::string old = engine::Application::dataPath();
    engine::Application::SetDataPath("/opt/game/assets");
    const std::string base = "/opt/game/assets/StreamingAssets/";
    // (A leading "/" names a file of the folder, not of the disk: "/dev/zero" is dev/zero in it.)
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Language/CsvPaths.txt", base + "Language/CsvPaths.txt"},
        {"  /Language/CsvPaths.txt \r\n", base + "Language/CsvPaths.txt"},
        {"//x.csv", base + "x.csv"},  // normalised: empty parts go
        {"Language/./a/../UI.csv", base + "Language/UI.csv"},
        // Nothing outside the folder, however it is written.
        {"../../../../etc/secret.csv", ""},
        {"Language/../../secret.csv", ""},
        {"/dev/zero/..", base + "dev"},
        {"..", ""},
        {"", ""},
        {"./", ""},
        {"?/x.csv", base + "x.csv"},  // cleaned before the slash is dropped
        {"Lang uage/表.csv", base + "Language/.csv"},
    };
    for (auto& [in, out] : cases)
        EXPECT_EQ(StreamingAssetsPathHelper::GetStreamingAssetsFilePath(in), out) << in;
    engine::Application::SetDataPath(old);
}

}  // namespace
