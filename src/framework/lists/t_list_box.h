#pragma once

#include "framework/lists/line_view.h"
#include "framework/lists/stored_lines.h"

#include <QFont>

#include <string>
#include <string_view>
#include <vector>

namespace kmf {

class ListLineModel;
class ListLineSource;
class TabbedTextDelegate;

// Notification codes a list box sends to its window.
enum ListNotification : int {
    LBN_SELCHANGE = 1,  // the user moved the selection
    LBN_DBLCLK = 2,     // the user double-clicked in the list
};

// A list of 8-bit text lines in insertion order, one selected at most, in a
// fixed-pitch font with tabs expanded at stops of that font.
//
// The list keeps its lines itself, or shows the lines of a ListLineSource
// (SetLineSource): then it holds no text at all, asks the source for a line
// when it shows it, and the source tells it which lines it inserted, changed
// or dropped. AddLine, InsertLine and SetLines are refused while a source
// makes the lines; RemoveLine and ClearLines serve both, and may come before
// the source drops its lines, since the list holds only their number.
//
// Notifications go to the nearest TWindow above it (ChildNotify with the
// control id) and out through the Notified signal.
class TListBox : public LineView {
    Q_OBJECT

public:
    TListBox(QWidget* parent, int controlId);
    ~TListBox() override;

    int ControlId() const { return controlId_; }

    // Each returns the index of the new line, or -1 when a source makes the lines.
    int AddLine(std::string_view ansi);
    // index -1 appends; beyond the end it is refused with -1.
    int InsertLine(std::string_view ansi, int index);
    // Returns the number of lines left, or -1 for an index with no line.
    int RemoveLine(int index);
    void ClearLines();
    // Replaces every line at once; the fast way to show a long list.
    void SetLines(std::vector<std::string> lines);

    int LineCount() const;
    int SelectedIndex() const;  // -1 when none
    // Selects and scrolls into view; -1 (or any index with no line) leaves none selected.
    void SelectIndex(int index);
    int SelectedCount() const;
    std::string LineText(int index) const;

    // Shows count lines of source from now on; nullptr goes back to lines of
    // the list's own, none at first. The source outlives its use here.
    void SetLineSource(const ListLineSource* source, int count);
    // What the source changed, each told right after the change. Lines
    // inserted before the selected one push it down; changed lines keep it.
    void LinesInserted(int index, int count);
    void LinesChanged(int first, int last);
    // Every line may be another; none is selected.
    void LinesReset(int count);

    // Default: 8 cells of the list's font.
    void SetTabStopPixels(int pixels);
    int TabStopPixels() const;
    // The width the horizontal scroll bar scrolls over; 0 means the visible width.
    void SetHorizontalExtent(int pixels);
    int HorizontalExtent() const;

    // The fixed-pitch font lists use.
    static QFont FixedFont();
    // The width of one character cell of the list's font.
    int CellWidth() const;

signals:
    void Notified(int controlId, int code);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The user's clicks and keys never empty the selection of a list with lines.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    // The line level with a viewport height; the last line below the last line.
    QModelIndex LineAtHeight(int y) const;
    // Passes a mouse event on as if it were on the line at its height, so that
    // Qt never sees a point with no line while there are lines.
    template <class Handler>
    void OnALine(QMouseEvent* event, Handler handler);
    void Notify(int code);
    void Relayout();
    void Reselect(int index);
    bool OwnsLines() const;

    int controlId_;
    StoredLines ownLines_;
    ListLineModel* lines_;
    TabbedTextDelegate* delegate_;
    // Set while the program itself changes lines or selection: only the user's
    // moves are notified.
    bool quiet_ = false;
};

}  // namespace kmf
