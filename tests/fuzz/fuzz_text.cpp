// Any bytes as a caption: the character count, the script's hand-over and the placeholder
// comparison must neither crash nor disagree with the text that a box holding those bytes shows.

#include "app/automation.h"
#include "app/controls.h"
#include "app/widgets.h"
#include "game/character_count.h"
#include "game/placeholders.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

EditBoxWidget *widget;
EditBox *box;
// A script object that hands its argument back as it got it.
ObjectHolder echo;

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "fuzz_text: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    (void)argc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The box needs a widget application object. It is never destroyed: torn down among the
    // static objects at exit, after Qt's own, the application would leave its font caches
    // behind, and the leak check at exit would report them.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    new QApplication(qtArgc, qtArgv);
    widget = new EditBoxWidget(nullptr);
    box = new EditBox(widget);
    if (!CreateObject(echo, "ScriptControl") || !WriteProperty(echo, "Language", Text("JScript")))
        Fail("no script object");
    CallMethod(echo, "ExecuteStatement", {Text("function echo(t){return t;}")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Text bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Two ways to the length: the script's String length and Qt's decoding of the same bytes.
    if (CountCharacters(bytes) != UnicodeFromText(bytes).size())
        Fail("the count is not the length of the decoded text");
    // Into the script and back, the text is what its decoding holds, every unit in its place.
    const Text back = VariantToText(CallMethodForValue(echo, "Run", {Text("echo"), bytes}));
    if (back != TextFromUnicode(UnicodeFromText(bytes)))
        Fail("the script handed back another text");

    box->SetContent(bytes);
    const QString shown = widget->text();
    const Text held = box->Content();
    if (CountCharacters(held) != shown.size())
        Fail("the count of what the box holds is not the length of what it shows");

    // A box that holds exactly its own placeholder, whatever that is, is emptied.
    ClearPlaceholder(*box, held);
    if (!box->Content().isEmpty())
        Fail("a box holding its placeholder was not emptied");

    for (int line = 1; line <= 3; ++line) {
        box->SetContent(bytes);
        ClearPlaceholder(*box, Placeholder(line));
        const bool emptied = box->Content().isEmpty();
        const QString placeholder = UnicodeFromText(Placeholder(line));
        if (shown == placeholder && !emptied)
            Fail("the placeholder stayed in its box");
        if (emptied && !shown.isEmpty() && !shown.startsWith(placeholder))
            Fail("a box holding other text was emptied");
    }
    return 0;
}
