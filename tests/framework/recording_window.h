#pragma once

#include "framework/windows/t_window.h"

#include <QMenu>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kmf::test {

// A window that writes down what reaches it, and sets items by id when a
// popup opens the way a program does.
class RecordingWindow : public TWindow {
public:
    using TWindow::TWindow;

    std::vector<std::string> events;  // "command 5/0", "popup &Edit", "notify 111/2", ...
    std::map<int, bool> itemStates;   // applied whenever a popup holding the id opens
    bool allowClose = true;
    int closeQueries = 0;
    std::vector<std::pair<int, QSize>> sizes;

    void Command(int id, int notifyCode) override
    {
        events.push_back("command " + std::to_string(id) + "/" + std::to_string(notifyCode));
        TWindow::Command(id, notifyCode);
    }

    void ChildNotify(int controlId, int code) override
    {
        events.push_back("notify " + std::to_string(controlId) + "/" + std::to_string(code));
    }

    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const std::string& e : events)
            if (e.rfind("command ", 0) == 0)
                commands.push_back(e);
        return commands;
    }

protected:
    void InitMenuPopup(QMenu& popup) override
    {
        events.push_back("popup " + popup.title().toStdString());
        for (const auto& [id, enabled] : itemStates)
            if (PopupHolds(popup, id))
                EnableMenuItem(id, enabled);
    }

    bool QueryClose() override
    {
        ++closeQueries;
        return allowClose;
    }

    void WindowSized(int type, QSize client) override { sizes.emplace_back(type, client); }
};

}  // namespace kmf::test
