#pragma once
// Base of the framework's exceptions: archive and file failures are thrown by value.
#include <QString>

class CException {
public:
    virtual ~CException() = default;
    // A sentence for the user; names the file where one is known.
    virtual QString GetErrorMessage() const = 0;
};
