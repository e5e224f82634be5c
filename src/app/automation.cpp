/*
 * Creates automation objects by type name and forwards property writes and method calls to them,
 * answering with a failure value when the holder is empty. Results come back as Variants, which
 * VariantToText turns into text. TextToInteger then reads a leading number from such text without
 * ever failing.
 */
#include "automation.h"

#include "script_control.h"

#include <algorithm>
#include <limits>

bool CreateObject(ObjectHolder &holder, const Text &typeName)
{
    holder.reset();
    if (typeName == "ScriptControl")
        holder = NewScriptControl();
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
    // The result is dropped, so true means only that the call was made, not that it succeeded.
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
    // Bytes pass through as they are; the QString route below would decode and re-encode them.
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
        // The bound is 2147483648, so "-2147483648" still fits. Stopping beyond it keeps long
        // digit runs from overflowing: "99999999999" stops at 9999999999 and clamps to 2147483647.
        if (value > qint64(std::numeric_limits<std::int32_t>::max()) + 1)
            break;
    }
    if (negative)
        value = -value;
    return std::int32_t(std::clamp<qint64>(value, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));
}
