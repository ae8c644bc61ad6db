/*
 * Keeps one process-wide map of icons, keyed by name with the letters a to z raised to upper case,
 * so that Register and Find meet whatever the case.
 */
#include "framework/icon_registry.h"

#include <QCoreApplication>

#include <map>
#include <string>

namespace kmf {
namespace {

std::string keyFor(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

std::map<std::string, QIcon>& icons() {
    static std::map<std::string, QIcon> registry;
    return registry;
}

// Icons hold pixmaps, which must go before the application does.
void clearAtExit() { icons().clear(); }

}  // namespace

void IconRegistry::Register(std::string_view name, const QIcon& icon) {
    // The static's initializer runs once, so the first registration alone adds the exit routine.
    static const bool cleanupAdded = [] {
        qAddPostRoutine(clearAtExit);
        return true;
    }();
    (void)cleanupAdded;
    icons()[keyFor(name)] = icon;
}

QIcon IconRegistry::Find(std::string_view name) {
    auto it = icons().find(keyFor(name));
    // An unknown name gives a null icon.
    return it == icons().end() ? QIcon() : it->second;
}

void IconRegistry::Clear() { icons().clear(); }

}  // namespace kmf
