/*
 * Works out a hero's looks from a table row. The hash of the id picks a skin tone, then the first
 * archetype whose word occurs in the description or name writes its traits over that. A row with
 * no such word draws its traits from a generator seeded with the same hash. Fields that neither
 * path sets keep the struct's defaults, and the sign for old age is looked up last so that it adds
 * to both paths. The smith is filled in by hand, without table or hash.
 */
#include "Character.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "Noise.h"

namespace artgen {

namespace {

// The function changes only the fields it names, so it relies on CharacterFor having set skin and
// eye colour beforehand.
struct Archetype {
    const char* word;  // found in the description or the name
    std::function<void(Character&)> apply;
};

// The order is a priority, because CharacterFor stops at the first word it finds: a text holding
// both 剑 and 骑士 gives the sword pupil. A new entry with a short, common word belongs near the end,
// or it takes heroes from the ones after it. The table is built once, on the first call.
const std::vector<Archetype>& Archetypes() {
    static const std::vector<Archetype> table = {
        {"斗篷",
         [](Character& c) {  // a cloaked traveller: only the eyes show
             // Bald keeps the portrait's hair painters from drawing anything under the hood.
             c.hairStyle = Hair::Bald, c.headgear = Headgear::Cloak, c.eyeStyle = Eyes::Glow,
             c.mouth = Mouth::Hidden;
             c.cloth = Color::Hex(0x5A4436), c.trim = Color::Hex(0x8E6A44), c.gear = Color::Hex(0x4A3A30);
             c.eyes = Color::Hex(0xFFE08A), c.prop = Prop::Lantern;
         }},
        {"矮人",
         [](Character& c) {  // a dwarf miner with a lamp on the helmet and a beard full of bread
             c.hairStyle = Hair::Braids, c.headgear = Headgear::MinerHelmet, c.beard = Beard::Full;
             c.eyeStyle = Eyes::Happy, c.mouth = Mouth::Grin, c.width = 1.14f, c.height = 0.82f;
             c.hair = Color::Hex(0xD0602A), c.cloth = Color::Hex(0x7A5436), c.trim = Color::Hex(0xC9A25A);
             c.gear = Color::Hex(0xE2B040), c.skin = Color::Hex(0xF2B38E), c.blush = true,
             c.prop = Prop::Pickaxe;
         }},
        {"剑",
         [](Character& c) {  // a sword pupil, plaster on the cheek
             c.hairStyle = Hair::Spiky, c.headgear = Headgear::Headband, c.eyeStyle = Eyes::Determined;
             c.mouth = Mouth::Grin, c.bandage = true, c.hair = Color::Hex(0x6B3E22),
             c.cloth = Color::Hex(0x3D6FB8);
             c.trim = Color::Hex(0xE8E0CC), c.gear = Color::Hex(0xD63A2E), c.prop = Prop::Sword;
         }},
        {"草药",
         [](Character& c) {  // a slow-spoken herbalist with a leaf in her hair
             c.hairStyle = Hair::Ponytail, c.headgear = Headgear::Leaf, c.eyeStyle = Eyes::Sleepy;
             c.mouth = Mouth::Smile, c.freckles = true, c.hair = Color::Hex(0x2F5B4A),
             c.cloth = Color::Hex(0x6FA04A);
             c.trim = Color::Hex(0xF1E3B8), c.gear = Color::Hex(0x8ED05A), c.eyes = Color::Hex(0x2E5A2E);
             c.prop = Prop::Herbs;
         }},
        {"佣兵",
         [](Character& c) {  // an old mercenary back from retirement
             c.hairStyle = Hair::Short, c.beard = Beard::Stubble, c.eyeStyle = Eyes::Determined;
             // In the portrait the patch sits on the left of the picture and the scar on the
             // right, so the two do not collide.
             c.mouth = Mouth::Smirk, c.old = true, c.eyepatch = true, c.scar = true;
             c.hair = Color::Hex(0x9A958E), c.cloth = Color::Hex(0x6A4A34), c.trim = Color::Hex(0x9C8A6E);
             c.skin = Color::Hex(0xC98E66), c.prop = Prop::Axe;
         }},
        {"驱魔",
         [](Character& c) {  // a timid exorcist, talisman stuck to her hat
             c.hairStyle = Hair::Bob, c.headgear = Headgear::Talisman, c.eyeStyle = Eyes::Worried;
             c.mouth = Mouth::Small, c.blush = true, c.hair = Color::Hex(0x2E2440),
             c.cloth = Color::Hex(0xF2EEF6);
             c.trim = Color::Hex(0xC8324A), c.gear = Color::Hex(0xF6E27A), c.prop = Prop::Talismans;
         }},
        {"游侠",
         [](Character& c) {  // a night ranger under a hood
             c.hairStyle = Hair::Long, c.headgear = Headgear::Hood, c.eyeStyle = Eyes::Determined;
             c.mouth = Mouth::Smile, c.hair = Color::Hex(0xC8CCE0), c.cloth = Color::Hex(0x2E4A5E);
             c.trim = Color::Hex(0x9FB4C8), c.gear = Color::Hex(0x26384A), c.eyes = Color::Hex(0x3A4E8E);
             c.prop = Prop::Bow;
         }},
        {"骑士",
         [](Character& c) {  // a knight on an old bone dragon, visor up
             c.hairStyle = Hair::Short, c.headgear = Headgear::KnightHelm, c.beard = Beard::Mustache;
             c.eyeStyle = Eyes::Round, c.mouth = Mouth::Grin, c.hair = Color::Hex(0x8A5A2E);
             c.cloth = Color::Hex(0x8C94A8), c.trim = Color::Hex(0xE4B84A), c.gear = Color::Hex(0xB8BFD0);
             c.prop = Prop::Lance;
         }},
        {"院长",
         [](Character& c) {  // the old head of the sealing school, still holding the staff
             // Bald under this particular hat still gives tufts at the temples; the long beard
             // covers the place of the mouth.
             c.hairStyle = Hair::Bald, c.headgear = Headgear::WizardHat, c.beard = Beard::LongWhite;
             c.eyeStyle = Eyes::Happy, c.mouth = Mouth::Hidden, c.old = true, c.glasses = true;
             c.hair = Color::Hex(0xEDEAF2), c.cloth = Color::Hex(0x5B4398), c.trim = Color::Hex(0xE8C45A);
             c.gear = Color::Hex(0x4A3888), c.prop = Prop::Staff;
         }},
        {"王子",
         [](Character& c) {  // a wandering prince who pawned his crown for a horse
             c.hairStyle = Hair::Messy, c.headgear = Headgear::MissingCrown, c.eyeStyle = Eyes::Round;
             c.mouth = Mouth::Smile, c.hair = Color::Hex(0xF0C24A), c.cloth = Color::Hex(0xB22A3A);
             c.trim = Color::Hex(0xF4D06A), c.gear = Color::Hex(0xF4D06A), c.eyes = Color::Hex(0x3A66B0);
             c.prop = Prop::Sword;
         }},
    };
    return table;
}

int Int(const std::string& s) {
    // Text that does not start with a number also gives 0, so a malformed cell counts as no
    // request instead of stopping the run.
    return s.empty() ? 0 : std::atoi(s.c_str());
}

// A look for a hero no archetype describes, grown from the id.
void FromHash(Character& c, uint64_t seed) {
    // The draws below form one sequence, so adding, removing or moving one changes the later
    // traits of every hero that comes through here.
    Rng r(seed);
    const Hair hairs[] = {Hair::Short, Hair::Spiky,    Hair::Long, Hair::Bun,
                          Hair::Bob,   Hair::Ponytail, Hair::Messy};
    const Headgear gears[] = {Headgear::None, Headgear::Headband, Headgear::Hood, Headgear::Bandana,
                              Headgear::Leaf};
    const Eyes eyes[] = {Eyes::Round, Eyes::Happy, Eyes::Sleepy, Eyes::Determined};
    const Mouth mouths[] = {Mouth::Smile, Mouth::Grin, Mouth::Smirk, Mouth::Small};
    const uint32_t hairCols[] = {0x2A1E1A, 0x6B3E22, 0xC98A3A, 0xE8C872, 0xA83A2A, 0x3A3A5A, 0xDADAE4};
    // The argument of each Below that picks from a list must equal that list's length, here 7 hair
    // styles; extend both together.
    c.hairStyle = hairs[r.Below(7)];
    c.headgear = gears[r.Below(5)];
    c.eyeStyle = eyes[r.Below(4)];
    c.mouth = mouths[r.Below(4)];
    c.hair = Color::Hex(hairCols[r.Below(7)]);
    c.cloth = Color::Hsv(r.Uniform(), r.Range(0.35f, 0.65f), r.Range(0.45f, 0.75f));
    c.trim = Color::Hsv(r.Uniform(), 0.4f, 0.9f);
    c.gear = Color::Hsv(r.Uniform(), 0.55f, 0.8f);
    // A chance of one in four; blush gets one in two and a moustache one in five.
    c.freckles = r.Below(4) == 0;
    c.blush = r.Below(2) == 0;
    c.beard = r.Below(5) == 0 ? Beard::Mustache : Beard::None;
    const Prop props[] = {Prop::Sword, Prop::Staff, Prop::Bow, Prop::Axe, Prop::None};
    c.prop = props[r.Below(5)];
}

}  // namespace

Character CharacterFor(const Table& hero, size_t row) {
    Character c;
    c.id = hero.Cell(row, "id");
    uint64_t seed = HashText(c.id);
    Rng r(seed);
    const uint32_t skins[] = {0xF6CBA4, 0xEDB58E, 0xF9D8BC, 0xD99E74, 0xB97A52};
    // Chosen before the archetypes run, so that those with a skin tone of their own, such as 矮人
    // and 佣兵, can replace it.
    c.skin = Color::Hex(skins[r.Below(5)]);
    c.eyes = Color::Hex(0x3A2418);
    int fml = Int(hero.Cell(row, "RequestFML")), lml = Int(hero.Cell(row, "RequestLML"));
    // The larger request wins and a tie goes to 1: requests of 3 and 3 give 1, 2 and 5 give 2, and
    // none above zero gives 0.
    c.light = (fml <= 0 && lml <= 0) ? 0 : (fml >= lml ? 1 : 2);
    // The space keeps a word from matching across the seam between the two cells.
    std::string words = hero.Cell(row, "desc") + " " + hero.Cell(row, "name");
    bool matched = false;
    for (const auto& a : Archetypes())
        if (words.find(a.word) != std::string::npos) {
            a.apply(c);
            matched = true;
            break;
        }
    if (!matched) FromHash(c, seed);
    // Only ever switches age on, so an archetype that is old already stays old without this sign
    // in the text.
    if (words.find("老") != std::string::npos) c.old = true;
    return c;
}

// The moustache takes the hair colour, which is why hair is set although the head is bald.
Character Smith() {
    Character c;
    c.id = "boss";
    c.skin = Color::Hex(0xE9A57E);
    c.hair = Color::Hex(0x3A2A22);
    c.eyes = Color::Hex(0x2A1A12);
    c.hairStyle = Hair::Bald;  // under the bandana
    c.headgear = Headgear::Bandana;
    c.beard = Beard::Mustache;
    c.eyeStyle = Eyes::Happy;
    c.mouth = Mouth::Grin;
    c.cloth = Color::Hex(0x5A4A6E);  // a dusky work shirt under the leather apron
    c.trim = Color::Hex(0xE8C45A);
    c.gear = Color::Hex(0xF59A3F);
    c.apron = true;
    c.blush = true;
    c.width = 1.1f;
    c.prop = Prop::Hammer;
    return c;
}

}  // namespace artgen
