#include "framework/system/t_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string>
#include <vector>

#include "framework/system/ansi_text.h"

namespace kmf {
namespace {

// Registered formats count from here, as they did on the old platform.
constexpr ClipboardFormat kFirstRegistered = 0xC000;

std::vector<std::string>& registeredNames()
{
    static std::vector<std::string> names;
    return names;
}

// The window that has the clipboard open, if any.
const QWidget* openedBy = nullptr;

// The MIME type a registered format travels under: its name as it is. On X11
// that is the selection target another copy asks for.
std::optional<QString> mimeTypeOf(ClipboardFormat format)
{
    const auto& names = registeredNames();
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size())
        return std::nullopt;
    const std::string& name = names[format - kFirstRegistered];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QClipboard* desktopClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Null while the owner cannot be asked; X11 gives null for some states.
const QMimeData* content()
{
    QClipboard* clipboard = desktopClipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

}  // namespace

ClipboardFormat RegisterClipboardFormat(std::string_view name)
{
    if (name.empty())
        return 0;
    auto& names = registeredNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return kFirstRegistered + static_cast<ClipboardFormat>(i);
    names.emplace_back(name);
    return kFirstRegistered + static_cast<ClipboardFormat>(names.size() - 1);
}

bool IsClipboardFormatAvailable(ClipboardFormat format)
{
    const QMimeData* data = content();
    if (!data)
        return false;
    if (format == CF_TEXT)
        return data->hasText();
    const auto mimeType = mimeTypeOf(format);
    // hasFormat rather than formats(): X11 lists its own bookkeeping targets too.
    return mimeType && data->hasFormat(*mimeType);
}

TClipboard::TClipboard(const QWidget& owner)
{
    if (openedBy || !desktopClipboard())
        return;
    openedBy = &owner;
    open_ = true;
}

TClipboard::~TClipboard()
{
    if (open_)
        openedBy = nullptr;
}

void TClipboard::Place(std::span<const ClipboardItem> items)
{
    if (!open_)
        return;
    auto* data = new QMimeData;
    for (const ClipboardItem& item : items) {
        if (item.format == CF_TEXT) {
            // The text ends at its terminator, tabs and all.
            data->setText(fromAnsi(item.bytes.substr(0, item.bytes.find('\0'))));
        } else if (const auto mimeType = mimeTypeOf(item.format)) {
            data->setData(*mimeType, QByteArray(item.bytes.data(), static_cast<qsizetype>(item.bytes.size())));
        }
    }
    desktopClipboard()->setMimeData(data, QClipboard::Clipboard);  // takes the data over
}

std::optional<std::string> TClipboard::Data(ClipboardFormat format) const
{
    if (!open_ || !IsClipboardFormatAvailable(format))
        return std::nullopt;
    const QMimeData* data = content();
    if (!data)
        return std::nullopt;
    if (format == CF_TEXT)
        return toAnsi(data->text());
    const QByteArray bytes = data->data(*mimeTypeOf(format));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace kmf
