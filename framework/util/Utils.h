#pragma once
// Small static helpers almost every part of the game calls.
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class Utils {
public:
    // MD5 of the UTF-8 bytes; each byte in lowercase hexadecimal without a
    // leading zero (0x0a is written "a"), so the text is 16 to 32 characters.
    // Stored digests depend on this form.
    static std::string ToMD5(const std::string& s);
    static bool isEditor();
    static bool IsAndroidPhone();
    static bool IsiPhone();
    // Whether the pointer (or else the first touch) is over the interface.
    static bool TouchOnUI();
    // A copy of the template at resPath under parent, keeping its local placement.
    static engine::GameObject* LoadResAndInstantiate(const std::string& resPath, const std::string& name,
                                                     engine::GameObject* parent);
};

}  // namespace rf
