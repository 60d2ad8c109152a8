#pragma once
// The game's CSV dialect, which turns a configuration text into typed rows.
//
// A row type lists its columns once, by member:
//
//     struct HeroTalk {
//         int32_t id = 0;
//         std::string ML;
//         static const CsvSchema<HeroTalk>& Schema() {
//             static const CsvSchema<HeroTalk> s{
//                 CsvField("id", &HeroTalk::id),
//                 CsvField("ML", &HeroTalk::ML),
//             };
//             return s;
//         }
//     };
//     auto talks = CsvHelper::DeserializeArray<HeroTalk>(text);
//
// Members may be integers, float, double, bool, std::string or enumerations with
// an engine::EnumTable. Headers match column names without regard to case;
// header cells that match no column are skipped, members without a header
// keep their initial values.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"

namespace rf {

template <class T>
concept CsvInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Column names compare with ASCII letters case-folded.
bool CsvNamesEqual(std::string_view a, std::string_view b);

// Cell conversions: each returns false when the cell cannot be converted and
// then leaves out as it was.
class CsvCell {
public:
    // Decimal integers and fractions, white space around them allowed.
    template <CsvInteger I>
    static bool Convert(std::string_view cell, I& out);
    static bool Convert(std::string_view cell, float& out);
    static bool Convert(std::string_view cell, double& out);
    // "True" or "False" in any case, white space around them allowed.
    static bool Convert(std::string_view cell, bool& out);
    // The cell without one surrounding pair of double quotes.
    static bool Convert(std::string_view cell, std::string& out);
    // A member name (exact case) or a number. An unknown cell only logs a
    // warning and leaves out unchanged, so this never fails.
    template <engine::NamedEnum E>
    static bool Convert(std::string_view cell, E& out);

    // How error texts name the member type.
    template <class M>
    static std::string TypeName();

private:
    // The cell as from_chars wants a number: white space and a leading '+'
    // dropped. Empty when the cell cannot be a number at all.
    static std::string_view NumberText(std::string_view cell);
    static bool ConvertInteger(std::string_view text, int64_t& out);
    static bool ConvertInteger(std::string_view text, uint64_t& out);
};

template <class T>
struct CsvField {
    template <class M>
    CsvField(std::string name, M T::*member)
        : name(std::move(name)),
          typeName(CsvCell::TypeName<M>()),
          set([member](T& row, std::string_view cell) { return CsvCell::Convert(cell, row.*member); }) {}

    std::string name;
    std::string typeName;
    std::function<bool(T&, std::string_view)> set;
};

template <class T>
class CsvSchema {
public:
    CsvSchema(std::initializer_list<CsvField<T>> fields) : fields_(fields) {}

    // The first column whose name equals header ignoring case; null if none.
    const CsvField<T>* Find(std::string_view header) const {
        for (auto& f : fields_)
            if (CsvNamesEqual(f.name, header)) return &f;
        return nullptr;
    }

private:
    std::vector<CsvField<T>> fields_;
};

class CsvHelper {
public:
    struct Line {
        int number;  // 1-based line in the text (CR LF counts as one break)
        std::string_view text;
    };

    // Rows in file order. Throws engine::Exception for fewer than two lines,
    // a line with fewer cells than the header or a cell that cannot be
    // converted; no rows are returned then.
    template <class T>
    static std::vector<T> DeserializeArray(std::string_view csv);

    // The non-empty lines, split at every CR and every LF.
    static std::vector<Line> SplitLines(std::string_view text);
    // Splits at every comma followed by an even number of double quotes up to
    // the end of the line, so commas inside a quoted stretch stay. Cells are
    // neither trimmed nor unquoted.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // v wrapped in double quotes, unless it already starts with one.
    static std::string Fengzhuang(const std::string& v, const std::string& key);
    // v without one surrounding pair of double quotes, if it has one.
    static std::string UnFengzhuang(std::string_view v);

private:
    [[noreturn]] static void ThrowTooFewLines();
    [[noreturn]] static void ThrowShortLine(const Line& line, size_t column, const std::string& header);
    [[noreturn]] static void ThrowBadCell(const Line& line, size_t column, const std::string& header,
                                          const std::string& cell, const std::string& typeName);
};

template <CsvInteger I>
bool CsvCell::Convert(std::string_view cell, I& out) {
    using Wide = std::conditional_t<std::is_signed_v<I>, int64_t, uint64_t>;
    Wide v = 0;
    if (!ConvertInteger(NumberText(cell), v)) return false;
    if (!std::in_range<I>(v)) return false;
    out = static_cast<I>(v);
    return true;
}

template <engine::NamedEnum E>
bool CsvCell::Convert(std::string_view cell, E& out) {
    if (!engine::EnumTryParse(cell, out))
        engine::Debug::LogWarning("Enum.TryParse failed: " + std::string(engine::EnumTypeName<E>()) + " " +
                                  std::string(cell));
    return true;
}

template <class M>
std::string CsvCell::TypeName() {
    if constexpr (std::is_same_v<M, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<M>)
        return (std::is_signed_v<M> ? "int" : "uint") + std::to_string(sizeof(M) * 8);
    else if constexpr (std::is_same_v<M, float>)
        return "float";
    else if constexpr (std::is_same_v<M, double>)
        return "double";
    else if constexpr (std::is_same_v<M, std::string>)
        return "string";
    else if constexpr (engine::NamedEnum<M>)
        return engine::EnumTypeName<M>();
    else
        static_assert(sizeof(M) == 0,
                      "a CSV column needs an integer, float, double, bool, string or named enum");
}

template <class T>
std::vector<T> CsvHelper::DeserializeArray(std::string_view csv) {
    const CsvSchema<T>& schema = T::Schema();
    std::vector<Line> lines = SplitLines(csv);
    if (lines.size() < 2) ThrowTooFewLines();

    std::vector<std::string> header = SplitCsvLine(lines[0].text);
    std::vector<const CsvField<T>*> columns;
    columns.reserve(header.size());
    for (auto& h : header) columns.push_back(schema.Find(h));

    std::vector<T> rows;
    rows.reserve(lines.size() - 1);
    for (size_t li = 1; li < lines.size(); ++li) {
        std::vector<std::string> cells = SplitCsvLine(lines[li].text);
        T row{};
        for (size_t c = 0; c < header.size(); ++c) {
            if (c >= cells.size()) ThrowShortLine(lines[li], c, header[c]);
            if (columns[c] && !columns[c]->set(row, cells[c]))
                ThrowBadCell(lines[li], c, header[c], cells[c], columns[c]->typeName);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace rf
