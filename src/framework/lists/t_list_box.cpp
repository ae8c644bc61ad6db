#include "framework/lists/t_list_box.h"

#include "framework/lists/list_line_model.h"
#include "framework/lists/list_line_source.h"
#include "framework/windows/t_window.h"
#include "framework/lists/tabbed_text_delegate.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace kmf {
namespace {

constexpr int kCellsPerTabStop = 8;

// Holds a flag for one operation and puts back what it was.
class QuietScope {
public:
    explicit QuietScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~QuietScope() { flag_ = was_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace

TListBox::TListBox(QWidget* parent, int controlId)
    : LineView(parent), controlId_(controlId), lines_(new ListLineModel(this, &ownLines_)),
      delegate_(new TabbedTextDelegate(this))
{
    setModel(lines_);
    setItemDelegate(delegate_);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFont(FixedFont());
    SetTabStopPixels(kCellsPerTabStop * CellWidth());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!quiet_)
            Notify(LBN_SELCHANGE);
    });
}

TListBox::~TListBox() = default;

int TListBox::AddLine(std::string_view ansi) { return InsertLine(ansi, -1); }

int TListBox::InsertLine(std::string_view ansi, int index)
{
    if (index == -1)
        index = LineCount();
    if (!OwnsLines() || index < 0 || index > LineCount())
        return -1;
    QuietScope quiet(quiet_);
    lines_->Insert(index, 1, [&] { ownLines_.Insert(index, ansi); });
    return index;
}

int TListBox::RemoveLine(int index)
{
    if (index < 0 || index >= LineCount())
        return -1;
    QuietScope quiet(quiet_);
    // Qt would select a neighbour of a removed current line; the old list
    // leaves the selection to the program.
    const bool current = currentIndex().row() == index;
    const int selected = SelectedIndex();
    if (current)
        selectionModel()->clear();
    lines_->Remove(index, 1, [&] {
        if (OwnsLines())
            ownLines_.Remove(index);
    });
    if (current && selected != -1 && selected != index)
        Reselect(selected > index ? selected - 1 : selected);
    return LineCount();
}

void TListBox::Reselect(int index)
{
    selectionModel()->setCurrentIndex(lines_->index(index), QItemSelectionModel::ClearAndSelect);
}

void TListBox::ClearLines()
{
    QuietScope quiet(quiet_);
    lines_->Reset(lines_->Source(), 0, [this] { ownLines_.Replace({}); });
}

void TListBox::SetLines(std::vector<std::string> lines)
{
    if (!OwnsLines())
        return;
    QuietScope quiet(quiet_);
    const int count = static_cast<int>(lines.size());
    lines_->Reset(&ownLines_, count, [&] { ownLines_.Replace(std::move(lines)); });
}

void TListBox::SetLineSource(const ListLineSource* source, int count)
{
    QuietScope quiet(quiet_);
    lines_->Reset(source ? source : &ownLines_, source ? count : 0, [this] { ownLines_.Replace({}); });
}

void TListBox::LinesInserted(int index, int count)
{
    if (OwnsLines() || count <= 0 || index < 0 || index > LineCount())
        return;
    QuietScope quiet(quiet_);
    lines_->Insert(index, count, [] {});
}

void TListBox::LinesChanged(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, LineCount() - 1);
    if (OwnsLines() || first > last)
        return;
    lines_->Changed(first, last);
}

void TListBox::LinesReset(int count)
{
    if (OwnsLines())
        return;
    QuietScope quiet(quiet_);
    lines_->Reset(lines_->Source(), std::max(count, 0), [] {});
}

bool TListBox::OwnsLines() const { return lines_->Source() == &ownLines_; }

int TListBox::LineCount() const { return lines_->Count(); }

int TListBox::SelectedIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void TListBox::SelectIndex(int index)
{
    QuietScope quiet(quiet_);
    if (index < 0 || index >= LineCount()) {
        selectionModel()->clear();
        return;
    }
    Reselect(index);
    scrollTo(lines_->index(index));
}

int TListBox::SelectedCount() const { return SelectedIndex() == -1 ? 0 : 1; }

std::string TListBox::LineText(int index) const
{
    if (index < 0 || index >= LineCount())
        return {};
    return lines_->Line(index);
}

void TListBox::SetTabStopPixels(int pixels)
{
    delegate_->SetTabStopPixels(pixels);
    viewport()->update();
}

int TListBox::TabStopPixels() const { return delegate_->TabStopPixels(); }

void TListBox::SetHorizontalExtent(int pixels)
{
    delegate_->SetHorizontalExtent(pixels);
    Relayout();
}

int TListBox::HorizontalExtent() const { return delegate_->HorizontalExtent(); }

void TListBox::Relayout()
{
    // Every line has the size of the first; tell the view that it changed.
    if (LineCount() > 0)
        emit delegate_->sizeHintChanged(lines_->index(0));
    else
        scheduleDelayedItemsLayout();
}

QFont TListBox::FixedFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Chosen by name: the platform's idea of a fixed font varies between machines.
    const QString preferred = QStringLiteral("DejaVu Sans Mono");
    if (QFontDatabase::families().contains(preferred))
        font.setFamily(preferred);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Whole-pixel advances make a true character cell: eight characters then
    // end exactly at a tab stop, as on the old bitmap font.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int TListBox::CellWidth() const
{
    // The cell, not averageCharWidth(): that one averages over other glyphs too.
    return QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    // Qt empties the selection on a press where no line is; the old list box
    // selected the line at that height, or the last line below them all.
    OnALine(event, [this](QMouseEvent* e) { LineView::mousePressEvent(e); });
}

template <class Handler>
void TListBox::OnALine(QMouseEvent* event, Handler handler)
{
    const QPoint pos = event->position().toPoint();
    if (LineCount() == 0 || indexAt(pos).isValid()) {
        handler(event);
        return;
    }
    const QRect line = visualRect(LineAtHeight(pos.y()));
    const QPointF onLine(line.left() + 1, line.center().y());
    QMouseEvent moved(event->type(), onLine, event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    handler(&moved);
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    OnALine(event, [this](QMouseEvent* e) { LineView::mouseMoveEvent(e); });
}

void TListBox::mouseReleaseEvent(QMouseEvent* event)
{
    OnALine(event, [this](QMouseEvent* e) { LineView::mouseReleaseEvent(e); });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    LineView::mouseDoubleClickEvent(event);
    // Also below the last line, as the old list did: the window decides what a
    // double-click with no line under it means.
    if (event->button() == Qt::LeftButton)
        Notify(LBN_DBLCLK);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    // The old list box had no copy key; leave the clipboard to the program.
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    LineView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = LineView::selectionCommand(index, event);
    // Ctrl+click and Ctrl+Space would take the one selected line away.
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

QModelIndex TListBox::LineAtHeight(int y) const
{
    const QModelIndex last = lines_->index(LineCount() - 1);
    const QRect lastRect = visualRect(last);
    if (y > lastRect.bottom())
        return last;
    const QModelIndex line = indexAt(QPoint(lastRect.left(), y));
    return line.isValid() ? line : lines_->index(0);
}

void TListBox::Notify(int code)
{
    emit Notified(controlId_, code);
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* window = qobject_cast<TWindow*>(w)) {
            window->ChildNotify(controlId_, code);
            return;
        }
    }
}

}  // namespace kmf
