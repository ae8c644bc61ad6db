/*
 * Turns a document's path into a PDF path beside it, or a fallback name into a path in the home
 * folder.
 */
#include "framework/printing/pdf_file_name.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kmf {

QString ProposedPdfFile(std::string_view documentPath, std::string_view unnamed)
{
    if (documentPath.empty())
        return QDir::home().filePath(QString::fromUtf8(unnamed.data(), static_cast<qsizetype>(unnamed.size())));
    const QFileInfo document(
        QFile::decodeName(QByteArray(documentPath.data(), static_cast<qsizetype>(documentPath.size()))));
    // Only the last suffix goes: plan.v2.txt becomes plan.v2.pdf.
    return QDir(document.absolutePath()).filePath(document.completeBaseName() + QStringLiteral(".pdf"));
}

}  // namespace kmf
