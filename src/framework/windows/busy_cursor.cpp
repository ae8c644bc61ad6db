#include "framework/windows/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace kmf {

BusyCursor::BusyCursor(Kind kind)
{
    QGuiApplication::setOverrideCursor(QCursor(kind == Kind::Busy ? Qt::BusyCursor : Qt::WaitCursor));
}

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace kmf
