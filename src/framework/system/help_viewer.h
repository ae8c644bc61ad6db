#pragma once

#include <QString>
#include <QUrl>

#include <string>

class QWidget;

namespace kmf {

// The program's help engine: one top-level window per process that shows HTML
// pages from the program's resources. Help file names stand for the page the
// program registered for them.
class HelpViewer {
public:
    // indexPage is a resource path (":/help/index.html") or a file path.
    // File names are compared without regard to case.
    static void RegisterHelpFile(const std::string& helpFile, const QString& indexPage);
    static void RegisterHelpOnHelp(const QString& page);

    // False, and nothing shown, when the file or its page is unknown.
    static bool ShowIndex(QWidget* owner, const std::string& helpFile);
    static bool ShowHelpOnHelp(QWidget* owner);
    // The program no longer needs the file: the viewer closes if it is open.
    static void Quit(const std::string& helpFile);

    // The open viewer window, or null.
    static QWidget* Window();
    // The page the viewer shows; empty when it is closed.
    static QUrl CurrentPage();
};

}  // namespace kmf
