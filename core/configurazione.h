#pragma once

#include "core/credenziali.h"

#include <QString>

/// zt.cfg and registro.zt; see docs/configuration.md. Folders have no final separator: use `io::join_path`.
namespace zt {

inline constexpr const char* sezione_archivi = "gestione archivi";
inline constexpr const char* sezione_personalizzazione = "personalizzazione procedura";
inline constexpr const char* sezione_funzioni_varie = "funzioni varie";

/// What the programs of the suite know of their installation.
struct valori_installazione {
    QString cartella_programmi; ///< "exe", which holds zt.cfg
    QString cartella_base;      ///< its parent
    QString cartella_database;  ///< the data folder of the embedded server
    QString cartella_temp;
    QString cartella_documenti; ///< holds the folder of each company, `sessione.cartella_documenti_ditta`
    QString cartella_report;    ///< holds "report", and "report_" + code for each company
    QString cartella_stampe;
    QString cartella_email;
    QString cartella_esporta;
    QString cartella_filtri_vis;
    QString cartella_stili;
    QString cartella_bitmap;
    QString cartella_tobit; ///< the drop folder of the outside fax and mail server
    QString bitmap_login;
    QString bitmap_tabulati; ///< the logo of printed lists
    QString nome_procedura;

    QString server; ///< a host, or "embedded"
    int porta = porta_predefinita;
    QString password_database;
    QString codice_cliente_cloud;
    bool tls_obbligatorio = false;
    QString tls_certificato_ca; ///< empty: the system's authorities

    bool tabelle_multiaziendali = false;
    bool ultimo_utente_login = false; ///< the login proposes the last user
    bool bugreport_nominale = false;  ///< the exception report is named after the user

    bool embedded() const { return server == "embedded"; }
    QString file_configurazione() const;
};

extern valori_installazione installazione;

/// Fills `installazione` from zt.cfg: the one beside the running program if there is one, else the one in the "exe"
/// folder of the installation. A missing file gives the defaults; a port that is no number raises.
void leggi_configurazione();

/// Changes one key of that zt.cfg where it stands, keeping the rest of the file. `installazione` stays as it is.
void scrivi_configurazione(const QString& sezione, const QString& chiave, const QString& valore);

/// The two lines of registro.zt.
struct registro_installazione {
    QString versione;
    QString cartella;
};

/// Both raise on I/O errors. Reading also raises, naming the file and the key, when the file gives no release: one
/// without a key "versione", or whose value is no release number.
registro_installazione leggi_registro(const QString& file);
void scrivi_registro(const QString& file, const registro_installazione& registro);

/// Whether the text is a release number, such as "10.05.00" or "10.05".
bool release_valida(const QString& testo);

/// What the installer knows of the installation that it is about to update, from registro.zt and zt.cfg.
struct tconfigurazione {
    /// With `sviluppo` the installation is the current folder's parent, with no registry, and the database account
    /// is read from zt.cfg. Raises when the registry file exists and cannot be read.
    explicit tconfigurazione(bool sviluppo = false);

    QString cartella_installazione;
    QString pathname_registro; ///< empty when no registry file was found
    QString versione;
    QString server; ///< empty for the embedded server
    int porta = porta_predefinita;
    QString utente_database; ///< both empty unless `sviluppo`
    QString password_database;
    QString archivi_sistema = "arc";
    QString codice_cliente_cloud;
    QString nome_procedura;
    QString cartella_bitmap;
    QString bitmap_login;
};

} // namespace zt
