/*
 * Checks that resource names match in any letter case, first on the key made from a name and then
 * on icons registered and found by name.
 */
#include "framework/windows/icon_registry.h"
#include "framework/system/resource_name.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace kmf {
namespace {

TEST(ResourceName, NamesMatchWithoutRegardToCaseAndKeepOtherBytes)
{
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"orvane", "ORVANE"}, {"Orvane.Hlp", "ORVANE.HLP"}, {"ABOUT", "ABOUT"}, {"caf\xE9", "CAF\xE9"}, {"", ""},
        {"a-z_09", "A-Z_09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The byte \xE9 stays as it is: only ASCII letters are raised.
        EXPECT_EQ(ResourceKey(c.name), c.key);
    }
}

TEST(ResourceName, IconsAreFoundByAnyCaseOfTheirName)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    IconRegistry::Register("Test_Icon", QIcon(pixmap));
    EXPECT_FALSE(IconRegistry::Find("TEST_ICON").isNull());
    EXPECT_FALSE(IconRegistry::Find("test_icon").isNull());
    // One letter more is another name, so a match by prefix would fail.
    EXPECT_TRUE(IconRegistry::Find("test_icons").isNull());
}

}  // namespace
}  // namespace kmf
