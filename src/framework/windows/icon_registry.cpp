/*
 * Keeps one process-wide map of icons under the key ResourceKey makes of a name, so Register and
 * Find meet on the same entry; the map is emptied when the application object is destroyed.
 */
#include "framework/windows/icon_registry.h"

#include "framework/system/resource_name.h"

#include <QCoreApplication>

#include <map>
#include <string>

namespace kmf {
namespace {

std::map<std::string, QIcon>& icons()
{
    static std::map<std::string, QIcon> registry;
    return registry;
}

// Icons hold pixmaps, which must go before the application does.
void clearAtExit() { icons().clear(); }

}  // namespace

void IconRegistry::Register(std::string_view name, const QIcon& icon)
{
    // The initialiser runs on the first call only, so the exit routine is added once.
    static const bool cleanupAdded = [] {
        qAddPostRoutine(clearAtExit);
        return true;
    }();
    (void)cleanupAdded;
    icons()[ResourceKey(name)] = icon;
}

QIcon IconRegistry::Find(std::string_view name)
{
    auto it = icons().find(ResourceKey(name));
    return it == icons().end() ? QIcon() : it->second;
}

void IconRegistry::Clear() { icons().clear(); }

}  // namespace kmf
