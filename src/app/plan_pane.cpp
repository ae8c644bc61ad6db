#include "app/plan_pane.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTableView>

#include "dialogs/departure_reading.h"
#include "framework/system/ansi_text.h"

namespace keelmark {
namespace {

// Rows enough to size a column by, however long the route.
constexpr int kRowsMeasured = 200;

}  // namespace

TPlanPane::TPlanPane(QWidget* parent, TPlanModel::RouteLookup route, TPlanModel::DepartureLookup departure,
                     TPlanModel::StartLookup start)
    : QDockWidget(QStringLiteral("Passage Plan"), parent),
      model_(new TPlanModel(this, std::move(route), departure, std::move(start))), departure_(new QLineEdit),
      zone_(new QLabel), table_(new QTableView), departureOf_(std::move(departure))
{
    setObjectName(QString::fromLatin1(kObjectName));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    auto* label = new QLabel(QStringLiteral("&Departure:"));
    label->setBuddy(departure_);
    departure_->setPlaceholderText(QStringLiteral("yyyy-mm-dd hh:mm"));
    // Room for the whole form, so that the hint is never cut short.
    const QFontMetrics metrics(departure_->font());
    departure_->setMinimumWidth(metrics.horizontalAdvance(departure_->placeholderText() + QStringLiteral("00"))
                                + departure_->sizeHint().height());
    departure_->setAccessibleDescription(kmf::fromAnsi(departureZoneText()));
    zone_->setText(kmf::fromAnsi(departureZoneText()));
    departure_->installEventFilter(this);
    connect(departure_, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field unchanged asks nothing; nor does the focus it
        // loses to the window's question about it.
        if (asking_ || departure_->text() == shownDeparture_)
            return;
        asking_ = true;
        emit DepartureEntered(departure_->text());
        asking_ = false;
    });

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // Rows of one height: a view of 65,535 rows asks only for those in sight.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
    table_->setAccessibleName(QStringLiteral("Passage plan"));
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!following_ && current.isValid() && !model_->IsTotalsRow(current.row()))
                    emit LineChosen(current.row());
            });
    connect(model_, &QAbstractItemModel::modelReset, this, &TPlanPane::FitColumns);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(departure_);
    top->addWidget(zone_, 1);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    setWidget(content);
    FitColumns();
    ShowDeparture();
}

// The window's keys act on the route: Enter would edit a waypoint, Insert
// open Create Waypoint and Ctrl+Z undo an edit while the user types a
// departure. In the field they are the field's, all but the function keys
// (F1 still brings the help).
bool TPlanPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == departure_ && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key < Qt::Key_F1 || key > Qt::Key_F35) {
            event->accept();
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void TPlanPane::FitColumns() { table_->resizeColumnsToContents(); }

void TPlanPane::Follow(const RouteChange& change)
{
    // Rows that come and go move the view's current row: that is no choice of the user's.
    following_ = true;
    model_->Follow(change);
    following_ = false;
    if (change.kind == RouteChange::Kind::Voyage || change.kind == RouteChange::Kind::Reset)
        ShowDeparture();
    SelectRow(change.selected);
}

void TPlanPane::FollowSelection(int line) { SelectRow(line); }

// The departure goes with the route: the voyage's changes and a route read
// in bring their own.
void TPlanPane::ShowDeparture()
{
    const std::optional<QDateTime> departure = departureOf_();
    shownDeparture_ = departure ? kmf::fromAnsi(departureText(departure->toSecsSinceEpoch())) : QString();
    departure_->setText(shownDeparture_);
}

void TPlanPane::SelectRow(int line)
{
    following_ = true;
    QItemSelectionModel* selection = table_->selectionModel();
    if (line < 0 || line >= model_->rowCount()) {
        selection->clear();
    } else {
        const QModelIndex row = model_->index(line, 0);
        selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_->scrollTo(row);
    }
    following_ = false;
}

}  // namespace keelmark
