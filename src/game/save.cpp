#include "save.h"

#include "app/main_window.h"
#include "app/runtime.h"

void SavePicture(MainWindow &w)
{
    if (w.通用对话框1.ShowFileDialog() == 0)
        return;
    const QByteArray picture = w.画板9.TakePicture();
    const Text fileName = w.通用对话框1.FileName();

    // A failed save must not pass for a saved picture.
    Text whyNot;
    if (!WriteBytesToFile(fileName, picture, &whyNot))
        ShowMessage(TextFromUtf8("图片没有保存：") + whyNot, 0);
}
