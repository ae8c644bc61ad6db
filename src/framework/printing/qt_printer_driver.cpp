#include "framework/printing/qt_printer_driver.h"

#include "framework/system/ansi_text.h"
#include "framework/printing/page_layout_store.h"
#include "framework/printing/printer_device_context.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kmf {

void QtPrinterDriver::DeviceMode(QWidget* parent, std::string_view device, std::string_view)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(fromAnsi(device));
    if (info.isNull())
        return;
    QPrinter printer(info, QPrinter::HighResolution);
    if (const std::optional<QPageLayout> kept = PageLayoutStore::Load(kQtPrinterDriver, device))
        printer.setPageLayout(*kept);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        PageLayoutStore::Save(kQtPrinterDriver, device, printer.pageLayout());
}

std::unique_ptr<QPrinter> QtPrinterDriver::CreatePrinter(std::string_view device, std::string_view)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(fromAnsi(device));
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    if (const std::optional<QPageLayout> kept = PageLayoutStore::Load(kQtPrinterDriver, device))
        printer->setPageLayout(*kept);
    return printer;
}

std::unique_ptr<DeviceContext> QtPrinterDriver::CreateDC(std::string_view device, std::string_view port)
{
    std::unique_ptr<QPrinter> printer = CreatePrinter(device, port);
    if (!printer)
        return nullptr;
    PrinterDeviceContext::Hooks hooks = SpoolThroughFile(printer->printerName());
    return std::make_unique<PrinterDeviceContext>(std::move(printer), std::move(hooks));
}

// Qt hands a document to the queue when its painter ends, and cannot be told
// to drop it instead; a cancelled job would come out all the same. So the job
// goes into a file of its own, and only a finished one is given to the queue.
PrinterDeviceContext::Hooks QtPrinterDriver::SpoolThroughFile(const QString& queue)
{
    auto spool = std::make_shared<QTemporaryDir>();
    auto start = [spool](QPrinter& printer, std::string_view) {
        if (!spool->isValid())
            return static_cast<int>(SP_ERROR);
        // Not ".pdf": that name would turn the queue's printer into a plain PDF writer.
        printer.setOutputFileName(spool->filePath(QStringLiteral("job.spool")));
        return 1;
    };
    auto done = [spool, queue](QPrinter& printer) {
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        if (lp.isEmpty())
            return static_cast<int>(SP_ERROR);
        QProcess submit;
        submit.start(lp, {QStringLiteral("-d"), queue, QStringLiteral("-t"), printer.docName(), QStringLiteral("-o"),
                          QStringLiteral("media=") + printer.pageLayout().pageSize().key(), printer.outputFileName()});
        const bool queued = submit.waitForFinished(kSubmitMilliseconds) && submit.exitStatus() == QProcess::NormalExit
                            && submit.exitCode() == 0;
        QFile::remove(printer.outputFileName());
        return queued ? 1 : static_cast<int>(SP_ERROR);
    };
    auto dropped = [](QPrinter& printer) { QFile::remove(printer.outputFileName()); };
    return {start, done, dropped, {}};
}

}  // namespace kmf
