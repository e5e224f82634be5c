/*
 * Applies each pick twice: to a control that displays it and to 画板9's writing settings.
 */
#include "pickers.h"

#include "app/main_window.h"

void PickFontSize(MainWindow &w, int size, const char *caption)
{
    w.标签1.SetCaption(Text(caption));
    w.画板9.SetFontSize(size);
}

void PickCaptionColour(MainWindow &w, Colour colour)
{
    w.画板2.SetBackColour(colour);
    w.画板9.SetTextColour(colour);
}
