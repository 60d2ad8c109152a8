#pragma once
#include <string>

namespace rf {

// Something that can be driven by a screen address.
class IURIable {
public:
    virtual void ExecByUrl(const std::string& uri) = 0;

protected:
    ~IURIable() = default;
};

}  // namespace rf
