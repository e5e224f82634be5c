#pragma once

class QString;

// Says why the resources cannot be made and ends the run with exit status 1.
[[noreturn]] void Fail(const QString &message);
