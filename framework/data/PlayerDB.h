#pragma once
// The player's front on the preferences store: every value sits under the
// player's prefix with a salted digest beside it, and a value whose digest
// does not match is refused, so a hand-edited save does not load.
#include <functional>
#include <string>

#include "engine/core/Debug.h"

namespace rf {

// A stored value whose digest does not match: hand-edited or damaged.
class DigestError : public engine::Exception {
public:
    DigestError() : engine::Exception("PlayerDB.MD5校验失败") {}
};

class PlayerDB {
public:
    // Prefix of every key.
    static inline std::string playerID = "Editor";
    // Told after every save with the key, the data and its digest; the game sets none.
    using SaveListener =
        std::function<void(const std::string& key, const std::string& data, const std::string& md5)>;
    static inline SaveListener OnSave;

    static void Init(const std::string& id);

    // Stores data under playerID + "_" + scene + key and its digest under the
    // same key + "_MD5", and writes both to disk in one transaction. The value
    // it replaces, when that one passed its digest, is kept beside it as the
    // last good one (LastGoodKey) in the same transaction. False when the
    // store could not be written (already logged); the digest listener is
    // told either way.
    static bool Save(const std::string& scene, const std::string& key, const std::string& data);
    // The stored value, or "" when there is none (an empty value counts as none).
    // Throws DigestError ("PlayerDB.MD5校验失败") when the digest does not
    // match; the stored data is left as it is.
    static std::string Load(const std::string& scene, const std::string& key);

    // Whether a last good value that passes its digest is kept.
    static bool HasLastGood(const std::string& scene, const std::string& key);
    // The last good value ("" when there is none that passes its digest).
    static std::string LoadLastGood(const std::string& scene, const std::string& key);
    // Puts the last good value back as the current one and saves. The value
    // it replaces is not lost: it is kept under RefusedKey. False when there
    // is no good value or the store cannot be written.
    static bool RestoreLastGood(const std::string& scene, const std::string& key);

    static std::string DataKey(const std::string& scene, const std::string& key);
    static std::string DigestKey(const std::string& scene, const std::string& key);
    static std::string LastGoodKey(const std::string& scene, const std::string& key);
    static std::string RefusedKey(const std::string& scene, const std::string& key);
};

}  // namespace rf
