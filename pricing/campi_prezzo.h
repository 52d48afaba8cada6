#pragma once

#include "framework/controlli.h"

/// The fields that the price windows share.
namespace zt {

/// A sales price, with the company's decimals and format.
trznumericedit_zt& aggiungi_prezzo(ui::Form& form, QString nome, opzioni_campo opzioni);

/// A discount code, with its lookup. Ctrl+F5 opens the cascaded-discount dialog on it and then moves on.
trzedit_zt& aggiungi_sconto(ui::Form& form, QString nome, opzioni_campo opzioni);

} // namespace zt
