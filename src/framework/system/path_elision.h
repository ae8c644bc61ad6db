#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kmf {

// Shortens a path to what `fits` accepts, keeping what tells one file from
// another: first whole folders are dropped from the left behind "...", so the
// file's own name stays whole; if even "..." and the name do not fit, the
// name loses its middle. `fits` must accept shorter texts whenever it accepts
// longer ones (a width test does). Returns "" when not even "..." fits.
std::string elidePath(std::string_view path, const std::function<bool(std::string_view)>& fits);

}  // namespace kmf
