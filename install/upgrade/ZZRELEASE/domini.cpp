#include "install/upgrade/ZZRELEASE/domini.h"

#include "platform/sql/text.h"

#include <map>

namespace zt {
namespace {

struct Dominio {
    QString tipo;
    QString default_implicito;
    bool utf8 = false;
    /// An explicit default is written as it stands, not as a string literal.
    bool default_letterale = false;
};

Dominio stringa(int lunghezza) {
    return {.tipo = QString("varchar(%1)").arg(lunghezza), .default_implicito = "''", .utf8 = true};
}

Dominio numero(const char* tipo) {
    return {.tipo = tipo, .default_implicito = "0", .default_letterale = true};
}

Dominio tempo(const char* tipo) {
    return {.tipo = tipo, .default_letterale = true};
}

const Dominio* cerca_dominio(const QString& nome) {
    static const std::map<QString, Dominio> domini{
        {"d_blob", {"longblob"}},
        {"d_boleano", stringa(2)},
        {"d_chiave_primaria", {"int auto_increment not null"}},
        {"d_codice_archivio", stringa(8)},
        {"d_codice_articolo", stringa(20)},
        {"d_codice_cli_for_gen", stringa(8)},
        {"d_codice_tabella", stringa(4)},
        {"d_data", tempo("date")},
        {"d_data_ora", tempo("datetime")},
        {"d_ora", tempo("time")},
        {"d_descrizione", stringa(40)},
        {"d_intero", numero("int")},
        {"d_memo", {"mediumtext"}},
        {"d_numerico", numero("decimal(18,6)")},
        {"d_numerico_8", {"decimal(18,8)", "0"}},
        {"d_bigint", numero("decimal(15,0)")},
        {"d_numero", numero("float")},
        {"d_stringa_02", stringa(2)},
        {"d_stringa_04", {"varchar(4)", "''"}}, // Existing databases have it without the utf8 clause.
        {"d_stringa_06", stringa(6)},
        {"d_stringa_08", stringa(8)},
        {"d_stringa_10", stringa(10)},
        {"d_stringa_20", stringa(20)},
        {"d_stringa_30", stringa(30)},
        {"d_stringa_40", stringa(40)},
        {"d_stringa_50", stringa(50)},
        {"d_stringa_60", stringa(60)},
        {"d_stringa_80", stringa(80)},
        {"d_stringa_120", stringa(120)},
        {"d_stringa_160", stringa(160)},
        {"d_stringa_256", stringa(256)},
        {"d_stringa_512", stringa(512)},
        {"d_stringa_1024", {"text"}},
        {"d_stringa_2048", {"text"}},
        {"d_utente", stringa(8)},
    };
    const auto trovato = domini.find(nome.toLower());
    return trovato == domini.end() ? nullptr : &trovato->second;
}

} // namespace

QString clausola_utf8(const QString& tipo, Caratteri caratteri) {
    return caratteri == Caratteri::utf8 ? tipo + " character set utf8 collate utf8_bin" : tipo;
}

QString tipo_dominio(const QString& dominio, const QString& valore_default, Caratteri caratteri) {
    const Dominio* trovato = cerca_dominio(dominio);
    if (!trovato)
        return {};
    QString tipo = trovato->utf8 ? clausola_utf8(trovato->tipo, caratteri) : trovato->tipo;
    if (valore_default.isEmpty() && !trovato->default_implicito.isEmpty())
        tipo += " default " + trovato->default_implicito;
    return tipo;
}

QString definizione_campo(const Campo& campo, Caratteri caratteri) {
    QString definizione =
        sql::quote_name(campo.nome) + ' ' + tipo_dominio(campo.dominio, campo.valore_default, caratteri);
    if (campo.not_null)
        definizione += " not null";
    if (!campo.valore_default.trimmed().isEmpty()) {
        const Dominio* dominio = cerca_dominio(campo.dominio);
        const bool letterale = dominio && dominio->default_letterale;
        definizione += " default " + (letterale ? campo.valore_default : sql::quote(campo.valore_default));
    }
    return definizione;
}

} // namespace zt
