/*
 * Steps a label's number toward a target frame by frame and formats it for display. Start takes
 * the first value from the label's text, SetTargetValue sets the target and starts a timer, Update
 * moves valueCurr closer, and OnTimeOut puts the target in place. These paths share valueCurr,
 * tagetValue and done; done set to true stops Update until the next animated target.
 */
#include "framework/ui/AniNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/audio/SoundSrc.h"

namespace rf {

namespace {

// Puts a comma before a digit when the count of digits left, itself included, is a multiple of
// three: "1234567" gets them at indexes 1 and 4, giving "1,234,567". The input must carry no sign,
// since that would be counted as a digit.
std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Pad(std::string digits, size_t minDigits) {
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return digits;
}

}  // namespace

std::string AniNumber::FormatNumber(int32_t v, const std::string& pattern) {
    const bool negative = v < 0;
    // Widened before negating, because the smallest int32_t has no positive counterpart in 32
    // bits.
    std::string digits = std::to_string(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
    const std::string sign = negative ? "-" : "";
    if (pattern.empty()) return sign + digits;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    const std::string rest = pattern.substr(1);
    const bool numericRest = std::all_of(rest.begin(), rest.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    // The letter counts in either case. -5 with "D3" gives "-005", the sign not counting as a
    // digit; 1234 with "N2" gives "1,234.00".
    if (numericRest && (kind == 'D' || kind == 'N')) {
        const size_t n = rest.empty() ? 0 : static_cast<size_t>(std::atoi(rest.c_str()));
        // Whole numbers only: decimals of "N2" would always read zero.
        if (kind == 'D') return sign + Pad(digits, n);
        std::string s = sign + Group(digits);
        if (n > 0) s += "." + std::string(n, '0');
        return s;
    }
    // A picture: the run of '0', '#' and ',' is the number, the rest is kept.
    const auto first = pattern.find_first_of("0#");
    // A picture without '0' or '#' has no place for the number, so it comes back unchanged.
    if (first == std::string::npos) return pattern;
    auto last = pattern.find_last_of("0#");
    const std::string run = pattern.substr(first, last - first + 1);
    // The zeros in the run set the least number of digits: 7 with "000 pts" gives "007 pts". '#'
    // adds none, and larger numbers are never cut.
    const size_t zeros = static_cast<size_t>(std::count(run.begin(), run.end(), '0'));
    const bool grouped = run.find(',') != std::string::npos;
    std::string body = Pad(digits, zeros);
    // Grouped after padding so that the added zeros are grouped too: 7 with "0,000" gives "0,007".
    if (grouped) body = Group(body);
    // The sign sits next to the digits, after any leading text: -5 with "Lv 0" gives "Lv -5".
    return pattern.substr(0, first) + sign + body + pattern.substr(last + 1);
}

std::string AniNumber::GetNumberStr(int32_t v) const {
    return FormatNumber(v, format);
}

void AniNumber::Start() {
    if (!txtCount) txtCount = GetComponent<engine::Text>();
    valueCurr = 0;
    if (engine::Text* t = txtCount.get()) {
        const std::string& s = t->text();
        int32_t parsed = 0;
        const char* b = s.data();
        const char* e = s.data() + s.size();
        // from_chars does not accept a leading plus sign, so it is skipped by hand.
        if (b != e && *b == '+') ++b;
        auto [ptr, ec] = std::from_chars(b, e, parsed);
        // The whole text has to be a number within range; "1,234" or "12 pts" leaves the value at
        // 0.
        if (ec == std::errc() && ptr == e && b != e) valueCurr = parsed;
    }
    tagetValue = static_cast<float>(valueCurr);
}

void AniNumber::ShowNow() {
    if (engine::Text* t = txtCount.get()) t->SetText(GetNumberStr(valueCurr));
}

void AniNumber::SetTargetValue(float v, bool imm) {
    try {
        if (imm || !txtCount) {
            valueCurr = static_cast<int32_t>(v);
            ShowNow();
            done = true;
            return;
        }
        done = false;
        tagetValue = v;
        // Ends the timer of an earlier target, which would otherwise fire during this count and
        // cut it short.
        StopAllRoutines();
        StartRoutine(OnTimeOut(timeout));
    } catch (const std::exception& e) {
        valueCurr = static_cast<int32_t>(v);
        ShowNow();
        engine::Debug::LogException(e);
    }
}

// Forces the value once the time is up, even if Update is still on its way, and ends the count.
engine::Routine AniNumber::OnTimeOut(float seconds) {
    co_await engine::WaitSeconds{seconds};
    valueCurr = static_cast<int32_t>(tagetValue);
    ShowNow();
    done = true;
}

void AniNumber::Update() {
    if (done || tagetValue == static_cast<float>(valueCurr)) return;
    const float k = std::clamp(speed, 0.0f, 1.0f);
    // Covers the fraction k of the remaining distance and truncates. From 0 to 100 at speed 0.5
    // this gives 50, 75, 87, 93, 96, 98, 99 and then 99 again; that repeat is what the test below
    // takes as the end, since truncation would keep it from ever reaching 100.
    const int32_t next = static_cast<int32_t>((tagetValue - static_cast<float>(valueCurr)) * k +
                                              static_cast<float>(valueCurr));
    valueCurr = next;
    if (next == lastValueCurr) {
        // No progress since the last frame: arrive.
        valueCurr = static_cast<int32_t>(tagetValue);
        if (SoundSrc* s = mSoundSrc.get()) s->PlaySound();
    } else {
        lastValueCurr = next;
    }
    ShowNow();
}

// The entry is null when no label is set, so code walking the list has to test it.
std::vector<engine::TextGraphic*> AniNumber::PlainLabelFields() {
    return {txtCount.get()};
}

}  // namespace rf
