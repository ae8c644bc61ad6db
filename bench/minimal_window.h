#pragma once

#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringListModel>

#include <memory>

// The yardstick for start-up: the least a Qt program with a menu and a list needs.
inline std::unique_ptr<QMainWindow> makeMinimalWindow()
{
    auto window = std::make_unique<QMainWindow>();
    for (const char* title : {"&File", "&Edit", "&Route", "&Options", "&Help"})
        window->menuBar()->addMenu(title)->addAction("Item");
    auto* list = new QListView(window.get());
    list->setModel(new QStringListModel(list));
    window->setCentralWidget(list);
    return window;
}
