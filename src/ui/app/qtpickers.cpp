#include "qtdialoghost.h"

// Placeholders until the colour and file dialogs land.
bool QtDialogHost::runColorDialog(TColorDialog &)
{
    return false;
}

bool QtDialogHost::runFileDialog(TFileDialog &)
{
    return false;
}
