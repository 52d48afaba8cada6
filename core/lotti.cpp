#include "core/lotti.h"

#include "core/arc.h"
#include "core/contatori.h"
#include "core/numeri.h"
#include "core/testi.h"
#include "platform/base/number.h"

namespace zt {

namespace {

struct tipo_lotto {
    const char* nome;
    formato_lotto formato;
    QString (*prefisso)(Date data, const QString& art_codice);
};

QString prefisso_settimana(Date data, const QString&) {
    return data.text("yyyy.") + intero_con_zeri(data.qdate().weekNumber(), 2) + "." +
           intero_con_zeri(data.day_of_week(), 2) + ".";
}

QString prefisso_giorno(Date data, const QString&) {
    return data.text("yyyy.") + intero_con_zeri(data.qdate().dayOfYear(), 3) + ".";
}

/// The months are the letters A to L.
QString prefisso_mese(Date data, const QString&) {
    return data.text("yy") + QChar('A' + data.month() - 1);
}

QString prefisso_anno(Date data, const QString&) {
    return data.text("yyyy.");
}

QString prefisso_categoria(Date data, const QString& art_codice) {
    const QString categoria = ARC.arcdit.value("select tcm_codice from art where codice = :codice", art_codice).text();
    return riempi_destra(categoria, 4).replace(' ', '_') + data.text("yy");
}

constexpr tipo_lotto tipi_lotto[] = {
    {"anno.settimana.giorno.progressivo", {11, 4}, prefisso_settimana},
    {"anno.giorno.progressivo", {9, 4}, prefisso_giorno},
    {"aamprogressivo", {3, 5}, prefisso_mese},
    {"anno.progressivo", {5, 8}, prefisso_anno},
    {"anno.prg", {5, 3}, prefisso_anno},
    {"cm__aaprogressivo", {6, 8}, prefisso_categoria},
};

const tipo_lotto* trova_tipo(const QString& nome) {
    const auto* tipo = std::ranges::find_if(tipi_lotto, [&](const tipo_lotto& voce) { return nome == voce.nome; });
    return tipo == std::end(tipi_lotto) ? nullptr : tipo;
}

/// The highest counter among the codes that are exactly the prefix and that many digits.
int ultimo_contatore(const QString& prefisso, int cifre) {
    const auto massimo = [&](const QString& tabella, const QString& campo) {
        return ARC.arcdit
            .value(QString("select max(substring(%2, :da)) from %1"
                           " where %2 like :inizio and substring(%2, :da) regexp :cifre")
                       .arg(tabella, campo),
                   prefisso.size() + 1, sql::escape_like(prefisso) + "%", QString("^[0-9]{%1}$").arg(cifre))
            .integer();
    };
    return std::max(massimo("lot", "lotto"), massimo("opt", "lot_codice"));
}

} // namespace

std::optional<formato_lotto> formato_codice_lotto(const QString& tipo) {
    const tipo_lotto* trovato = trova_tipo(tipo);
    return trovato ? std::optional(trovato->formato) : std::nullopt;
}

QString assegna_codice_lotto_automatico(Date data, const QString& art_codice) {
    const tipo_lotto* tipo = trova_tipo(ARC.dit["tipo_codice_lotto_automatico"].text());
    if (!tipo || ARC.dit["codice_lotto_automatico"] != "si")
        return {};
    const QString prefisso = tipo->prefisso(data, art_codice);
    const int cifre = tipo->formato.cifre_contatore;
    const QString contatore = intero_con_zeri(ultimo_contatore(prefisso, cifre) + 1, cifre);
    if (contatore.size() > cifre)
        throw Error("i codici lotto automatici con il prefisso [" + prefisso + "] sono esauriti");
    return prefisso + contatore;
}

void crea_ltm_lettore(const lotto_lettore& lettura) {
    const std::optional<double> quantita = parse_number(lettura.quantita);
    if (!quantita)
        throw Error("la quantità [" + lettura.quantita + "] del lotto [" + lettura.lotto + "] non è un numero");

    const int progressivo = setta_valore_generatore(ARC.arcdit, "ltm_progressivo");
    sql::Transaction transazione(ARC.arcdit);
    ARC.arcdit.insert("ltm", {{"progressivo", progressivo},
                              {"art_codice", lettura.art_codice},
                              {"lotto", lettura.lotto},
                              {"tma_codice", lettura.tma_codice},
                              {"quantita", *quantita},
                              {"esistenza", lettura.esistenza},
                              {"documento_origine", lettura.documento_origine},
                              {"doc_progressivo_origine", lettura.progressivo},
                              {"doc_riga_origine", lettura.riga},
                              {"cfg_tipo", lettura.cfg_tipo},
                              {"cfg_codice", lettura.cfg_codice},
                              {"serie_documento", lettura.serie_documento},
                              {"numero_documento", lettura.numero_documento},
                              {"data_registrazione", lettura.data_registrazione},
                              {"data_documento", lettura.data_documento}});
    // The movement's trigger has created the lot, if it was new.
    if (const std::optional<Date> scadenza = Date::parse(lettura.data_scadenza); scadenza && !scadenza->empty())
        ARC.arcdit.execute("update lot set data_scadenza = :scadenza where art_codice = :articolo and lotto = :lotto",
                           *scadenza, lettura.art_codice, lettura.lotto);
    transazione.commit();
}

} // namespace zt
