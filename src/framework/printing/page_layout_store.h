#pragma once

#include <QPageLayout>

#include <optional>
#include <string_view>

namespace kmf {

// Where a printer driver keeps the page a user chose for a device, from one
// run of the program to the next: the user's own configuration of this
// layer, apart from the program's settings file.
namespace PageLayoutStore {

std::optional<QPageLayout> Load(std::string_view driver, std::string_view device);
void Save(std::string_view driver, std::string_view device, const QPageLayout& layout);

}  // namespace PageLayoutStore
}  // namespace kmf
