#include <QtCore/qnamespace.h>

#include "resources/command_ids.h"
#include "resources/resources.h"

namespace keelmark::resources {

// Enter is the main Return key and the keypad Enter alike.
const kmf::AcceleratorTable& accelerators()
{
    static const kmf::AcceleratorTable table = {
        {Qt::Key_Return, Qt::NoModifier, CM_EDITWAYPOINT},
        {Qt::Key_Enter, Qt::KeypadModifier, CM_EDITWAYPOINT},
        {Qt::Key_Delete, Qt::NoModifier, CM_DELETEWAYPOINT},
        {Qt::Key_Insert, Qt::NoModifier, CM_CREATEWAYPOINT},
        {Qt::Key_Insert, Qt::ControlModifier, CM_EDITCOPY},
        {Qt::Key_Delete, Qt::ShiftModifier, CM_EDITCUT},
        {Qt::Key_Insert, Qt::ShiftModifier, CM_EDITPASTE},
        {Qt::Key_End, Qt::ShiftModifier, CM_PASTEATEND},
        {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, CM_IMPORT},
        {Qt::Key_F1, Qt::NoModifier, CM_HELPINDEX},
        // Insert is the screen readers' own key; this one none of them takes.
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, CM_CREATEWAYPOINT},
        // The desktop's usual keys, beside the ones the menus show.
        {Qt::Key_N, Qt::ControlModifier, CM_FILENEW},
        {Qt::Key_O, Qt::ControlModifier, CM_FILEOPEN},
        {Qt::Key_S, Qt::ControlModifier, CM_FILESAVE},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, CM_FILESAVEAS},
        {Qt::Key_P, Qt::ControlModifier, CM_PRINT},
        {Qt::Key_Q, Qt::ControlModifier, CM_EXIT},
        {Qt::Key_C, Qt::ControlModifier, CM_EDITCOPY},
        {Qt::Key_X, Qt::ControlModifier, CM_EDITCUT},
        {Qt::Key_V, Qt::ControlModifier, CM_EDITPASTE},
        // Beside the old table: the keys every desktop program undoes and redoes with.
        {Qt::Key_Z, Qt::ControlModifier, CM_EDITUNDO},
        {Qt::Key_Backspace, Qt::AltModifier, CM_EDITUNDO},
        {Qt::Key_Y, Qt::ControlModifier, CM_EDITREDO},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, CM_EDITREDO},
    };
    return table;
}

}  // namespace keelmark::resources
