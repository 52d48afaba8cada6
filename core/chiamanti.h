#pragma once

#include <QString>

namespace zt {

/// A form that works only on what the program that opens it hands in (a record, a query, a phase, an order), so that
/// opened by its code it would have nothing to work on. The dispatcher then tells the user where it is opened from, in
/// place of the form: "il programma GESMOV01 si apre da GESMOV, ...". A caller that opens it by its code hands in
/// its value (the order of MOVORDP), and with one the form opens.
class solo_da_chiamante {
public:
    /// Where the form is opened from, to follow "si apre": "da GESMOV, con \"dati testata [F12]\" su un movimento".
    virtual QString si_apre_da() const = 0;

protected:
    ~solo_da_chiamante() = default;
};

} // namespace zt
