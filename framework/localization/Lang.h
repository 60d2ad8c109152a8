/*
 * Numbers the languages and pairs each with its name as text. The enumeration comes first, then a
 * table at global scope built with a helper macro that is undefined again afterwards. The two
 * lists are written separately, so a new language has to be added to both.
 */
#pragma once
// The languages a device can report. The member names head the columns of the
// language tables, so they are part of the table format: never rename one.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

enum class Lang : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    // Chinese with neither a known script nor a known region, as from a bare "zh"; the two
    // specific variants have their own members at 40 and 41.
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    // One member for the locale codes sr, hr, bs and sh.
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    // An ordinary member with its own table entry, not a value outside the range.
    Unknown = 42,
};

}  // namespace rf

// #n spells the member as text: RF_LANG(Thai) becomes { rf::Lang::Thai, "Thai" }, so value and
// name cannot drift apart.
#define RF_LANG(n) \
    { rf::Lang::n, #n }
RF_ENUM_TABLE(rf::Lang, "Lang", RF_LANG(Afrikaans), RF_LANG(Arabic), RF_LANG(Basque), RF_LANG(Belarusian),
              RF_LANG(Bulgarian), RF_LANG(Catalan), RF_LANG(Chinese), RF_LANG(Czech), RF_LANG(Danish),
              RF_LANG(Dutch), RF_LANG(English), RF_LANG(Estonian), RF_LANG(Faroese), RF_LANG(Finnish),
              RF_LANG(French), RF_LANG(German), RF_LANG(Greek), RF_LANG(Hebrew), RF_LANG(Hungarian),
              RF_LANG(Icelandic), RF_LANG(Indonesian), RF_LANG(Italian), RF_LANG(Japanese), RF_LANG(Korean),
              RF_LANG(Latvian), RF_LANG(Lithuanian), RF_LANG(Norwegian), RF_LANG(Polish), RF_LANG(Portuguese),
              RF_LANG(Romanian), RF_LANG(Russian), RF_LANG(SerboCroatian), RF_LANG(Slovak),
              RF_LANG(Slovenian), RF_LANG(Spanish), RF_LANG(Swedish), RF_LANG(Thai), RF_LANG(Turkish),
              RF_LANG(Ukrainian), RF_LANG(Vietnamese), RF_LANG(ChineseSimplified),
              RF_LANG(ChineseTraditional), RF_LANG(Unknown));
#undef RF_LANG
