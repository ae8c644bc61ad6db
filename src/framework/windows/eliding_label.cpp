#include "framework/windows/eliding_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kmf {
namespace {

const QString kEllipsis = QStringLiteral("\u2026");

}  // namespace

QString ElideAtWord(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Cut before a space, and leave no punctuation hanging before the mark.
    for (qsizetype end = text.lastIndexOf(QLatin1Char(' ')); end > 0;
         end = text.lastIndexOf(QLatin1Char(' '), end - 1)) {
        QString kept = text.left(end);
        while (!kept.isEmpty() && (kept.back().isSpace() || kept.back().isPunct()))
            kept.chop(1);
        if (!kept.isEmpty() && metrics.horizontalAdvance(kept + kEllipsis) <= width)
            return kept + kEllipsis;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

ElidingLabel::ElidingLabel(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidingLabel::SetText(const QString& text)
{
    // The same text again would still lay the bar out anew, on every edit.
    if (text == text_)
        return;
    text_ = text;
    // A screen reader reads the whole text, however much of it is in sight,
    // and is told when it changes.
    setAccessibleName(text);
    updateGeometry();
    UpdateTip();
    update();
}

void ElidingLabel::SetTip(const QString& tip)
{
    tip_ = tip;
    UpdateTip();
}

QString ElidingLabel::ShownText() const { return ElideAtWord(text_, fontMetrics(), contentsRect().width()); }

QSize ElidingLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(text_) + 1, metrics.height()};
}

// Short of the whole text, so that a narrow window is not held wide.
QSize ElidingLabel::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {text_.isEmpty() ? 0 : metrics.horizontalAdvance(kEllipsis) + 1, metrics.height()};
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(),
                          ShownText(), foregroundRole());
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateTip();
}

void ElidingLabel::UpdateTip()
{
    if (!IsElided())
        setToolTip(tip_);
    else if (tip_.isEmpty())
        setToolTip(text_);
    else
        setToolTip(text_ + QLatin1Char('\n') + tip_);
}

}  // namespace kmf
