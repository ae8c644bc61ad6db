/*
 * Draws a list line in two passes: the style paints the item without its text, then the text goes
 * on top with the list's tab stops. The size hint comes from the horizontal extent and the font,
 * not from the text.
 */
#include "framework/lists/tabbed_text_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

namespace kmf {

void TabbedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style draws the background, the selection and the focus frame; the
    // text is ours.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // Disabled is tested before active, so a selected line of a disabled list takes the disabled
    // highlight colour.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabStopDistance(tabStop_);

    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    // Stops count from the shifted left edge: with a margin of 2 and stops of 64, "ab", a tab and
    // "c" put the "c" 66 pixels into the line.
    painter->drawText(QRectF(opt.rect.adjusted(kTextMargin, 0, 0, 0)), text, layout);
    painter->restore();
}

QSize TabbedTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {extent_, QFontMetrics(option.font).height()};
}

}  // namespace kmf
