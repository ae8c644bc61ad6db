/*
 * Sounds the application's beep and counts the calls in an atomic counter.
 */
#include "framework/system/beep.h"

#include <QApplication>

#include <atomic>

namespace kmf {
namespace {

std::atomic<int> g_beeps{0};

}  // namespace

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int BeepCount() { return g_beeps.load(); }

}  // namespace kmf
