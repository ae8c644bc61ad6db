/*
 * Finds, adds and strips file extensions by working on the path's bytes. The public functions
 * share extensionDot, so they agree on what counts as an extension.
 */
#include "framework/system/file_extension.h"

#include <QByteArray>
#include <QFile>

namespace kmf {
namespace {

// Where the file's own name starts, after its folders.
std::size_t nameStart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// The dot that starts the extension, or npos.
std::size_t extensionDot(std::string_view path)
{
    const std::size_t start = nameStart(path);
    const std::size_t dot = path.rfind('.');
    // With dot <= start, the dot in "v1.2/plan" belongs to a folder and the one in "a/.rc" opens
    // the name; neither starts an extension.
    if (dot == std::string_view::npos || dot <= start || dot + 1 == path.size())
        return std::string_view::npos;
    return dot;
}

}  // namespace

std::string WithExtension(std::string path, std::string_view extension)
{
    if (path.empty() || extensionDot(path) != std::string::npos)
        return path;
    const std::size_t start = nameStart(path);
    // "plan.." with "pdf" becomes "plan.pdf". The bound leaves at least one character of the name,
    // so "..." becomes "..pdf".
    while (path.size() > start + 1 && path.back() == '.')
        path.pop_back();
    return path.append(1, '.').append(extension);
}

QString WithExtension(const QString& path, std::string_view extension)
{
    return QFile::decodeName(
        QByteArray::fromStdString(WithExtension(QFile::encodeName(path).toStdString(), extension)));
}

std::string WithoutExtension(std::string path)
{
    const std::size_t dot = extensionDot(path);
    if (dot != std::string::npos)
        path.resize(dot);
    return path;
}

std::string ExtensionOf(std::string_view path)
{
    const std::size_t dot = extensionDot(path);
    if (dot == std::string_view::npos)
        return {};
    std::string extension(path.substr(dot + 1));
    // Lowering just A to Z by hand ignores the locale and leaves the bytes of non-ASCII characters
    // alone.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

}  // namespace kmf
