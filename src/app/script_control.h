#pragma once

#include "automation.h"

// The script object: a language, then statements that define functions, then runs of them. Each
// object has an interpreter of its own, made with it and freed with it.
std::unique_ptr<AutomationObject> NewScriptControl();
