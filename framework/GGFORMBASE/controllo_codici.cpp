// The check of a typed code, and of a document number.

#include "framework/GGFORMBASE.h"

namespace zt {
namespace {

bool apri_su_codice(TMyQuery_zt& controllo_codice, const opzioni_controllo& opzioni, const Variant& codice) {
    Variant::List valori = opzioni.chiavi;
    // A row whose code is empty must not pass for that of an empty field.
    valori.push_back(codice.is_blank() ? Variant() : codice);
    return apri_query(controllo_codice, valori);
}

QString nome_del_codice(const QString& archivio) {
    static const std::map<QString, QString> nomi = {{"art", "l'articolo"},    {"cli", "il cliente"},
                                                    {"frn", "il fornitore"},  {"nom", "il nominativo"},
                                                    {"gen", "il sottoconto"}, {"tlv", "il listino"}};
    const auto nome = nomi.find(archivio);
    return nome == nomi.end() ? "il codice" : nome->second;
}

/// The `id` of the row that a check query stands on, which it need not select.
Variant id_controllato(TMyQuery_zt& controllo_codice) {
    if (controllo_codice.has_field("id"))
        return controllo_codice["id"];
    const QString da = controllo_codice.sql().mid(sql::find_keyword(controllo_codice.sql(), "from"));
    sql::Values parametri;
    for (const QString& nome : sql::parameter_names(da))
        parametri.emplace_back(nome, controllo_codice.param(nome));
    // The table may have an alias, or be joined to others: its own columns come first.
    return controllo_codice.connection().select("select * " + da, parametri)["id"];
}

void avvisa_su_codice(TMyQuery_zt& controllo_codice, const QString& archivio, const QString& codice) {
    if (controllo_codice.has_field("obsoleto") && controllo_codice["obsoleto"] == "si")
        messaggio(msg::avviso, nome_del_codice(archivio) + " [" + codice + "] è stato dichiarato obsoleto");

    if (ARC.dit["postit_in_ricerca"] == "si" && !sessione.campi_in_controllo && !sessione.memorizzazione_in_corso &&
        &controllo_codice.connection() == &ARC.arcdit)
        TFORMBASE::apri_postit_presente(archivio, id_controllato(controllo_codice));
}

void sostituisci_codice(ui::Field& campo, const QString& codice) {
    if (campo.dataset() && !modifica_dataset(*campo.dataset())) {
        messaggio(msg::avviso, "operazione non eseguibile in questo contesto");
        throw Abort{};
    }
    campo.set_value(codice);
}

QString lotto_con_descrizione(const Variant& art_codice, const QString& descrizione) {
    return ARC.arcdit
        .value("select lotto from lot where art_codice = :art_codice and descrizione = :descrizione order by lotto",
               art_codice, descrizione)
        .text();
}

} // namespace

bool TFORMBASE::tabella_controllo(TMyQuery_zt& controllo_codice, trzedit_zt& campo, const opzioni_controllo& opzioni) {
    const bool bloccante = opzioni.blocco && controllo;
    const QString archivio = bloccante ? controllo_codice.table_name().toLower() : QString();
    if (archivio == "art")
        barcode = {};

    while (true) {
        const bool vuoto = campo.value().is_blank();
        const bool trovato = apri_su_codice(controllo_codice, opzioni, campo.value());
        if (vuoto && opzioni.accetta_vuoto)
            return true;
        if (!bloccante)
            return trovato;
        if (trovato || (!vuoto && risolvi_codice(controllo_codice, campo, opzioni))) {
            avvisa_su_codice(controllo_codice, archivio, campo.text());
            return true;
        }
        if (!vuoto && archivio == "lot")
            return false;
        rifiuta_codice(campo);
    }
}

/// Replaces a text that is not a code by the code that it stands for, and is true when the query then has its row.
bool TFORMBASE::risolvi_codice(TMyQuery_zt& controllo_codice, trzedit_zt& campo, const opzioni_controllo& opzioni) {
    const QString archivio = controllo_codice.table_name().toLower();
    const QString testo = campo.text();
    const auto prova = [&](const QString& altro) {
        const bool trovato = altro != testo && apri_su_codice(controllo_codice, opzioni, altro);
        if (trovato)
            sostituisci_codice(campo, altro);
        return trovato;
    };

    if (archivio == "lot")
        return !opzioni.chiavi.empty() && prova(lotto_con_descrizione(opzioni.chiavi.front(), testo));
    if (archivio == "art") {
        if (const auto articolo = risolvi_articolo(testo, opzioni.frn_codice);
            articolo && prova(articolo->art_codice)) {
            barcode = articolo->barcode;
            return true;
        }
    }
    return prova(completa_codice_numerico(archivio, testo));
}

/// Returns only when the user has chosen another code.
void TFORMBASE::rifiuta_codice(trzedit_zt& campo) {
    const Variant rifiutato = campo.value();
    if (rifiutato.is_blank())
        messaggio(msg::valore_non_consentito, campo.label().isEmpty() ? campo.field_name() : campo.label());
    else
        messaggio(msg::codice_inesistente, "[" + campo.text() + "]");

    campo.set_focus();
    if (campo.focused() && !campo.read_only()) {
        abilita_strumenti_campo();
        visualizza_collegato(true);
    }
    if (campo.value() == rifiutato)
        throw Abort{};
}

void TFORMBASE::entra_numero_documento(trznumericedit_zt& numero, const contatore_documenti& contatore) {
    numero_documento_iniziale = numero.number();
    if (numero_documento_iniziale != 0)
        return;
    const double proposto = assegna_numerazione(ARC.arcdit, contatore, 0, {.aggiorna = false, .avvisi = false});
    if (proposto != 0)
        numero.set_value(proposto);
}

void TFORMBASE::esci_numero_documento(trznumericedit_zt& numero, const contatore_documenti& contatore) {
    if (!controllo)
        return;
    if (numero.number() == 0) {
        messaggio(msg::valore_non_consentito, "numero documento");
        numero.set_focus();
        throw Abort{};
    }
    if (numero.number() == numero_documento_iniziale)
        return;

    restituisci_numero_documento();
    const numerazione_assegnata assegnata = assegna_numerazione_estesa(ARC.arcdit, contatore, numero.number());
    if (assegnata.numero != numero.number())
        numero.set_value(assegnata.numero);
    numero_documento_iniziale = progressivo_cnt = assegnata.numero;
    // Only a number that moved the counter by one can be given back to it.
    contatore_cnt = assegnata.numero == assegnata.numero_precedente + 1 ? contatore : contatore_documenti{};
}

void TFORMBASE::restituisci_numero_documento() {
    if (const double numero = std::exchange(progressivo_cnt, 0); numero != 0 && !contatore_cnt.tipo.isEmpty())
        storna_numerazione(ARC.arcdit, contatore_cnt, numero);
}

} // namespace zt
