#include "app/file_kind.h"

#include <QFileInfo>

namespace keelmark {

FileKind fileKindOf(const QString& path)
{
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(QLatin1String("rte"), Qt::CaseInsensitive) == 0)
        return FileKind::Route;
    if (extension.compare(QLatin1String("wpd"), Qt::CaseInsensitive) == 0)
        return FileKind::WaypointData;
    return FileKind::Other;
}

}  // namespace keelmark
