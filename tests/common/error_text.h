#pragma once

#include "core/app/user_error.h"

#include <QString>

#include <functional>

// The text of the error a command raises; empty when it raises none.
inline QString ErrorTextOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const UserError& error) {
        return error.text();
    }
    return QString();
}
