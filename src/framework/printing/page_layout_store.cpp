/*
 * Keeps a page layout per driver and device in the user's INI settings. Load() and Save() build
 * the same group name and use the same keys, so a key changed in one must change in the other. The
 * page size is stored as its Qt id and the margins in millimetres.
 */
#include "framework/printing/page_layout_store.h"

#include "framework/system/ansi_text.h"

#include <QSettings>

namespace kmf::PageLayoutStore {
namespace {

// QSettings cannot be copied or moved; returning it unnamed builds it directly in the caller's
// variable.
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Keelmark"),
                     QStringLiteral("printers"));
}

// Device names may hold any character; the key must not.
QString group(std::string_view driver, std::string_view device)
{
    // Hex digits keep a slash in a device name from opening another settings level: a device whose
    // text is "A/B" becomes 412f42.
    return fromAnsi(driver) + '/' + QString::fromLatin1(fromAnsi(device).toUtf8().toHex());
}

}  // namespace

std::optional<QPageLayout> Load(std::string_view driver, std::string_view device)
{
    QSettings settings = store();
    settings.beginGroup(group(driver, device));
    bool sizeRead = false;
    // sizeRead stays false for a missing or non-numeric value, so it also tells whether a layout
    // was stored at all.
    const int id = settings.value(QStringLiteral("pageSize")).toInt(&sizeRead);
    const int orientation = settings.value(QStringLiteral("orientation")).toInt();
    auto margin = [&settings](const char* side) { return settings.value(QLatin1String(side)).toDouble(); };
    const QMarginsF margins(margin("leftMm"), margin("topMm"), margin("rightMm"), margin("bottomMm"));
    if (!sizeRead || id < 0 || id > QPageSize::LastPageSize || id == QPageSize::Custom)
        return std::nullopt;
    // A stored value other than Landscape, or none, gives portrait; a missing margin reads as 0.
    return QPageLayout(QPageSize(static_cast<QPageSize::PageSizeId>(id)),
                       orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

void Save(std::string_view driver, std::string_view device, const QPageLayout& layout)
{
    // A size of the user's own making has no id to keep; it lasts this run.
    if (layout.pageSize().id() == QPageSize::Custom)
        return;
    QSettings settings = store();
    settings.beginGroup(group(driver, device));
    // Converted from whatever unit the layout uses, because Load() takes the numbers as
    // millimetres.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    settings.setValue(QStringLiteral("pageSize"), static_cast<int>(layout.pageSize().id()));
    settings.setValue(QStringLiteral("orientation"), static_cast<int>(layout.orientation()));
    settings.setValue(QStringLiteral("leftMm"), margins.left());
    settings.setValue(QStringLiteral("topMm"), margins.top());
    settings.setValue(QStringLiteral("rightMm"), margins.right());
    settings.setValue(QStringLiteral("bottomMm"), margins.bottom());
}

}  // namespace kmf::PageLayoutStore
