#include "core/arc.h"
#include "core/messaggi.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/base/number.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

#include <cmath>

namespace zt {

namespace {

const char* const nome_file = "DOCVEN.TXT";
const char* const nome_log = "log_importazione_documenti.txt";

/// The kinds that the import may write.
bool tipo_consentito(const QString& tipo) {
    static const QStringList tipi{"bolla",        "corrispettivo", "fattura accompagnatoria", "fattura immediata",
                                  "nota credito", "ordine"};
    return tipi.contains(tipo) || tipo.startsWith("ddt") || tipo.startsWith("preventivo");
}

/// The kinds whose date must fall in the current fiscal year.
bool tipo_fiscale(const QString& tipo) {
    static const QStringList tipi{"bolla", "corrispettivo", "fattura accompagnatoria", "fattura immediata",
                                  "nota credito"};
    return tipi.contains(tipo) || tipo.startsWith("ddt");
}

QString quanti(int numero, const QString& uno, const QString& molti) {
    return QString::number(numero) + ' ' + (numero == 1 ? uno : molti);
}

} // namespace

QStringList importazione_docven::riepilogo() const {
    return {"sono stati importati", quanti(numero_clienti, "cliente", "clienti"),
            quanti(numero_articoli, "articolo", "articoli"),
            quanti(numero_documenti, "documento", "documenti") + " con " + quanti(numero_righe, "riga", "righe")};
}

importazione_docven::importazione_docven(TMyConnection_zt& arcsor, TMyConnection_zt& arcdit, bool analisi_art_cli)
    : arcdit(arcdit), documento(arcdit),
      anagrafiche(
          arcsor, arcdit, [this](int tipo, const QString& testo) { segnala_messaggio(tipo, testo); }, analisi_art_cli) {
}

void importazione_docven::importa(const QString& percorso) {
    const QString file = percorso.isEmpty() ? io::join_path(sessione.cartella_documenti_ditta, nome_file) : percorso;
    const QStringList righe = io::read_lines(file);
    errore = false;
    documenti_da_scartare.clear();
    righe_lette = 0;
    righe_totali = 2 * static_cast<int>(righe.size());
    const int clienti = anagrafiche.clienti_creati, articoli = anagrafiche.articoli_creati;
    const int documenti = documento.documenti_scritti, righe_scritte = documento.righe_scritte;

    if (sessione.schedulato) {
        file_log = io::join_path(sessione.cartella_documenti_ditta, nome_log);
        io::append_text(file_log, "---\r\ntrasferimento del: " + now().text("dd/MM/yyyy hh.mm.ss") + "\r\n");
    }

    prima_passata(righe);
    if (!errore)
        seconda_passata(righe);

    numero_clienti = anagrafiche.clienti_creati - clienti;
    numero_articoli = anagrafiche.articoli_creati - articoli;
    numero_documenti = documento.documenti_scritti - documenti;
    numero_righe = documento.righe_scritte - righe_scritte;
    segnala_messaggio(msg::informazione, riepilogo().join("\r\n"));
}

void importazione_docven::prima_passata(const QStringList& righe) {
    lettore.azzera();
    anagrafiche.azzera_cliente();
    // The line of the header of the document that is open, 0 outside one.
    int testata_aperta = 0, numero_riga = 0;
    for (const QString& riga : righe) {
        ++numero_riga;
        const docven::tipo_record tipo = lettore.leggi(riga);
        for (const QString& testo : lettore.errori())
            segnala_errore(QString("linea %1 del file: %2").arg(numero_riga).arg(testo));
        verifica_ordine(tipo, numero_riga, testata_aperta);
        switch (tipo) {
        case docven::tipo_record::cliente:
            if (!errore && !anagrafiche.verifica_cliente(lettore.cliente()))
                errore = true;
            break;
        case docven::tipo_record::articolo:
            if (lettore.articolo().codice.isEmpty())
                segnala_errore("record dell'articolo [" + lettore.articolo().descrizione1 + "] senza codice");
            anagrafiche.annuncia_articolo(lettore.articolo());
            break;
        case docven::tipo_record::testata:
            if (!errore)
                verifica_testata(lettore.testata());
            break;
        case docven::tipo_record::riga:
            if (!errore)
                verifica_riga(lettore.riga());
            break;
        default: break;
        }
        if (avanzamento)
            avanzamento(++righe_lette, righe_totali);
    }
    if (testata_aperta != 0)
        segnala_errore(QString("il documento della linea %1 non ha il record di piede").arg(testata_aperta));
}

void importazione_docven::verifica_ordine(docven::tipo_record tipo, int numero_riga, int& testata_aperta) {
    switch (tipo) {
    case docven::tipo_record::testata:
        if (testata_aperta != 0)
            segnala_errore(QString("il documento della linea %1 non ha il record di piede").arg(testata_aperta));
        testata_aperta = numero_riga;
        break;
    case docven::tipo_record::riga:
        if (testata_aperta == 0)
            segnala_errore(QString("la riga della linea %1 non segue una testata").arg(numero_riga));
        break;
    case docven::tipo_record::piede:
        if (testata_aperta == 0)
            segnala_errore(QString("il piede della linea %1 non segue una testata").arg(numero_riga));
        testata_aperta = 0;
        break;
    default: break;
    }
}

void importazione_docven::verifica_testata(const docven::record_testata& record) {
    const auto tdo =
        arcdit.select("select tipo_documento, numerazione from tdo where codice = :codice", record.tdo_codice);
    if (tdo.empty())
        return segnala_errore("codice documento [" + record.tdo_codice + "] inesistente");
    const QString tipo = tdo["tipo_documento"].text();
    if (!tipo_consentito(tipo))
        return segnala_errore("tipo documento [" + tipo + "] non consentito");
    if (tipo_fiscale(tipo) &&
        (record.data_documento < sessione.data_inizio || record.data_documento > sessione.data_fine))
        return segnala_errore("data  [" + record.data_documento.text() + "] fuori dai limiti dell'esercizio fiscale");

    const QString testate = famiglia_vendita(tipo).testata;
    const auto avvisa_doppione = [&](const QString& estremi, const Variant& progressivo) {
        segnala_messaggio(msg::avviso, "il documento [" + tipo + estremi + "] esiste già con il progressivo [" +
                                           progressivo.text() + "]");
        documenti_da_scartare.push_back({record.tdo_codice, record.numero_documento, record.riferimento});
    };
    // A document without number or reference is no duplicate of those without.
    const Variant per_numero =
        record.numero_documento == 0
            ? Variant()
            : arcdit.value("select progressivo from " + testate +
                               " where numero_documento = :numero and serie_documento = :serie and "
                               "year(data_documento) = :anno order by progressivo limit 1",
                           record.numero_documento, tdo["numerazione"].text(), record.data_documento.year());
    if (!per_numero.is_null()) {
        avvisa_doppione(" n. " + number_text(record.numero_documento), per_numero);
    } else if (!record.riferimento.isEmpty()) {
        const Variant per_riferimento = arcdit.value(
            "select progressivo from " + testate + " where riferimento = :riferimento order by progressivo limit 1",
            record.riferimento);
        if (!per_riferimento.is_null())
            avvisa_doppione(" riferimento: " + record.riferimento, per_riferimento);
    }

    const struct {
        const QString& codice;
        const char* tabella;
        const char* nome;
    } codici[] = {{record.tmo_codice, "tmo", "codice movimento magazzino ["},
                  {record.tma_codice, "tma", "codice deposito ["},
                  {record.tmo_codice_collegato, "tmo", "codice movimento magazzino collegato ["},
                  {record.tma_codice_collegato, "tma", "codice deposito collegato ["},
                  {record.tsm_codice_sconto, "tsm", "codice sconto testata ["}};
    for (const auto& c : codici)
        if (!c.codice.isEmpty() &&
            !arcdit.exists(QString("select id from %1 where codice = :codice").arg(c.tabella), c.codice))
            return segnala_errore(c.nome + c.codice + "] inesistente");

    // As the writer reads it: without its name or its price list a customer is missing.
    if (!anagrafiche.cliente_previsto(record.cli_codice) &&
        !arcdit.exists("select cli.id from cli inner join nom on nom.codice = cli.codice "
                       "inner join tlv on tlv.codice = cli.tlv_codice where cli.codice = :codice",
                       record.cli_codice))
        segnala_errore("cliente [" + record.cli_codice + "] inesistente");
}

void importazione_docven::verifica_riga(const docven::record_riga& record) {
    if (!record.art_codice.isEmpty() && !anagrafiche.articolo_annunciato(record.art_codice) &&
        !arcdit.exists("select id from art where codice = :codice", record.art_codice))
        return segnala_errore("articolo [" + record.art_codice + "] inesistente");
    const std::pair<const QString&, const char*> sconti[] = {{record.tsm_codice_righe, "primo sconto riga ["},
                                                             {record.tsm_codice_righe_art, "secondo sconto riga ["}};
    for (const auto& [codice, nome] : sconti)
        if (!codice.isEmpty() && !arcdit.exists("select id from tsm where codice = :codice", codice))
            return segnala_errore(nome + codice + "] inesistente");
    if (std::abs(record.quantita * record.prezzo) >= docven::numero_massimo)
        return segnala_errore("importo della riga [" + number_text(record.quantita * record.prezzo) +
                              "] fuori dai limiti");
    if (!record.tipo_movimento.isEmpty() &&
        !QStringList{"normale", "omaggio", "sconto merce"}.contains(record.tipo_movimento))
        segnala_errore("tipo movimento [" + record.tipo_movimento + "] non consentito");
}

void importazione_docven::seconda_passata(const QStringList& righe) {
    // What the first pass read, and what a written or skipped record leaves, reach no later record.
    lettore.azzera();
    anagrafiche.azzera_cliente();
    f_salta_documento = false;
    // A document is stored whole, from its header to its footer, or not at all.
    std::optional<sql::Transaction> documento_aperto;
    conteggi confermati;
    int numero_riga = 0;
    for (const QString& riga : righe) {
        ++numero_riga;
        if (!documento_aperto)
            confermati = conteggi_correnti();
        try {
            scrivi_record(riga, documento_aperto);
        } catch (const Error& guasto) {
            documento_aperto.reset();
            anagrafiche.clienti_creati = confermati.clienti;
            anagrafiche.articoli_creati = confermati.articoli;
            documento.documenti_scritti = confermati.documenti;
            documento.righe_scritte = confermati.righe;
            errore = true;
            segnala_messaggio(msg::avviso, QString("importazione interrotta alla linea %1 del file, il documento in "
                                                   "corso non è stato scritto: %2")
                                               .arg(numero_riga)
                                               .arg(QString::fromUtf8(guasto.what())));
            return;
        }
        if (avanzamento)
            avanzamento(++righe_lette, righe_totali);
    }
}

importazione_docven::conteggi importazione_docven::conteggi_correnti() const {
    return {.clienti = anagrafiche.clienti_creati,
            .articoli = anagrafiche.articoli_creati,
            .documenti = documento.documenti_scritti,
            .righe = documento.righe_scritte};
}

void importazione_docven::scrivi_record(const QString& riga, std::optional<sql::Transaction>& documento_aperto) {
    // A customer or an article outside a document is stored whole on its own; inside one, with it.
    const auto da_solo = [&](const auto& scrivi) {
        sql::Transaction transazione(arcdit);
        scrivi();
        transazione.commit();
    };
    switch (lettore.leggi(riga)) {
    case docven::tipo_record::cliente: da_solo([&] { anagrafiche.crea_cliente(lettore.cliente()); }); break;
    case docven::tipo_record::articolo: da_solo([&] { anagrafiche.crea_articolo(lettore.articolo()); }); break;
    case docven::tipo_record::testata: {
        const auto& t = lettore.testata();
        const estremi_doc estremi{t.tdo_codice, t.numero_documento, t.riferimento};
        f_salta_documento = std::ranges::find(documenti_da_scartare, estremi) != documenti_da_scartare.end();
        if (!f_salta_documento) {
            documento_aperto.emplace(arcdit);
            scrivi_testata(t);
        }
        lettore.azzera();
        break;
    }
    case docven::tipo_record::riga:
        if (!f_salta_documento)
            scrivi_riga(lettore.riga());
        lettore.azzera();
        break;
    case docven::tipo_record::piede:
        if (!f_salta_documento) {
            documento.crea_piede();
            documento_aperto->commit();
            documento_aperto.reset();
        }
        break;
    default: break;
    }
}

void importazione_docven::scrivi_testata(const docven::record_testata& t) {
    tdocven& d = documento;
    d.cfg_tipo = "C";
    d.tdo_codice = t.tdo_codice;
    d.tmo_codice = t.tmo_codice;
    d.tma_codice = t.tma_codice;
    d.tmo_codice_collegato = t.tmo_codice_collegato;
    d.tma_codice_collegato = t.tma_codice_collegato;
    d.data_documento = t.data_documento;
    d.numero_documento = t.numero_documento;
    d.cli_codice = anagrafiche.cliente_testata(t.cli_codice);
    d.riferimento = t.riferimento;
    d.data_riferimento = t.data_riferimento;
    d.nostro_riferimento = t.nostro_riferimento;
    d.tsm_codice_sconto = t.tsm_codice_sconto;
    d.importo_sconto = t.importo_sconto;
    d.importo_bollo = t.importo_bollo;
    d.importo_spese_incasso = t.importo_spese_incasso;
    d.importo_spese_trasporto = t.importo_spese_trasporto;
    d.importo_spese_extra = t.importo_spese_extra;
    d.codice_cup = t.codice_cup;
    d.codice_cig = t.codice_cig;
    d.descrizione1 = t.descrizione1;
    d.descrizione2 = t.descrizione2;
    d.via = t.via;
    d.cap = t.cap;
    d.citta = t.citta;
    d.provincia = t.provincia;
    d.tna_codice =
        t.tna_codice.isEmpty()
            ? QString()
            : arcdit.value("select codice from tna where codice_iso = :iso order by codice limit 1", t.tna_codice)
                  .text();
    d.tpa_codice = t.tpa_codice;
    d.indirizzo = t.indirizzo;
    d.tcc_codice = t.tcc_codice;
    d.cli_codice_fatturazione = t.cli_codice_fatturazione;
    d.note = t.note;
    d.crea_testata();
}

void importazione_docven::scrivi_riga(const docven::record_riga& r) {
    tdocven& d = documento;
    d.art_codice = r.art_codice;
    d.art_descrizione1 = r.art_descrizione1;
    d.art_descrizione2 = r.art_descrizione2;
    d.quantita = r.quantita;
    d.prezzo = r.prezzo;
    d.tsm_codice_righe = r.tsm_codice_righe;
    d.tsm_percentuale_righe = r.tsm_percentuale_righe;
    d.tsm_codice_righe_art = r.tsm_codice_righe_art;
    d.tsm_percentuale_righe_art = r.tsm_percentuale_righe_art;
    d.importo_sconto_righe = r.importo_sconto_righe;
    d.tipo_movimento = r.tipo_movimento;
    d.importo = r.importo;
    d.tiv_codice = r.tiv_codice;
    d.gen_codice = r.gen_codice;
    d.note_righe = r.note_righe;
    d.crea_riga();
}

void importazione_docven::segnala_errore(const QString& testo) {
    if (errore)
        return;
    errore = true;
    segnala_messaggio(msg::avviso, testo);
}

void importazione_docven::segnala_messaggio(int tipo, const QString& testo) {
    if (!file_log.isEmpty() && sessione.schedulato)
        io::append_text(file_log, testo + "\r\n");
    else if (avvisa)
        avvisa(tipo, testo);
    else
        messaggio(tipo, testo);
}

} // namespace zt
