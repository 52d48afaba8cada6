#include "forms/GGGESARC/archivio_condiviso.h"

#include "core/arc.h"

namespace zt {

struct archivio_condiviso::procedura {
    enum class cancellazione { assente, libera, verificata };

    QString archivio;
    QStringList chiave{"codice"};
    cancellazione cancella = cancellazione::assente;

    void chiama(const QString& prefisso, sql::Record record) const {
        Variant::List valori;
        for (const QString& campo : chiave)
            valori.push_back(record[campo].value());
        ARC.arcdit.send("CALL " + prefisso + archivio + "_MULTI (" + sql::quote(valori) + ')');
    }
};

std::unique_ptr<archivio_condiviso> archivio_condiviso::cerca(const QString& programma, const QString& alias) {
    if (!installazione.tabelle_multiaziendali || sessione.storico)
        return nullptr;
    QStringList ditte;
    for (const auto& prd : ARC.arc.select("select distinct prd.dit_codice from prd "
                                          "inner join dit on dit.codice = prd.dit_codice "
                                          "where prd.prg_codice in (:programma, :alias) and prd.attivo = 'si' "
                                          "and dit.ignora_tabelle_multiaziendali = 'no' order by prd.dit_codice",
                                          programma, alias.isEmpty() ? programma : alias))
        ditte << prd["dit_codice"].text();
    if (!ditte.removeOne(sessione.ditta_corrente))
        return nullptr;
    ditte.removeIf([](const QString& ditta) {
        return !ARC.arc.exists("select 1 from information_schema.schemata where schema_name = :database",
                               database_ditta(ditta));
    });
    if (ditte.isEmpty())
        return nullptr;
    return std::make_unique<archivio_condiviso>(QStringList{programma, alias}, ditte);
}

archivio_condiviso::archivio_condiviso(QStringList programmi, QStringList ditte)
    : programmi(std::move(programmi)), dit_codice_archivi_multiaziendali(std::move(ditte)) {}

const archivio_condiviso::procedura* archivio_condiviso::procedura_dell_archivio() const {
    static const std::vector<procedura> procedure = [] {
        using enum procedura::cancellazione;
        std::vector<procedura> elenco{
            {"ART", {"codice"}, verificata},
            {"NOM", {"codice"}, verificata},
            {"NMD", {"nom_codice", "data_fine"}, verificata},
            {"TVF", {"tva_codice", "data"}, verificata},
            {"PCA", {"cli_codice", "ts1_codice", "art_codice", "ts3_codice", "data_inizio", "data_fine"}, libera},
            {"BAR", {"art_codice", "codice_barre"}, libera},
            {"NML", {"nom_codice", "ind_codice", "descrizione"}, libera},
            {"TPC", {"codice_01", "codice_02", "codice_03", "codice_04"}},
        };
        for (const char* archivio :
             {"CLI", "FRN", "GEN", "TAA", "TAG", "TAQ", "TAR", "TBA", "TCA", "TCC", "TCF", "TCG", "TCM",
              "TCO", "TGM", "TIN", "TIV", "TLA", "TLV", "TMR", "TNA", "TP1", "TP2", "TPA", "TPF", "TPO",
              "TS1", "TS2", "TS3", "TSA", "TSC", "TSP", "TST", "TUB", "TUM", "TVA", "TZO"})
            elenco.push_back({.archivio = archivio});
        return elenco;
    }();
    const auto trovata = std::ranges::find_if(
        procedure, [this](const procedura& p) { return programmi.contains("GES" + p.archivio, Qt::CaseInsensitive); });
    return trovata == procedure.end() ? nullptr : &*trovata;
}

void archivio_condiviso::replica(const TMyQuery_zt& tabella) const {
    if (const procedura* p = procedura_dell_archivio())
        return p->chiama("P_INS_", tabella);
    in_ogni_ditta(tabella.sql(), tabella, [&](TMyQuery_zt& copia) {
        copia.edit();
        for (const sql::Column& campo : tabella.columns()) {
            if (campo.name.compare("id", Qt::CaseInsensitive) == 0 || !copia.has_field(campo.name))
                continue;
            try {
                copia[campo.name] = tabella[campo.name].value();
            } catch (const Error&) {
                // That company's column is of another kind, and keeps its value.
            }
        }
        copia.post();
    });
}

QString archivio_condiviso::cancella_con_procedura(sql::Record record,
                                                   const std::function<void()>& cancella_qui) const {
    const procedura* p = procedura_dell_archivio();
    if (!p || p->cancella == procedura::cancellazione::assente) {
        cancella_qui();
        return "si";
    }
    sql::Transaction transazione(ARC.arcdit);
    p->chiama("P_CANC_", record);
    if (p->cancella == procedura::cancellazione::verificata)
        if (QString esito = ARC.arcdit.value("select @cancella prosegui").text(); esito != "si")
            return esito;
    cancella_qui();
    transazione.commit();
    return "si";
}

void archivio_condiviso::cancella_direttamente(const QString& testo, sql::Record record) const {
    if (programmi.contains("GESART", Qt::CaseInsensitive))
        return;
    in_ogni_ditta(testo, record, [](TMyQuery_zt& copia) {
        if (!copia.empty())
            copia.remove();
    });
}

void archivio_condiviso::in_ogni_ditta(const QString& testo, sql::Record record,
                                       const std::function<void(TMyQuery_zt&)>& azione) const {
    for (const QString& ditta : ditte()) {
        TMyConnection_zt connessione_prd;
        if (!ARC.connessione_database_ditta(connessione_prd, database_ditta(ditta)))
            continue;
        TMyQuery_zt tabella_prd(connessione_prd, testo);
        for (const QString& campo : tabella_prd.param_names())
            tabella_prd.param(campo) = record[campo].value();
        tabella_prd.open();
        azione(tabella_prd);
    }
}

} // namespace zt
