// Paths into the packaged-files folder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "framework/data/StreamingAssetsPathHelper.h"

namespace {

using rf::StreamingAssetsPathHelper;

// Letters, digits, dot, slash, hyphen and underscore stay; other bytes are dropped without a
// replacement. So "a b\c:d" closes up to "abcd", and a name written wholly in Chinese characters
// shrinks to its extension.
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
    // The data path is process-wide, so it is put back at the end. The checks in between are
    // EXPECTs, which carry on after a failure and so always reach that line.
    const std::string old = engine::Application::dataPath();
    engine::Application::SetDataPath("/opt/game/assets");
    const std::string base = "/opt/game/assets/StreamingAssets/";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Language/CsvPaths.txt", base + "Language/CsvPaths.txt"},
        {"  /Language/CsvPaths.txt \r\n", base + "Language/CsvPaths.txt"},
        {"//x.csv", base + "/x.csv"},  // only one leading slash goes
        {"?/x.csv", base + "x.csv"},   // cleaned before the slash is dropped
        {"Lang uage/表.csv", base + "Language/.csv"},
    };
    // For "  /Language/CsvPaths.txt \r\n", cleaning removes the spaces and line ends, then the
    // leading slash goes, then the base is put in front.
    for (auto& [in, out] : cases)
        EXPECT_EQ(StreamingAssetsPathHelper::GetStreamingAssetsFilePath(in), out) << in;
    engine::Application::SetDataPath(old);
}

}  // namespace
