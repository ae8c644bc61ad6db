#pragma once

#include <QIcon>

#include <string_view>

namespace kmf {

// Icons by resource name, filled by the program at start. Names are compared
// without regard to case, as resource names were.
class IconRegistry {
public:
    static void Register(std::string_view name, const QIcon& icon);
    // A null icon when the name is not registered.
    static QIcon Find(std::string_view name);
    static void Clear();
};

}  // namespace kmf
