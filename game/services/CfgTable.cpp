/*
 * Finds the text line of a table row for error messages and guards access to the player record.
 */
#include "game/services/CfgTable.h"

namespace rf {

int CfgTable::LineOfRow(std::string_view csv, size_t rowIndex) {
    std::vector<CsvHelper::Line> lines = CsvHelper::SplitLines(csv);
    // lines[0] is the header, so row 0 reads lines[1]; with 3 lines, row 2 would need lines[3] and
    // gives 0.
    return rowIndex + 1 < lines.size() ? lines[rowIndex + 1].number : 0;
}

void CfgTable::ThrowRepeated(std::string_view file, std::string_view csv, size_t rowIndex,
                             std::string_view column, std::string_view value) {
    throw engine::Exception("配置 " + std::string(file) + " 第" + std::to_string(LineOfRow(csv, rowIndex)) +
                            "行：" + std::string(column) + " " + std::string(value) + " 重复");
}

PlayerData& CfgTable::Player() {
    if (!PlayerData::curr) throw engine::Exception("玩家数据尚未加载");
    return *PlayerData::curr;
}

}  // namespace rf
