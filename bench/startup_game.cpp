// The game's own start-up, run exactly as the program runs it, ended right after the first
// start-up message box has been painted.

#include "app/startup.h"
#include "first_frame.h"
#include "game/bindings.h"

#include <QMessageBox>

namespace {

bool IsMessageBox(QWidget *window)
{
    return qobject_cast<QMessageBox *>(window) != nullptr;
}

void WatchForTheFirstMessageBox()
{
    EndOnFirstFrame<IsMessageBox>::Install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstMessageBox)

int main(int, char **argv)
{
    RunProgram(argv[0], BindHandlers);
}
