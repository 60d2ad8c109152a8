/*
 * Splits configuration text into lines and cells and converts single cells to typed values.
 * DeserializeArray in the header drives it: SplitLines, then SplitCsvLine for each line, then a
 * CsvCell conversion for each cell that has a column. Failed conversions come back as false, and
 * the Throw helpers turn them into exceptions that name line and column. Lines are views into the
 * caller's text, which must outlive them.
 */
#include "framework/data/CsvHelper.h"

#include <charconv>

namespace rf {

namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Parses into a local and assigns only on full success, so out survives a failure. The whole text
// must be used up: "12abc" stops at the a and is refused, as is a number too large for N.
template <class N>
bool FromChars(std::string_view text, N& out) {
    if (text.empty()) return false;
    N v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

// Fractions must start like a number: no "inf", "nan" or hexadecimal forms.
bool LooksDecimal(std::string_view text) {
    // One leading minus is skipped before the test, so "-.5" passes and "-inf" does not.
    std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    return !digits.empty() && ((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.');
}

}  // namespace

bool CsvNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string_view CsvCell::NumberText(std::string_view cell) {
    std::string_view t = Trim(cell);
    if (!t.empty() && t.front() == '+') {
        // std::from_chars accepts no leading '+', so "+5" becomes "5". Without the next check
        // "+-5" would turn into "-5" and pass as a number.
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') return {};
    }
    return t;
}

bool CsvCell::ConvertInteger(std::string_view text, int64_t& out) {
    return FromChars(text, out);
}
// An unsigned parse recognizes no minus sign, so "-1" fails here.
bool CsvCell::ConvertInteger(std::string_view text, uint64_t& out) {
    return FromChars(text, out);
}

bool CsvCell::Convert(std::string_view cell, float& out) {
    std::string_view t = NumberText(cell);
    return LooksDecimal(t) && FromChars(t, out);
}

bool CsvCell::Convert(std::string_view cell, double& out) {
    std::string_view t = NumberText(cell);
    return LooksDecimal(t) && FromChars(t, out);
}

bool CsvCell::Convert(std::string_view cell, bool& out) {
    std::string_view t = Trim(cell);
    if (CsvNamesEqual(t, "True")) {
        out = true;
        return true;
    }
    if (CsvNamesEqual(t, "False")) {
        out = false;
        return true;
    }
    return false;
}

bool CsvCell::Convert(std::string_view cell, std::string& out) {
    // Text is not trimmed: spaces around it stay part of the value.
    out = CsvHelper::UnFengzhuang(cell);
    return true;
}

std::vector<CsvHelper::Line> CsvHelper::SplitLines(std::string_view text) {
    // A UTF-8 byte order mark is not part of the first header cell.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Line> lines;
    int number = 1;
    size_t start = 0;
    // Runs one step past the end, so a last line without a line break is still added.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.push_back({number, text.substr(start, i - start)});
        if (i < text.size() && !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) ++number;
        start = i + 1;
    }
    return lines;
}

std::vector<std::string> CsvHelper::SplitCsvLine(std::string_view line) {
    // Walk from the right, counting the quotes behind each comma.
    std::vector<std::string> cells;
    size_t end = line.size();
    int quotes = 0;
    // The test comes before the decrement, so the unsigned index ends at 0 and an empty line skips
    // the loop.
    for (size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"') {
            ++quotes;
        } else if (line[i] == ',' && quotes % 2 == 0) {
            cells.emplace_back(line.substr(i + 1, end - i - 1));
            end = i;
        }
    }
    // What lies left of the first split is the first cell, so even an empty line yields one cell.
    cells.emplace_back(line.substr(0, end));
    // Cells were gathered right to left; reversing restores file order.
    return {cells.rbegin(), cells.rend()};
}

std::string CsvHelper::Fengzhuang(const std::string& v, const std::string& /*key*/) {
    if (v.starts_with('"')) return v;
    return '"' + v + '"';
}

std::string CsvHelper::UnFengzhuang(std::string_view v) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return std::string(v.substr(1, v.size() - 2));
    return std::string(v);
}

void CsvHelper::ThrowTooFewLines() {
    throw engine::Exception("CSV must have at least a header and one data row.");
}

// column counts from 0 and is printed from 1, so the first cell reads as column 1.
void CsvHelper::ThrowShortLine(const Line& line, size_t column, const std::string& header) {
    throw engine::Exception("CSV line " + std::to_string(line.number) + ", column " +
                            std::to_string(column + 1) + " (" + header +
                            ") is missing: the line has fewer cells than the header.");
}

void CsvHelper::ThrowBadCell(const Line& line, size_t column, const std::string& header,
                             const std::string& cell, const std::string& typeName) {
    throw engine::Exception("CSV line " + std::to_string(line.number) + ", column " +
                            std::to_string(column + 1) + " (" + header + "): cannot convert \"" + cell +
                            "\" to " + typeName + ".");
}

}  // namespace rf
