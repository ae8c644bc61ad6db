#pragma once

#include <string>
#include <string_view>

namespace kmf {

// Resource and help file names are compared without regard to case, as the
// old resource names were: this is the form they are looked up by.
inline std::string ResourceKey(std::string_view name)
{
    std::string key(name);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

}  // namespace kmf
