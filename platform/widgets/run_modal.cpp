/*
 * Notes whether the owner is active before the dialog opens, and reactivates it afterwards.
 */
#include "widgets/run_modal.h"

#include <QDialog>

int runModalOver(QDialog& dialog, QWidget& owner)
{
    const bool hadFocus = owner.isActiveWindow();
    const int result = dialog.exec();
    if (hadFocus)
        owner.activateWindow();
    return result;
}
