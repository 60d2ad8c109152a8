/*
 * Turns CSV text into a header and rows of trimmed cells that are looked up by column name.
 * Loading reads the whole file and hands it to the parser, which splits it into records, takes the
 * first as the header and drops blank rows. Keys can afterwards be swapped for texts from a second
 * table, which has to happen before the cells are read for their words.
 */
#include "Table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which bytes of UTF-8 text can be
    // where char is signed.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// Splits the text into records of cells; a quoted cell may hold commas and line breaks.
std::vector<std::vector<std::string>> Split(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> rec;
    std::string cell;
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes is one literal quote, so "a ""b"", c" becomes the
            // single cell a "b", c.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            rec.push_back(Trim(cell));
            cell.clear();
            any = true;
        } else if (c == '\n') {
            rec.push_back(Trim(cell));
            cell.clear();
            // An empty line gives one empty cell with nothing seen, and is skipped; a line holding
            // just a comma is kept as two empty cells.
            if (any || rec.size() > 1 || !rec[0].empty()) out.push_back(rec);
            rec.clear();
            any = false;
        } else {
            cell += c;
            if (c != '\r') any = true;
        }
    }
    // The last record may lack a closing line break; after a final break nothing is pending and no
    // extra record appears.
    if (any || !cell.empty()) {
        rec.push_back(Trim(cell));
        out.push_back(rec);
    }
    return out;
}

}  // namespace

void Table::PutTexts(const Table& language, const std::string& column) {
    int key = language.Column("key"), text = language.Column(column);
    if (key < 0 || text < 0) return;
    for (auto& row : rows_)
        for (auto& cell : row) {
            // A cell whose key is not found keeps the key as its text; with duplicate keys the
            // first entry wins.
            if (cell.rfind("KEY_", 0) != 0) continue;
            for (const auto& entry : language.rows_)
                if (static_cast<size_t>(std::max(key, text)) < entry.size() && entry[static_cast<size_t>(key)] == cell) {
                    cell = entry[static_cast<size_t>(text)];
                    break;
                }
        }
}

Table Table::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the table " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

Table Table::Parse(const std::string& text, const std::string& name) {
    Table t;
    t.name_ = name;
    std::string body = text;
    // Left in place, the mark would stick to the first header name and that column would not be
    // found.
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) body.erase(0, 3);  // a byte-order mark
    auto recs = Split(body);
    if (recs.empty()) throw std::runtime_error("the table " + name + " has no header row");
    t.header_ = recs[0];
    for (auto& h : t.header_) h = Lower(h);
    for (size_t i = 1; i < recs.size(); ++i) {
        bool blank =
            std::all_of(recs[i].begin(), recs[i].end(), [](const std::string& c) { return c.empty(); });
        // Row numbers therefore count the rows kept, not the lines of the file.
        if (!blank) t.rows_.push_back(recs[i]);
    }
    return t;
}

int Table::Column(const std::string& column) const {
    auto it = std::find(header_.begin(), header_.end(), Lower(column));
    return it == header_.end() ? -1 : static_cast<int>(it - header_.begin());
}

bool Table::HasColumn(const std::string& column) const {
    return Column(column) >= 0;
}

const std::string& Table::Cell(size_t row, const std::string& column) const {
    static const std::string kEmpty;
    int c = Column(column);
    if (c < 0) throw std::runtime_error("the table " + name_ + " has no column \"" + column + "\"");
    const auto& r = rows_.at(row);
    // A row shorter than the header reads as empty there. The static string keeps the returned
    // reference valid.
    return static_cast<size_t>(c) < r.size() ? r[c] : kEmpty;
}

}  // namespace artgen
