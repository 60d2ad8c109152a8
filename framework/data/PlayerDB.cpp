/*
 * Stores texts in the preferences, each with an MD5 digest of the text plus a salt, and checks the
 * digest on the way back. Each slot has up to three copies: the current value, the last good one
 * it replaced and the one a restore pushed aside. Save and RestoreLastGood set all their entries
 * first and write the store once at the end. Init has to set the player before any of this, since
 * its id begins each key.
 */
#include "framework/data/PlayerDB.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/util/Utils.h"

#ifndef RINGFORGE_SAVE_SALT
#error "the build gives the save salt as RINGFORGE_SAVE_SALT"
#endif

namespace rf {

namespace {

// Saves written with one salt only load with the same one: it never changes in
// a released build, and it lives in this file alone.
constexpr char kSalt[] = RINGFORGE_SAVE_SALT;

constexpr bool IsPrintableAscii(const char* s) {
    for (; *s; ++s)
        if (*s < 0x20 || *s > 0x7e) return false;
    return true;
}

// sizeof counts the terminating zero too: 30 bytes hold 29 characters.
static_assert(sizeof(kSalt) - 1 == 29, "the save salt is 29 characters long");
static_assert(IsPrintableAscii(kSalt), "the save salt is printable ASCII");

std::string Digest(const std::string& data) {
    return Utils::ToMD5(data + kSalt);
}

}  // namespace

void PlayerDB::Init(const std::string& id) {
    playerID = id;
}

// Player "Editor", scene "PlayerData" and key "GameSave" give "Editor_PlayerDataGameSave".
std::string PlayerDB::DataKey(const std::string& scene, const std::string& key) {
    return playerID + "_" + scene + key;
}

// The suffix must stay equal to the one Verified and Put append, as they address the same entries.
std::string PlayerDB::DigestKey(const std::string& scene, const std::string& key) {
    return DataKey(scene, key) + "_MD5";
}

std::string PlayerDB::LastGoodKey(const std::string& scene, const std::string& key) {
    return DataKey(scene, key) + "_LastGood";
}

std::string PlayerDB::RefusedKey(const std::string& scene, const std::string& key) {
    return DataKey(scene, key) + "_Refused";
}

namespace {

// The value under dataKey when it passes the digest under dataKey + "_MD5", else "".
std::string Verified(const std::string& dataKey) {
    // Unlike Load, a mismatch gives "" instead of a throw, so callers treat a damaged value as
    // none.
    std::string value = engine::PlayerPrefs::GetString(dataKey);
    if (value.empty() || engine::PlayerPrefs::GetString(dataKey + "_MD5") != Digest(value)) return "";
    return value;
}

// Sets the entries without writing the store; the caller does that. The digest is passed in so
// that a refused value can keep its own.
void Put(const std::string& dataKey, const std::string& value, const std::string& md5) {
    engine::PlayerPrefs::SetString(dataKey, value);
    engine::PlayerPrefs::SetString(dataKey + "_MD5", md5);
}

}  // namespace

bool PlayerDB::Save(const std::string& scene, const std::string& key, const std::string& data) {
    std::string md5 = Digest(data);
    const std::string dataKey = DataKey(scene, key);
    std::string previous = Verified(dataKey);
    // Saving unchanged data leaves the older copy alone: after A, B, B the last good value is
    // still A. A current value that fails its digest is not copied either.
    if (!previous.empty() && previous != data) Put(LastGoodKey(scene, key), previous, Digest(previous));
    engine::PlayerPrefs::SetString(DataKey(scene, key), data);
    engine::PlayerPrefs::SetString(DigestKey(scene, key), md5);
    // One write for both keys, so the value and its digest never part.
    bool ok = engine::PlayerPrefs::Save();
    if (OnSave) OnSave(key, data, md5);
    return ok;
}

std::string PlayerDB::Load(const std::string& scene, const std::string& key) {
    std::string value = engine::PlayerPrefs::GetString(DataKey(scene, key));
    if (value.empty()) return value;
    if (engine::PlayerPrefs::GetString(DigestKey(scene, key)) != Digest(value)) throw DigestError();
    return value;
}

bool PlayerDB::HasLastGood(const std::string& scene, const std::string& key) {
    return !LoadLastGood(scene, key).empty();
}

std::string PlayerDB::LoadLastGood(const std::string& scene, const std::string& key) {
    return Verified(LastGoodKey(scene, key));
}

bool PlayerDB::RestoreLastGood(const std::string& scene, const std::string& key) {
    // The good copy is checked before anything is set, so a failed check leaves every entry as it
    // was.
    std::string good = LoadLastGood(scene, key);
    if (good.empty()) return false;
    const std::string dataKey = DataKey(scene, key);
    std::string refused = engine::PlayerPrefs::GetString(dataKey);
    // The replaced text goes aside with the digest stored beside it, not a fresh one, so a
    // mismatch stays recognisable in the copy.
    if (!refused.empty() && refused != good)
        Put(RefusedKey(scene, key), refused, engine::PlayerPrefs::GetString(DigestKey(scene, key)));
    Put(dataKey, good, Digest(good));
    return engine::PlayerPrefs::Save();
}

}  // namespace rf
