#pragma once

#include <QStringList>

namespace zt {

/// What the entry of serial numbers needs of the code reader, the form registered as "TLTTERLASINH".
class finestra_lettore {
public:
    /// In: the acquisition mode to use, when `las` has it.
    QString codice_terlas;
    /// Out: the user confirmed.
    bool conferma = false;

    /// The lot code of each entry read, in order.
    virtual QStringList lotti_letti() const = 0;

protected:
    ~finestra_lettore() = default;
};

} // namespace zt
