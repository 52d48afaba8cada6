#include "install/upgrade/struttura.h"

#include "platform/base/error.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace zt {
namespace {

using Riga = Struttura::Riga;
using Blocco = Struttura::Blocco;

constexpr qsizetype rientro_riga = 4;

[[noreturn]] void rifiuta(const Riga& riga, const QString& motivo) {
    throw Error(riga.posizione + ": " + motivo);
}

/// The words of a line, and the quoted text that may end it.
struct Parole {
    QString comando;
    QStringList nomi;
    std::optional<QString> testo;
};

Parole dividi(const Riga& riga) {
    const qsizetype apertura = riga.testo.indexOf('"');
    Parole parole;
    if (apertura >= 0) {
        if (apertura == riga.testo.size() - 1 || !riga.testo.endsWith('"'))
            rifiuta(riga, "il testo tra virgolette deve chiudere la riga");
        parole.testo = riga.testo.sliced(apertura + 1).chopped(1);
    }
    parole.nomi = riga.testo.left(apertura).simplified().split(' ');
    parole.comando = parole.nomi.takeFirst();
    if (parole.nomi.isEmpty())
        rifiuta(riga, "riga incompleta");
    return parole;
}

/// The alternatives of "a,b" or of "01..10".
QStringList alternative(const QString& graffe) {
    const QStringList estremi = graffe.split("..");
    if (estremi.size() != 2)
        return graffe.split(',');
    QStringList numeri;
    for (int numero = estremi[0].toInt(); numero <= estremi[1].toInt(); ++numero)
        numeri += QString::number(numero).rightJustified(estremi[0].size(), '0');
    return numeri;
}

QStringList espandi_graffe(const QString& parola) {
    const qsizetype apertura = parola.indexOf('{');
    const qsizetype chiusura = parola.indexOf('}');
    if (apertura < 0 || chiusura < apertura)
        return {parola};
    QStringList nomi;
    for (const QString& scelta : alternative(parola.sliced(apertura + 1, chiusura - apertura - 1)))
        nomi += espandi_graffe(parola.first(apertura) + scelta + parola.sliced(chiusura + 1));
    return nomi;
}

std::vector<Blocco> leggi_blocchi(const QString& percorso, const QString& testo) {
    std::vector<Blocco> blocchi;
    int numero = 0;
    for (const QString& linea : testo.split('\n')) {
        const Riga riga{linea.trimmed(), percorso + ':' + QString::number(++numero)};
        if (riga.testo.isEmpty() || riga.testo.startsWith('#'))
            continue;
        const qsizetype rientro = linea.indexOf(riga.testo.front());
        if (rientro == 0) {
            blocchi.push_back({riga, {}});
        } else if (blocchi.empty()) {
            rifiuta(riga, "riga fuori da un blocco");
        } else if (rientro > rientro_riga) {
            Blocco& blocco = blocchi.back();
            (blocco.righe.empty() ? blocco.testata : blocco.righe.back()).testo += ' ' + riga.testo;
        } else {
            blocchi.back().righe.push_back(riga);
        }
    }
    return blocchi;
}

bool inizia_con(const Blocco& blocco, const QString& comando) {
    return blocco.testata.testo.startsWith(comando + ' ');
}

QString testo_sql(const Blocco& blocco) {
    QString testo = blocco.testata.testo.section(' ', 1);
    for (const Riga& riga : blocco.righe)
        testo += '\n' + riga.testo;
    return testo;
}

/// Takes the domain, and a "null" behind it, off the end of an "add" or a "modify".
Campo togli_dominio(QStringList& nomi, const Parole& parole, const Riga& riga) {
    Campo campo{.valore_default = parole.testo.value_or("")};
    if (nomi.last() == "null") {
        nomi.removeLast();
        campo.valore_default = " ";
    }
    if (nomi.size() < 2 || !nomi.last().startsWith("d_"))
        rifiuta(riga, "manca il dominio");
    campo.dominio = nomi.takeLast();
    return campo;
}

} // namespace

const Struttura& Struttura::incorporata() {
    static const Struttura struttura = [] {
        const QDir radice(":/structure");
        std::map<QString, QString> testi;
        for (QDirIterator voci(radice.path(), QDir::Files, QDirIterator::Subdirectories); voci.hasNext();) {
            QFile file(voci.next());
            file.open(QIODevice::ReadOnly);
            testi[radice.relativeFilePath(file.fileName())] = QString::fromUtf8(file.readAll());
        }
        return Struttura(testi);
    }();
    return struttura;
}

Struttura::Struttura(const std::map<QString, QString>& testi) {
    for (const auto& [percorso, testo] : testi)
        for (Blocco& blocco : leggi_blocchi(percorso, testo))
            dichiara(percorso, std::move(blocco));
}

void Struttura::dichiara(const QString& percorso, Blocco blocco) {
    bool nuovo = true;
    if (inizia_con(blocco, "list")) {
        nuovo = liste_.emplace(dividi(blocco.testata).nomi.first(), std::move(blocco.righe)).second;
    } else if (inizia_con(blocco, "family")) {
        const QStringList nomi = dividi(blocco.testata).nomi;
        if (nomi.value(1) != "=" || !blocco.righe.empty())
            rifiuta(blocco.testata, "una famiglia si scrive: family NOME = TABELLE");
        nuovo = famiglie_.emplace(nomi.first(), nomi.sliced(2)).second;
    } else {
        blocchi_[percorso].push_back(blocco);
    }
    if (!nuovo)
        rifiuta(blocco.testata, "nome già dichiarato");
}

QStringList Struttura::file(const QString& cartella) const {
    QStringList percorsi;
    for (const auto& [percorso, blocchi] : blocchi_)
        if (percorso.section('/', 0, -2) == cartella)
            percorsi += percorso;
    return percorsi;
}

Passi Struttura::passi(const QString& percorso) const {
    Passi passi;
    for (const Blocco& blocco : blocchi_.at(percorso))
        espandi_blocco(blocco, passi);
    return passi;
}

std::vector<Campo> Struttura::campi(const QString& lista) const {
    Passi passi;
    espandi_lista({}, lista, {.posizione = lista}, passi);
    std::vector<Campo> campi;
    for (const Passo& passo : passi)
        if (const auto* aggiunta = std::get_if<passo::AggiungiCampo>(&passo))
            campi.push_back(aggiunta->campo);
    return campi;
}

QStringList Struttura::espandi_nomi(const QStringList& parole, const Riga& riga) const {
    static const QRegularExpression identificatore("^[A-Za-z0-9_]+$");
    QStringList nomi;
    for (const QString& parola : parole) {
        if (parola.startsWith('$')) {
            const auto famiglia = famiglie_.find(parola.sliced(1));
            if (famiglia == famiglie_.end())
                rifiuta(riga, "famiglia sconosciuta: " + parola);
            nomi += espandi_nomi(famiglia->second, riga);
            continue;
        }
        for (const QString& nome : espandi_graffe(parola)) {
            if (!identificatore.match(nome).hasMatch())
                rifiuta(riga, "nome non valido: " + nome);
            nomi += nome;
        }
    }
    return nomi;
}

void Struttura::espandi_blocco(const Blocco& blocco, Passi& passi) const {
    if (inizia_con(blocco, "sql") || inizia_con(blocco, "try")) {
        passi.emplace_back(passo::Sql{testo_sql(blocco), inizia_con(blocco, "try")});
        return;
    }
    const Parole parole = dividi(blocco.testata);
    QStringList nomi = espandi_nomi(parole.nomi, blocco.testata);
    if (parole.comando == "create" || parole.comando == "alter") {
        for (const QString& tabella : nomi) {
            if (parole.comando == "create")
                passi.emplace_back(passo::CreaTabella{tabella, parole.testo.value_or(" ")});
            for (const Riga& riga : blocco.righe)
                espandi_riga(tabella, riga, passi);
        }
    } else if (!blocco.righe.empty()) {
        rifiuta(blocco.righe.front(), "riga fuori da create o alter");
    } else if (inizia_con(blocco, "drop table")) {
        for (const QString& tabella : nomi.sliced(1))
            passi.emplace_back(passo::EliminaTabella{tabella});
    } else if (parole.comando == "call") {
        if (parole.testo)
            nomi += *parole.testo;
        passi.emplace_back(passo::Migrazione{nomi.first(), nomi.sliced(1)});
    } else {
        rifiuta(blocco.testata, "blocco sconosciuto");
    }
}

void Struttura::espandi_riga(const QString& tabella, const Riga& riga, Passi& passi) const {
    const Parole parole = dividi(riga);
    const QString& comando = parole.comando;
    QStringList nomi = espandi_nomi(parole.nomi, riga);
    if (comando == "add") {
        Campo campo = togli_dominio(nomi, parole, riga);
        for (const QString& nome : nomi) {
            campo.nome = nome;
            passi.emplace_back(passo::AggiungiCampo{tabella, campo});
        }
    } else if (comando == "modify") {
        const QString dominio = togli_dominio(nomi, parole, riga).dominio;
        for (const QString& nome : nomi)
            passi.emplace_back(passo::ModificaCampo{tabella, nome, dominio});
    } else if (comando == "default" && parole.testo) {
        for (const QString& nome : nomi)
            passi.emplace_back(passo::AssegnaDefault{tabella, nome, *parole.testo});
    } else if (comando == "drop" && nomi.first() == "index") {
        for (const QString& nome : nomi.sliced(1))
            passi.emplace_back(passo::EliminaIndice{tabella, nome});
    } else if (comando == "drop") {
        for (const QString& nome : nomi)
            passi.emplace_back(passo::EliminaCampo{tabella, nome});
    } else if ((comando == "index" || comando == "unique") && nomi.size() > 2 && nomi[1] == "on") {
        passi.emplace_back(passo::CreaIndice{tabella, {nomi.first(), nomi.sliced(2), comando == "unique"}});
    } else if (comando == "use") {
        for (const QString& lista : nomi)
            espandi_lista(tabella, lista, riga, passi);
    } else {
        rifiuta(riga, "riga sconosciuta");
    }
}

void Struttura::espandi_lista(const QString& tabella, const QString& lista, const Riga& riga, Passi& passi) const {
    const auto righe = liste_.find(lista);
    if (righe == liste_.end())
        rifiuta(riga, "lista sconosciuta: " + lista);
    for (const Riga& voce : righe->second)
        espandi_riga(tabella, voce, passi);
}

} // namespace zt
