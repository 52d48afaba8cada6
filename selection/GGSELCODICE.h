#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// The dialogs that select the codes of one archive of the company, one field each. They differ only in their row
/// of the table; no program of the suite opens them, and a caller reads them back as any other.
class TSELCODICE : public TSELEZIONE {
public:
    /// The table of the dialog whose field has that stem.
    static const dialogo_selezione& campi_tabella(const QString& stem);

protected:
    explicit TSELCODICE(const QString& stem) : TSELEZIONE(campi_tabella(stem)) {}
};

/// Equipment serial numbers for technical assistance.
class TSELMTR : public TSELCODICE {
public:
    TSELMTR() : TSELCODICE("mtr_codice") {}
};

/// Technical-assistance contracts.
class TSELTCN : public TSELCODICE {
public:
    TSELTCN() : TSELCODICE("tcn_codice") {}
};

/// Accounting movement reasons.
class TSELTCO : public TSELCODICE {
public:
    TSELTCO() : TSELCODICE("tco_codice") {}
};

/// Sales-document reasons.
class TSELTDO : public TSELCODICE {
public:
    TSELTDO() : TSELCODICE("tdo_codice") {}
};

/// Warehouse movement reasons.
class TSELTMO : public TSELCODICE {
public:
    TSELTMO() : TSELCODICE("tmo_codice") {}
};

/// Payment terms.
class TSELTPA : public TSELCODICE {
public:
    TSELTPA() : TSELCODICE("tpa_codice") {}
};

/// Purchase-document reasons.
class TSELTDA : public TSELCODICE {
public:
    TSELTDA() : TSELCODICE("tda_codice") {}
};

/// Production-order reasons.
class TSELTOP : public TSELCODICE {
public:
    TSELTOP() : TSELCODICE("top_codice") {}
};

/// Goods groups of articles.
class TSELTGM : public TSELCODICE {
public:
    TSELTGM() : TSELCODICE("tgm_codice") {}
};

/// Returnable containers.
class TSELVUO : public TSELCODICE {
public:
    TSELVUO() : TSELCODICE("vuo_codice") {}
};

/// Employees, whose codes are of eight characters.
class TSELDIP : public TSELCODICE {
public:
    TSELDIP() : TSELCODICE("dip_codice") {}
};

/// Banks.
class TSELTBA : public TSELCODICE {
public:
    TSELTBA() : TSELCODICE("tba_codice") {}
};

} // namespace zt
