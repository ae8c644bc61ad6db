#pragma once

#include <QString>
#include <QWidget>

namespace kmf {

// One line of a status bar that gives way to its neighbours: when its room is
// too short for the whole text it drops words from the end and shows "…" in
// their place, never part of a word, and its tip then gives the whole text.
// Assistive tools are given the whole text as its name.
class ElidingLabel : public QWidget {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return text_; }
    // A tip of the field's own, shown below the whole text when it is cut.
    void SetTip(const QString& tip);
    // What the field shows at its present width.
    QString ShownText() const;
    bool IsElided() const { return ShownText() != text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateTip();

    QString text_;
    QString tip_;
};

// The longest run of whole words from the text's start that fits `width`
// pixels with "…" after it; a first word that alone is too wide is cut
// where it must. The whole text when it fits.
QString ElideAtWord(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace kmf
