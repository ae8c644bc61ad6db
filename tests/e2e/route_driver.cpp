// Keelmark as the program runs it, with one addition: it takes a user's
// actions one per line on standard input and answers each on standard output,
// so that a test can drive two running copies side by side.
//
//   add NAME HEADING DISTANCE SPEED   plans a waypoint through Create Waypoint
//   select INDEX                      selects a line (-1: none)
//   key cut|copy|paste|end            Shift+Del, Ctrl+Ins, Shift+Ins, Shift+End
//   lines                             "lines N", then "line TEXT" for each line
//   quit                              closes the window
// Every answer ends with "ok" or "error WHAT".
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/route_app.h"
#include "app/route_window.h"
#include "app/waypoint_list.h"
#include "dialogs/waypoint_dialog.h"
#include "framework/windows/modal_answers.h"
#include "resources/command_ids.h"

namespace keelmark {
namespace {

constexpr int kWaitMs = 10000;

void answer(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Keys reach the window's accelerators only while it is the active window.
bool makeActive(QWidget& window)
{
    if (QApplication::activeWindow() == &window)
        return true;
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, kWaitMs);
}

class Driver {
public:
    explicit Driver(TRouteWindow& window) : window_(window), input_(STDIN_FILENO, QSocketNotifier::Read)
    {
        QObject::connect(&input_, &QSocketNotifier::activated, [this] { ReadInput(); });
    }

private:
    void ReadInput()
    {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input_.setEnabled(false);
            Quit();
            return;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
        // Commands may wait for the screen; none may start inside another.
        input_.setEnabled(false);
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            Run(line);
        }
        input_.setEnabled(true);
    }

    void Run(const std::string& line)
    {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "add") {
            std::string fields[4];
            for (auto& field : fields)
                words >> field;
            Report(Add(fields));
        } else if (verb == "select") {
            int index = -1;
            words >> index;
            window_.List().SelectIndex(index);
            Report({});
        } else if (verb == "key") {
            std::string key;
            words >> key;
            Report(Key(key));
        } else if (verb == "lines") {
            const int count = window_.List().LineCount();
            answer("lines " + std::to_string(count));
            for (int i = 0; i < count; ++i)
                answer("line " + window_.List().LineText(i));
            Report({});
        } else if (verb == "quit") {
            Report({});
            Quit();
        } else {
            Report("unknown command " + verb);
        }
    }

    // The planned route goes unsaved, as No to the save question does.
    void Quit()
    {
        kmf::ScopedModalAnswers answers;
        answers.queueMessageBox(kmf::IDNO);
        window_.close();
    }

    static void Report(const std::string& error) { answer(error.empty() ? "ok" : "error " + error); }

    std::string Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        if (!makeActive(window_))
            return "the main window did not become active";
        QTest::keyClick(&window_.List(), key, modifiers);
        return {};
    }

    std::string Key(const std::string& name)
    {
        if (name == "cut")
            return Press(Qt::Key_Delete, Qt::ShiftModifier);
        if (name == "copy")
            return Press(Qt::Key_Insert, Qt::ControlModifier);
        if (name == "paste")
            return Press(Qt::Key_Insert, Qt::ShiftModifier);
        if (name == "end")
            return Press(Qt::Key_End, Qt::ShiftModifier);
        return "unknown key " + name;
    }

    // Insert opens the dialog; its fields are filled and Add and Done pressed.
    std::string Add(const std::string (&fields)[4])
    {
        if (auto error = Press(Qt::Key_Insert, Qt::NoModifier); !error.empty())
            return error;
        auto* dialog = window_.findChild<TWaypointDialog*>();
        if (!dialog)
            return "no Create Waypoint dialog";
        const int ids[] = {ID_NAME, ID_HEADING, ID_DISTANCE, ID_SPEED};
        for (int i = 0; i < 4; ++i) {
            auto* edit = qobject_cast<QLineEdit*>(dialog->Control(ids[i]));
            if (!edit)
                return "no field " + std::to_string(ids[i]);
            edit->setText(QString::fromLatin1(fields[i].c_str()));
        }
        qobject_cast<QAbstractButton*>(dialog->Control(ID_ADD))->click();
        qobject_cast<QAbstractButton*>(dialog->Control(kmf::IDCANCEL))->click();
        if (!QTest::qWaitFor([&] { return window_.findChild<TWaypointDialog*>() == nullptr; }, kWaitMs))
            return "the dialog stayed open";
        return {};
    }

    TRouteWindow& window_;
    QSocketNotifier input_;
    std::string pending_;
};

class DrivenApp : public TRouteApp {
public:
    using TRouteApp::TRouteApp;

protected:
    void StartInstance() override
    {
        TRouteApp::StartInstance();
        auto& window = static_cast<TRouteWindow&>(*MainWindow());
        driver_ = std::make_unique<Driver>(window);
        QTimer::singleShot(0, &window, [&window] { answer(makeActive(window) ? "ready" : "error inactive"); });
    }

private:
    std::unique_ptr<Driver> driver_;
};

}  // namespace
}  // namespace keelmark

int main(int argc, char** argv)
{
    keelmark::DrivenApp app(argc, argv);
    return app.Run();
}
