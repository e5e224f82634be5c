#include "script_control.h"

#include "script_strings.h"

#include <mujs.h>

#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Each interpreter draws on a budget of its own, so that a runaway script ends in the
// interpreter's out-of-memory error, a failed call, instead of growing the program without
// bound. Counting a caption of the longest line a box holds takes well under 1 MiB.
constexpr std::size_t kScriptMemoryBudget = 16 * 1024 * 1024;

// Every block carries its size in front of it, so that freeing and resizing keep the account.
struct alignas(std::max_align_t) BlockHeader
{
    std::size_t size;
};

// The interpreter's allocator: size 0 frees, anything else allocates or resizes; a null result
// refuses, and the interpreter then raises its out-of-memory error and keeps the old block.
void *AllocateScriptMemory(void *context, void *block, int size) noexcept
{
    std::size_t &used = *static_cast<std::size_t *>(context);
    BlockHeader *header = block ? static_cast<BlockHeader *>(block) - 1 : nullptr;
    const std::size_t old = header ? header->size : 0;
    if (size <= 0) {
        used -= old;
        std::free(header);
        return nullptr;
    }
    const auto wanted = std::size_t(size);
    if (wanted > old && wanted - old > kScriptMemoryBudget - used)
        return nullptr;
    const std::size_t bytes = sizeof(BlockHeader) + wanted;
    auto *resized =
        static_cast<BlockHeader *>(header ? std::realloc(header, bytes) : std::malloc(bytes));
    if (!resized)
        return nullptr;
    used = used - old + wanted;
    resized->size = wanted;
    return resized + 1;
}

// Every call into the interpreter is protected, so an error that reaches this handler is a
// fault of this file. Nothing here may unwind: the interpreter aborts when the handler returns.
void ScriptPanic(js_State *) noexcept
{
    std::fputs("ScriptControl: an interpreter error escaped its protected call\n", stderr);
}

struct FreeState
{
    void operator()(js_State *state) const { js_freestate(state); }
};

// The interpreter reports an error by a longjmp back to the frame of its innermost js_try. The
// frames below hold nothing but plain pointers and numbers, and everything that owns memory
// (the texts handed over, the Variant made of the result) lives in the callers, which no longjmp
// reaches. A call leaves its result on the interpreter's stack, where its string stays valid,
// until the next call clears it.

// The interpreter's js_try, written so that C++ takes it: js_savetry gives its jmp_buf as void *.
// Like js_try it must be the condition of an if in the protected frame itself.
#define SCRIPT_TRY(state) setjmp(*static_cast<std::jmp_buf *>(js_savetry(state)))

struct ScriptResult
{
    int type = JS_ISUNDEFINED;
    bool boolean = false;
    double number = 0;
    const char *string = nullptr;
};

// Reads the value on top of the stack without converting it, which could run script code.
void ReadResult(js_State *state, ScriptResult *result)
{
    result->type = js_type(state, -1);
    if (result->type == JS_ISBOOLEAN)
        result->boolean = js_toboolean(state, -1) != 0;
    else if (result->type == JS_ISNUMBER)
        result->number = js_tonumber(state, -1);
    else if (result->type == JS_ISSTRING)
        result->string = js_tostring(state, -1);
}

// After an error: drops the error value, and collects at once what the failed call left behind,
// which after an out-of-memory error is most of the budget, so that the next call has it again.
bool Failed(js_State *state)
{
    js_pop(state, 1);
    js_gc(state, 0);
    return false;
}

// Runs the source as a program in the interpreter's global scope.
bool ProtectedExecute(js_State *state, const char *source, ScriptResult *result)
{
    if (SCRIPT_TRY(state))
        return Failed(state);
    js_pop(state, js_gettop(state));
    js_loadstring(state, "[statement]", source);
    js_pushundefined(state);
    js_call(state, 0);
    ReadResult(state, result);
    js_endtry(state);
    return true;
}

// Calls the global function of that name with the strings as its arguments. Calling what is no
// function raises the interpreter's TypeError, which fails the call like any other error.
bool ProtectedRun(js_State *state, const char *name, const char *const *arguments, int count,
                  ScriptResult *result)
{
    if (SCRIPT_TRY(state))
        return Failed(state);
    js_pop(state, js_gettop(state));
    js_getglobal(state, name);
    js_pushundefined(state);
    for (int i = 0; i < count; ++i)
        js_pushstring(state, arguments[i]);
    js_call(state, count);
    ReadResult(state, result);
    js_endtry(state);
    return true;
}

class ScriptControl final : public AutomationObject
{
public:
    ScriptControl() { StartInterpreter(); }

    // Writing the language starts the object over: what earlier statements defined is gone.
    bool WriteProperty(const Text &name, const Variant &value) override
    {
        if (name.compare("Language", Qt::CaseInsensitive) != 0)
            return false;
        const QString language = value.toString();
        jscript_ = language.compare(QLatin1String("JScript"), Qt::CaseInsensitive) == 0 ||
                   language.compare(QLatin1String("JavaScript"), Qt::CaseInsensitive) == 0;
        if (used_)
            StartInterpreter();
        return jscript_;
    }

    Variant Call(const Text &method, const QVariantList &arguments) override
    {
        if (!state_ || !jscript_)
            return Variant();
        used_ = true;
        std::vector<QByteArray> strings;
        strings.reserve(std::size_t(arguments.size()));
        for (const Variant &argument : arguments) {
            strings.push_back(ScriptString(Unicode(argument)));
            // Nothing longer could be held within the budget; the interpreter takes lengths as int.
            if (std::size_t(strings.back().size()) >= kScriptMemoryBudget)
                return Variant();
        }

        ScriptResult result;
        bool done = false;
        if (method.compare("ExecuteStatement", Qt::CaseInsensitive) == 0 && strings.size() == 1) {
            done = ProtectedExecute(state_.get(), strings[0].constData(), &result);
        } else if (method.compare("Run", Qt::CaseInsensitive) == 0 && !strings.empty()) {
            std::vector<const char *> scriptArguments;
            for (std::size_t i = 1; i < strings.size(); ++i)
                scriptArguments.push_back(strings[i].constData());
            done = ProtectedRun(state_.get(), strings[0].constData(), scriptArguments.data(),
                                int(scriptArguments.size()), &result);
        }
        return done ? Outcome(result) : Variant();
    }

private:
    void StartInterpreter()
    {
        state_.reset();
        state_.reset(js_newstate(AllocateScriptMemory, &memoryUsed_, 0));
        if (state_)
            js_atpanic(state_.get(), ScriptPanic);
        used_ = false;
    }

    // Texts cross into the script as UTF-16 strings made from their code-page-936 bytes.
    static QString Unicode(const Variant &value)
    {
        return value.typeId() == QMetaType::QByteArray ? UnicodeFromText(value.toByteArray())
                                                       : value.toString();
    }

    // A whole number that fits 32 bits comes back as an integer, as JScript hands it back, so
    // its text form has no fraction; other numbers come back as doubles. Undefined is no value,
    // and so is an object, which does not leave its interpreter.
    static Variant Outcome(const ScriptResult &result)
    {
        switch (result.type) {
        case JS_ISNULL:
            return Variant::fromValue(nullptr);
        case JS_ISBOOLEAN:
            return Variant(result.boolean);
        case JS_ISNUMBER:
            if (std::trunc(result.number) == result.number &&
                result.number >= std::numeric_limits<std::int32_t>::min() &&
                result.number <= std::numeric_limits<std::int32_t>::max())
                return Variant(std::int32_t(result.number));
            return Variant(result.number);
        case JS_ISSTRING:
            return Variant(UnicodeFromScript(result.string));
        default:
            return Variant();
        }
    }

    // Declared before the interpreter, which gives its memory back through this account when it
    // is freed.
    std::size_t memoryUsed_ = 0;
    std::unique_ptr<js_State, FreeState> state_;
    bool jscript_ = false;
    bool used_ = false; // whether any call has reached the interpreter
};

} // namespace

std::unique_ptr<AutomationObject> NewScriptControl()
{
    return std::make_unique<ScriptControl>();
}
