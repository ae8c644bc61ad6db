#pragma once

#include "framework/windows/resource_types.h"

#include <memory>
#include <string>

class QApplication;

namespace kmf {

class TDialog;
class TWindow;

// The application object: makes the one main window, shows it and runs the
// message loop until that window has closed.
class TApplication {
public:
    // Makes the QApplication unless one exists already.
    TApplication(int& argc, char** argv, std::string name);
    virtual ~TApplication();

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Returns the loop's status; 1 when no main window could be made.
    int Run();

    const std::string& Name() const { return name_; }
    TWindow* MainWindow() const { return mainWindow_.get(); }

    // Installs the keys on the main window.
    void SetAccelerators(const AcceleratorTable& table);

    int ExecDialog(TDialog& dialog);
    // The dialog deletes itself when it goes.
    void MakeModeless(TDialog* dialog);

protected:
    // The default keeps what MakeMainWindow makes.
    virtual void InitMainWindow();
    virtual std::unique_ptr<TWindow> MakeMainWindow() = 0;
    // After the main window is made; the default shows it.
    virtual void StartInstance();

private:
    std::unique_ptr<QApplication> ownApp_;
    std::string name_;
    std::unique_ptr<TWindow> mainWindow_;
};

}  // namespace kmf
