#pragma once

#include "text.h"

#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <memory>

// The runtime's automation services: objects made from a type name, whose properties are
// written and whose methods are called by name. The one type the runtime knows is
// "ScriptControl", which runs JScript on an ES5 interpreter (MuJS) of its own.

using Variant = QVariant;

class AutomationObject
{
public:
    virtual ~AutomationObject() = default;
    virtual bool WriteProperty(const Text &name, const Variant &value) = 0;
    // An invalid Variant when the call failed or gave nothing.
    virtual Variant Call(const Text &method, const QVariantList &arguments) = 0;
};

// Holds at most one object and releases it when it goes.
using ObjectHolder = std::unique_ptr<AutomationObject>;

// Leaves the holder empty when no type of that name exists.
bool CreateObject(ObjectHolder &holder, const Text &typeName);
// On an empty holder these do nothing and fail.
bool WriteProperty(ObjectHolder &holder, const Text &name, const Variant &value);
bool CallMethod(ObjectHolder &holder, const Text &method, const QVariantList &arguments);
Variant CallMethodForValue(ObjectHolder &holder, const Text &method, const QVariantList &arguments);

// The text form of a value; a null Text when it has none.
Text VariantToText(const Variant &value);
// The integer that a text begins with (leading blanks and a sign allowed); 0 when it begins with
// no digit. Values beyond 32 bits saturate.
std::int32_t TextToInteger(const Text &text);
