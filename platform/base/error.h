#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace zt {

/// A failure whose message, in Italian, is fit to be shown to the user.
class Error : public std::exception {
public:
    explicit Error(const QString& message) : utf8_(message.toUtf8()) {}

    QString message() const { return QString::fromUtf8(utf8_); }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QByteArray utf8_;
};

/// Silently abandons the current action: `throw Abort{};`. Whoever throws it has already told the user why.
/// It is no `std::exception`, so code that reports errors lets it pass.
struct Abort {};

} // namespace zt
