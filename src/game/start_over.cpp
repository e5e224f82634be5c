#include "start_over.h"

#include "app/main_window.h"
#include "save.h"

void StartOver(MainWindow &w)
{
    w.超级按钮5.SetVisible(0);
    w.超级按钮6.SetVisible(0);
    // The design shows these in name order, not in the order of the lines.
    w.编辑框1.SetVisible(1);
    w.编辑框2.SetVisible(1);
    w.编辑框3.SetVisible(1);
    w.超级按钮4.SetVisible(1);
    w.画板9.ClearDrawing();
    w.画板9.Repaint();
    w.高级选择夹1.SetCurrentPage(0);
}

void OnTemplateKeyDown(MainWindow &w, int keyCode, int /*modifiers*/)
{
    if (keyCode == 0x53) // S
        SavePicture(w);
    if (keyCode == 0x52) // R
        StartOver(w);
}
