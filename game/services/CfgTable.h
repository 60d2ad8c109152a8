#pragma once
// What every content service does with its tables: parse a configuration text
// so that an error names the file, point at the line of a bad row, and reach
// the player record the services keep their progress in.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/data/CsvHelper.h"
#include "framework/data/PlayerData.h"

namespace rf {

class CfgTable {
public:
    // The rows of the configuration file `file`; any parse error is raised
    // again with the file's name in front.
    template <class T>
    static std::vector<T> Parse(std::string_view file, std::string_view csv) {
        try {
            return CsvHelper::DeserializeArray<T>(csv);
        } catch (const std::exception& e) {
            throw engine::Exception("配置 " + std::string(file) + "：" + e.what());
        }
    }

    // The 1-based line of the text that holds data row rowIndex (0 is the
    // first row under the header); 0 when there is no such row.
    static int LineOfRow(std::string_view csv, size_t rowIndex);

    // "配置 hero 第4行：id knight 重复" for a key a table holds twice.
    [[noreturn]] static void ThrowRepeated(std::string_view file, std::string_view csv, size_t rowIndex,
                                           std::string_view column, std::string_view value);

    // The loaded player record; throws when it has not been loaded yet.
    static PlayerData& Player();
};

}  // namespace rf
