#pragma once

#include <QString>

#include <stdexcept>

// An error that ends a command and reaches the user through the general
// error report ("Quellary" box: the text and a full stop).
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text)
    {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
