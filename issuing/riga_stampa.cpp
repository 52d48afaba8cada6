#include "issuing/riga_stampa.h"

#include "core/arc.h"
#include "core/testi.h"
#include "platform/sql/text.h"

namespace zt {

riga_stampa::riga_stampa(TMyConnection_zt& arcsor) : arcsor(arcsor) {
    auto colonne = arcsor.select("show columns from staven");
    QStringList nomi{"utn_codice"};
    for (colonne.first(); !colonne.eof(); colonne.next()) {
        const QString nome = colonne["Field"].text().toLower();
        if (nome == "id" || nome == "utn_codice")
            continue;
        const Variant vuoto = valore_vuoto(colonne["Type"].text(), colonne["Default"].value());
        posizioni.insert(nome, int(valori.size()));
        valori.push_back(
            {.nome = nome, .vuoto = vuoto, .valore = vuoto, .lunghezza = lunghezza_testo(colonne["Type"].text())});
        nomi << sql::quote_name(nome);
    }
    inizio_insert = "insert into staven (" + nomi.join(", ") + ") values (";
}

int riga_stampa::posizione(const QString& colonna) const {
    const auto trovata = posizioni.constFind(colonna);
    if (trovata == posizioni.cend())
        throw Error("la tabella di stampa staven non ha la colonna " + colonna);
    return *trovata;
}

Variant& riga_stampa::operator[](const QString& colonna) {
    return valori[posizione(colonna)].valore;
}

const Variant& riga_stampa::operator[](const QString& colonna) const {
    return valori[posizione(colonna)].valore;
}

void riga_stampa::azzera(const QStringList& colonne) {
    for (const QString& colonna : colonne) {
        auto& valore = valori[posizione(colonna)];
        valore.valore = valore.vuoto;
    }
}

void riga_stampa::azzera_tutto() {
    for (auto& valore : valori)
        valore.valore = valore.vuoto;
}

void riga_stampa::inserisci() {
    QString testo = inizio_insert + sql::quote(sessione.utente_corrente);
    for (const auto& valore : valori) {
        const bool lungo =
            valore.lunghezza > 0 && valore.valore.is_text() && valore.valore.text().size() > valore.lunghezza;
        testo += ", " + sql::quote(lungo ? Variant(valore.valore.text().left(valore.lunghezza)) : valore.valore);
    }
    arcsor.send(testo + ')');
}

QStringList riga_stampa::colonne() const {
    QStringList nomi;
    for (const auto& valore : valori)
        nomi << valore.nome;
    return nomi;
}

} // namespace zt
