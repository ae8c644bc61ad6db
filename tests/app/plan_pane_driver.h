#pragma once

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

#include "app/plan_pane.h"
#include "app/route_window.h"
#include "framework/system/ansi_text.h"

namespace keelmark::test {

// Types a departure into the plan pane's field as a user does, and presses
// Enter; an empty text clears it.
inline void enterDeparture(TRouteWindow& window, const char* text)
{
    QLineEdit& field = window.PlanView().DepartureField();
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, QString::fromLatin1(text));
    QTest::keyClick(&field, Qt::Key_Return);
}

// The pane's table as the view shows it: the headings, then each row's cells.
inline std::vector<std::vector<std::string>> paneRows(const TRouteWindow& window)
{
    const QAbstractItemModel& model = *window.PlanView().Table().model();
    std::vector<std::vector<std::string>> rows(1);
    for (int c = 0; c < model.columnCount(); ++c)
        rows[0].push_back(kmf::toAnsi(model.headerData(c, Qt::Horizontal).toString()));
    for (int r = 0; r < model.rowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < model.columnCount(); ++c)
            rows.back().push_back(kmf::toAnsi(model.data(model.index(r, c)).toString()));
    }
    return rows;
}

}  // namespace keelmark::test
