/*
 * Carries a print job from a temporary PDF to the chosen file. Begin redirects the printer, Finish
 * reads the result back and hands its bytes to ReplaceFile, and Drop deletes the temporary. Hooks
 * ties these steps to a device context's job, with one shared PendingPdfFile behind them.
 */
#include "framework/printing/pending_pdf_file.h"

#include "framework/system/ansi_text.h"
#include "framework/system/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <sys/resource.h>
#include <sys/statvfs.h>

namespace kmf {
namespace {

// Qt's PDF writer ends every whole file with this marker.
bool isWholePdf(const QByteArray& bytes) { return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"); }

// The PDF writer does not say why a write stopped short; the file system does.
int whyCutShort(const QString& temporary)
{
    struct statvfs space {};
    if (::statvfs(QFile::encodeName(QFileInfo(temporary).absolutePath()).constData(), &space) == 0
        && space.f_bavail == 0)
        return ENOSPC;
    rlimit limit{};
    // A file that has reached the process's size limit, say 4096 bytes against a limit of 4096,
    // counts as stopped by it.
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(QFileInfo(temporary).size()) >= limit.rlim_cur)
        return EFBIG;
    return EIO;
}

// Qt's printer says only that a file did not open; the file says why.
std::string whyNotWritten(const QString& path)
{
    // Noted before the open, which creates a missing file; appending keeps the contents of an
    // existing one.
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    QString reason = QStringLiteral("the file could not be written");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reason = file.errorString();
    } else {
        file.close();
        if (!existed)
            file.remove();
    }
    return toAnsi(QDir::toNativeSeparators(path) + QStringLiteral(" (") + reason + QLatin1Char(')'));
}

}  // namespace

bool PendingPdfFile::Begin(QPrinter& printer, const QString& target)
{
    // A leftover temporary goes first, since temporary_ holds its name and is about to be
    // overwritten.
    Drop();
    failure_.clear();
    target_ = target;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/keelmark-XXXXXX.pdf"));
    // The QTemporaryFile dies on return while the printer still needs the path, so Drop deletes
    // the file instead.
    file.setAutoRemove(false);
    if (!file.open()) {
        Fail(file.errorString().toStdString());
        return false;
    }
    temporary_ = file.fileName();
    printer.setOutputFileName(temporary_);
    return true;
}

bool PendingPdfFile::Finish()
{
    QFile file(temporary_);
    // An unreadable file gives empty bytes, which fail the whole-PDF check.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    if (!isWholePdf(bytes)) {
        // Asked before Drop, because the answer depends on the temporary file's size.
        Fail(std::strerror(whyCutShort(temporary_)));
    } else if (const auto refused =
                   ReplaceFile(QFile::encodeName(target_).toStdString(),
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        Fail(*refused);
    }
    Drop();
    return failure_.empty();
}

void PendingPdfFile::Drop()
{
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
    // With the name cleared, a second call, as from the destructor after Finish, does nothing.
    temporary_.clear();
}

PrinterDeviceContext::Hooks PendingPdfFile::Hooks(std::shared_ptr<PendingPdfFile> pending, TargetChooser choose)
{
    auto start = [pending, choose = std::move(choose)](QPrinter& printer, std::string_view) {
        const std::optional<QString> target = choose(printer);
        if (!target)
            return static_cast<int>(SP_USERABORT);
        return pending->Begin(printer, *target) ? 1 : static_cast<int>(SP_ERROR);
    };
    auto done = [pending](QPrinter&) { return pending->Finish() ? 1 : static_cast<int>(SP_ERROR); };
    auto dropped = [pending](QPrinter&) { pending->Drop(); };
    auto failed = [pending](const QPrinter& printer) {
        // No recorded failure means the painter could not begin or end, so the printer's current
        // output file is probed.
        return pending->Failure().empty() ? whyNotWritten(printer.outputFileName()) : pending->Failure();
    };
    return {start, done, dropped, failed};
}

void PendingPdfFile::Fail(const std::string& reason)
{
    failure_ = toAnsi(QDir::toNativeSeparators(target_)) + " (" + reason + ")";
}

}  // namespace kmf
