#pragma once

#include <string>
#include <vector>

// Resources are plain data handed in by the program: menus, accelerator
// tables and dialog templates. Texts are 8-bit Windows-1252 bytes. Members
// that may be left out of a braced initializer have default initializers, so
// -Wextra does not ask for them.
namespace kmf {

struct MenuEntry {
    enum class Kind { Item, Separator, Popup };
    Kind kind = Kind::Item;
    int id = 0;
    // '&' marks the mnemonic; the text after "\t" is the key shown beside the item.
    std::string text{};
    // Kept for fidelity with the old resource; Qt menubars have no right end on
    // Linux, so such a popup is simply shown where it stands (last, in practice).
    bool rightAligned = false;
    std::vector<MenuEntry> children{};
};

// Top-level positions of the menu bar, from 0.
using MenuResource = std::vector<MenuEntry>;

struct Accelerator {
    int key;        // Qt::Key
    int modifiers;  // Qt::KeyboardModifiers as int
    int command;
};

using AcceleratorTable = std::vector<Accelerator>;

// Style bits of dialog controls that the builder honours. Our own values; only
// their meaning follows the old templates.
enum ControlStyle : unsigned {
    WS_GROUP = 1u << 0,        // starts a new group (radio buttons are exclusive within one)
    WS_TABSTOP = 1u << 1,      // accepted; edits and buttons of every kind are Tab stops anyway, texts never
    WS_DISABLED = 1u << 2,     // created disabled
    ES_AUTOHSCROLL = 1u << 3,  // accepted; a QLineEdit always scrolls
    SS_NOWORDWRAP = 1u << 4,   // a text control that does not wrap
};

struct ControlTemplate {
    enum class Kind {
        Edit,
        LeftText,
        CenteredText,
        Icon,
        PushButton,
        DefPushButton,
        RadioButton,
        GroupBox,
        CheckBox,
        RightText,
    };
    Kind kind;
    int id;
    std::string text;  // for an icon: the icon's registered name
    int x, y, cx, cy;  // dialog units
    unsigned style = 0;
};

// The frame of a dialog window: which boxes it has and how it starts. Our own
// values, like the control styles.
enum DialogFrameStyle : unsigned {
    WS_CAPTION = 1u << 0,
    WS_SYSMENU = 1u << 1,
    WS_CLOSEBOX = 1u << 2,  // the close box, and Close on the system menu
    WS_MINIMIZEBOX = 1u << 3,
    WS_MAXIMIZEBOX = 1u << 4,
    DS_MODALFRAME = 1u << 5,  // a dialog frame of fixed size
    WS_VISIBLE = 1u << 6,     // a modeless dialog shows as soon as it is created
};

// What a fixed dialog or a message box has: no minimise or maximise box.
inline constexpr unsigned kFixedDialogFrame = WS_CAPTION | WS_SYSMENU | WS_CLOSEBOX | DS_MODALFRAME;
// A template that says nothing of its frame.
inline constexpr unsigned kDefaultDialogFrame = kFixedDialogFrame | WS_VISIBLE;

struct DialogTemplate {
    std::string name;
    std::string caption;
    int x, y, cx, cy;                           // dialog units; x, y relative to the parent's client area
    std::vector<ControlTemplate> controls{};    // creation order = tab order
    unsigned frameStyle = kDefaultDialogFrame;  // DialogFrameStyle bits
};

}  // namespace kmf
