#pragma once

#include <QStyledItemDelegate>

namespace kmf {

// Paints a line with its tabs expanded at stops that follow the list's font
// (Qt's own delegate uses fixed 80-pixel stops), and reports every line as
// wide as the list's horizontal extent so that the view scrolls over exactly
// that width.
class TabbedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetTabStopPixels(int pixels) { tabStop_ = pixels; }
    int TabStopPixels() const { return tabStop_; }
    void SetHorizontalExtent(int pixels) { extent_ = pixels; }
    int HorizontalExtent() const { return extent_; }

    // Pixels between the left edge of a line and its first character.
    static constexpr int kTextMargin = 2;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int tabStop_ = 64;
    int extent_ = 0;
};

}  // namespace kmf
