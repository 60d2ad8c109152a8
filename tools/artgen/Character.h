#pragma once
// Who a hero looks like, derived from the hero's table row: the words of the
// description pick an archetype (a sword pupil, a herbalist, an old
// mercenary, an exorcist, a dwarf miner, a ranger, a knight, an old master,
// a prince, a cloaked traveller); a row that matches none gets a look grown
// from a hash of its id. The bust portraits and the pixel figures both draw
// from this, so a hero is the same person in both.
#include <string>

#include "Image.h"
#include "Table.h"

namespace artgen {

enum class Hair { Short, Spiky, Long, Bun, Bob, Ponytail, Messy, Bald, Braids };
enum class Headgear {
    None,
    Headband,
    Leaf,
    MinerHelmet,
    Hood,
    KnightHelm,
    WizardHat,
    Talisman,
    Cloak,
    MissingCrown,
    Bandana
};
enum class Beard { None, Stubble, Mustache, Full, LongWhite };
enum class Eyes { Round, Happy, Sleepy, Determined, Worried, Glow };
enum class Mouth { Smile, Grin, Smirk, Small, Hidden };
enum class Prop { None, Sword, Herbs, Axe, Talismans, Pickaxe, Bow, Lance, Staff, Lantern, Hammer };

struct Character {
    std::string id;
    Color skin, hair, eyes, cloth, trim, gear;
    Hair hairStyle = Hair::Short;
    Headgear headgear = Headgear::None;
    Beard beard = Beard::None;
    Eyes eyeStyle = Eyes::Round;
    Mouth mouth = Mouth::Smile;
    Prop prop = Prop::None;
    bool old = false, eyepatch = false, scar = false, bandage = false, glasses = false, freckles = false,
         blush = false, apron = false;
    float width = 1.0f;   // head and body width, 1 for most
    float height = 1.0f;  // body height, below 1 for short folk
    int light = 0;        // the light the hero mostly asks for: 0 plain, 1 seal, 2 slayer
};

// The hero of a row of the hero table.
Character CharacterFor(const Table& hero, size_t row);
// The smith who runs the forge: the welcome scene's boss.
Character Smith();

}  // namespace artgen
