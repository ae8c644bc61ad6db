/*
 * Shows help pages in a single window shared by the whole process. Pages are registered first,
 * under a help file's key or as the help on help; the show calls look them up and pass them to
 * show, which creates the window on demand or reuses the open one. The state lives in one
 * HelpEngine, whose QPointer to the window turns null when the window is deleted.
 */
#include "framework/system/help_viewer.h"

#include "framework/system/resource_name.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>

#include <map>

namespace kmf {
namespace {

class HelpWindow : public QMainWindow {
public:
    HelpWindow() : browser_(new QTextBrowser(this))
    {
        // Closing deletes the window, which clears the engine's QPointer, so the next request
        // builds a new one.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Help"));
        setCentralWidget(browser_);
        browser_->setOpenExternalLinks(true);
        AddButtons();
        auto* leave = new QAction(this);
        leave->setShortcut(Qt::Key_Escape);
        connect(leave, &QAction::triggered, this, &QWidget::close);
        addAction(leave);
        // The title follows every page change, links and Back included, and falls back to plain
        // "Help" for an untitled page.
        connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
            const QString title = browser_->documentTitle();
            setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + title);
        });
        resize(640, 480);
    }

    void ShowPage(const QUrl& page)
    {
        // Remembered apart from the browser's source, so that Contents returns to the page last
        // asked for, however far the user has followed links.
        contents_ = page;
        browser_->setSource(page);
    }

    QUrl Page() const { return browser_->source(); }

private:
    void AddButtons()
    {
        QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
        bar->setMovable(false);
        bar->addAction(QStringLiteral("&Contents"), this, [this] { browser_->setSource(contents_); });
        QAction* back = bar->addAction(QStringLiteral("&Back"), browser_, &QTextBrowser::backward);
        QAction* forward = bar->addAction(QStringLiteral("&Forward"), browser_, &QTextBrowser::forward);
        // Both buttons start disabled because there is no history yet; the browser's signals
        // switch them from then on.
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    }

    QTextBrowser* browser_;
    QUrl contents_;
};

struct HelpEngine {
    std::map<std::string, QString> files;
    QString helpOnHelp;
    QPointer<HelpWindow> window;
};

HelpEngine& engine()
{
    static HelpEngine helpEngine;
    return helpEngine;
}

// A viewer still open when the program ends goes with the application.
void closeAtExit() { delete engine().window.data(); }

QUrl urlFor(const QString& page)
{
    // A resource path needs the qrc scheme to be a URL: ":/help/a.html" becomes
    // "qrc:/help/a.html".
    if (page.startsWith(QStringLiteral(":/")))
        return QUrl(QStringLiteral("qrc") + page);
    return QUrl::fromLocalFile(page);
}

bool show(QWidget* owner, const QString& page)
{
    // A missing page is refused before the window is touched, so a window already open keeps its
    // page.
    if (page.isEmpty() || !QFile::exists(page))
        return false;
    HelpEngine& help = engine();
    if (!help.window) {
        // A static initializer runs once, so the exit routine is added a single time however often
        // the window is created anew.
        static const bool cleanupAdded = [] {
            qAddPostRoutine(closeAtExit);
            return true;
        }();
        (void)cleanupAdded;
        help.window = new HelpWindow;
        // Independent of the owner, as the old help engine was; it only opens
        // near it, with the program's icon.
        if (owner) {
            help.window->move(owner->window()->frameGeometry().topLeft() + QPoint(32, 32));
            help.window->setWindowIcon(owner->window()->windowIcon());
        }
    }
    help.window->ShowPage(urlFor(page));
    help.window->show();
    help.window->raise();
    help.window->activateWindow();
    return true;
}

}  // namespace

void HelpViewer::RegisterHelpFile(const std::string& helpFile, const QString& indexPage)
{
    // Lookups must pass through ResourceKey as well, or they would miss. Registering the same file
    // again replaces its page.
    engine().files[ResourceKey(helpFile)] = indexPage;
}

void HelpViewer::RegisterHelpOnHelp(const QString& page) { engine().helpOnHelp = page; }

bool HelpViewer::ShowIndex(QWidget* owner, const std::string& helpFile)
{
    const auto& files = engine().files;
    auto it = files.find(ResourceKey(helpFile));
    return it != files.end() && show(owner, it->second);
}

bool HelpViewer::ShowHelpOnHelp(QWidget* owner) { return show(owner, engine().helpOnHelp); }

void HelpViewer::Quit(const std::string&)
{
    // One program uses this engine, so its quitting closes the window.
    HelpEngine& help = engine();
    if (help.window) {
        // deleteLater waits for the event loop, so the window is hidden at once and the pointer
        // cleared, which lets a following show start afresh.
        help.window->hide();
        help.window->deleteLater();
        help.window = nullptr;
    }
}

QWidget* HelpViewer::Window()
{
    HelpWindow* window = engine().window;
    // A hidden window counts as none here, though CurrentPage still reads its page.
    return window && window->isVisible() ? window : nullptr;
}

QUrl HelpViewer::CurrentPage()
{
    HelpWindow* window = engine().window;
    return window ? window->Page() : QUrl();
}

}  // namespace kmf
