#include "framework/ricerca_articoli.h"

#include "core/testi.h"
#include "framework/GGRICARF.h"
#include "framework/GGRICBAR.h"
#include "framework/case_barcode.h"

namespace zt {
namespace {

bool attiva(const char* impostazione) {
    return ARC.dit[impostazione] == "si";
}

bool cerca_in_ditta(const QString& testo, const sql::Values& parametri) {
    ARC.query_record_ditta.set_sql(testo);
    ARC.query_record_ditta.bind_named(parametri);
    return ARC.query_record_ditta.open();
}

bool cerca_codici_fornitore(const QString& codice, const QString& frn_codice, const QString& art_codice = {}) {
    return cerca_in_ditta(
        "select codici.*, frn.descrizione1 frn_descrizione1, art.descrizione1 art_descrizione1 from ("
        " select frn_codice, art_codice, codice_articolo_fornitore from arf where codice_articolo_fornitore = :codice"
        " union select arf.frn_codice, arf.art_codice, arfart.codice_articolo_fornitore"
        " from arfart join arf on arf.id = arfart.id_arf where arfart.codice_articolo_fornitore = :codice) codici"
        " left join frn on frn.codice = codici.frn_codice left join art on art.codice = codici.art_codice"
        " where :frn_codice in ('', codici.frn_codice) and :art_codice in ('', codici.art_codice)"
        " order by codici.frn_codice, codici.art_codice",
        {{"codice", codice}, {"frn_codice", frn_codice}, {"art_codice", art_codice}});
}

bool cerca_codice_fornitore(const QString& codice, const QString& frn_codice) {
    if (!cerca_codici_fornitore(codice, frn_codice))
        return false;
    const int trovati = ARC.query_record_ditta.record_count();
    if (trovati == 1)
        return true;

    // Whatever runs while the user is asked may use the shared query.
    sql::MemoryTable codici;
    codici.copy_from(ARC.query_record_ditta);
    messaggio(msg::avviso, "sono stati trovati " + QString::number(trovati) +
                               " codici fornitore che soddisfano la ricerca\r"
                               "selezionare quello desiderato nella lista seguente");
    const auto scelta = ui::create<TRICARF>(codici);
    scelta->ShowModal();
    if (scelta->confermato)
        return cerca_codici_fornitore(scelta->codice_articolo_fornitore, scelta->frn_codice, scelta->art_codice);
    return cerca_in_ditta("select frn_codice, art_codice, codice_articolo_fornitore from arf limit 0", {});
}

TMyQuery_zt articoli_del_barcode(const QString& codice) {
    return ARC.arcdit.select("select bar.art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) descrizione,"
                             " if(bar.pezzi_confezione = 'si', art.pezzi_confezione, bar.quantita) quantita"
                             " from bar join art on art.codice = bar.art_codice"
                             " where bar.codice_barre = :codice order by bar.art_codice",
                             codice);
}

std::optional<articolo_trovato> scegli_articolo(TMyQuery_zt& articoli) {
    if (articoli.record_count() > 1) {
        const auto scelta = ui::create<TRICBAR>(articoli);
        scelta->ShowModal();
        if (!scelta->confermato)
            return std::nullopt;
    }
    return articolo_trovato{articoli["art_codice"].text(),
                            {.da_barcode = true, .quantita = articoli["quantita"].number()}};
}

} // namespace

QString con_case_barcode(const QString& codice) {
    if (ARC.dit["case_barcode"] == "maiuscolo")
        return codice.toUpper();
    return ARC.dit["case_barcode"] == "minuscolo" ? codice.toLower() : codice;
}

std::optional<articolo_trovato> cerca_barcode_peso(const QString& codice) {
    static const QString select =
        "select bar.art_codice, substring(:codice, art.codice_barre_inizio_peso, art.codice_barre_caratteri_peso)"
        " / art.codice_barre_divisore peso from art join bar on bar.art_codice = art.codice where ";
    static const QString prefisso = "concat(trim(art.frn_codice), substring(:codice, art.codice_barre_inizio_codice,"
                                    " art.codice_barre_caratteri_codice))";
    static const QStringList condizioni = {
        "art.codice_barre_peso = 'multiplo' and bar.codice_barre = concat(trim(art.frn_codice), :codice)",
        "art.codice_barre_peso = 'singolo' and locate(" + prefisso + ", bar.codice_barre) = 1 having peso <> 0"};

    for (const QString& condizione : condizioni) {
        const auto articoli = ARC.arcdit.select(select + condizione + " order by bar.art_codice limit 1", codice);
        if (!articoli.empty())
            return articolo_trovato{articoli["art_codice"].text(), {.peso = articoli["peso"].number()}};
    }
    return std::nullopt;
}

bool cerca_codice_articolo(const QString& tipo, const QString& codice, const QString& frn_codice) {
    // Most articles have an empty alternative code, and none is meant by it.
    const sql::Values cercato = {{"codice", codice.isEmpty() ? Variant() : Variant(codice)}};
    if (tipo == "serie")
        return cerca_in_ditta("select * from lot where lotto = :codice order by art_codice limit 1", cercato);
    if (tipo == "alternativo")
        return cerca_in_ditta("select * from art where codice_alternativo = :codice order by codice limit 1", cercato);
    return tipo == "fornitore" && !codice.isEmpty() && cerca_codice_fornitore(codice, frn_codice);
}

std::optional<articolo_trovato> risolvi_articolo(const QString& testo, const QString& frn_codice) {
    const QString letto = con_case_barcode(testo);
    if (TMyQuery_zt articoli = articoli_del_barcode(letto); !articoli.empty())
        return scegli_articolo(articoli);
    if (attiva("codice_barre_peso"))
        if (auto articolo = cerca_barcode_peso(letto))
            return articolo;

    const bool del_fornitore = !frn_codice.isEmpty() || attiva("ricerca_articolo_codice_fornito");
    if ((del_fornitore && cerca_codice_articolo("fornitore", testo, frn_codice)) ||
        (attiva("ricerca_articolo_numero_serie") && cerca_codice_articolo("serie", testo)))
        return articolo_trovato{ARC.query_record_ditta["art_codice"].text()};
    if (attiva("ricerca_articolo_codice_altern") && cerca_codice_articolo("alternativo", testo))
        return articolo_trovato{ARC.query_record_ditta["codice"].text()};
    return std::nullopt;
}

QString completa_codice_numerico(const QString& archivio, const QString& testo) {
    const QString nome = archivio.toLower();
    int lunghezza = 0;
    if ((nome == "art" && sessione.codice_articolo_numerico) || (nome == "cms" && attiva("codice_commesse_numerico")))
        lunghezza = 9;
    else if (((nome == "nom" || nome == "cli" || nome == "frn") && sessione.codice_nom_numerico) ||
             (nome == "mtr" && sessione.codice_matricola_numerico) ||
             (nome == "csp" && sessione.codice_cespite_numerico))
        lunghezza = 8;

    const bool cifre = !testo.isEmpty() && std::ranges::all_of(testo, [](QChar c) { return c >= '0' && c <= '9'; });
    return cifre && testo.size() < lunghezza ? riempi_sinistra(testo, lunghezza, '0') : testo;
}

} // namespace zt
