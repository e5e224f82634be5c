/*
 * Offers a script object that callers drive by name. CreateObject puts it into a holder, a
 * Language write starts its engine, ExecuteStatement evaluates source in that engine, and Run
 * calls a global function which earlier source defined. That order matters, since a call made
 * before a language is accepted gives an invalid Variant. VariantToText and TextToInteger bring
 * results back to plain text and numbers.
 */
#include "automation.h"

#include <QJSEngine>
#include <QJSValue>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The script object: a language, then statements that define functions, then runs of them.
class ScriptControl final : public AutomationObject
{
public:
    bool WriteProperty(const Text &name, const Variant &value) override
    {
        if (name.compare("Language", Qt::CaseInsensitive) != 0)
            return false;
        const QString language = value.toString();
        if (language.compare(QLatin1String("JScript"), Qt::CaseInsensitive) != 0 &&
            language.compare(QLatin1String("JavaScript"), Qt::CaseInsensitive) != 0) {
            // A refused language also ends the engine already running, so later calls give nothing
            // until an accepted one is written.
            engine_.reset();
            return false;
        }
        // Replaces a running engine too: writing the language again drops all functions defined so
        // far.
        engine_.emplace();
        return true;
    }

    Variant Call(const Text &method, const QVariantList &arguments) override
    {
        if (!engine_)
            return Variant();
        if (method.compare("ExecuteStatement", Qt::CaseInsensitive) == 0 && arguments.size() == 1)
            return Outcome(engine_->evaluate(Unicode(arguments[0])));
        if (method.compare("Run", Qt::CaseInsensitive) == 0 && !arguments.isEmpty()) {
            // Function declarations and top-level var become properties of the global object and
            // are found here; let and const do not.
            QJSValue function = engine_->globalObject().property(Unicode(arguments[0]));
            if (!function.isCallable())
                return Variant();
            QJSValueList scriptArguments;
            // Arguments arrive as strings whatever they were, so in the script 1 + 2 gives "12"
            // unless it converts them.
            for (qsizetype i = 1; i < arguments.size(); ++i)
                scriptArguments << QJSValue(Unicode(arguments[i]));
            return Outcome(function.call(scriptArguments));
        }
        return Variant();
    }

private:
    // Texts cross into the script as UTF-16 strings made from their code-page-936 bytes.
    static QString Unicode(const Variant &value)
    {
        return value.typeId() == QMetaType::QByteArray ? UnicodeFromText(value.toByteArray())
                                                       : value.toString();
    }

    static Variant Outcome(const QJSValue &result)
    {
        if (result.isError() || result.isUndefined())
            return Variant();
        return result.toVariant();
    }

    std::optional<QJSEngine> engine_;
};

} // namespace

bool CreateObject(ObjectHolder &holder, const Text &typeName)
{
    // The old object goes first, so an unknown name leaves the holder empty rather than with its
    // former object. The type name is matched case-sensitively, unlike property and method names.
    holder.reset();
    if (typeName == "ScriptControl")
        holder = std::make_unique<ScriptControl>();
    return holder != nullptr;
}

bool WriteProperty(ObjectHolder &holder, const Text &name, const Variant &value)
{
    return holder && holder->WriteProperty(name, value);
}

bool CallMethod(ObjectHolder &holder, const Text &method, const QVariantList &arguments)
{
    if (!holder)
        return false;
    // True means only that an object was there; a script error is not reported.
    holder->Call(method, arguments);
    return true;
}

Variant CallMethodForValue(ObjectHolder &holder, const Text &method, const QVariantList &arguments)
{
    return holder ? holder->Call(method, arguments) : Variant();
}

Text VariantToText(const Variant &value)
{
    if (!value.isValid() || value.isNull())
        return Text();
    // Bytes are passed on untouched, because toString() would decode them as UTF-8.
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (!value.canConvert<QString>())
        return Text();
    return TextFromUnicode(value.toString());
}

std::int32_t TextToInteger(const Text &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stops before long input can overflow 64 bits. The limit is 2147483648, one above the
        // largest result, so that "-2147483648" comes through exactly; "99999999999" stops at
        // 9999999999 and is clamped to 2147483647.
        if (value > qint64(std::numeric_limits<std::int32_t>::max()) + 1)
            break;
    }
    if (negative)
        value = -value;
    return std::int32_t(std::clamp<qint64>(value, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));
}
