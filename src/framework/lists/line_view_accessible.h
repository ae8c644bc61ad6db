#pragma once

namespace kmf {

// Makes every LineView known to assistive tools as a list of its rows, each
// named by its text, as a stock list view is. Once per process; later calls
// do nothing.
void installLineViewAccessibility();

}  // namespace kmf
