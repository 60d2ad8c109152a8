#pragma once
// The content tables as the generator needs them: a header row and rows of
// cells, read by column name. Quoted cells ("a, b", doubled quotes) are
// understood; nothing else of the game's CSV dialect matters here.
#include <string>
#include <vector>

namespace artgen {

class Table {
public:
    // Throws std::runtime_error naming the file when it cannot be read or has no header.
    static Table Load(const std::string& path);
    static Table Parse(const std::string& text, const std::string& name);

    const std::string& name() const { return name_; }
    size_t rows() const { return rows_.size(); }
    // The cell of a row under a header (compared without regard to case); throws naming
    // the table and column when the table has no such column.
    const std::string& Cell(size_t row, const std::string& column) const;
    bool HasColumn(const std::string& column) const;
    // Every cell that is a key of a language table (its "key" column) becomes
    // that key's text in the given language column, as the game's boot does:
    // the look of a hero follows the words of its Chinese description.
    void PutTexts(const Table& language, const std::string& column);

private:
    int Column(const std::string& column) const;
    std::string name_;
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace artgen
