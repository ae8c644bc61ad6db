#pragma once

#include "framework/windows/resource_types.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <vector>

#include <map>

class QButtonGroup;
class QFont;
class QLabel;
class QWidget;

namespace kmf {

// Dialog units of a font: a quarter of its average letter width across and an
// eighth of its height down.
struct DialogUnits {
    int baseX = 0;  // average width of the 52 letters A-Z, a-z, in pixels
    int baseY = 0;  // font height in pixels

    static DialogUnits ForFont(const QFont& font);

    int X(int du) const;
    int Y(int du) const;
    QPoint Point(int x, int y) const { return {X(x), Y(y)}; }
    QSize Size(int cx, int cy) const { return {X(cx), Y(cy)}; }
    QRect Rect(int x, int y, int cx, int cy) const { return {Point(x, y), Size(cx, cy)}; }
};

// The window flags of a dialog frame: the boxes its style asks for and no others.
Qt::WindowFlags DialogWindowFlags(unsigned frameStyle);

struct BuiltControl {
    int id;
    ControlTemplate::Kind kind;
    QWidget* widget;
    // For an edit: the text on its right that says what its number is in;
    // its accessible description follows that text (FollowUnit).
    QLabel* unit = nullptr;
};

// An edit's accessible description is the unit text beside it, which a dialog
// may set when it opens.
void FollowUnit(const BuiltControl& control);

// Turns any dialog template into child widgets of one dialog, placed at their
// template rectangles, created in template order, which is the order Tab and
// the arrow keys follow through the keyboard groups (see KeyboardGroups).
//
// For assistive tools each edit is named by the text on its left and
// described by the text on its right, and the fields drawn inside a group box
// (radio buttons, check boxes, edits) are its children, so that they are told
// as the box's group.
// Under a right-to-left layout the template is mirrored.
class DialogBuilder {
public:
    // Measures the dialog units from the dialog's font.
    explicit DialogBuilder(QWidget& dialog);

    const DialogUnits& Units() const { return units_; }

    std::vector<BuiltControl> Build(const DialogTemplate& dialogTemplate);
    // The dialog's client size once Build has made room for what grew.
    QSize DialogSize(const DialogTemplate& dialogTemplate) const;

    // The icon control shows the icon at its own size, as the old one did.
    static constexpr int kIconPixels = 32;

private:
    QWidget* Make(const ControlTemplate& control, int radioGroup);
    QButtonGroup& RadioGroup(int group);
    QWidget* MakeText(const ControlTemplate& control);
    QWidget* MakeIcon(const ControlTemplate& control);
    void Place(QWidget& widget, const ControlTemplate& control);
    QRect FitOneLineText(QLabel& label, ControlTemplate::Kind kind, QRect rect) const;
    static QRect FitButton(const QWidget& button, ControlTemplate::Kind kind, QRect rect);
    void LinkMnemonics(const std::vector<BuiltControl>& controls);
    void LabelEdits(const std::vector<ControlTemplate>& templates, std::vector<BuiltControl>& controls);
    void FrameFields(const std::vector<ControlTemplate>& templates, const std::vector<BuiltControl>& controls);
    void MakeRoom(const DialogTemplate& dialogTemplate, const std::vector<BuiltControl>& controls);
    static void Mirror(int width, const std::vector<BuiltControl>& controls);

    QWidget& dialog_;
    DialogUnits units_;
    int extraWidth_ = 0;  // what the dialog grew by to hold its grown controls
    std::map<int, QButtonGroup*> radioGroups_;
};

}  // namespace kmf
