#include "character_count.h"

#include "app/automation.h"

std::int32_t CountCharacters(const Text &text)
{
    ObjectHolder script;
    CreateObject(script, "ScriptControl");
    WriteProperty(script, "Language", Text("JScript"));
    CallMethod(script, "ExecuteStatement", {Text("function len(t){return t.length;}")});

    Text length;
    {
        // The script's value lives only until it is turned into text, as in the design.
        const Variant value = CallMethodForValue(script, "Run", {Text("len"), text});
        length = VariantToText(value);
    }
    return TextToInteger(length);
}
