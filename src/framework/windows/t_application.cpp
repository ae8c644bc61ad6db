#include "framework/windows/t_application.h"

#include "framework/system/ansi_text.h"
#include "framework/windows/t_dialog.h"
#include "framework/windows/t_window.h"

#include <QApplication>

#include <utility>

namespace kmf {

TApplication::TApplication(int& argc, char** argv, std::string name) : name_(std::move(name))
{
    if (!QApplication::instance())
        ownApp_ = std::make_unique<QApplication>(argc, argv);
    // Also the window class under which the system knows our windows.
    QApplication::setApplicationName(fromAnsi(name_));
}

TApplication::~TApplication()
{
    // Windows go before the QApplication they live in.
    mainWindow_.reset();
}

int TApplication::Run()
{
    InitMainWindow();
    if (!mainWindow_)
        return 1;
    // The loop ends with the main window, not with the last window: a help
    // viewer left open must not keep the program running.
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    // Queued, so that a window closed before the loop runs still ends it.
    QObject::connect(
        mainWindow_.get(), &TWindow::Closed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    StartInstance();
    const int status = QApplication::exec();
    mainWindow_.reset();
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    return status;
}

void TApplication::SetAccelerators(const AcceleratorTable& table)
{
    if (mainWindow_)
        mainWindow_->SetAccelerators(table);
}

int TApplication::ExecDialog(TDialog& dialog) { return dialog.Execute(); }

void TApplication::MakeModeless(TDialog* dialog)
{
    if (dialog)
        dialog->Create();
}

void TApplication::InitMainWindow() { mainWindow_ = MakeMainWindow(); }

void TApplication::StartInstance()
{
    if (mainWindow_)
        mainWindow_->show();
}

}  // namespace kmf
