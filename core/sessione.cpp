#include "core/sessione.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace zt {

valori_sessione sessione;

std::vector<std::pair<QString, QString>> testi_filtro::elenco() const {
    return {{"filtro_articoli", testo_filtro_articoli},
            {"filtro_centri", testo_filtro_centri},
            {"filtro_clienti", testo_filtro_clienti},
            {"filtro_commesse", testo_filtro_commesse},
            {"filtro_cespiti", testo_filtro_cespiti},
            {"filtro_fornitori", testo_filtro_fornitori},
            {"filtro_piano_conti", testo_filtro_piano_conti},
            {"filtro_filiali_clienti", testo_filtro_filiali_clienti},
            {"filtro_nominativi", testo_filtro_nominativi},
            {"filtro_agenti", testo_filtro_agenti},
            {"filtro_causali_produzione", testo_filtro_causali_produzione},
            {"filtro_categorie_contabili_clienti", testo_filtro_categorie_contabili_clienti},
            {"filtro_causali_contabili", testo_filtro_causali_contabili},
            {"filtro_documenti_entrata", testo_filtro_documenti_entrata},
            {"filtro_documenti_uscita", testo_filtro_documenti_uscita},
            {"filtro_gruppi_merceologici", testo_filtro_gruppi_merceologici},
            {"filtro_depositi", testo_filtro_depositi},
            {"filtro_causali_movimenti_magazzino", testo_filtro_causali_movimenti_magazzino},
            {"filtro_codice_pagamento", testo_filtro_codice_pagamento},
            {"filtro_scadenze_pagamento", testo_filtro_scadenze_pagamento},
            {"filtro_voci_analitica", testo_filtro_voci_analitica},
            {"filtro_vuoti", testo_filtro_vuoti}};
}

QString valore_tag(const QString& nome, const QStringList& argomenti) {
    const QRegularExpression tag(
        QString(R"((?|<%1>(.*?)</%1>|\[%1\](.*?)\[/%1\]))").arg(QRegularExpression::escape(nome)),
        QRegularExpression::CaseInsensitiveOption);
    return tag.match(argomenti.join(' ')).captured(1).trimmed();
}

QString valore_tag(const QString& nome) {
    return valore_tag(nome, QCoreApplication::arguments());
}

QString componi_tag(const QString& nome, const QString& valore) {
    return "<" + nome + ">" + valore + "</" + nome + ">";
}

void leggi_tag_sessione(const QStringList& argomenti) {
    sessione.codice_gesarc = valore_tag("codice_gesarc", argomenti);
    sessione.progressivo_gesven = valore_tag("progressivo_gesven", argomenti);
    sessione.stampa_diretta_pdf = valore_tag("stampa_diretta_pdf", argomenti).toLower() == "si";
    sessione.schedulato = valore_tag("schedulato", argomenti).toLower() == "si";
}

} // namespace zt
