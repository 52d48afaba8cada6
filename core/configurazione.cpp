#include "core/configurazione.h"

#include "core/versione.h"
#include "core/zt_cfg.h"
#include "platform/base/error.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zt {

valori_installazione installazione;

namespace {

/// zt.cfg, in which a key with an empty value counts as missing.
class file_cfg {
public:
    explicit file_cfg(const QString& cartella) : cartella(cartella), ini(leggi_zt_cfg(cartella)) {}

    QString testo(const QString& sezione, const QString& chiave, const QString& predefinito = {}) const {
        const QString valore = ini.value(sezione, chiave);
        return valore.isEmpty() ? predefinito : valore;
    }

    bool attivo(const QString& sezione, const QString& chiave) const {
        return testo(sezione, chiave).toLower() == "si";
    }

    /// A relative path starts from the folder of the file.
    QString percorso(const QString& sezione, const QString& chiave, const QString& predefinito) const {
        const QString scritto = io::resolve_path(testo(sezione, chiave, predefinito));
        return QDir::cleanPath(io::resolve_path(QDir(cartella).absoluteFilePath(scritto)));
    }

    int porta() const { return leggi_porta(ini); }
    sql::ConnectionSettings tls() const {
        sql::ConnectionSettings server;
        leggi_tls(ini, server);
        return server;
    }

    QString codice_cliente_cloud() const { return testo(sezione_archivi, "codice_cliente_cloud"); }
    QString utente() const { return testo(sezione_archivi, "utente_database", utente_database_predefinito()); }
    QString password() const { return testo(sezione_archivi, "password_database", password_database_predefinita()); }
    QString nome_procedura() const { return testo(sezione_personalizzazione, "nome_procedura", "zt"); }
    QString cartella_bitmap() const { return percorso(sezione_archivi, "cartella_bitmap", "../bmp"); }
    QString bitmap(const QString& chiave, const QString& predefinita) const {
        return percorso(sezione_personalizzazione, chiave, io::join_path(cartella_bitmap(), predefinita));
    }

private:
    QString cartella;
    io::IniFile ini;
};

QString cartella_dei_programmi() {
    QString propria = QCoreApplication::applicationDirPath();
    if (io::file_exists(io::join_path(propria, "zt.cfg")))
        return propria;
    const QString registro = io::join_path(io::home(), "registro.zt");
    const QString registrata = io::file_exists(registro) ? leggi_registro(registro).cartella : QString();
    return io::join_path(registrata.isEmpty() ? io::home() : registrata, "exe");
}

QString cartella_superiore(const QString& cartella) {
    return QDir::cleanPath(cartella + "/..");
}

void leggi_cartelle(const file_cfg& cfg, valori_installazione& valori) {
    const auto cartella = [&](const char* chiave, const char* predefinita) {
        return cfg.percorso(sezione_archivi, chiave, io::join_path(valori.cartella_base, predefinita));
    };
    valori.cartella_database = io::join_path(valori.cartella_base, "database");
    valori.cartella_temp = io::join_path(valori.cartella_base, "temp");
    valori.cartella_documenti = cartella("cartella_documenti", ".");
    valori.cartella_report = cartella("cartella_report", ".");
    valori.cartella_stampe = cartella("cartella_stampe", "stampe");
    valori.cartella_email = cartella("cartella_email", "email");
    valori.cartella_esporta = cartella("cartella_esporta", "esporta");
    valori.cartella_filtri_vis = cartella("cartella_filtri_vis", "filtri_vis");
    valori.cartella_stili = cartella("cartella_stili", "stili");
    valori.cartella_tobit = cartella("cartella_tobit", "tobit");
    valori.cartella_bitmap = cfg.cartella_bitmap();
}

} // namespace

QString valori_installazione::file_configurazione() const {
    return io::join_path(cartella_programmi.isEmpty() ? cartella_dei_programmi() : cartella_programmi, "zt.cfg");
}

void leggi_configurazione() {
    valori_installazione valori;
    valori.cartella_programmi = cartella_dei_programmi();
    valori.cartella_base = cartella_superiore(valori.cartella_programmi);

    const file_cfg cfg(valori.cartella_programmi);
    leggi_cartelle(cfg, valori);
    valori.bitmap_login = cfg.bitmap("bitmap_login", "zt.jpg");
    valori.bitmap_tabulati = cfg.bitmap("bitmap_tabulati", "tabulati.jpg");
    valori.nome_procedura = cfg.nome_procedura();
    valori.server = cfg.testo(sezione_archivi, "server", "localhost");
    // The embedded server has no port, whatever the file says.
    valori.porta = valori.embedded() ? porta_predefinita : cfg.porta();
    valori.password_database = cfg.password();
    valori.codice_cliente_cloud = cfg.codice_cliente_cloud();
    const sql::ConnectionSettings tls = cfg.tls();
    valori.tls_obbligatorio = tls.tls_required;
    valori.tls_certificato_ca = tls.tls_authority;
    valori.tabelle_multiaziendali = cfg.attivo(sezione_archivi, "tabelle_multiaziendali");
    valori.ultimo_utente_login = cfg.attivo(sezione_funzioni_varie, "ultimo_utente_login");
    valori.bugreport_nominale = cfg.attivo(sezione_funzioni_varie, "bugreport_nominale");
    installazione = std::move(valori);
}

void scrivi_configurazione(const QString& sezione, const QString& chiave, const QString& valore) {
    io::IniFile ini(installazione.file_configurazione());
    ini.set(sezione, chiave, valore);
    io::make_folder(QFileInfo(ini.path()).path());
    ini.save();
}

bool release_valida(const QString& testo) {
    static const QRegularExpression release(R"(^\d+(\.\d+){1,2}$)");
    return release.match(testo).hasMatch();
}

registro_installazione leggi_registro(const QString& file) {
    registro_installazione registro;
    bool versione_letta = false;
    for (const QString& riga : io::read_lines(file)) {
        const QString chiave = riga.section('=', 0, 0).toLower();
        QString valore = riga.section('=', 1).trimmed();
        if (chiave.contains("cartella")) {
            if (valore.size() > 1 && (valore.endsWith('\\') || valore.endsWith('/')))
                valore.chop(1);
            registro.cartella = io::resolve_path(valore);
        } else if (chiave.contains("versione")) {
            registro.versione = valore;
            versione_letta = true;
        }
    }
    if (!versione_letta)
        throw Error("il file " + file + " è danneggiato: manca la chiave versione, la release installata");
    if (!release_valida(registro.versione))
        throw Error("il file " + file + " è danneggiato: il valore [" + registro.versione +
                    "] della chiave versione non è una release (come " + QString(release_corrente) + ")");
    return registro;
}

void scrivi_registro(const QString& file, const registro_installazione& registro) {
    const QStringList righe{"versione = " + registro.versione, "cartella = " + registro.cartella};
    // A folder name here may hold characters that the usual code page lacks.
    const QString testo = righe.join("");
    const bool ansi = io::decode(io::encode(testo, io::Encoding::windows_1252), io::Encoding::windows_1252) == testo;
    io::write_lines(file, righe, ansi ? io::Encoding::windows_1252 : io::Encoding::utf8);
}

tconfigurazione::tconfigurazione(bool sviluppo) {
    const QString corrente = QDir::currentPath();
    const QString cloud_locale = file_cfg(corrente).codice_cliente_cloud();
    if (sviluppo) {
        cartella_installazione = cartella_superiore(corrente);
    } else {
        cartella_installazione = cloud_locale.isEmpty() ? io::home() : corrente;
        if (const QString file = io::join_path(cartella_installazione, "registro.zt"); io::file_exists(file)) {
            const registro_installazione registro = leggi_registro(file);
            pathname_registro = file;
            versione = registro.versione;
            if (!registro.cartella.isEmpty())
                cartella_installazione = registro.cartella;
        }
    }

    const file_cfg cfg(sviluppo ? corrente : io::join_path(cartella_installazione, "exe"));
    nome_procedura = cfg.nome_procedura();
    cartella_bitmap = cfg.cartella_bitmap();
    bitmap_login = cfg.bitmap("bitmap_login", "zt.jpg");
    codice_cliente_cloud = cfg.testo(sezione_archivi, "codice_cliente_cloud", cloud_locale);
    server = cfg.testo(sezione_archivi, "server");
    if (server == "embedded")
        server.clear();
    if (!server.isEmpty())
        porta = cfg.porta();
    if (sviluppo) {
        utente_database = cfg.utente();
        password_database = cfg.password();
    }
}

} // namespace zt
